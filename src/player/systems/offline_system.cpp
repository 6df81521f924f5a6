/*
 * Stamps the clock when the game goes to the background, and on return turns the time since each
 * stamp into catch-up work for the whole game and for the loaded camp. The camp stamp is guarded
 * by a flag in the record: reading the time sets it, and stamping requires it and clears it again.
 */
#include "player/systems/offline_system.h"

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "player/camp/home_manager.h"
#include "save/records/home_records.h"
#include "world/core/world_manager.h"

namespace torv::player {

OfflineSystem::OfflineSystem(save::OfflineInfo& info) : _info(info) {
    _subscriptions.Add(this, &OfflineSystem::OnEnterBackgroundEvent);
    _subscriptions.Add(this, &OfflineSystem::OnEnterForegroundEvent);
}

OfflineSystem::~OfflineSystem() {
    Dispose();
}

void OfflineSystem::Dispose() {
    _subscriptions.End();
}

void OfflineSystem::OnEnterBackgroundEvent(const core::EnterBackgroundEvent&) {
    SetGlobalTime();
    SetCampTime();
}

void OfflineSystem::OnEnterForegroundEvent(const core::EnterForegroundEvent&) {
    CheckOffline();
    CheckCampOffline();
}

void OfflineSystem::SetGlobalTime() {
    _info.SetGlobalTime(save::OfflineInfo::Now());
}

void OfflineSystem::SetCampTime() {
    // An unread stamp is kept, so no time is lost. Stamped at 100 and asked again at 500 with no
    // read between, it stays 100, and a read at 600 gives 500 seconds instead of 100.
    if (!_info.IsCampTimeUsed) return;
    _info.SetCampTime(save::OfflineInfo::Now());
    _info.SetIsCampTimeUsed(false);
}

std::int64_t OfflineSystem::GetGlobalTime() const {
    const std::int64_t away = save::OfflineInfo::Now() - _info.GlobalTime;
    return away > 0 ? away : 0;
}

std::int64_t OfflineSystem::GetCampTime() {
    _info.SetIsCampTimeUsed(true);
    const std::int64_t away = save::OfflineInfo::Now() - _info.CampTime;
    return away > 0 ? away : 0;
}

void OfflineSystem::CheckOffline() {
    const std::int64_t away = GetGlobalTime();
    // With no time to credit, the stored stamp is left as it is.
    if (away <= 0) return;
    // The credited time is stamped as used, so that a run that ends without going to the
    // background (a crash) does not credit the same time again at its next start.
    _info.SetGlobalTime(save::OfflineInfo::Now());
    HandleOffLine(away);
}

void OfflineSystem::CheckCampOffline() {
    const std::int64_t away = GetCampTime();
    if (away > 0 && world::WorldManager::IsCampLoaded()) world::WorldManager::ApplyOfflineTime(away);
}

// The absence arrives as one event carrying all its seconds: 90 seconds away send a single event
// of 90, after the home manager has had its turn.
void OfflineSystem::HandleOffLine(std::int64_t seconds) {
    HomeManager::OnOffline(seconds);
    core::EventManager::Send(core::TickSecondEvent(seconds));
}

}  // namespace torv::player
