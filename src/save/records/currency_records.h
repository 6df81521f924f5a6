#pragma once
/// The player's three currencies with their limits and lifetime totals, and the talent values.
#include <cstdint>
#include <vector>

#include "save/archive/archive_info.h"
#include "save/archive/archive_value.h"
#include "save/records/record_enums.h"

namespace torv::save {

/// Amounts are clamped to their limits, except that a gem gain raises the gem limit to fit.
class CurrencyInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Base.CurrencyInfo")

    /// Amounts and limits from row 1 of the rule parameters; all totals 0.
    CurrencyInfo();

    int GetValue(core::CurrencyType type) const;
    int GetLimit(core::CurrencyType type) const;
    bool IsLimit(core::CurrencyType type) const;
    int GetTotal(player::CurrencySourceType source, core::CurrencyType type) const;
    /// A negative limit becomes 0.
    void SetLimit(core::CurrencyType type, std::int64_t value);
    /// Adds a signed amount, clamped to 0 .. the limit; books the requested amount in the totals:
    /// a gain under its source and `Total`, a loss under `Cost`.
    void AddValue(player::CurrencySourceType source, core::CurrencyType type, int value);
    /// Spends when enough is held; false and no change otherwise.
    bool CostValue(core::CurrencyType type, int value);
    /// All amounts 0; limits and totals stay.
    void Clear();

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);

    std::vector<std::int32_t> _values;
    std::vector<std::int32_t> _limits;
    /// [source][currency].
    Grid<std::int32_t> _totalValues;
};

class TalentInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Base.TalentInfo")

    static constexpr int kUnit = 10000;

    TalentInfo() { Reset(); }
    /// Every factor 1.0 (10000), the three counts 0.
    void Reset();

    int GetCountValue(player::TalentType type) const;
    float GetPercentValue(player::TalentType type) const;
    void AddValue(player::TalentType type, int value);
    void SubValue(player::TalentType type, int value);
    /// stored = stored / 10000 * value, truncated.
    void MulValue(player::TalentType type, int value);
    /// stored = stored / (value / 10000), truncated; value is never 0.
    void DivValue(player::TalentType type, int value);

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    std::vector<std::int32_t> _values;
};

}  // namespace torv::save
