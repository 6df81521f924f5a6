/*
 * Decides when a purchase bundle or a rewarded ad floats over the camp, and keeps the player's
 * record of what was shown. Tick adds to the day's play time, applies the daily reset and then
 * tries to send one bubble, a bundle before an ad. Both kinds share one current-bubble slot, so a
 * live, unfinished bubble holds back the next. The view-time and reviewed setters feed back into
 * those decisions: they end a bundle's day or free the ad slot for a new choice.
 */
#include "live_events/floating/floating_bundle_manager.h"

#include <fmt/format.h>

#include "core/host/user_time_stamp.h"
#include "core/util/time_helper.h"
#include "design_data/tables/economy_tables.h"
#include "engine/core/random.h"
#include "live_events/features/feature_open_manager.h"
#include "player/behavior/behavior_data_manager.h"
#include "player/player_manager.h"
#include "save/records/shop_records.h"
#include "save/records/version_info.h"
#include "save/storage/archive_system.h"
#include "sdk/game_sdk_manager.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/floating/floating_offer_entity.h"
#include "world/floating/floating_system.h"
#include "world/query/world_helper.h"

namespace torv::live_events {

namespace {

using design_data::ConfFloatingAd;
using design_data::ConfParachuteCharge;
using world_overlays::FloatingOfferEntity;

std::int64_t Now() {
    return core::TimeHelper::CurrentTimeStamp();
}

// Without a tracker the player counts as having spent nothing, and is matched against the tables
// as such.
float TotalSpend() {
    const auto* tracker = player::BehaviorDataManager::Instance();
    return tracker ? static_cast<float>(tracker->GetPurchaseTotalChargeInUSD()) : 0.0f;
}

int GameDay() {
    return player::PlayerManager::IsInited() ? player::PlayerManager::GetVersionInfo().GameDay : 0;
}

// Null outside the camp or before its world exists. The dispatch methods then leave the records
// untouched, so a later tick can try again.
world::FloatingSystem* CampFloating() {
    if (!world::WorldHelper::IsCampWorld()) return nullptr;
    world::GameWorld* camp = world::WorldManager::GetWorld();
    return camp ? camp->GetFloatingSys() : nullptr;
}

void Save() {
    if (auto* archive = player::PlayerManager::ArchiveSys()) archive->SaveArchive();
}

}  // namespace

// Keeps raw pointers to records owned elsewhere, so they must outlive the manager's use of them
// until Shutdown clears both.
void FloatingBundleManager::Startup(save::FloatingBundleInfo* floatingBundleInfo,
                                    save::FloatingAdInfo* floatingAdInfo) {
    _floatingBundleInfo = floatingBundleInfo;
    _floatingAdInfo = floatingAdInfo;
    const auto* rule = design_data::ConfRuleParameter::Get(1);
    // Without the rule row the threshold is 0, and a bundle can come as soon as any play time has
    // been counted.
    _bundleDispatchRequireGameTime = rule ? rule->ParachuteBundleTime : 0;
    _timer = 0;
    _currentFloatingEntity.reset();
}

void FloatingBundleManager::Shutdown() {
    _floatingBundleInfo = nullptr;
    _floatingAdInfo = nullptr;
    _currentFloatingEntity.reset();
}

void FloatingBundleManager::Tick(float dt) {
    if (!_floatingBundleInfo || !_floatingAdInfo) return;
    _timer += dt;
    if (_timer <= static_cast<float>(TICK_INTERVAL)) return;
    _timer -= static_cast<float>(TICK_INTERVAL);
    // Counts ticks, so one unit stands for one TICK_INTERVAL of play. The reset comes before the
    // dispatch so that the previous day's play time can't release a bubble.
    _floatingBundleInfo->GameTimeToday += 1;
    CheckDailyReset();
    CheckDispatch();
}

// Gives the first reset hour, in UTC, after the last update. If the reset hour were 5, an update
// at 04:59 would give 05:00 the same day, and one at 05:00 would give 05:00 the next day. A record
// never updated holds 0 and yields a time in 1970, so the first check resets it.
std::int64_t FloatingBundleManager::GetUpdateTimeStamp() {
    const std::int64_t last = _floatingBundleInfo ? _floatingBundleInfo->LastUpdateTime : 0;
    const std::int64_t day = last - last % core::TimeHelper::kSecondsPerDay;
    const std::int64_t hour = (last - day) / 3600;
    return day + (hour >= DISPATCH_UPDATE_CLOCK ? core::TimeHelper::kSecondsPerDay : 0) +
           std::int64_t{DISPATCH_UPDATE_CLOCK} * 3600;
}

// Reads both records without a null test; Tick has made sure of them. LastUpdateTime moves to now,
// which pushes the next boundary into the future and stops the reset from repeating on every tick.
void FloatingBundleManager::CheckDailyReset() {
    if (GetUpdateTimeStamp() >= Now()) return;
    _floatingBundleInfo->IsReviewedToday = false;
    _floatingBundleInfo->InViewTimeToday = 0;
    _floatingBundleInfo->GameTimeToday = 0;
    _floatingBundleInfo->LastUpdateTime = Now();
    _floatingAdInfo->Reset();
}

void FloatingBundleManager::CheckDispatch() {
    if (_currentFloatingEntity && _currentFloatingEntity->IsAlive() && !_currentFloatingEntity->IsDone()) return;
    if (TryDispatchBundle()) return;
    TryDispatchAd();
}

// The records change only once a bubble really exists, so a failed attempt costs nothing. After a
// bubble ends unreviewed, a later tick may send another on the same day, with a fresh random pick.
bool FloatingBundleManager::TryDispatchBundle() {
    if (!FeatureOpenManager::IsParachuteBundleOpen()) return false;
    if (_floatingBundleInfo->GameTimeToday <= _bundleDispatchRequireGameTime || IsBundleReviewedToday()) return false;
    world::FloatingSystem* floating = CampFloating();
    if (!floating) return false;
    int configId = 0;
    const int chargeId = GetMatchedFloatingBundleChargeID(TotalSpend(), configId);
    if (chargeId < 1 || !design_data::ConfShopCharge::Get(chargeId)) return false;
    auto bubble = floating->DeliverBundle(chargeId);
    if (!bubble) return false;
    _currentFloatingEntity = std::move(bubble);
    _floatingBundleInfo->CurrentChargeID = chargeId;
    Save();
    return true;
}

void FloatingBundleManager::TryDispatchAd() {
    if (!FeatureOpenManager::IsFloatingAdOpened()) return;
    world::FloatingSystem* floating = CampFloating();
    if (!floating) return;
    const int current = _floatingAdInfo->CurrentID;
    int chosen = 0;
    bool isNew = false;
    // An ad that was sent but not yet reviewed is shown again under the same id, skipping both the
    // countdown and the ad readiness test. Only a new choice has to pass them.
    if (current >= 1 && ConfFloatingAd::Get(current) && !IsCurrentFloatingAdReviewed()) {
        chosen = current;
    } else {
        if (Now() - _floatingAdInfo->LastDispatchTime < FLOATING_AD_COUNTDOWN) return;
        if (!sdk::GameSDKManager::IsAdRewardReady()) return;
        const std::vector<int> candidates = GetAllMatchedFloatingAdConfigIds();
        if (candidates.empty()) return;
        // The first advanced row in table order wins, else the first candidate. With candidates 3,
        // 7 and 9, of which 7 and 9 are advanced, 7 is chosen.
        chosen = candidates.front();
        for (int id : candidates)
            if (const auto* row = ConfFloatingAd::Get(id); row && row->IsAdvanced) {
                chosen = id;
                break;
            }
        isNew = true;
    }
    const auto* row = ConfFloatingAd::Get(chosen);
    auto bubble = row ? floating->DeliverAd(row->FloatingModel, chosen) : nullptr;
    if (!bubble) return;
    _currentFloatingEntity = std::move(bubble);
    // Runs for a repeated ad too, so its cooldowns start over. The repeated ad keeps the view time
    // it has gathered, because the fields below are cleared only for a new one.
    UpdateFloatingAdDispatchTime(chosen);
    if (!isNew) return;
    _floatingAdInfo->CurrentID = chosen;
    _floatingAdInfo->IsReviewed = false;
    _floatingAdInfo->InViewTime = 0;
    Save();
}

// The first matching row decides, with both ends of its range included. A maximum of 0 beside a
// non-zero minimum means no upper limit, while a 0 to 0 row matches only a spend of 0. With rows
// 0–0, 1–20 and 21–0, a spend of 30 fails the first two and takes the third. A matching row
// without bundles sets configId but returns -1, and later rows aren't tried.
int FloatingBundleManager::GetMatchedFloatingBundleChargeID(float chargeAmount, int& configId) {
    for (const ConfParachuteCharge& row : ConfParachuteCharge::Data) {
        const bool open = row.NeedChargeMax == 0 && row.NeedChargeMin != 0;
        if (chargeAmount >= row.NeedChargeMin && (open || chargeAmount <= row.NeedChargeMax)) {
            configId = row.ID;
            if (row.ChargeBundle.empty()) return -1;
            return row
                .ChargeBundle[static_cast<std::size_t>(Random::Range(0, static_cast<int>(row.ChargeBundle.size())))];
        }
    }
    configId = 0;
    return -1;
}

std::vector<int> FloatingBundleManager::GetAllMatchedFloatingAdConfigIds() {
    std::vector<int> ids;
    if (!_floatingAdInfo || !_floatingBundleInfo) return ids;
    const int day = GameDay();
    const float total = TotalSpend();
    const std::int64_t now = Now();
    for (const ConfFloatingAd& row : ConfFloatingAd::Data) {
        // A negative bound is ignored. The lower bounds are included and the upper ones are not:
        // with LoadDayMin 1 and LoadDayMax 3, days 1 and 2 pass and day 3 doesn't.
        if (row.LoadDayMin >= 0 && day < row.LoadDayMin) continue;
        if (row.LoadDayMax >= 0 && day >= row.LoadDayMax) continue;
        if (row.ChargeNumMin >= 0 && total < row.ChargeNumMin) continue;
        if (row.ChargeNumMax >= 0 && total >= row.ChargeNumMax) continue;
        const auto last = _floatingAdInfo->DispatchTimeDic.find(row.ID);
        if (last != _floatingAdInfo->DispatchTimeDic.end()) {
            // Drawn anew on each call, so the wait isn't fixed per ad. With a range of 60 to 120
            // and 90 seconds gone, the row passes only when the draw is below 90.
            const int cooldown = Random::Range(row.TimeCountMin, row.TimeCountMax);
            if (!(cooldown < now - last->second)) continue;
        } else if (!(row.FloatingAdTime < _floatingBundleInfo->GameTimeToday)) {
            continue;
        }
        ids.push_back(row.ID);
    }
    return ids;
}

void FloatingBundleManager::AddInViewTimeBundle(int seconds) {
    if (_floatingBundleInfo) _floatingBundleInfo->InViewTimeToday += seconds;
}
void FloatingBundleManager::SetIsReviewedBundle() {
    if (_floatingBundleInfo) _floatingBundleInfo->IsReviewedToday = true;
}
void FloatingBundleManager::AddInViewTimeAd(int seconds) {
    if (_floatingAdInfo) _floatingAdInfo->InViewTime += seconds;
}
void FloatingBundleManager::SetIsReviewedAd() {
    if (_floatingAdInfo) _floatingAdInfo->IsReviewed = true;
}
// Sets two clocks: the shared one that spaces out new ads, and the one for this id that its own
// cooldown is measured from.
void FloatingBundleManager::UpdateFloatingAdDispatchTime(int configId) {
    if (!_floatingAdInfo) return;
    _floatingAdInfo->LastDispatchTime = Now();
    _floatingAdInfo->DispatchTimeDic[configId] = Now();
}

// Enough time in view counts the same as an explicit review. The limit itself isn't enough; the
// time has to exceed it.
bool FloatingBundleManager::IsBundleReviewedToday() {
    return _floatingBundleInfo &&
           (_floatingBundleInfo->IsReviewedToday || _floatingBundleInfo->InViewTimeToday > IN_VIEW_NEED_TIME);
}
bool FloatingBundleManager::IsCurrentFloatingAdReviewed() {
    return _floatingAdInfo && (_floatingAdInfo->IsReviewed || _floatingAdInfo->InViewTime > IN_VIEW_NEED_TIME);
}
int FloatingBundleManager::CurrentChargeID() {
    return _floatingBundleInfo ? _floatingBundleInfo->CurrentChargeID : 0;
}
int FloatingBundleManager::GetGameTime() {
    return _floatingBundleInfo ? _floatingBundleInfo->GameTimeToday : 0;
}

// Skips the feature gate, the play time, the reviewed test and the check for a live bubble, but
// still needs the camp and a matching row. The new bubble takes over the tracked slot, and no save
// is requested here.
void FloatingBundleManager::DeliverFloatingBundleDebug() {
    world::FloatingSystem* floating = CampFloating();
    if (!floating || !_floatingBundleInfo) return;
    int configId = 0;
    const int chargeId = GetMatchedFloatingBundleChargeID(TotalSpend(), configId);
    if (chargeId < 1) return;
    if (auto bubble = floating->DeliverBundle(chargeId)) {
        _currentFloatingEntity = std::move(bubble);
        _floatingBundleInfo->CurrentChargeID = chargeId;
    }
}

// The id list draws its own random cooldowns, so it can differ from what the next tick finds. The
// countdown line goes negative once the wait between new ads is over.
std::vector<std::string> FloatingBundleManager::GetFloatingAdDebugInfo() {
    std::string current = "无";
    if (_currentFloatingEntity && _currentFloatingEntity->IsAlive())
        current = _currentFloatingEntity->GetKind() == FloatingOfferEntity::Kind::Bundle ? "内购礼包" : "广告礼包";
    std::string ids;
    for (int id : GetAllMatchedFloatingAdConfigIds()) ids += std::to_string(id) + ",";
    const std::int64_t last = _floatingAdInfo ? _floatingAdInfo->LastDispatchTime : 0;
    return {"广告漂浮物：",
            fmt::format("当前天数:{}", GameDay()),
            "当前漂浮物：" + current,
            fmt::format("当前/上一次广告漂浮物ID:{},是否展示完毕:{}", _floatingAdInfo ? _floatingAdInfo->CurrentID : 0,
                        IsCurrentFloatingAdReviewed()),
            fmt::format("冷却时间:{}", last + FLOATING_AD_COUNTDOWN - Now()),
            fmt::format("当前满足的配置表ID：{}", ids)};
}

}  // namespace torv::live_events
