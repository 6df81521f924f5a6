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

constexpr int kMaxUserPowerLimit = 1'000'000;

int Clamp(std::int64_t v, std::int64_t lo, std::int64_t hi) {
    return static_cast<int>(v < lo ? lo : v > hi ? hi : v);
}

void Announce() {
    core::EventManager::Send<core::UserPowerChangedEvent>();
}

}  // namespace

UserPowerRule UserPowerRule::From(const TalentInfo& talent) {
    const auto* rules = design_data::ConfRuleParameter::Get(1);
    const int base = rules && rules->InitialUserPower.size() > 1 ? rules->InitialUserPower[1] : 0;
    const int restore = rules && !rules->UserPowerRestore.empty() ? rules->UserPowerRestore[0] : 0;
    UserPowerRule rule;
    rule.Limit = Clamp(std::int64_t{base} + talent.GetCountValue(player::TalentType::UserPowerMaxValueCount), 0,
                       kMaxUserPowerLimit);
    // In single precision, as the talent factor is.
    const float interval =
        talent.GetPercentValue(player::TalentType::UserPowerTimePercent) * static_cast<float>(restore);
    rule.Interval = Clamp(static_cast<std::int64_t>(interval), 1, INT32_MAX);
    return rule;
}

UserPowerInfo::UserPowerInfo() {
    if (const auto* rules = design_data::ConfRuleParameter::Get(1); rules && !rules->InitialUserPower.empty())
        Power = rules->InitialUserPower[0];
}

void UserPowerInfo::TickSec(int seconds, const UserPowerRule& rule) {
    if (Power >= rule.Limit) return;
    Time = Clamp(std::int64_t{Time} + seconds, INT32_MIN, INT32_MAX);
    if (Time < rule.Interval) return;
    const int n = Time / rule.Interval;
    Time -= n * rule.Interval;
    AddPower(n, rule);
}

void UserPowerInfo::AddPower(int value, const UserPowerRule& rule) {
    if (value == 0 || Power >= rule.Limit) return;
    Power = Clamp(std::int64_t{Power} + value, 0, rule.Limit);
    if (Power >= rule.Limit) Time = 0;
    Announce();
}

void UserPowerInfo::AddPowerAbsolute(int value, const UserPowerRule& rule) {
    if (value == 0) return;
    Power = Clamp(std::int64_t{Power} + value, INT32_MIN, INT32_MAX);
    if (Power >= rule.Limit) Time = 0;
    Announce();
}

void UserPowerInfo::CostPower(int value) {
    Power = Clamp(std::int64_t{Power} - value, 0, Power);
    Announce();
}

int UserPowerInfo::GetRemainTime(const UserPowerRule& rule) const {
    return Clamp(std::int64_t{rule.Interval} - Time, 0, rule.Interval);
}

std::int64_t UserPowerInfo::GetMaxPowerRemainTime(const UserPowerRule& rule) const {
    return std::int64_t{rule.Interval} * (std::int64_t{rule.Limit} - Power) - Time;
}

void UserPowerInfo::SetPower(int value) {
    Power = value;
    Announce();
}

void UserPowerInfo::Encode(ArchiveEncoder& encoder) const {
    const KeyWriter key(encoder);
    key("Power", Power);
    key("Time", Time);
}

void UserPowerInfo::Decode(const ArchiveDecoder& decoder) {
    const KeyReader key(decoder);
    key("Power", Power);
    key("Time", Time);
}

void KeyInfo::Encode(ArchiveEncoder& encoder) const {
    const KeyWriter key(encoder);
    key("Count", Count);
    key("CollectCur", CollectCur);
    key("CollectMax", CollectMax);
}

void KeyInfo::Decode(const ArchiveDecoder& decoder) {
    const KeyReader key(decoder);
    key("Count", Count);
    key("CollectCur", CollectCur);
    key("CollectMax", CollectMax);
}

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

void ChainInfo::Encode(ArchiveEncoder& encoder) const {
    const KeyWriter key(encoder);
    key("UnlockedList", UnlockedList);
    key("ReviewedList", ReviewedList);
}

void ChainInfo::Decode(const ArchiveDecoder& decoder) {
    const KeyReader key(decoder);
    key("UnlockedList", AsList(UnlockedList));
    key("ReviewedList", AsList(ReviewedList));
}

void PiggyBankInfo::Encode(ArchiveEncoder& encoder) const {
    const KeyWriter key(encoder);
    key("Level", Level);
    key("Score", Score);
    key("CountDown", CountDown);
    key("PurchasingLevel", PurchasingLevel);
    key("PurchasingScore", PurchasingScore);
}

void PiggyBankInfo::Decode(const ArchiveDecoder& decoder) {
    const KeyReader key(decoder);
    key("Score", Score);
    key("CountDown", CountDown);
    key("PurchasingLevel", PurchasingLevel);
    key("PurchasingScore", PurchasingScore);
    Level = 0;
}

void QuestInfo::Encode(ArchiveEncoder& encoder) const {
    const KeyWriter key(encoder);
    key("QuestEntryShowCount", QuestEntryShowCount);
    key("QuestSubmitCount", QuestSubmitCount);
    key("QuestDelay", QuestDelay);
    key("QuestDuration", QuestDuration);
    key("IsAnswered", IsAnswered);
    key("Days", Days);
    key("Url", Url);
    key("AsqUrl", AsqUrl);
}

void QuestInfo::Decode(const ArchiveDecoder& decoder) {
    const KeyReader key(decoder);
    key("QuestEntryShowCount", QuestEntryShowCount);
    key("QuestSubmitCount", QuestSubmitCount);
    key("QuestDelay", QuestDelay);
    key("QuestDuration", QuestDuration);
    key("IsAnswered", IsAnswered);
    key("Days", Days);
    key("Url", Url);
    key("AsqUrl", AsqUrl);
}

void OtherInfo::Encode(ArchiveEncoder& encoder) const {
    KeyWriter{encoder}("IsGetFaceBookReward", IsGetFaceBookReward);
}
void OtherInfo::Decode(const ArchiveDecoder& decoder) {
    KeyReader{decoder}("IsGetFaceBookReward", IsGetFaceBookReward);
}

}  // namespace torv::save
