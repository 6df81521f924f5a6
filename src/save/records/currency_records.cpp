/*
 * Keeps currency amounts within their limits while booking lifetime totals, and does the
 * fixed-point arithmetic of the talent values. Amounts, limits and totals are vectors indexed by
 * the numeric value of the enums, so their sizes and order must follow those enums. AddValue and
 * CostValue change an amount and its totals together; SetLimit and Clear leave the totals alone.
 * Talents are stored as integers and become factors only when read through GetPercentValue.
 */
#include "save/records/currency_records.h"

#include <algorithm>
#include <limits>

#include "design_data/tables/economy_tables.h"
#include "save/records/record_keys.h"

namespace torv::save {

namespace {

constexpr std::int64_t kMaxInt = std::numeric_limits<std::int32_t>::max();

// Stops at the int32 bounds instead of wrapping: 2147483000 + 1000 becomes 2147483647.
std::int32_t Saturate(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(), kMaxInt));
}

// The enum value is used as the position directly; a value outside the vector makes at() throw
// std::out_of_range.
std::size_t Index(core::CurrencyType type) {
    return static_cast<std::size_t>(type);
}
std::size_t Index(player::CurrencySourceType source) {
    return static_cast<std::size_t>(source);
}
std::size_t Index(player::TalentType type) {
    return static_cast<std::size_t>(type);
}

/// The [amount, limit] pair of a rule-parameter column, 0 where it is short.
void TakeInitial(const std::vector<std::int32_t>& pair, std::int32_t& value, std::int32_t& limit) {
    // A missing entry leaves the target untouched, so it keeps the 0 the constructor gave it.
    if (pair.size() > 0) value = pair[0];
    if (pair.size() > 1) limit = pair[1];
}

}  // namespace

CurrencyInfo::CurrencyInfo()
    : _values(core::kCurrencyCount, 0),
      _limits(core::kCurrencyCount, 0),
      _totalValues(player::kCurrencySourceCount, std::vector<std::int32_t>(core::kCurrencyCount, 0)) {
    if (const auto* rules = design_data::ConfRuleParameter::Get(1)) {
        // Positions 0, 1 and 2 must agree with the numeric values of CurrencyType, as all other
        // access goes through Index.
        TakeInitial(rules->InitialWood, _values[0], _limits[0]);
        TakeInitial(rules->InitialCoin, _values[1], _limits[1]);
        TakeInitial(rules->InitialGem, _values[2], _limits[2]);
    }
}

int CurrencyInfo::GetValue(core::CurrencyType type) const {
    return _values.at(Index(type));
}
int CurrencyInfo::GetLimit(core::CurrencyType type) const {
    return _limits.at(Index(type));
}
bool CurrencyInfo::IsLimit(core::CurrencyType type) const {
    return GetValue(type) >= GetLimit(type);
}

// The Cost row runs negative: spending 20 adds -20 to it.
int CurrencyInfo::GetTotal(player::CurrencySourceType source, core::CurrencyType type) const {
    return _totalValues.at(Index(source)).at(Index(type));
}

// Lowering a limit does not cut the amount held. With 80 held and the limit set to 50, the next
// AddValue brings it down, even a gain of 1.
void CurrencyInfo::SetLimit(core::CurrencyType type, std::int64_t value) {
    _limits.at(Index(type)) = static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, kMaxInt));
}

// The totals take the requested amount, not the part that fitted: 95 wood with limit 100 plus 20
// gives 100 held but 20 booked. A gain's source must not be Total itself, or it would be booked
// there twice.
void CurrencyInfo::AddValue(player::CurrencySourceType source, core::CurrencyType type, int value) {
    const std::size_t c = Index(type);
    // Sums are taken in 64 bits so that a huge gain saturates rather than wrapping.
    const std::int64_t sum = std::int64_t{_values.at(c)} + value;
    // Has to precede the clamp below, which would otherwise cut the gems off at the old limit.
    if (type == core::CurrencyType::Gem && sum > _limits[c]) SetLimit(type, sum);
    _values[c] = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, _limits[c]));
    auto book = [&](player::CurrencySourceType row) {
        std::int32_t& total = _totalValues.at(Index(row)).at(c);
        total = Saturate(std::int64_t{total} + value);
    };
    if (value >= 1) {
        book(source);
        book(player::CurrencySourceType::Total);
    } else {
        // A loss ignores the source passed in. A value of 0 also lands here and changes no total.
        book(player::CurrencySourceType::Cost);
    }
}

