/*
 * Turns a matching element event into a stored trigger with an opening time, and works out the
 * status from that record whenever it is asked. OnElementActive writes the flag and the timestamp,
 * saves and starts the announcement, while Tick polls for the end of the wait and brings up the
 * opening screen. Startup needs a loaded player: without the record no trigger is accepted and the
 * status stays NotTrigger.
 */
#include "live_events/fire_dragon/event_fire_dragon_manager.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/input/input_manager.h"
#include "core/util/time_helper.h"
#include "design_data/tables/activity_tables.h"
#include "engine/core/clock.h"
#include "engine/task/task.h"
#include "player/player_manager.h"
#include "save/records/event_records.h"
#include "save/records/player_info.h"
#include "save/storage/archive_system.h"
#include "ui/core/ui_manager.h"
#include "world/core/world_manager.h"
#include "world/element/entities/element_main_entity.h"
#include "world/query/world_helper.h"

namespace torv::live_events {

namespace {

constexpr std::int64_t kDebugOpenSeconds = 5;

std::int64_t Now() {
    return core::TimeHelper::CurrentTimeStamp();
}

/// Holds all input for a moment after the trigger, then shows the warm-up screen.
Task<> AnnounceTrigger() {
    // The address serves as the token for both input calls. The coroutine keeps the allocation
    // alive across the wait, so no other object can have the same address in the meantime.
    const auto context = std::make_shared<int>(0);
    core::InputManager::DisableAll(context.get());
    co_await Seconds(EventFireDragonManager::kTriggerPauseSeconds);
    core::InputManager::EnableAll(context.get());
    ui::UIManager::OpenUI("EventFireDragonWarmUpUI");
}

}  // namespace

// Calling it again refreshes the record pointer and rebuilds the chain list, but the exchanged
// flag keeps the listener from being registered twice.
void EventFireDragonManager::Startup() {
    _fireDragonInfo = player::PlayerManager::IsInited() ? &player::PlayerManager::GetInfo().FireDragon : nullptr;
    _timer = 0;
    _eventOpenChainIDs.clear();
    for (const auto& row : design_data::ConfEventElementQuestUp::Data) _eventOpenChainIDs.push_back(row.ElementChain);
    if (!std::exchange(_started, true)) core::EventManager::Register(&OnElementActive);
}

void EventFireDragonManager::Shutdown() {
    if (std::exchange(_started, false)) core::EventManager::UnRegister(&OnElementActive);
    _fireDragonInfo = nullptr;
}

EventFireDragonManager::Status EventFireDragonManager::GetStatus() {
    if (!_fireDragonInfo || !_fireDragonInfo->IsTriggered) return Status::NotTrigger;
    return GetEventOpenRemainTime() < 1 ? Status::Open : Status::Waiting;
}

std::int64_t EventFireDragonManager::GetEventOpenRemainTime() {
    if (!_fireDragonInfo) return 0;
    return std::max<std::int64_t>(0, _fireDragonInfo->EventOpenTimeStamp - Now());
}

std::int64_t EventFireDragonManager::ComputeEventOpenTimeStamp(std::int64_t utcNow, int localOffsetSeconds) {
    using namespace std::chrono;
    // The UTC date, a day and four hours on, read as a clock time of the device's zone.
    const sys_days utcDate = floor<days>(sys_seconds{seconds{utcNow}});
    // With utcNow 1,000,000 the UTC day starts at 950,400; adding 86,400 and 14,400 gives
    // 1,051,200. For a device two hours east, 7,200 is then taken off, which leaves 1,044,000.
    const std::int64_t localClock = duration_cast<seconds>(utcDate.time_since_epoch()).count() +
                                    std::int64_t{INTERVAL_DAY} * core::TimeHelper::kSecondsPerDay +
                                    std::int64_t{SPECIFIC_CLOCK} * 3600;
    return localClock - localOffsetSeconds;
}

std::int64_t EventFireDragonManager::ComputeEventOpenTimeStamp() {
    return ComputeEventOpenTimeStamp(Now(), Clock::LocalOffsetSeconds());
}

void EventFireDragonManager::DebugSkipWaitTime() {
    if (GetStatus() == Status::Waiting) _fireDragonInfo->EventOpenTimeStamp = Now() + kDebugOpenSeconds;
}

// The IsTriggered test comes first so that later elements can't move an opening time already set.
// A matching element outside the camp changes nothing, so the next one in the camp can still
// trigger the event.
void EventFireDragonManager::OnElementActive(const core::ActiveElementEvent& evt) {
    if (!_fireDragonInfo || _fireDragonInfo->IsTriggered || !evt.IsUnlock || !evt.Master) return;
    if (std::find(_eventOpenChainIDs.begin(), _eventOpenChainIDs.end(), evt.Master->ChainID) ==
        _eventOpenChainIDs.end())
        return;
    if (!world::WorldHelper::IsCampWorld()) return;
    _fireDragonInfo->IsTriggered = true;
    _fireDragonInfo->EventOpenTimeStamp = ComputeEventOpenTimeStamp();
    // Saved before the announcement starts, so quitting during the pause doesn't lose the trigger.
    if (auto* archive = player::PlayerManager::ArchiveSys()) archive->SaveArchive();
    Routines::Start(AnnounceTrigger());
}

// Subtracting 1 instead of zeroing keeps the remainder. After a 2.5 s frame the timer holds 1.5,
// and the next call runs the check again.
void EventFireDragonManager::Tick(float deltaTime) {
    _timer += deltaTime;
    if (_timer <= 1) return;
    _timer -= 1;
    OncePerSecond();
}

void EventFireDragonManager::OncePerSecond() {
    // Status Open is returned only with a record present, which makes the dereference after it
    // valid.
    if (GetStatus() != Status::Open || _fireDragonInfo->IsEventOpenAnimPlayed) return;
    if (!world::WorldHelper::IsCampWorld() || world::WorldManager::IsWorldPaused()) return;
    _fireDragonInfo->IsEventOpenAnimPlayed = true;
    ui::UIManager::OpenUI("EventFireDragonOpenUI");
}

}  // namespace torv::live_events
