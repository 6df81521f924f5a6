/*
 * Defines, for every mission kind, which event class advances it, what the event must satisfy and
 * how much it adds. Most rows are instances of the `On` template, built from small stateless
 * lambdas: a test and, where one step per event is not enough, an amount. Kinds that listen to two
 * event classes or keep a saved stamp have handwritten functions of the same signature. Control
 * arrives through `MissionEventsRegistry::HandleEvent`, which calls the row's rule with a mission
 * and an event of any class, so each rule first checks the class. Progress goes into the mission
 * itself; no state is kept here.
 */
#include "live_events/missions/mission_kinds.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <limits>

#include "core/framework/events/app_events.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/live_event_events.h"
#include "core/framework/events/npc_events.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/world_events.h"
#include "core/util/time_helper.h"
#include "design_data/tables/element_tables.h"
#include "design_data/tables/table_enums.h"
#include "live_events/activity/activity_manager.h"
#include "save/records/record_enums.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/entities/element_main_entity.h"
#include "world/floating/element_floating_entity.h"
#include "world/fog/fog_layer.h"
#include "world/npc/commands/npc_command.h"
#include "world/npc/entity/base_npc.h"
#include "world/records/mission_info.h"
#include "world/unlock/unlock_system.h"

namespace torv::live_events {

namespace {

using design_data::ElementType;
using design_data::QuestType;
using world::MissionInfo;
using Kind = QuestType;

/// A merge of more than this many counts as a merge of five.
constexpr std::size_t kFiveMergeAbove = 4;
/// `ItemType` of the daily offers among the shop's items.
constexpr int kDailyShopItem = 0;

bool Contains(const std::vector<std::int32_t>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

int ChainOfElement(int elementId) {
    const auto* row = design_data::ConfElement::Get(elementId);
    return row ? row->Chain : 0;
}

/// The merge chain of an element or a creature id; 0 when it belongs to none.
int ChainOfAny(int id) {
    // Elements are looked up first, so an id present in both tables takes the element's chain.
    if (const auto* row = design_data::ConfElement::Get(id)) return row->Chain;
    if (const auto* row = design_data::ConfNpc::Get(id)) return row->Chain;
    return 0;
}

// Null-tolerant front for the public matcher: events carry pointers that may be empty, and an
// empty one simply does not match.
bool ElementMatch(const MissionInfo& m, const world::ElementBaseEntity* e) {
    return e && MissionKinds::ElementMatch(m, e->ElementID, e->ChainID);
}

bool NpcMatch(const MissionInfo& m, const world::BaseNpc* npc) {
    return npc && MissionKinds::NpcMatch(m, *npc);
}

/// One kind: accepts events of class E that pass `Test`, and adds what `Amount` gives.
template <class E, auto Test, auto Amount = [](const MissionInfo&, const E&) { return 1; }>
bool On(MissionInfo& mission, const core::BaseEvent& evt) {
    const E* e = dynamic_cast<const E*>(&evt);
    if (!e || !Test(mission, *e)) return false;
    return mission.AddProgress(static_cast<std::int32_t>(Amount(mission, *e)));
}

// Leaves the class check in `On` as the only condition. Being generic, it serves every event
// class.
constexpr auto kAny = [](const MissionInfo&, const auto&) { return true; };

// --- Merges ---------------------------------------------------------------------------------------

const world::ElementMainEntity* FirstMerged(const core::MergeElementEvent& e) {
    return e.MergeList.empty() ? nullptr : e.MergeList.front().get();
}
const world::BaseNpc* FirstMerged(const core::MergeNpcEvent& e) {
    return e.MergeList.empty() ? nullptr : e.MergeList.front().get();
}
template <class E>
bool IsFive(const E& e) {
    return e.MergeList.size() > kFiveMergeAbove;
}

constexpr auto kMergedElementMatches = [](const MissionInfo& m, const core::MergeElementEvent& e) {
    return ElementMatch(m, FirstMerged(e));
};
constexpr auto kMergedNpcMatches = [](const MissionInfo& m, const core::MergeNpcEvent& e) {
    return NpcMatch(m, FirstMerged(e));
};
constexpr auto kMergedEgg = [](const MissionInfo&, const core::MergeElementEvent& e) {
    const auto* first = FirstMerged(e);
    return first && first->Type == ElementType::Egg;
};
// For the level kinds `Param` holds the wanted creature level, and it must be equal, not merely
// reached.
constexpr auto kMergedNpcLevel = [](const MissionInfo& m, const core::MergeNpcEvent& e) {
    const auto* first = FirstMerged(e);
    return first && first->Level == m.Param;
};
// Wraps another test with the size condition, so the kinds for merges of five reuse the plain
// tests and cannot drift from them.
template <auto Test>
constexpr auto kFive = [](const MissionInfo& m, const auto& e) { return IsFive(e) && Test(m, e); };

// --- Gains and status -----------------------------------------------------------------------------

constexpr auto kGainedElementMatches = [](const MissionInfo& m, const core::ActiveElementEvent& e) {
    return e.IsUnlock && e.IsNew && ElementMatch(m, e.Master.get());
};
// Looks only at the element's level and ignores the mission's id and chain lists.
constexpr auto kGainedNest = [](const MissionInfo&, const core::ActiveElementEvent& e) {
    return e.IsUnlock && e.IsNew && e.Master && MissionKinds::IsNest(e.Master->ElementID);
};
constexpr auto kNewNpc = [](const MissionInfo&, const core::PushNpcEvent& e) { return e.IsNew; };
constexpr auto kNewNpcMatches = [](const MissionInfo& m, const core::PushNpcEvent& e) {
    return e.IsNew && NpcMatch(m, e.Master.get());
};
constexpr auto kNewNpcLevel = [](const MissionInfo& m, const core::PushNpcEvent& e) {
    return e.IsNew && e.Master && e.Master->Level == m.Param;
};

// Positive for a gain and negative for a cost: 100 to 130 gives 30, 100 to 70 gives -30. An
// unchanged balance gives 0, which neither `kGained` nor `kSpent` accepts.
int CurrencyDelta(const core::PlayerCurrencyChangedEvent& e) {
    return e.Current - e.Origin;
}
template <core::CurrencyType Type>
constexpr auto kGained = [](const MissionInfo&, const core::PlayerCurrencyChangedEvent& e) {
    return e.CurType == Type && CurrencyDelta(e) > 0;
};
template <core::CurrencyType Type>
constexpr auto kSpent = [](const MissionInfo&, const core::PlayerCurrencyChangedEvent& e) {
    return e.CurType == Type && CurrencyDelta(e) < 0;
};
constexpr auto kGainedAmount = [](const MissionInfo&, const core::PlayerCurrencyChangedEvent& e) {
    return CurrencyDelta(e);
};
// Turns the cost into forward progress: a delta of -30 adds 30.
constexpr auto kSpentAmount = [](const MissionInfo&, const core::PlayerCurrencyChangedEvent& e) {
    return -CurrencyDelta(e);
};
// The change is handed on with its sign, so a negative one reaches `AddProgress` as it is.
constexpr auto kPointChange = [](const MissionInfo&, const core::WorldPointChangedEvent& e) { return e.ChangeValue; };
constexpr auto kPowerChange = [](const MissionInfo&, const core::DragonPowerChangedEvent& e) { return e.ChangeValue; };

// --- Collecting -----------------------------------------------------------------------------------

/// The element a creature collected, when the command was a collect of a whole element.
const world::ElementMainEntity* Collected(const core::NpcDoCommandSuccessEvent& e, bool forcedOnly) {
    const world::NpcCommand* command = e.Command.get();
    if (!command || command->CommandType != world::NpcCommandType::Collect) return nullptr;
    if (forcedOnly && !command->IsForce) return nullptr;
    return dynamic_cast<const world::ElementMainEntity*>(command->Target.get());
}
// The flags span the four collect kinds. `ForcedOnly` false accepts forced and unforced commands
// alike; `Matching` false accepts every whole element without consulting the mission's lists.
template <bool ForcedOnly, bool Matching>
constexpr auto kCollected = [](const MissionInfo& m, const core::NpcDoCommandSuccessEvent& e) {
    const auto* target = Collected(e, ForcedOnly);
    return target && (!Matching || ElementMatch(m, target));
};

// --- Taps -----------------------------------------------------------------------------------------

/// A product counts when the mission names none, shares the named chain, or is the named id.
bool ProductMatches(const MissionInfo& m, int productId) {
    if (m.Param < 1) return true;
    // The chain reading wins. With `Param` 12 and a chain row 12, any product of chain 12 counts;
    // without such a row only the product with id 12 does. A `Param` of 0 or less accepts every
    // product.
    if (design_data::ConfELementChain::Get(m.Param)) return ChainOfAny(productId) == m.Param;
    return productId == m.Param;
}
// Adds one step per finished production, however many products match: a result list with three
// matching ids still adds 1. An empty list adds nothing, even when the mission names no product.
constexpr auto kProducedMatching = [](const MissionInfo& m, const core::ClickProduceFinishEvent& e) {
    if (!ElementMatch(m, e.From.get())) return false;
    return std::any_of(e.ResultList.begin(), e.ResultList.end(), [&m](int id) { return ProductMatches(m, id); });
};
constexpr auto kProducedByNest = [](const MissionInfo&, const core::ClickProduceFinishEvent& e) {
    return e.From && MissionKinds::IsNest(e.From->ElementID);
};
// What was picked up may be a floating bubble or an element of the board. The bubble gives only
// its element id, so its chain is looked up in the table; the board element brings its own.
// Anything else, or nothing, ends as null and does not match.
constexpr auto kFloatingMatches = [](const MissionInfo& m, const core::GetFloatingEvent& e) {
    if (const auto* floater = dynamic_cast<const world::ElementFloatingEntity*>(e.Entity.get()))
        return MissionKinds::ElementMatch(m, floater->GetElementId(), ChainOfElement(floater->GetElementId()));
    return ElementMatch(m, dynamic_cast<const world::ElementMainEntity*>(e.Entity.get()));
};
// The type comes from the event and the ids from the element, and both must fit: a box kind with
// empty id and chain lists never advances.
template <ElementType Type>
constexpr auto kUsed = [](const MissionInfo& m, const core::UseElementEvent& e) {
    return e.Type == Type && ElementMatch(m, e.Master.get());
};
constexpr auto kClickedMatches = [](const MissionInfo& m, const core::ClickElementEvent& e) {
    return ElementMatch(m, e.Master.get());
};
/// The treasure orb that stands on the board looks and opens as the orbs that float in do.
constexpr auto kClickedTreasureOrb = [](const MissionInfo&, const core::ClickElementEvent& e) {
    const auto* row = e.Master ? design_data::ConfElement::Get(e.Master->ElementID) : nullptr;
    return row && row->Type == ElementType::ElementLoot;
};
// Two event classes mean the same thing to the player, so both are tried; the second is reached
// only when the first reports no progress.
bool HandleOpenOrb(MissionInfo& mission, const core::BaseEvent& evt) {
    return On<core::OpenLootOrbEvent, kAny>(mission, evt) ||
           On<core::ClickElementEvent, kClickedTreasureOrb>(mission, evt);
}

// --- Land -----------------------------------------------------------------------------------------

/// The loaded world has neither fog nor dead land left.
bool IsAllLandOpen() {
    const world::GameWorld* world = world::WorldManager::GetWorld();
    if (!world) return false;
    if (const world::FogLayer* fog = world->GetFogLayer(); fog && !fog->GetChunkList().empty()) return false;
    if (const world::UnlockSystem* unlock = world->GetUnlockSys(); unlock && unlock->GetAllDeadListCount() > 0)
        return false;
    return true;
}
bool HandleUnlockAllLand(MissionInfo& mission, const core::BaseEvent& evt) {
    // Either kind of event can be the one that opens the last land, so both are accepted. Testing
    // the class first also spares the world check on unrelated events such as the one sent each
    // second. The world is read as it stands now, so the event has to arrive after fog and dead
    // land were updated.
    if (!dynamic_cast<const core::UnlockStoneEvent*>(&evt) && !dynamic_cast<const core::UnlockFogChunkEndEvent*>(&evt))
        return false;
    return IsAllLandOpen() && mission.AddProgress(1);
}

// --- The rest -------------------------------------------------------------------------------------

constexpr auto kDeadOnDeadLandMatches = [](const MissionInfo& m, const core::MergeElementOnDeadEvent& e) {
    return MissionKinds::ElementMatch(m, e.ElementId, ChainOfElement(e.ElementId));
};
constexpr auto kAutoChangeMatches = [](const MissionInfo& m, const core::AutoChangeEvent& e) {
    return MissionKinds::ElementMatch(m, e.ElementID, ChainOfElement(e.ElementID));
};
constexpr auto kDailyItem = [](const MissionInfo&, const core::ShopBuyItemSuccessEvent& e) {
    return static_cast<int>(e.ItemType) == kDailyShopItem;
};
constexpr auto kKilledElementMatches = [](const MissionInfo& m, const core::ElementDeadEvent& e) {
    return ElementMatch(m, e.Target.get());
};
constexpr auto kKilledNpcMatches = [](const MissionInfo& m, const core::NpcDeadEvent& e) {
    return NpcMatch(m, e.Master.get());
};
// Brings the seconds into the range that survives the cast to 32 bits in `On`: -5 becomes 0 and
// 3000000000 becomes 2147483647, where a bare cast would wrap to a negative number.
constexpr auto kSeconds = [](const MissionInfo&, const core::TickSecondEvent& e) {
    return std::clamp<std::int64_t>(e.Seconds, 0, std::numeric_limits<std::int32_t>::max());
};
// `Param` holds an activity id, compared with the activity running now; the event itself is not
// asked which activity its points belong to.
constexpr auto kCurrentActivity = [](const MissionInfo& m, const core::ActivityPointChangeEvent&) {
    return ActivityManager::GetCurrentActivityId() == m.Param;
};
constexpr auto kActivityPoints = [](const MissionInfo&, const core::ActivityPointChangeEvent& e) {
    return e.DeltaValue;
};

/// Counts one day of play a calendar day (UTC), at the first second of play that day.
bool HandleLogInGame(MissionInfo& mission, const core::BaseEvent& evt) {
    // A finished mission leaves here before its stamp is touched.
    if (!dynamic_cast<const core::TickSecondEvent*>(&evt) || mission.IsDone()) return false;
    using namespace std::chrono;
    const std::int64_t now = core::TimeHelper::CurrentTimeStamp();
    // `ExtraValueLong` holds the UTC second of the last counted day. A stamp of 0 reads as 1
    // January 1970, so a mission that never counted a day does so at once.
    const year_month_day saved{floor<days>(sys_seconds{seconds{mission.ExtraValueLong}})};
    const year_month_day today{floor<days>(sys_seconds{seconds{now}})};
    // Each part compared on its own, as the saved stamps have always been compared.
    if (saved.year() >= today.year() && saved.month() >= today.month() && saved.day() >= today.day()) return false;
    // Without the new stamp every following second of the same day would count as another day.
    mission.ExtraValueLong = now;
    return mission.AddProgress(1);
}

using core::CurrencyType;
using core::MergeElementEvent;
using core::MergeNpcEvent;

// Row order is part of the contract: `FindRule` takes the row at the kind's numeric value, so each
// row must stand at the position of its enum value, and a row inserted or moved alone shifts the
// rules of those after it. The status rows only add changes on top of the value
// `HandleHaveTypeMission` seeded.
constexpr std::array<MissionKind, 58> kKinds = {{
    {Kind::MergeElement, On<MergeElementEvent, kMergedElementMatches>},
    {Kind::MergeNpc, On<MergeNpcEvent, kMergedNpcMatches>},
    {Kind::MergeElement5, On<MergeElementEvent, kFive<kMergedElementMatches>>},
    {Kind::MergeNpc5, On<MergeNpcEvent, kFive<kMergedNpcMatches>>},
    {Kind::MergeElementAny, On<MergeElementEvent, kAny>},
    {Kind::MergeNpcAny, On<MergeNpcEvent, kAny>},
    {Kind::MergeElementAny5, On<MergeElementEvent, kFive<kAny>>},
    {Kind::MergeNpcAny5, On<MergeNpcEvent, kFive<kAny>>},
    {Kind::MergeEgg, On<MergeElementEvent, kMergedEgg>},
    {Kind::MergeEgg5, On<MergeElementEvent, kFive<kMergedEgg>>},
    {Kind::MergeNpcLevel, On<MergeNpcEvent, kMergedNpcLevel>},
    {Kind::MergeNpcLevel5, On<MergeNpcEvent, kFive<kMergedNpcLevel>>},
    {Kind::MergeDeadLand, On<core::MergeElementOnDeadEvent, kDeadOnDeadLandMatches>},
    {Kind::MergeDeadLandAny, On<core::MergeElementOnDeadEvent, kAny>},
    {Kind::GainElement, On<core::ActiveElementEvent, kGainedElementMatches>},
    {Kind::GainNpc, On<core::PushNpcEvent, kNewNpcMatches>},
    {Kind::GainNpcAny, On<core::PushNpcEvent, kNewNpc>},
    {Kind::GainNpcLevel, On<core::PushNpcEvent, kNewNpcLevel>},
    {Kind::GainCoin, On<core::PlayerCurrencyChangedEvent, kGained<CurrencyType::Coin>, kGainedAmount>},
    {Kind::GainWood, On<core::PlayerCurrencyChangedEvent, kGained<CurrencyType::Wood>, kGainedAmount>},
    {Kind::GainGem, On<core::PlayerCurrencyChangedEvent, kGained<CurrencyType::Gem>, kGainedAmount>},
    {Kind::GainPoint, On<core::WorldPointChangedEvent, kAny, kPointChange>},
    {Kind::CollectElementForce, On<core::NpcDoCommandSuccessEvent, kCollected<true, true>>},
    {Kind::CollectElementForceAny, On<core::NpcDoCommandSuccessEvent, kCollected<true, false>>},
    {Kind::CollectElement, On<core::NpcDoCommandSuccessEvent, kCollected<false, true>>},
    {Kind::CollectElementAny, On<core::NpcDoCommandSuccessEvent, kCollected<false, false>>},
    {Kind::StatusElement, On<core::ActiveElementEvent, kGainedElementMatches>},
    {Kind::StatusNpc, On<core::PushNpcEvent, kNewNpcMatches>},
    {Kind::StatusNest, On<core::ActiveElementEvent, kGainedNest>},
    {Kind::StatusLand, On<core::UnlockStoneEvent, kAny>},
    {Kind::StatusPoint, On<core::WorldPointChangedEvent, kAny, kPointChange>},
    {Kind::StatusPower, On<core::DragonPowerChangedEvent, kAny, kPowerChange>},
    {Kind::ClickProduce, On<core::ClickProduceFinishEvent, kProducedMatching>},
    {Kind::ClickFloating, On<core::GetFloatingEvent, kFloatingMatches>},
    {Kind::ClickOrb, HandleOpenOrb},
    {Kind::ClickBox, On<core::UseElementEvent, kUsed<ElementType::Box>>},
    {Kind::ClickLifeOrb, On<core::ClickElementEvent, kClickedMatches>},
    {Kind::ClickCoin, On<core::UseElementEvent, kUsed<ElementType::Coin>>},
    {Kind::ClickWood, On<core::UseElementEvent, kUsed<ElementType::Wood>>},
    {Kind::ClickGem, On<core::UseElementEvent, kUsed<ElementType::Gem>>},
    {Kind::UnlockLand, On<core::UnlockStoneEvent, kAny>},
    {Kind::UnlockAllLand, HandleUnlockAllLand},
    {Kind::UnlockFog, On<core::UnlockFogChunkEndEvent, kAny>},
    {Kind::FinishLevel, On<core::LevelCompleteEvent, kAny>},
    {Kind::AutoChange, On<core::AutoChangeEvent, kAutoChangeMatches>},
    {Kind::PurchaseInTrade, On<core::ShopBuyItemSuccessEvent, kDailyItem>},
    {Kind::PurchaseInShop, On<core::ShopBuyItemSuccessEvent, kAny>},
    {Kind::CostCoin, On<core::PlayerCurrencyChangedEvent, kSpent<CurrencyType::Coin>, kSpentAmount>},
    {Kind::CostWood, On<core::PlayerCurrencyChangedEvent, kSpent<CurrencyType::Wood>, kSpentAmount>},
    {Kind::CostGem, On<core::PlayerCurrencyChangedEvent, kSpent<CurrencyType::Gem>, kSpentAmount>},
    {Kind::UseBlessingStuff, On<core::UseElementBlessingStuffEvent, kAny>},
    {Kind::AttackElement, On<core::ElementDeadEvent, kKilledElementMatches>},
    {Kind::AttackNpc, On<core::NpcDeadEvent, kKilledNpcMatches>},
    {Kind::ClickNest, On<core::ClickProduceFinishEvent, kProducedByNest>},
    {Kind::WaitTime, On<core::TickSecondEvent, kAny, kSeconds>},
    {Kind::LogInGame, HandleLogInGame},
    {Kind::UseTheDice, On<core::RichManUseDiceEvent, kAny>},
    {Kind::GainEventPoint, On<core::ActivityPointChangeEvent, kCurrentActivity, kActivityPoints>},
}};

}  // namespace

// The span points at a constant table that lives as long as the program, so callers may keep it.
std::span<const MissionKind> MissionKinds::All() {
    return kKinds;
}

// Either list is enough. With `CertainIDs` {7} and `ChainIDs` {3}, element 9 of chain 3 matches
// through its chain. Two empty lists match nothing, not everything.
bool MissionKinds::ElementMatch(const MissionInfo& mission, int elementId, int chainId) {
    if (!mission.CertainIDs.empty() && Contains(mission.CertainIDs, elementId)) return true;
    return !mission.ChainIDs.empty() && Contains(mission.ChainIDs, chainId);
}

// Unlike elements, a filled `CertainIDs` decides alone and the chains are not consulted: with {7}
// and chain {3}, creature 9 of chain 3 does not match. The chains count only when no ids are
// named.
bool MissionKinds::NpcMatch(const MissionInfo& mission, const world::BaseNpc& npc) {
    if (!mission.CertainIDs.empty()) return Contains(mission.CertainIDs, npc.NpcID());
    return !mission.ChainIDs.empty() && Contains(mission.ChainIDs, npc.ChainID);
}

// Nests are told by the text in their `Level` column; an id without a table row is not a nest.
bool MissionKinds::IsNest(int elementId) {
    const auto* row = design_data::ConfElement::Get(elementId);
    return row && row->Level == MissionEventsRegistry::NestLevelStr;
}

}  // namespace torv::live_events
