/*
 * Passes talent reads and changes through to the talent record, which holds all the values. A
 * change is written before its event is sent, so a listener that asks back gets the new value.
 */
#include "player/systems/talent_system.h"

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "save/records/currency_records.h"

namespace torv::player {

int TalentSystem::GetCountValue(TalentType type) const {
    return _info.GetCountValue(type);
}
float TalentSystem::GetPercentValue(TalentType type) const {
    return _info.GetPercentValue(type);
}
// The event names only the talent type, not the amount, and is sent even for a value of 0.
void TalentSystem::AddValue(TalentType type, int value) {
    _info.AddValue(type, value);
    core::EventManager::Send(core::TalentStateChangedEvent(type));
}
void TalentSystem::SubValue(TalentType type, int value) {
    _info.SubValue(type, value);
    core::EventManager::Send(core::TalentStateChangedEvent(type));
}
// A value of 12000 stands for a factor of 1.2.
void TalentSystem::MulValue(TalentType type, int value) {
    _info.MulValue(type, value);
    core::EventManager::Send(core::TalentStateChangedEvent(type));
}
void TalentSystem::DivValue(TalentType type, int value) {
    _info.DivValue(type, value);
    core::EventManager::Send(core::TalentStateChangedEvent(type));
}
void TalentSystem::Reset() {
    _info.Reset();
}

}  // namespace torv::player
