/*
 * Picks build entities for creatures and reacts to events that concern a whole kind of building.
 * Entities join and leave the lists as they enter and leave the board, and the handlers read those
 * lists when an event arrives. The houses' handlers decide where the advert offer shows and when a
 * resting creature is called out; the storage handlers have the currency limit recomputed.
 * Subscriptions run from construction until Dispose or destruction.
 */
#include "world/build/build_containers.h"

#include <algorithm>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/npc_events.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/world_events.h"
#include "engine/core/random.h"
#include "save/records/record_enums.h"
#include "sdk/game_sdk_manager.h"
#include "world/build/build_container_data_handler.h"
#include "world/build/build_currency_entity.h"
#include "world/build/build_house_entity.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/entities/element_main_entity.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/npc_layer.h"
#include "world/npc/work/npc_helper.h"

namespace torv::world {

// --- Sites ---------------------------------------------------------------------------------------

BuildSiteContainer::Ptr BuildSiteContainer::FindUnlockedSite() const {
    // Counted, drawn, then found again: creatures ask every few frames, and a list each time
    // would allocate.
    const auto unlocked = [](const Ptr& site) { return site->IsUnlocked; };
    // The count and the walk below must use the same test, or the drawn number would not match a
    // site.
    const auto count = std::ranges::count_if(BuildList, unlocked);
    if (count == 0) return nullptr;
    auto pick = Random::Range(0, static_cast<int>(count));
    // Only unlocked sites use up the number, because a locked one stops the test before the
    // decrement. With locked, unlocked, unlocked and a draw of 1, the second site lowers it to 0
    // and the third is returned.
    for (const Ptr& site : BuildList)
        if (unlocked(site) && pick-- == 0) return site;
    return nullptr;
}

// --- Houses --------------------------------------------------------------------------------------

BuildHouseContainer::BuildHouseContainer() {
    using core::EventManager;
    _subscriptions.Add(this, &BuildHouseContainer::OnTalentStateChanged);
    _subscriptions.Add(this, &BuildHouseContainer::OnAdRewardStateChange);
    _subscriptions.Add(this, &BuildHouseContainer::OnNpcAwake);
    _subscriptions.Add(this, &BuildHouseContainer::OnNpcSleep);
    _subscriptions.Add(this, &BuildHouseContainer::OnLoadWorld);
    _subscriptions.Add(this, &BuildHouseContainer::OnPushNpc);
    _subscriptions.Add(this, &BuildHouseContainer::OnNpcRest);
    _subscriptions.Add(this, &BuildHouseContainer::OnNpcEndRest);
    _subscriptions.Add(this, &BuildHouseContainer::OnPopNpc);
}

BuildHouseContainer::~BuildHouseContainer() {
    UnregisterAll();
}

void BuildHouseContainer::UnregisterAll() {
    // Dispose and the destructor both lead here, so it can run twice for one container.
    if (!_subscriptions.Active()) return;
    _subscriptions.End();
    using core::EventManager;
}

void BuildHouseContainer::Dispose() {
    // The handlers end before the list is emptied, so no event is handled on a disposed container.
    UnregisterAll();
    BuildBaseContainer::Dispose();
}

int BuildHouseContainer::GetRestNpcCount() const {
    int count = 0;
    for (const Ptr& house : BuildList) count += house->GetRestCount();
    return count;
}

int BuildHouseContainer::GetTotalReadyNpcCount() const {
    int count = 0;
    for (const Ptr& house : BuildList) count += house->GetReadyRestCount();
    return count;
}

// Compares predicted times that already include creatures on their way in. On a tie the house that
// joined first wins; without houses the result is null.
BuildHouseContainer::Ptr BuildHouseContainer::FindSleepHouse() const {
    Ptr best;
    float bestTime = 0;
    for (const Ptr& house : BuildList) {
        const float time = house->GetPredictTotalSleepTime();
        if (!best || time < bestTime) {
            best = house;
            bestTime = time;
        }
    }
    return best;
}

BuildHouseContainer::Ptr BuildHouseContainer::FindRestHouse() const {
    Ptr best;
    int bestCount = 0;
    for (const Ptr& house : BuildList) {
        const int count = house->GetRestCount() + house->GetReadyRestCount();
        // No house can have fewer than none, so the search ends at the first empty one. Otherwise
        // counts of 2, 1 and 1 give the second house.
        if (count == 0) return house;
        if (!best || count < bestCount) {
            best = house;
            bestCount = count;
        }
    }
    return best;
}

BuildHouseContainer::Ptr BuildHouseContainer::FindHouseWithHighestLevelNpc() const {
    Ptr best;
    int bestLevel = 0;
    for (const Ptr& house : BuildList) {
        const auto npc = house->GetHighestLevelNpc();
        // A house without sleepers cannot carry the offer and is passed over. Equal levels keep
        // the earlier house.
        if (!npc) continue;
        if (!best || npc->Level > bestLevel) {
            best = house;
            bestLevel = npc->Level;
        }
    }
    return best;
}

// Takes the first entry that is not the master, so the longest listed creature comes first; null
// when the master is alone or the list is empty.
std::shared_ptr<BaseNpc> BuildHouseContainer::GetExceptRestNpc(const std::vector<std::shared_ptr<BaseNpc>>& list,
                                                               const std::shared_ptr<BaseNpc>& master) {
    for (const auto& npc : list)
        if (npc != master) return npc;
    return nullptr;
}

// Each house caches its sleep time, so a talent that changes it has to be pushed to them all.
void BuildHouseContainer::CalculateHouseSleepTime() {
    for (const Ptr& house : BuildList) house->CalculateSleepTime();
}

void BuildHouseContainer::SetAdShowOnHouseItem() {
    // Cleared everywhere before the checks, so a failed check leaves no offer behind and at most
    // one house ever shows it.
    for (const Ptr& house : BuildList) house->SetHouseAdReward(false);
    if (!sdk::GameSDKManager::IsAdRewardReadyWithInterval()) return;
    GameWorld* world = WorldManager::GetWorld();
    const NpcLayer* npcs = world ? world->GetNpcLayer() : nullptr;
    if (!npcs || !npcs->IsAllNpcSleep()) return;
    if (const Ptr house = FindHouseWithHighestLevelNpc()) house->SetHouseAdReward(true);
}

// Lets out at most one creature per call. RemoveRestNpc sends NpcEndRestEvent, which leads back
// here with that creature as master, so more follow for as long as NpcNeedOut holds and a
// candidate is left. The master is spared so that a creature that has just gone in to rest is not
// the one sent out again.
void BuildHouseContainer::CheckNpcRest(const std::shared_ptr<BaseNpc>& master) {
    if (!HasHouse() || !NpcHelper::NpcNeedOut()) return;
    // Letting a creature out sends events, and a handler that changed BuildList would break a loop
    // over the list itself.
    const auto snapshot = BuildList;
    for (const Ptr& house : snapshot) {
        const auto npc = GetExceptRestNpc(house->GetRestList(), master);
        if (!npc) continue;
        if (npc->IsAlive()) {
            house->RemoveRestNpc(npc);
            return;
        }
    }
}

// Other talents leave the sleep time as it is.
void BuildHouseContainer::OnTalentStateChanged(const core::TalentStateChangedEvent& e) {
    if (e.Type == player::TalentType::NpcEnduranceTimePercent) CalculateHouseSleepTime();
}

void BuildHouseContainer::OnAdRewardStateChange(const core::AdRewardStateChangeEvent&) {
    SetAdShowOnHouseItem();
}

void BuildHouseContainer::OnNpcAwake(const core::NpcAwakeEvent&) {
    SetAdShowOnHouseItem();
}

// A creature falling asleep can complete the condition for the offer, and it also leaves one fewer
// about, so a resting one may have to replace it.
void BuildHouseContainer::OnNpcSleep(const core::NpcSleepEvent& e) {
    SetAdShowOnHouseItem();
    CheckNpcRest(e.MasterNpc);
}

void BuildHouseContainer::OnLoadWorld(const core::LoadWorldEvent&) {
    SetAdShowOnHouseItem();
}

void BuildHouseContainer::OnPushNpc(const core::PushNpcEvent&) {
    SetAdShowOnHouseItem();
}

void BuildHouseContainer::OnNpcRest(const core::NpcRestEvent& e) {
    CheckNpcRest(e.Master);
}

void BuildHouseContainer::OnNpcEndRest(const core::NpcEndRestEvent& e) {
    CheckNpcRest(e.Master);
}

// A creature has left the world, so a resting one may take its place. There is no master to spare
// here: the first resting creature of the first house that has one goes out.
void BuildHouseContainer::OnPopNpc(const core::PopNpcEvent&) {
    if (!HasHouse() || !NpcHelper::NpcNeedOut() || !HasRestNpc()) return;
    const auto snapshot = BuildList;
    for (const Ptr& house : snapshot)
        if (const auto npc = house->GetRestFirstNpc()) {
            house->RemoveRestNpc(npc);
            return;
        }
}

// --- Storage buildings ---------------------------------------------------------------------------

BuildCurrencyContainer::BuildCurrencyContainer(core::CurrencyType currencyType) : _currencyType(currencyType) {
    _subscriptions.Add(this, &BuildCurrencyContainer::OnTalentStateChanged);
    _subscriptions.Add(this, &BuildCurrencyContainer::OnLoadWorld);
}

BuildCurrencyContainer::~BuildCurrencyContainer() {
    UnregisterAll();
}

void BuildCurrencyContainer::UnregisterAll() {
    _subscriptions.End();
}

void BuildCurrencyContainer::Dispose() {
    UnregisterAll();
    BuildBaseContainer::Dispose();
}

// By now the saved buildings may have joined one by one; this settles the limit for the loaded
// world. CalculateLimit does nothing outside the camp.
void BuildCurrencyContainer::OnLoadWorld(const core::LoadWorldEvent&) {
    BuildContainerDataHandler::CalculateLimit(_currencyType);
}

void BuildCurrencyContainer::OnTalentStateChanged(const core::TalentStateChangedEvent& e) {
    // The wood and coin containers both receive the event, and each answers only to the talent of
    // its own currency.
    const bool mine = (_currencyType == core::CurrencyType::Wood && e.Type == player::TalentType::WoodLimitPercent) ||
                      (_currencyType == core::CurrencyType::Coin && e.Type == player::TalentType::CoinLimitPercent);
    if (mine) BuildContainerDataHandler::CalculateLimit(_currencyType);
}

}  // namespace torv::world
