/*
 * Subscribes one forwarding function per event class to the event bus and fans each event out to
 * the owners held in the list behind `Registers()`. An owner passes its missions back through
 * `HandleEvent`, which picks the rule by kind and lets it add the progress.
 * `HandleHaveTypeMission` covers what events cannot tell: the state the world had already reached.
 * `Init` and `UnInit` bracket the bus subscriptions, and `UnInit` also empties the owner list.
 * Nothing here locks, so joining, leaving and passing events on belong on one thread.
 */
#include "live_events/missions/mission_events_registry.h"

#include <array>

#include "core/framework/events/app_events.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/framework/events/npc_events.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/world_events.h"
#include "live_events/missions/mission_kinds.h"
#include "player/camp/home_manager.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/entities/element_main_entity.h"
#include "world/fog/fog_layer.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/npc_layer.h"
#include "world/records/mission_info.h"
#include "world/unlock/unlock_system.h"

namespace torv::live_events {

namespace {

using design_data::QuestType;
using world::MissionInfo;

// Each event class gets its own instance, so `&Forward<E>` names the same function when
// subscribing and when unsubscribing.
template <class E>
void Forward(const E& evt) {
    MissionEventsRegistry::OnMissionEvent(evt);
}

/// Subscribes or unsubscribes the forwarder of every mission event, in the registry's order.
template <class... E>
struct EventList {
    static void Register() { (core::EventManager::Register<E>(&Forward<E>), ...); }
    static void UnRegister() { (core::EventManager::UnRegister<E>(&Forward<E>), ...); }
};

using MissionEvents =
    EventList<core::MergeElementEvent, core::MergeNpcEvent, core::ActiveElementEvent, core::PushElementEvent,
              core::PushNpcEvent, core::ElementBuildDoneEvent, core::GetFloatingEvent, core::ClickProduceEvent,
              core::OpenLootOrbEvent, core::AutoProduceEvent, core::AutoChangeEvent, core::UnlockStoneEvent,
              core::PlayerCurrencyChangedEvent, core::WorldPointChangedEvent, core::ClickElementEvent,
              core::UseElementEvent, core::LevelCompleteEvent, core::NpcDoCommandSuccessEvent,
              core::DragonPowerChangedEvent, core::WatchAdsEvent, core::ShopBuyItemSuccessEvent,
              core::UnlockFogChunkEndEvent, core::MergeElementOnDeadEvent, core::ElementDeadEvent, core::NpcDeadEvent,
              core::UseElementBlessingStuffEvent, core::ClickProduceFinishEvent, core::TickSecondEvent,
              core::RichManUseDiceEvent, core::ActivityPointChangeEvent>;

// Keeps a repeated `Init` from subscribing every forwarder twice, which would count each event
// double.
bool gListening = false;

/// Counts the unlocked whole elements of the board that pass `test`, one per element.
template <class Test>
int CountElements(const world::GameWorld* world, Test test) {
    const world::ElementLayer* layer = world ? world->GetElementLayer() : nullptr;
    if (!layer) return 0;
    int count = 0;
    for (const auto& cell : layer->GetElementList()) {
        // The cast drops null cells and entities that are not whole elements; locked ones are
        // dropped by the next test.
        const auto* element = dynamic_cast<const world::ElementMainEntity*>(cell.get());
        if (element && element->IsUnlocked && test(*element)) ++count;
    }
    return count;
}

int CountNpcs(const world::GameWorld* world, const MissionInfo& mission) {
    const world::NpcLayer* layer = world ? world->GetNpcLayer() : nullptr;
    if (!layer) return 0;
    int count = 0;
    for (const auto& npc : layer->GetNpcList())
        if (npc && MissionKinds::NpcMatch(mission, *npc)) ++count;
    return count;
}

// A missing fog layer or unlock system counts as open. `IsAllLandOpen` in the kinds table applies
// the same two tests, and both must agree or the seed and the events would judge the same land
// differently.
bool HasNoFogOrDeadLand(const world::GameWorld& world) {
    if (const world::FogLayer* fog = world.GetFogLayer(); fog && !fog->GetChunkList().empty()) return false;
    const world::UnlockSystem* unlock = world.GetUnlockSys();
    return !unlock || unlock->GetAllDeadListCount() == 0;
}

}  // namespace

void MissionEventsRegistry::Init() {
    if (gListening) return;
    gListening = true;
    MissionEvents::Register();
}

void MissionEventsRegistry::UnInit() {
    if (gListening) MissionEvents::UnRegister();
    gListening = false;
    // Marking comes before clearing because `OnMissionEvent` may be halfway through a snapshot
    // that still holds these entries; the mark stops the remaining calls.
    for (const auto& entry : Registers()) entry->left = true;
    Registers().clear();
}

void MissionEventsRegistry::OnMissionEvent(const core::BaseEvent& evt) {
    if (Registers().empty()) return;
    // Handlers may join or leave while they run, which would invalidate iterators into the live
    // list. The copy holds shared pointers, so an entry removed meanwhile stays alive and its
    // `left` flag can still be read.
    const auto snapshot = Registers();
    for (const auto& entry : snapshot)
        if (!entry->left) entry->call(evt);
}

MissionEventsRegistry::Rule MissionEventsRegistry::FindRule(QuestType type) {
    const auto kinds = MissionKinds::All();
    // The kind's number is used directly as the row number, without checking the kind stored in
    // the row. A negative value turns into a huge index and fails the size test like any other
    // unknown kind.
    const auto index = static_cast<std::size_t>(type);
    return index < kinds.size() ? kinds[index].rule : nullptr;
}

bool MissionEventsRegistry::HandleEvent(const core::BaseEvent& evt, MissionInfo* mission) {
    if (!mission || mission->IsEmpty()) return false;
    const Rule rule = FindRule(mission->Type);
    return rule && rule(*mission, evt);
}

// Meant to run once per mission: with three matching elements on the board it adds 3, and a second
// call would add 3 again. Without a world the counted kinds add 0 and still return true.
bool MissionEventsRegistry::HandleHaveTypeMission(MissionInfo* mission) {
    if (!mission) return false;
    const world::GameWorld* world = world::WorldManager::GetWorld();
    const MissionInfo& m = *mission;
    int value = 0;
    switch (mission->Type) {
        case QuestType::StatusElement:
            value = CountElements(world, [&m](const world::ElementMainEntity& e) {
                return MissionKinds::ElementMatch(m, e.ElementID, e.ChainID);
            });
            break;
        case QuestType::StatusNpc:
            value = CountNpcs(world, m);
            break;
        case QuestType::StatusNest:
            value = CountElements(world,
                                  [](const world::ElementMainEntity& e) { return MissionKinds::IsNest(e.ElementID); });
            break;
        case QuestType::StatusLand:
            value =
                world && world->GetUnlockSys() ? static_cast<int>(world->GetUnlockSys()->GetAllNormalList().size()) : 0;
            break;
        case QuestType::StatusPoint:
            value = world ? world->GetPoint() : 0;
            break;
        case QuestType::StatusPower:
            value = player::HomeManager::GetDragonPower();
            break;
        case QuestType::UnlockAllLand:
            // Without a loaded world there is nothing to tell: the mission waits for its events.
            if (world && HasNoFogOrDeadLand(*world)) return mission->AddProgress(1);
            return true;
        default:
            return false;
    }
    mission->AddProgress(value);
    return true;
}

}  // namespace torv::live_events