bool CurrencyInfo::CostValue(core::CurrencyType type, int value) {
    const std::size_t c = Index(type);
    // Checked before anything is written, so a refused cost leaves both the amount and the Cost
    // total as they were.
    if (_values.at(c) < value) return false;
    _values[c] = Saturate(std::int64_t{_values[c]} - value);
    std::int32_t& cost = _totalValues.at(Index(player::CurrencySourceType::Cost)).at(c);
    cost = Saturate(std::int64_t{cost} - value);
    return true;
}

void CurrencyInfo::Clear() {
    std::fill(_values.begin(), _values.end(), 0);
}

template <class Self, class K>
void CurrencyInfo::Keys(Self& self, const K& key) {
    key("_values", self._values);
    key("_limits", self._limits);
    key("_totalValues", self._totalValues);
}

void CurrencyInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter(encoder));
}

void CurrencyInfo::Decode(const ArchiveDecoder& decoder) {
    // The current arrays are the defaults, so a shorter stored one is completed from them.
    Keys(*this, KeyReader(decoder));
}

void TalentInfo::Reset() {
    _values.assign(player::kTalentCount, kUnit);
    // These three are plain counts, not factors. UserPowerMaxValueCount, for one, is added
    // straight to the power limit, where a default of 10000 would mean 10000 extra points.
    for (auto count : {player::TalentType::NpcEnduranceMaxValueCount, player::TalentType::ElementFissionClickCount,
                       player::TalentType::UserPowerMaxValueCount})
        _values[Index(count)] = 0;
}

int TalentInfo::GetCountValue(player::TalentType type) const {
    return _values.at(Index(type));
}

// A stored 12500 reads as 1.25.
float TalentInfo::GetPercentValue(player::TalentType type) const {
    return static_cast<float>(_values.at(Index(type))) / static_cast<float>(kUnit);
}

// Adds in stored units: 500 on a fresh factor makes 10500, which is 1.05.
void TalentInfo::AddValue(player::TalentType type, int value) {
    auto& v = _values.at(Index(type));
    v = Saturate(std::int64_t{v} + value);
}

void TalentInfo::SubValue(player::TalentType type, int value) {
    auto& v = _values.at(Index(type));
    v = Saturate(std::int64_t{v} - value);
}

// A stored 15000 times 12000 gives 1.5 * 12000 = 18000. The result must fit in int32, as this cast
// does not saturate. A count at 0 stays 0.
void TalentInfo::MulValue(player::TalentType type, int value) {
    auto& v = _values.at(Index(type));
    v = static_cast<std::int32_t>(static_cast<float>(v) / static_cast<float>(kUnit) * static_cast<float>(value));
}

// 18000 divided by 15000 is 18000 / 1.5 = 12000. It need not undo MulValue exactly, since both
// truncate: 1 multiplied by 15000 stays 1, and dividing that by 15000 gives 0.
void TalentInfo::DivValue(player::TalentType type, int value) {
    auto& v = _values.at(Index(type));
    v = static_cast<std::int32_t>(static_cast<float>(v) / (static_cast<float>(value) / static_cast<float>(kUnit)));
}

void TalentInfo::Encode(ArchiveEncoder& encoder) const {
    KeyWriter{encoder}("_values", _values);
}

// The constructor has already run Reset, so the array holds its full set of defaults before
// reading starts.
void TalentInfo::Decode(const ArchiveDecoder& decoder) {
    KeyReader{decoder}("_values", _values);
}

}  // namespace torv::save
