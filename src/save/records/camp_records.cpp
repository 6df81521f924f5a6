/*
 * Regenerates and spends user power, counts the chains found, and moves the camp records in and
 * out of the archive. A UserPowerRule is built from the rule table and the talents and passed into
 * the power methods, which store no limit of their own. TickSec turns gathered seconds into points
 * and hands them to AddPower, which clamps and announces them. For most records, Encode and Decode
 * run the same Keys list, once with a writer and once with a reader, so the key names cannot drift
 * apart.
 */
#include "save/records/camp_records.h"

#include <algorithm>
#include <set>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "save/records/currency_records.h"
#include "save/records/record_keys.h"

namespace torv::save {

namespace {

// Bounds the limit, not the power itself, which AddPowerAbsolute and SetPower can take higher.
constexpr int kMaxUserPowerLimit = 1'000'000;

// Takes 64-bit input so that callers can add two ints without overflow before the range is
// applied. Both bounds must fit in an int, as the result is narrowed.
int Clamp(std::int64_t v, std::int64_t lo, std::int64_t hi) {
    return static_cast<int>(v < lo ? lo : v > hi ? hi : v);
}

// Called after the new Power and Time are stored, so a listener that reads the record sees the
// finished state. The constructor and Decode do not call it.
void Announce() {
    core::EventManager::Send<core::UserPowerChangedEvent>();
}

}  // namespace

UserPowerRule UserPowerRule::From(const TalentInfo& talent) {
    const auto* rules = design_data::ConfRuleParameter::Get(1);
    // Entry 1 is the limit; entry 0 is the starting amount, used by the constructor. A missing row
    // or a short list counts as 0.
    const int base = rules && rules->InitialUserPower.size() > 1 ? rules->InitialUserPower[1] : 0;
    const int restore = rules && !rules->UserPowerRestore.empty() ? rules->UserPowerRestore[0] : 0;
    UserPowerRule rule;
    rule.Limit = Clamp(std::int64_t{base} + talent.GetCountValue(player::TalentType::UserPowerMaxValueCount), 0,
                       kMaxUserPowerLimit);
    // In single precision, as the talent factor is.
    const float interval =
        talent.GetPercentValue(player::TalentType::UserPowerTimePercent) * static_cast<float>(restore);
    // The fraction is cut off: a factor of 0.5 on 121 seconds gives 60. The minimum of 1 matters
    // because TickSec divides by Interval.
    rule.Interval = Clamp(static_cast<std::int64_t>(interval), 1, INT32_MAX);
    return rule;
}

UserPowerInfo::UserPowerInfo() {
    if (const auto* rules = design_data::ConfRuleParameter::Get(1); rules && !rules->InitialUserPower.empty())
        Power = rules->InitialUserPower[0];
}

// With Limit 40, Interval 60, Power 28 and Time 50, a tick of 100 seconds makes Time 150, which
// yields 2 points and leaves 30 seconds. With Limit 30 the same tick fills the power, and AddPower
// sets Time to 0.
void UserPowerInfo::TickSec(int seconds, const UserPowerRule& rule) {
    if (Power >= rule.Limit) return;
    Time = Clamp(std::int64_t{Time} + seconds, INT32_MIN, INT32_MAX);
    if (Time < rule.Interval) return;
    const int n = Time / rule.Interval;
    // Must come before AddPower, which may reset Time to 0; subtracting afterwards would leave it
    // negative.
    Time -= n * rule.Interval;
    AddPower(n, rule);
}

void UserPowerInfo::AddPower(int value, const UserPowerRule& rule) {
    // At or over the limit even a negative value is ignored; use CostPower to take power away.
    if (value == 0 || Power >= rule.Limit) return;
    Power = Clamp(std::int64_t{Power} + value, 0, rule.Limit);
    if (Power >= rule.Limit) Time = 0;
    Announce();
}

void UserPowerInfo::AddPowerAbsolute(int value, const UserPowerRule& rule) {
    if (value == 0) return;
    Power = Clamp(std::int64_t{Power} + value, INT32_MIN, INT32_MAX);
    // TickSec stops at the limit, so leftover seconds would otherwise wait there and shorten the
    // first point after the next spending.
    if (Power >= rule.Limit) Time = 0;
    Announce();
}

// A cost above the balance is not refused: 3 minus 5 gives 0. Callers that need the full price
// must check Power first. The old Power as upper bound is what makes a negative cost harmless.
void UserPowerInfo::CostPower(int value) {
    Power = Clamp(std::int64_t{Power} - value, 0, Power);
    Announce();
}

// If talents shorten Interval from 60 to 40 while Time is 50, this gives 0 until the next tick. At
// full power, with Time 0, it gives the whole interval.
int UserPowerInfo::GetRemainTime(const UserPowerRule& rule) const {
    return Clamp(std::int64_t{rule.Interval} - Time, 0, rule.Interval);
}

std::int64_t UserPowerInfo::GetMaxPowerRemainTime(const UserPowerRule& rule) const {
    // With Interval 60, Limit 30, Power 28 and Time 50 this is 60 * 2 - 50 = 70 seconds.
    return std::int64_t{rule.Interval} * (std::int64_t{rule.Limit} - Power) - Time;
}

// Stores the value as given, without applying a limit, and leaves Time alone.
void UserPowerInfo::SetPower(int value) {
    Power = value;
    Announce();
}

template <class Self, class K>
void UserPowerInfo::Keys(Self& self, const K& key) {
    key("Power", self.Power);
    key("Time", self.Time);
}

void UserPowerInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void UserPowerInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

template <class Self, class K>
void KeyInfo::Keys(Self& self, const K& key) {
    key("Count", self.Count);
    key("CollectCur", self.CollectCur);
    key("CollectMax", self.CollectMax);
}

void KeyInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void KeyInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

// The set counts a chain once however many of its members were found: two NPCs and an egg of chain
// 7 plus an egg of chain 9 give 2. An id is tried as an NPC first and as an element only if no NPC
// has it; elements other than eggs are skipped.
int ChainInfo::GetUnlockedNpcChainCount() const {
    std::set<int> chains;
    for (int id : UnlockedList) {
        if (const auto* npc = id >= 1 ? design_data::ConfNpc::Get(id) : nullptr) {
            chains.insert(npc->Chain);
        } else if (const auto* element = design_data::ConfElement::Get(id)) {
            if (element->Type == design_data::ElementType::Egg) chains.insert(element->Chain);
        }
    }
    return static_cast<int>(chains.size());
}

template <class Self, class K>
void ChainInfo::Keys(Self& self, const K& key) {
    key("UnlockedList", AsList(self.UnlockedList));
    key("ReviewedList", AsList(self.ReviewedList));
}

void ChainInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void ChainInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

template <class Self, class K>
void PiggyBankInfo::Keys(Self& self, const K& key) {
    key("Level", self.Level);
    key("Score", self.Score);
    key("CountDown", self.CountDown);
    key("PurchasingLevel", self.PurchasingLevel);
    key("PurchasingScore", self.PurchasingScore);
}

void PiggyBankInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void PiggyBankInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
    Level = 0;  // always 0 in this version, whatever was stored
}

template <class Self, class K>
void QuestInfo::Keys(Self& self, const K& key) {
    key("QuestEntryShowCount", self.QuestEntryShowCount);
    key("QuestSubmitCount", self.QuestSubmitCount);
    key("QuestDelay", self.QuestDelay);
    key("QuestDuration", self.QuestDuration);
    key("IsAnswered", self.IsAnswered);
    key("Days", self.Days);
    // Both addresses are optionals, so "none" stays distinct from an empty text.
    key("Url", self.Url);
    key("AsqUrl", self.AsqUrl);
}

void QuestInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void QuestInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

// With a single field there is no Keys list, so the key text here and in Decode must be kept
// identical by hand.
void OtherInfo::Encode(ArchiveEncoder& encoder) const {
    KeyWriter{encoder}("IsGetFaceBookReward", IsGetFaceBookReward);
}
void OtherInfo::Decode(const ArchiveDecoder& decoder) {
    KeyReader{decoder}("IsGetFaceBookReward", IsGetFaceBookReward);
}

}  // namespace torv::save
