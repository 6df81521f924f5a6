/*
 * Turns typed game events into a name and a list of properties and hands them to
 * TDAnalyticsManager through SendStatEvent. The Put methods translate numeric codes into report
 * texts, so that events sharing a property spell it alike. Numbers are sent as the caller gives
 * them, apart from a shifted day index and a default loading time. The property keys often differ
 * from the parameter names.
 */
#include "sdk/statistics/analyzer_td_event.h"

#include "engine/core/clock.h"
#include "sdk/statistics/analyzer_td_property.h"
#include "sdk/statistics/td_analytics_manager.h"

namespace torv::sdk {

namespace {

constexpr int kCurrencyCoin = 1;
constexpr int kEnterFromAlert = 1;

}  // namespace

void SendStatEvent(std::string_view name, const StatProperties& properties) {
    TDAnalyticsManager::LogEvent(name, properties);
}

StatValue stat::Origin::Put(EnumCode v) {
    return std::string(AnalyzerTD::Util::ItemFromToAnalyzeString(v));
}
StatValue stat::Resource::Put(EnumCode v) {
    // A code other than kCurrencyCoin is reported as timber, unknown values included.
    return std::string(v.value == kCurrencyCoin ? "coin" : "timber");
}
StatValue stat::BoxKind::Put(EnumCode v) {
    return std::string(AnalyzerTD::Util::BoxTypeToAnalyzeString(v));
}
StatValue stat::EnterFrom::Put(EnumCode v) {
    // Only kEnterFromAlert gives "alert"; other codes count as "entrance".
    return std::string(v.value == kEnterFromAlert ? "alert" : "entrance");
}

namespace AnalyzerTD {

namespace {

/// The resource events put the currency first, although their callers pass it last.
void SendResource(std::string_view name, std::string_view amountKey, int amount, int after, int before,
                  std::string_view reason, const std::vector<std::string>& detail, EnumCode type) {
    // The amount key is a parameter because it is the one key that differs between getting and
    // spending.
    SendStatEvent(name, {{"resource", stat::Resource::Put(type)},
                         {std::string(amountKey), std::int32_t{amount}},
                         {"resource_after", std::int32_t{after}},
                         {"resource_before", std::int32_t{before}},
                         {"reason", std::string(reason)},
                         {"reason_object", detail}});
}

}  // namespace

// The balance after comes before the balance before, and as both are plain ints a swap would
// compile unnoticed. Gaining 50 on top of 100 is passed as 50, 150, 100; nothing here checks the
// sum.
void Event::ResourceGet(int resourceGet, int resourceAfter, int resourceBefore, std::string_view reason,
                        const std::vector<std::string>& reasonDetail, EnumCode type) {
    SendResource("resource_get", "resource_get", resourceGet, resourceAfter, resourceBefore, reason, reasonDetail,
                 type);
}

// The amount keeps the sign it is given: 30 spent out of 100 is passed as 30, 70, 100.
void Event::ResourceCost(int resourceCost, int resourceAfter, int resourceBefore, std::string_view reason,
                         const std::vector<std::string>& reasonDetail, EnumCode type) {
    SendResource("resource_cost", "resource_cost", resourceCost, resourceAfter, resourceBefore, reason, reasonDetail,
                 type);
}

void Event::ResourceElementGet(int resourceLevel, int resourceCount, EnumCode from,
                               const std::vector<std::string>& reasonDetail, EnumCode type) {
    SendStatEvent("resource_element_get", {{"resource", stat::Resource::Put(type)},
                                           {"resource_element_level", std::int32_t{resourceLevel}},
                                           {"resource_element_count", std::int32_t{resourceCount}},
                                           {"reason", stat::Origin::Put(from)},
                                           {"reason_object", reasonDetail}});
}

void Event::OpenPack(std::string_view chargeId) {
    SendStatEvent("open_pack", {{"pack_id", std::string(chargeId)}});
}

void Event::OpenPack(int chargeId) {
    // Converted to text so that pack_id has one type for both overloads: 12 is sent as "12".
    OpenPack(std::to_string(chargeId));
}

void Event::OpenStore() {
    SendStatEvent("open_store", {{"store_id", std::string("charge")}});
}

void Event::ShopBuy(std::string_view shopId, std::string_view itemId, std::string_view costType, int costNum) {
    // The store type is no argument but whatever ShopBuyFrom holds at this moment. The names shift
    // by one: shopId goes out as item_id and itemId as element_id.
    SendStatEvent("shop_buy", {{"store_type", ShopBuyFrom},
                               {"item_id", std::string(shopId)},
                               {"element_id", std::string(itemId)},
                               {"cost_type", std::string(costType)},
                               {"cost_num", std::int32_t{costNum}}});
}

void Event::EventDailyCheckin(int accumulateDayCount, int accumulateRound, int ceaselessIndex, int ceaselessRound,
                              int ceaselessGroupId) {
    // The accumulate values become the monthly ones and the ceaseless values the weekly ones. The
    // weekly index counts from 0 and is reported from 1, so 0 is sent as 1 and 6 as 7.
    SendStatEvent("daily_bonus", {{"monthly_count", std::int32_t{accumulateDayCount}},
                                  {"monthly_finish_time", std::int32_t{accumulateRound}},
                                  {"weekly_count", std::int32_t{ceaselessIndex + 1}},
                                  {"weekly_finish_time", std::int32_t{ceaselessRound}},
                                  {"weekly_order", std::int32_t{ceaselessGroupId}}});
}

void Event::AnnouncementShow(std::string_view announceId, EnumCode type) {
    enum Kind { FatalBugVersion = 0, ForceUpdateVersion = 1, UpdateVersion = 2, VersionAdvance = 3 };
    // Type 1 can only be closed, 3 can only jump, 2 can do both. Type 0 and unlisted values give
    // false for both flags.
    const bool isClose = type.value == ForceUpdateVersion || type.value == UpdateVersion;
    const bool isJump = type.value == UpdateVersion || type.value == VersionAdvance;
    SendStatEvent("announce_show",
                  {{"announce_id", std::string(announceId)}, {"is_close", isClose}, {"is_jump", isJump}});
}

void Event::EventLoadingTime(std::string_view loadingNode, std::optional<float> customTime) {
    // Only a missing time falls back to the clock; a custom time of 0 is sent as 0.
    const float time = customTime.value_or(static_cast<float>(Clock::RealTime()));
    SendStatEvent("loading_time", {{"loading_node", std::string(loadingNode)}, {"total_time", time}});
}

}  // namespace AnalyzerTD

}  // namespace torv::sdk
