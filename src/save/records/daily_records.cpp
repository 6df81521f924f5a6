/*
 * Keeps the camp's daily timers and claims on absolute UTC seconds: a wait is stored as the moment
 * it ends, so it runs on while the game is closed. A trade offer is generated, filled by
 * AddCollectCount until CanCollectReward holds, then cleared by Complete. The purchase calendar
 * works in turns of 28 player days and needs RefreshPurchaseState to notice a new one. Each record
 * lists its saved fields once in Keys, which both Encode and Decode walk.
 */
#include "save/records/daily_records.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <span>
#include <vector>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/host/user_time_stamp.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/config_util.h"
#include "design_data/tables/economy_tables.h"
#include "engine/core/random.h"
#include "save/records/record_keys.h"

namespace torv::save {

namespace {

std::int64_t Now() {
    return core::UserTimeStamp::currentTimeSeconds();
}

/// lo below lo, hi above hi, else v; with hi < lo the result is lo or hi, never v.
int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : v > hi ? hi : v;
}

const design_data::ConfRuleParameter* Rules() {
    return design_data::ConfRuleParameter::Get(1);
}

// The column comes as a member pointer, so one lookup serves several rule lists. A missing rule
// row or too short a list gives 0, a wait of no seconds.
int RuleEntry(const std::vector<std::int32_t> design_data::ConfRuleParameter::* column, std::size_t i) {
    const auto* rules = Rules();
    if (!rules || (rules->*column).size() <= i) return 0;
    return (rules->*column)[i];
}

/// T1 - T0: the hidden tail of a trade period.
std::int64_t TradeHiddenSeconds() {
    using R = design_data::ConfRuleParameter;
    // With T0 = 60 and T1 = 100 the tail is 40: an offer made at 1000 ends at 1100 and disappears
    // at 1060.
    return std::int64_t{RuleEntry(&R::DailyTradeTime, 1)} - RuleEntry(&R::DailyTradeTime, 0);
}

}  // namespace

// --- Daily chest ---------------------------------------------------------------------------------

void DailyChestInfo::UpdateTimeStampAsCurrent() {
    CollectTimeStamp = Now();
}

std::int64_t DailyChestInfo::GetCountDownTime() const {
    const std::int64_t left = CollectTimeStamp - Now();
    return left < 0 ? 0 : left;
}

void DailyChestInfo::SetCountDownTime(int seconds) {
    CollectTimeStamp = Now() + seconds;
}

bool DailyChestInfo::IsReady() const {
    return CollectTimeStamp - Now() < 1;
}

void DailyChestInfo::GenerateNext() {
    // With an end index of 49, 48 goes to 49, while 49 or a stored 60 goes to 1.
    BoxIndex = BoxIndex >= design_data::Configure::Home::DailyChestEndIndex
                   ? 1
                   : BoxIndex + 1;  // a stored index past the cycle starts it again
    CollectTimeStamp = Now() + RuleEntry(&design_data::ConfRuleParameter::DailyChestTime, 0);
}

// Encode passes a const record with a KeyWriter, Decode a mutable one with a KeyReader. The
// strings name the fields in the archive, so renaming one cuts off its value in existing saves.
// The third argument stands in for a missing key.
template <class Self, class K>
void DailyChestInfo::Keys(Self& self, const K& key) {
    key("BoxIndex", self.BoxIndex, 1);
    key("CollectTimeStamp", self.CollectTimeStamp, std::int64_t{0});
}

void DailyChestInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void DailyChestInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

// --- Daily trade ---------------------------------------------------------------------------------

bool DailyTradeInfo::CanCollectReward() const {
    // The count test alone isn't enough: Complete leaves both counts at -1, and -1 >= -1 holds.
    return TradeId != 0 && CollectCurCount >= CollectMaxCount && RewardElementId != 0;
}

bool DailyTradeInfo::IsThisTradeRoundEnd() const {
    return CollectTimeStamp - Now() < 1;
}

bool DailyTradeInfo::IsThisTradeRoundDisappear() const {
    return CollectTimeStamp - TradeHiddenSeconds() - Now() < 1;
}

std::int64_t DailyTradeInfo::GetCountdownTime() const {
    const std::int64_t left = CollectTimeStamp - Now() - TradeHiddenSeconds();
    return left < 0 ? 0 : left;
}

