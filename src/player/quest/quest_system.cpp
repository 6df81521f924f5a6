/*
 * Decides from the A/B test settings which survey link the player is offered, after what delay and
 * for how long, and opens it on request. Entering the main state or completing a purchase runs the
 * rules, and their result is kept in the saved quest record. Tick counts that record's delay down
 * and then its duration, IsCanShow reads it to decide on the entry, and a click marks it answered,
 * hands out the gift and opens the page. Changes are announced with an event that carries no data,
 * so listeners have to ask again.
 */
#include "player/quest/quest_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <limits>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/host/game_state.h"
#include "core/host/user_time_stamp.h"
#include "design_data/localisation/lang.h"
#include "engine/core/log.h"
#include "engine/net/open_link.h"
#include "player/behavior/behavior_data_manager.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "save/records/camp_records.h"
#include "save/records/player_info.h"
#include "save/records/version_info.h"
#include "sdk/abtest/game_ab_test.h"
#include "sdk/abtest/parse_default_config.h"
#include "sdk/device/game_buid_manager.h"
#include "ui/toast/toast_helper.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/fog/fog_layer.h"
#include "world/query/world_helper.h"
#include "world/records/item_from.h"

namespace torv::player {

namespace {

using sdk::GameABTest;
// Marks the place in a configured link where the player's ids go. BuildLink replaces it as plain
// text.
constexpr std::string_view kPlaceholder = "{0}";
constexpr std::string_view kNameKey = "Survey_Alert_Title";

/// A whole number of seconds; 0 when the text is none or no number.
int Seconds(const std::optional<std::string>& text) {
    if (!text) return 0;
    int value = 0;
    // The whole text must be the number: "90" gives 90, while "90s", " 90" and a value too large
    // for int give 0.
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    return ec == std::errc() && end == text->data() + text->size() ? value : 0;
}

/// -1, 0 or 1, part by part; none when either text is no version.
std::optional<int> CompareVersion(std::string_view a, std::string_view b) {
    try {
        // Throws on a text that is no version. The callers treat that differently: the daily
        // survey turns the player away, the discover survey ignores the bound.
        return sdk::ParseDefaultConfig::CompareVersion(a, b);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string FirstInstallVersion() {
    return core::UserTimeStamp::getAppFirstOnCreateVersion();
}

/// The install date as yyyyMMdd of UTC, or none when unknown.
std::optional<int> InstallDate() {
    const save::PlayerInfo* player = PlayerManager::GetPlayerInfo();
    if (!player || player->Version.InstallTime <= 0) return std::nullopt;
    // InstallTime is in milliseconds, time_t in seconds.
    const auto seconds = static_cast<std::time_t>(player->Version.InstallTime / 1000);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // tm counts years from 1900 and months from 0, so a tm_mon of 2 and a tm_mday of 5 end the
    // number in 0305. Numbers built this way sort as the days do, so they can be compared
    // directly.
    return (utc.tm_year + 1900) * 10000 + (utc.tm_mon + 1) * 100 + utc.tm_mday;
}

int GameDay() {
    const save::PlayerInfo* player = PlayerManager::GetPlayerInfo();
    return player ? player->Version.GameDay : 0;
}

void Announce() {
    core::EventManager::Send(core::QuestStateChangeEvent());
}

}  // namespace

// The event manager is given this object's address, so Dispose has to run before the object goes;
// the destructor sees to it.
QuestSystem::QuestSystem() {
    core::EventManager::Register(this, &QuestSystem::OnIAPPurchases);
    core::EventManager::Register(this, &QuestSystem::OnEnterMainState);
}

QuestSystem::~QuestSystem() {
    Dispose();
}

void QuestSystem::Dispose() {
    // Lets the owner dispose early and the destructor call again without unregistering twice.
    if (_disposed) return;
    _disposed = true;
    core::EventManager::UnRegister(this, &QuestSystem::OnIAPPurchases);
    core::EventManager::UnRegister(this, &QuestSystem::OnEnterMainState);
}

save::QuestInfo& QuestSystem::Info() {
    return HomeManager::GetQuestInfo();
}

bool QuestSystem::IsNullOrEmpty(const std::optional<std::string>& str) {
    // The word "null" as text counts as no link, just like an empty one.
    return !str || str->empty() || *str == "null";
}

std::optional<int> QuestSystem::ReadDate(std::string_view text) {
    // Eight characters, all digits, as yyyyMMdd. Month and day are checked for range only, so day
    // 31 passes in any month, which is enough for a value that is merely compared.
    if (text.size() != 8) return std::nullopt;
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const int month = value / 100 % 100, day = value % 100;
    if (month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    return value;
}

std::optional<std::string> QuestSystem::BuildLink(std::string_view url, std::string_view ids) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) return std::nullopt;
    // The search resumes behind the inserted text, so ids containing the mark could not make it
    // loop. With ids "7_0_2", "a={0}&b={0}" becomes "a=7_0_2&b=7_0_2"; a link without the mark
    // stays as it is.
    std::string link(url);
    // The text in place of the mark, as it stands: braces or percent signs in it are no format.
    for (std::size_t at = 0; (at = link.find(kPlaceholder, at)) != std::string::npos; at += ids.size())
        link.replace(at, kPlaceholder.size(), ids);
    return link;
}

void QuestSystem::SetQuest(std::string_view newUrl, int questDelay, int questDuration) {
    save::QuestInfo& info = Info();
    info.Url = std::string(newUrl);
    info.QuestDelay = questDelay;
    info.QuestDuration = questDuration;
    // A survey just set counts as unanswered, even if the player answered the one before.
    info.IsAnswered = false;
}

bool QuestSystem::UpdateUrl(std::string_view newUrl, int questDelay, int questDuration) {
    // A link already stored is left alone. Otherwise each return to the main state would restart
    // its delay and offer an answered survey again.
    if (newUrl.empty() || newUrl == "null" || Info().Url == newUrl) return false;
    SetQuest(newUrl, questDelay, questDuration);
    return true;
}

// Does not compare with the stored link, so the same one starts over with a new delay and as
// unanswered.
void QuestSystem::ForceUpdateUrl(std::string_view newUrl, int questDelay, int questDuration) {
    if (!newUrl.empty()) SetQuest(newUrl, questDelay, questDuration);
}

void QuestSystem::CancelUrl() {
    SetQuest("", 0, 0);
}

void QuestSystem::OnEnterMainState(const core::GameStateEnterEvent& e) {
    if (e.Type == core::GameStateType::Main) UpdateState();
}

void QuestSystem::UpdateState() {
    const bool daily = GameABTest::GetASQVersion_isOpen();
    const bool discover = GameABTest::GetASQDiscover_isOpen();
    if (!daily && !discover) {
        // With both surveys switched off, a stored one is withdrawn, including one still waiting
        // for its delay.
        CancelUrl();
        Announce();
        return;
    }
    bool changed = false;
    // The discover rules run second, whatever the daily ones returned, so when both set a link the
    // discover link is the one that stays.
    if (daily) changed |= UpdateStateAsVersion();
    if (discover) changed |= UpdateStateAsDiscover(false);
    if (changed) Announce();
}

bool QuestSystem::UpdateStateAsVersion() {
    if (!GameABTest::GetASQVersion_isOpen()) return false;
    const int day = GameDay();
    save::QuestInfo& info = Info();
    if (day == info.Days) return false;
    // Noted before the checks below, so the rules are tried once per game day: a player turned
    // away now is not looked at again until the day number changes.
    info.Days = day;
    const std::string min = GameABTest::GetASQVersion_Min().value_or("");
    if (min.empty()) return false;
    const auto compared = CompareVersion(FirstInstallVersion(), min);
    // Here a version that cannot be compared excludes the player; one equal to the minimum is let
    // in.
    if (!compared || *compared < 0) return false;
    const std::string link = GameABTest::GetASQVersionDayLink(day);
    return UpdateUrl(link, Seconds(GameABTest::GetASQVersion_Time()), kForever);
}

// `triggerByPay` is true only when called for a completed purchase. True comes back when the
// stored survey was set or withdrawn. Version and date bounds are inclusive.
bool QuestSystem::UpdateStateAsDiscover(bool triggerByPay) {
    if (!GameABTest::GetASQDiscover_isOpen()) return false;
    const std::string version = FirstInstallVersion();
    if (const std::string min = GameABTest::GetASQDiscover_UserEnterVersion_Min().value_or(""); !min.empty()) {
        const auto c = CompareVersion(version, min);
        if (c && *c < 0) return false;
    }
    if (const std::string max = GameABTest::GetASQDiscover_UserEnterVersion_Max().value_or(""); !max.empty()) {
        const auto c = CompareVersion(version, max);
        if (c && *c > 0) return false;
    }
    // An unreadable bound, or an unknown install date, counts as no bound.
    const std::optional<int> installed = InstallDate();
    if (const std::string min = GameABTest::GetASQDiscover_UserEnterDate_Min().value_or(""); !min.empty())
        if (const auto date = ReadDate(min); date && installed && *installed < *date) return false;
    if (const std::string max = GameABTest::GetASQDiscover_UserEnterDate_Max().value_or(""); !max.empty())
        if (const auto date = ReadDate(max); date && installed && *installed > *date) return false;

    const std::string link = GameABTest::GetASQDiscover_Link().value_or("");
    const std::string link1 = GameABTest::GetASQDiscover_Link1().value_or("");
    const int delay = Seconds(GameABTest::GetASQDiscover_Time());
    const std::string group = GameABTest::GetASQDiscover_Payment().value_or("");
    const BehaviorDataManager* behaviour = BehaviorDataManager::Instance();
    // Without a behaviour manager the player counts as one who has never paid.
    const double total = behaviour ? behaviour->GetPurchaseTotalCharge() : 0;
    const int bought = behaviour ? behaviour->GetPurchaseSuccessCount() : 0;
    using Pay = GameABTest::ASQPaymentType;
    int duration = 0;
    if (group == Pay::ALL && !link.empty()) {
        duration = kForever;
    } else if (group == Pay::PAID && !link.empty()) {
        if (total <= 0) return false;
        duration = kForever;
    } else if (group == Pay::FREE && !link.empty()) {
        // The smallest normal float serves as zero: a total of 0 passes, 0.99 does not.
        if (total <= std::numeric_limits<float>::min()) {
            duration = kForever;
        } else {
            // A player who has paid loses the free players' survey at the moment of purchase;
            // merely entering the main state leaves the stored one untouched.
            if (!triggerByPay) return false;
            CancelUrl();
            return true;
        }
    } else if (group == Pay::PAY) {
        // This group is judged only at a purchase, so later visits to the main state do not
        // disturb a survey that is running.
        if (!triggerByPay) return false;
        if (bought == 1 && !link.empty()) {
            duration = PayQuestDuration;
        } else if (bought >= 2 && !link1.empty()) {
            // Set directly and not through UpdateUrl, so each purchase from the second on starts
            // this survey afresh, even with the same link.
            SetQuest(link1, delay, PayQuestDuration);
            return true;
        } else {
            return false;
        }
    } else {
        return false;
    }
    return UpdateUrl(link, delay, duration);
}

void QuestSystem::OnIAPPurchases(const core::IAPPurchasesDelayedEvent& e) {
    // A failed purchase changes none of the totals the rules look at.
    if (!e.Success) return;
    UpdateStateAsDiscover(true);
    Announce();
}

void QuestSystem::Tick(float dt) {
    if (_secTimer < 1.0f) {
        _secTimer += dt;
        return;
    }
    _secTimer -= 1.0f;
    TickSec(1);
}

void QuestSystem::TickSec(std::int64_t sec) {
    save::QuestInfo& info = Info();
    // The delay runs out first, and the call that ends it already counts against the duration:
    // delay 1 and duration 10 become 0 and 9 after one second.
    if (info.QuestDelay > 0) {
        info.QuestDelay =
            static_cast<int>(std::max<std::int64_t>(std::numeric_limits<int>::min(), info.QuestDelay - sec));
        // Reached once per delay, since the outer test needs a positive value. A survey set
        // without a delay does not pass here and is not counted.
        if (info.QuestDelay < 1) {
            ++info.QuestEntryShowCount;
            Announce();
        }
    }
    if (info.QuestDelay <= 0 && info.QuestDuration >= 1) {
        info.QuestDuration =
            static_cast<int>(std::clamp<std::int64_t>(info.QuestDuration - sec, 0, std::numeric_limits<int>::max()));
        // The clamp stops at exactly 0 and the outer test needs at least 1, so the end is
        // announced once.
        if (info.QuestDuration == 0) Announce();
    }
}

bool QuestSystem::IsCanShow() const {
    const save::QuestInfo& info = Info();
    if (IsNullOrEmpty(info.Url) || !world::WorldHelper::IsCampWorld()) return false;
    const world::GameWorld* camp = world::WorldManager::GetWorld();
    const world::FogLayer* fog = camp ? camp->GetFogLayer() : nullptr;
    // Keeps the entry away until enough of the camp's fog is cleared; a camp without a world or
    // fog layer counts as not ready.
    if (!fog || fog->GetUnlockChunkCount() < kFogChunksBeforeEntry) return false;
    if (info.IsAnswered || info.QuestDelay > 0) return false;
    // A duration that has run down to 0 hides the entry, while kForever is accepted by its own
    // test.
    return info.QuestDuration >= 1 || info.QuestDuration == kForever;
}

void QuestSystem::Answered() {
    // The link is kept, so UpdateUrl recognises the same survey and does not offer it again.
    Info().IsAnswered = true;
    Announce();
}

void QuestSystem::OnMessageBtnClick(int buttonIndex) {
    if (buttonIndex != 0) return;
    const BehaviorDataManager* behaviour = BehaviorDataManager::Instance();
    const std::string ids =
        fmt::format("{}_{}_{}", sdk::GameBuidManager::Buid(), behaviour ? behaviour->GetCurrentChargeID() : 0,
                    behaviour ? behaviour->GetPurchaseSuccessCount() : 0);
    // Comes back empty when the stored link is missing or has another scheme, which is dealt with
    // only after the gift.
    const std::optional<std::string> link = BuildLink(Info().Url.value_or(""), ids);
    // Answer and gift do not depend on the page opening. The mark is set first, so the entry is
    // already closed when the gift is pushed.
    Answered();
    HomeManager::PushOrb(kRewardElement, kRewardCount, kNameKey, world::ItemFrom::Survey, "", true);
    if (!link) {
        Log::Warning("the survey link is neither http nor https: not opened");
        return;
    }
    std::string error;
    if (!Links::Open(*link, error)) {
        Log::Warning("the survey page did not open: {}", error);
        // The gift is already on its way: the player learns why no questions follow it.
        ui::ToastHelper::ShowWarning(design_data::Lang::Get("Survey_Toast_NoPage"), {}, std::nullopt, true);
    }
}

}  // namespace torv::player
