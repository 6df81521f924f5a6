/*
 * Starts the A/B client and serves the game's remote values by key. `Init` configures the manager,
 * requests a configuration and reports the tag; the named getters then go through `GetBool` or
 * `GetText` to `Read`, which keeps one inspector per key in a shared cache. A listener passes the
 * client's events and properties on to the analytics code.
 */
#include "sdk/abtest/game_ab_test.h"

#include <nlohmann/json.hpp>

#include <map>
#include <stdexcept>
#include <variant>

#include "design_data/constants/configure.h"
#include "engine/core/log.h"
#include "sdk/abtest/ab_test_manager.h"
#include "sdk/analytics/game_analytics.h"
#include "sdk/device/game_buid_manager.h"
#include "sdk/statistics/analyzer_td_property.h"

namespace torv::sdk {

namespace {

using Reader = std::variant<ExperimentInspector<bool>, ExperimentInspector<std::optional<std::string>>>;

// One reader per key, created at first use. The transparent comparator lets a `string_view` be
// looked up without building a string.
std::map<std::string, Reader, std::less<>>& Cache() {
    static std::map<std::string, Reader, std::less<>> cache;
    return cache;
}

// Finds the key's reader or creates it, then asks it for the value. The first read fixes the key's
// kind until the cache is cleared: after `GetBool("isOpen")`, `GetText("isOpen")` finds the other
// alternative in the variant and throws `std::logic_error`.
template <class T>
T Read(std::string_view key) {
    auto& cache = Cache();
    auto it = cache.find(key);
    if (it == cache.end())
        it =
            cache.emplace(std::string(key), Reader(std::in_place_type<ExperimentInspector<T>>, std::string(key))).first;
    auto* reader = std::get_if<ExperimentInspector<T>>(&it->second);
    if (!reader) throw std::logic_error("the A/B key " + std::string(key) + " is read as another kind");
    return reader->InspectValue();
}

/// Reports of the client, handed to the analytics package.
class ABTestEventListener final : public IABTestEventListener {
public:
    void SendEvent(std::string_view name, const std::map<std::string, std::string>& bundle) override {
        if (name.empty() || bundle.empty()) return;
        // The argument list is a member reused between events, so it must be emptied first or the
        // previous event's entries would be sent again.
        _eventDict.clear();
        for (const auto& [k, v] : bundle) _eventDict.emplace_back(k, AnalyticsValue(v));
        GameAnalytics::SendEvent(name, _eventDict, AnalyticsPlatform::Firebase | AnalyticsPlatform::Brackwell);
    }
    void SetUserProperty(std::string_view key, std::string_view value) override {
        if (key.empty() || value.empty()) return;
        GameAnalytics::SetUserProperty(key, value);
    }
    void SetEventProperty(std::string_view key, std::string_view value) override {
        if (key.empty() || value.empty()) return;
        GameAnalytics::SetEventProperty(key, value);
    }

private:
    AnalyticsArgs _eventDict;
};

}  // namespace

// The manager is initialised before it is asked for the player id, the request and the tag. The id
// is stored as text at this point, so the stored group id is empty before the first call and does
// not follow later changes by itself.
void GameABTest::Init(bool debug) {
    // A start reads the configuration anew: the values of a restarted game are those of its cache.
    Cache().clear();
    ABTestSettings settings(true);
    settings.SetDebug(debug)
        .SetProductId(design_data::Configure::ID::ProductionID)
        .SetDefaultConfigPath(std::string(debug ? ConfigDebug : ConfigRelease))
        .SetBuid(GameBuidManager::Buid())
        .SetEventListener(std::make_shared<ABTestEventListener>());
    ABTestManager::Instance().Init(settings);
    _groupId = std::to_string(ABTestManager::GetPlayerId());
    ABTestManager::Instance().Request(nullptr);
    AnalyzerTD::UserProperty::AbTestTag(GetTag());
}

// Asks the manager on each call, unlike the group id, which is a copy taken in `Init`.
std::string GameABTest::GetTag() {
    return ABTestManager::Instance().GetStainedTag();
}

int GameABTest::GetPlayerId() {
    return ABTestManager::GetPlayerId();
}

bool GameABTest::GetBool(std::string_view key) {
    return Read<bool>(key);
}

std::optional<std::string> GameABTest::GetText(std::string_view key) {
    return Read<std::optional<std::string>>(key);
}

bool GameABTest::GetABTest_IsOpen() {
    return GetBool(ABTestConst::IS_OPEN);
}
std::optional<std::string> GameABTest::GetABTest_NotifyNote() {
    return GetText(ABTestConst::NOTIFNOTE);
}
bool GameABTest::GetASQVersion_isOpen() {
    return GetBool(ABTestConst::ASQVERSION_ISOPEN);
}
std::optional<std::string> GameABTest::GetASQVersion_Min() {
    return GetText(ABTestConst::ASQVERSION_MIN);
}
std::optional<std::string> GameABTest::GetASQVersion_Time() {
    return GetText(ABTestConst::ASQVersion_Time);
}
std::string GameABTest::GetASQVersionDayLink(int day) {
    // Days count from 1 but the keys from 0: day 1 reads "ASQVersion_day0" and day 7
    // "ASQVersion_day6". Days 0 and 8 return here, before the array is indexed.
    if (day < 1 || day > static_cast<int>(std::size(ABTestConst::ASQVERSION_DAYS))) return {};
    // A missing text and an empty one look the same to the caller.
    return GetText(ABTestConst::ASQVERSION_DAYS[day - 1]).value_or("");
}
bool GameABTest::GetASQDiscover_isOpen() {
    return GetBool(ABTestConst::ASQDISCOVER_ISOPEN);
}
std::optional<std::string> GameABTest::GetASQDiscover_Payment() {
    return GetText(ABTestConst::ASQPAYMENT);
}
std::optional<std::string> GameABTest::GetASQDiscover_UserEnterVersion_Min() {
    return GetText(ABTestConst::ASQDISCOVER_USERENTERVERSION_MIN);
}
std::optional<std::string> GameABTest::GetASQDiscover_UserEnterVersion_Max() {
    return GetText(ABTestConst::ASQDISCOVER_USERENTERVERSION_MAX);
}
std::optional<std::string> GameABTest::GetASQDiscover_UserEnterDate_Min() {
    return GetText(ABTestConst::ASQDISCOVER_USERENTERDATE_MIN);
}
std::optional<std::string> GameABTest::GetASQDiscover_UserEnterDate_Max() {
    return GetText(ABTestConst::ASQDISCOVER_USERENTERDATE_MAX);
}
std::optional<std::string> GameABTest::GetASQDiscover_Time() {
    return GetText(ABTestConst::ASQDISCOVER_TIME);
}
std::optional<std::string> GameABTest::GetASQDiscover_Link() {
    return GetText(ABTestConst::ASQDISCOVER_LINK);
}
std::optional<std::string> GameABTest::GetASQDiscover_Link1() {
    return GetText(ABTestConst::ASQDISCOVER_LINK1);
}

// Looks for the group's entry in a JSON array of objects, each with a "group" name and an "id"
// pair. For [{"group":"a","id":[12,"x"]}], asking for "a" gives title 12 and body -1, as the
// second id is no integer.
void GameABTest::GetLocalNotifyText(std::string_view groupName, int& title, int& body) {
    // Set before anything can return, so both outputs are defined on the early exits too.
    title = body = -1;
    const auto text = GetText(ABTestConst::NOTIF_TEXT);
    if (!text) return;
    // Malformed text gives a discarded value rather than an exception, and the array test below
    // turns it away.
    const auto groups = nlohmann::json::parse(*text, nullptr, false);
    if (!groups.is_array()) return;
    for (const auto& group : groups) {
        if (!group.is_object() || group.value("group", std::string()) != groupName) continue;
        // An entry without "id" yields a null value, which fails both array checks and leaves -1
        // in place. The conditional produces a temporary, kept alive by the const reference.
        const auto& ids = group.contains("id") ? group["id"] : nlohmann::json();
        // A group with fewer than two ids keeps the reminder's own texts where one is missing.
        if (ids.is_array() && ids.size() > 0 && ids[0].is_number_integer()) title = ids[0].get<int>();
        if (ids.is_array() && ids.size() > 1 && ids[1].is_number_integer()) body = ids[1].get<int>();
        // The first entry with the name decides, even if its ids are unusable; later duplicates
        // are not looked at.
        return;
    }
}

// Clears the readers along with the manager's state, so a key may be read as either kind again,
// and the group id stays empty until the next `Init`.
void GameABTest::ResetForTests() {
    Cache().clear();
    _groupId.clear();
    ABTestManager::ResetForTests();
}

}  // namespace torv::sdk