void DailyTradeInfo::SetCountDownTime(int seconds) {
    CollectTimeStamp = Now() + seconds;
}

void DailyTradeInfo::Complete() {
    TradeId = 0;
    RequireElementId = 0;
    RewardElementId = 0;
    CollectMaxCount = -1;
    CollectCurCount = -1;
    ++CompleteTimes;
}

void DailyTradeInfo::FillFrom(const design_data::ConfDailyTrade& row) {
    RequireElementId = row.ElementOffer;
    // Unset entries are dropped before the pick. With none left the reward is 0, which
    // CanCollectReward refuses.
    std::vector<design_data::ConfigIdCount> gains;
    for (const auto& gain : row.ElementGain)
        if (gain) gains.push_back(*gain);
    RewardElementId = gains.empty() ? 0 : design_data::ConfigUtil::GetIdCount(gains).Id;
    // One number is a fixed requirement, two are a range to draw from. An equal or reversed pair
    // takes the first number without a draw.
    const int lo = row.ElementOfferNum.size() > 0 ? row.ElementOfferNum[0] : 0;
    const int hi = row.ElementOfferNum.size() > 1 ? row.ElementOfferNum[1] : lo;
    CollectMaxCount = hi > lo ? Random::Range(lo, hi) : lo;
}

void DailyTradeInfo::GenerateNext(int dragonPower) {
    GenerateWith(CalculateNextId(dragonPower));
}

// Even an id without a row starts a new period of T1 seconds and clears the handed-in count and
// the read mark.
void DailyTradeInfo::GenerateWith(int tradeId) {
    TradeId = tradeId;
    CollectTimeStamp = Now() + RuleEntry(&design_data::ConfRuleParameter::DailyTradeTime, 1);
    if (const auto* row = design_data::ConfDailyTrade::Get(TradeId)) FillFrom(*row);
    CollectCurCount = 0;
    IsRead = false;
}

void DailyTradeInfo::AddCollectCount(int count) {
    // Summed in 64 bits, then held within 0 .. the required count as `Clamp` does.
    const std::int64_t sum = std::int64_t{CollectCurCount} + count;
    CollectCurCount = sum < 0 ? 0 : sum > CollectMaxCount ? CollectMaxCount : static_cast<int>(sum);
}

// For a completed offer the difference is -1 - -1 = 0, which is above the upper bound of -1, so
// the result is -1, not 0.
int DailyTradeInfo::GetRemainCount() const {
    return Clamp(CollectMaxCount - CollectCurCount, 0, CollectMaxCount);
}

const design_data::ConfDailyTrade* DailyTradeInfo::GetDefaultTradeCfg() {
    const auto rows = design_data::ConfDailyTrade::Data.Rows();
    return rows.empty() ? nullptr : &rows.front();
}

int DailyTradeInfo::CalculateNextId(int dragonPower) {
    auto eligible = [dragonPower](const design_data::ConfDailyTrade& row) {
        return row.UnlockPower.size() >= 2 && row.UnlockPower[0] <= dragonPower && dragonPower <= row.UnlockPower[1];
    };
    std::int64_t sum = 0;
    for (const auto& row : design_data::ConfDailyTrade::Data)
        if (eligible(row)) sum += row.RandomPro;
    // The sum is capped before the cast so that adding 1 can't overflow an int. Draws start at 1,
    // so a row of weight 0 can't win. With no weight at all r is 1, no row reaches it, and the
    // first row is used.
    std::int64_t r = sum > 0 ? Random::Range(1, static_cast<int>(std::min<std::int64_t>(sum, INT32_MAX - 1)) + 1) : 1;
    for (const auto& row : design_data::ConfDailyTrade::Data) {
        if (!eligible(row)) continue;
        // Weights 10, 30 and 60 with a draw of 35: 10 is too small, r becomes 25, and 30 covers
        // it, so the second row wins. This loop must skip the same rows as the sum did.
        if (row.RandomPro >= r) return row.ID;
        r -= row.RandomPro;
    }
    const auto* first = GetDefaultTradeCfg();
    return first ? first->ID : 0;
}

