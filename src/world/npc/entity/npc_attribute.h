#pragma once
/// A creature's numeric attributes: base values from its table row, with multipliers and
/// additive bonuses that features apply and take back.
#include <array>
#include <span>

#include "world/records/npc_records.h"

namespace torv::world {

class BaseNpc;

inline constexpr int kNpcAttrCount = static_cast<int>(NpcAttrIndex::Count);
using NpcAttrValues = std::array<float, kNpcAttrCount>;

class NpcAttribute {
public:
    /// Entries beyond the initial array's length start at 0.
    NpcAttribute(BaseNpc* master, std::span<const float> initial);

    const NpcAttrValues& GetValues() const { return _value; }
    float GetValue(NpcAttrIndex index) const { return _value[Slot(index)]; }
    float GetBase(NpcAttrIndex index) const { return _base[Slot(index)]; }
    float GetPercent(NpcAttrIndex index) const { return _percent[Slot(index)]; }
    /// (value + base) x percent.
    float CalcFinalValue(NpcAttrIndex index) const;

    // Each change announces itself when `notify` is set and the final value really moved.
    void AddValue(NpcAttrIndex index, float amount, bool notify);
    void SetValue(NpcAttrIndex index, float value, bool notify);
    void ApplyPercent(NpcAttrIndex index, float factor, bool notify);
    void ApplyBase(NpcAttrIndex index, float amount, bool notify);
    void ResetModify(NpcAttrIndex index, bool notify);
    /// Both parts of the modification, announced once.
    void ApplyModify(const NpcAttrModifyInfo& modify, bool notify);
    /// Takes back what `ApplyModify` of the same record did, announced once.
    void RestoreModify(const NpcAttrModifyInfo& modify, bool notify);

    void TrySendAttrChangeEvent(NpcAttrIndex index, float oldValue, bool notify) const;

private:
    static int Slot(NpcAttrIndex index) { return static_cast<int>(index); }

    BaseNpc* _master;
    NpcAttrValues _value{};
    NpcAttrValues _percent;
    NpcAttrValues _base{};
};

}  // namespace torv::world
