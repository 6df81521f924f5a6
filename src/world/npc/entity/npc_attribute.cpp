/*
 * Keeps three numbers per attribute and combines them into one final value on demand, so features
 * can add and take back bonuses without touching the table value. Each mutator follows the same
 * path: it takes the final value first, changes one array, then hands the earlier value to
 * TrySendAttrChangeEvent, which compares and announces. Calls that change two arrays silence the
 * inner steps and announce once at the end.
 */
#include "world/npc/entity/npc_attribute.h"

#include <algorithm>
#include <cmath>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/npc_events.h"
#include "world/npc/entity/base_npc.h"

namespace torv::world {

namespace {

/// Final values this close count as unchanged (the engine's float equality: a relative epsilon
/// with a floor near the smallest normal float).
bool Approximately(float a, float b) {
    // The comparison is strict, and the floor lets two zeros count as equal. Around 100 the
    // tolerance is 0.0001, so 100 and 100.00005 are the same.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8.0f);
}

}  // namespace

NpcAttribute::NpcAttribute(BaseNpc* master, std::span<const float> initial) : _master(master) {
    // Multipliers must start at 1, as a 0 would make every final value 0.
    _percent.fill(1.0f);
    const std::size_t n = std::min(initial.size(), _value.size());
    std::copy_n(initial.begin(), n, _value.begin());
}

float NpcAttribute::CalcFinalValue(NpcAttrIndex index) const {
    const int i = Slot(index);
    // The bonus is added before multiplying: value 10, base 2 and percent 1.5 give 18.
    return (_value[i] + _base[i]) * _percent[i];
}

void NpcAttribute::AddValue(NpcAttrIndex index, float amount, bool notify) {
    const float old = CalcFinalValue(index);
    _value[Slot(index)] += amount;
    TrySendAttrChangeEvent(index, old, notify);
}

void NpcAttribute::SetValue(NpcAttrIndex index, float value, bool notify) {
    const float old = CalcFinalValue(index);
    _value[Slot(index)] = value;
    TrySendAttrChangeEvent(index, old, notify);
}

void NpcAttribute::ApplyPercent(NpcAttrIndex index, float factor, bool notify) {
    const float old = CalcFinalValue(index);
    _percent[Slot(index)] *= factor;
    TrySendAttrChangeEvent(index, old, notify);
}

void NpcAttribute::ApplyBase(NpcAttrIndex index, float amount, bool notify) {
    const float old = CalcFinalValue(index);
    _base[Slot(index)] += amount;
    TrySendAttrChangeEvent(index, old, notify);
}

void NpcAttribute::ResetModify(NpcAttrIndex index, bool notify) {
    const float old = CalcFinalValue(index);
    // Clears the modifications of all features at once; _value stays.
    _percent[Slot(index)] = 1;
    _base[Slot(index)] = 0;
    TrySendAttrChangeEvent(index, old, notify);
}

void NpcAttribute::ApplyModify(const NpcAttrModifyInfo& modify, bool notify) {
    const float old = CalcFinalValue(modify.Index);
    ApplyPercent(modify.Index, modify.Percent, false);
    ApplyBase(modify.Index, modify.Base, false);
    TrySendAttrChangeEvent(modify.Index, old, notify);
}

void NpcAttribute::RestoreModify(const NpcAttrModifyInfo& modify, bool notify) {
    const float old = CalcFinalValue(modify.Index);
    // Undoes a factor by its reciprocal, so 1.25 is taken back with 0.8. Percent must not be 0.
    ApplyPercent(modify.Index, 1.0f / modify.Percent, false);
    ApplyBase(modify.Index, -modify.Base, false);
    TrySendAttrChangeEvent(modify.Index, old, notify);
}

void NpcAttribute::TrySendAttrChangeEvent(NpcAttrIndex index, float oldValue, bool notify) const {
    if (!notify) return;
    const float now = CalcFinalValue(index);
    if (Approximately(oldValue, now)) return;
    // The lock gives null when no shared_ptr owns the creature; the event is still sent, without a
    // master.
    std::shared_ptr<BaseNpc> master = _master ? _master->weak_from_this().lock() : nullptr;
    core::EventManager::Send(core::NpcAttrChangedEvent(std::move(master), index, oldValue, now));
}

}  // namespace torv::world