template <class Self, class K>
void DailyTradeInfo::Keys(Self& self, const K& key) {
    key("TradeId", self.TradeId);
    key("CollectTimeStamp", self.CollectTimeStamp);
    key("CollectCurCount", self.CollectCurCount);
    key("CollectMaxCount", self.CollectMaxCount);
    key("IsRead", self.IsRead);
    key("CompleteTimes", self.CompleteTimes);
    key("RequireElementId", self.RequireElementId);
    key("RewardElementId", self.RewardElementId);
}

void DailyTradeInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void DailyTradeInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
    // An offer whose row has left the table becomes the first row's offer.
    if (TradeId != 0 && !design_data::ConfDailyTrade::Data.Contains(TradeId)) {
        // An empty table leaves the loaded offer as it is. Otherwise the loaded end time,
        // handed-in count and read mark stay, and the rest comes from the row.
        if (const auto* first = GetDefaultTradeCfg()) {
            TradeId = first->ID;
            FillFrom(*first);
        }
    }
}

// --- Container -----------------------------------------------------------------------------------

template <class Self, class K>
void DailyInfo::Keys(Self& self, const K& key) {
    key("ChestInfo", self.ChestInfo);
    key("TradeInfo", self.TradeInfo);
}

void DailyInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void DailyInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

// --- Daily reward --------------------------------------------------------------------------------

void DailyRewardInfo::TickSec(int seconds) {
    _time += seconds;
    if (_time >= TickInterval) _time -= TickInterval;
}

bool DailyRewardInfo::Claim() {
    if (LastClaimDay >= _currentDay) return false;
    LastClaimDay = _currentDay;
    ++ClaimedDayCount;
    core::EventManager::Send<core::DailyRewardStateChangedEvent>();
    return true;
}

void DailyRewardInfo::ResetLastClaimDay() {
    LastClaimDay = 0;
    core::EventManager::Send<core::DailyRewardStateChangedEvent>();
}

template <class Self, class K>
void DailyRewardInfo::Keys(Self& self, const K& key) {
    key("ClaimedDayCount", self.ClaimedDayCount);
    key("LastClaimDay", self.LastClaimDay);
}

void DailyRewardInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void DailyRewardInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

// --- Daily charge --------------------------------------------------------------------------------

int DailyChargeInfo::GetSumDay() const {
    // std::popcount takes unsigned types only. Days 0, 1 and 5 bought make State 35 and the sum 3.
    return std::popcount(static_cast<std::uint32_t>(State));
}

void DailyChargeInfo::SetPurchase(int day) {
    if (day >= 0 && day < kTurnDays) State |= 1 << day;
}

bool DailyChargeInfo::IsPurchase(int day) const {
    // Answering "bought" here means a caller that offers unbought days offers none of these.
    if (day < 0 || day >= kTurnDays || !_isValid) return true;
    return (State >> day & 1) != 0;
}

void DailyChargeInfo::SetSumReward(int level) {
    // The level wraps at 32, so 33 lands on bit 1; IsSumRewardGet has to mask the same way.
    SumState = static_cast<int>(static_cast<std::uint32_t>(SumState) | 1u << (level & 31));
}

bool DailyChargeInfo::IsSumRewardGet(int level) const {
    return (static_cast<std::uint32_t>(SumState) >> (level & 31) & 1u) != 0;
}

void DailyChargeInfo::RefreshPurchaseState() {
    // Integer division: player days 56 to 83 are all turn 2.
    const int turn = core::UserTimeStamp::getUserDayCount() / kTurnDays;
    _isValid = true;
    if (Turn < turn) {
        Turn = turn;
        State = 0;
        SumState = 0;
        core::EventManager::Send<core::DailyChargeTurnChangedEvent>();
    } else if (turn < Turn) {
        // The day count lies behind the saved turn, as after a clock set back. The masks are kept,
        // and IsPurchase answers true until a later refresh finds the count caught up.
        _isValid = false;
    }
    core::EventManager::Send(core::DailyChargeStateChangedEvent(CurrentDay % kTurnDays));
}

// _isValid isn't saved and starts true, so after Decode RefreshPurchaseState must run before
// IsPurchase can notice a turn that lies ahead.
template <class Self, class K>
void DailyChargeInfo::Keys(Self& self, const K& key) {
    key("State", self.State);
    key("Turn", self.Turn);
    key("SumState", self.SumState);
    key("CurrentDay", self.CurrentDay);
}

void DailyChargeInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void DailyChargeInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

}  // namespace torv::save
