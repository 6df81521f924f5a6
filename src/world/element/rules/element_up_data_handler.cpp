/*
 * Turns upgradable elements into their goals and runs the blessing well, keeping all progress in
 * the element's `Info` and looking up the rules in config tables by id. On the quest path a
 * finished or skipped mission is claimed, which adds to `UpgradePoint` and, once the group is used
 * up, loads the next group. `Upgrade` then checks or charges the cost, swaps the element for its
 * goal on the same tile and carries quest progress over. The well shares none of this: a tick
 * counts its timer down, and a separate trigger delivers the blessing and restarts the timer.
 */
#include "world/element/rules/element_up_data_handler.h"

#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/config_util.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/random.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "sdk/events/common_event.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/helpers/misc_helper.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/entities/element_kind_entities.h"
#include "world/element/rules/element_produce_handler.h"
#include "world/orb/loot_orb_layer.h"
#include "world/query/world_helper.h"
#include "world/records/element_records.h"
#include "world/records/mission_info.h"
#include "world/unlock/unlock_system.h"

namespace torv::world {

namespace {

/// Rewards of a claimed mission drop this far above the element.
constexpr glm::vec2 kRewardRaise{0, 2};

// Returns a reference into `Info`, not a copy, so `RefreshToNextMissionGroup` empties what a
// caller still holds. Copy the `shared_ptr` of a mission that must outlast a refresh.
const std::vector<std::shared_ptr<MissionInfo>>& Missions(const ElementMainEntity& entity) {
    return entity.Info->UpgradeMissionInfos;
}

}  // namespace

ElementUpDataHandler::MissionStatus ElementUpDataHandler::GetMissionStatus(const ElementMainEntity& entity) {
    if (Missions(entity).empty()) return MissionStatus::Empty;
    return IsWaitMission(entity) ? MissionStatus::WaitMission : MissionStatus::NormalMission;
}

bool ElementUpDataHandler::IsWaitMission(const ElementMainEntity& entity) {
    std::shared_ptr<MissionInfo> first;
    return IsWaitMission(entity, first);
}

// Only the front mission decides: a timed mission in second place does not make the element wait.
// `first` is filled even when the answer is false, and is null for an empty group.
bool ElementUpDataHandler::IsWaitMission(const ElementMainEntity& entity, std::shared_ptr<MissionInfo>& first) {
    const auto& missions = Missions(entity);
    first = missions.empty() ? nullptr : missions.front();
    return first && first->Type == design_data::QuestType::WaitTime;
}

int ElementUpDataHandler::GetMissionCount(const ElementMainEntity& entity) {
    return static_cast<int>(Missions(entity).size());
}

std::shared_ptr<MissionInfo> ElementUpDataHandler::GetMissionInfo(const ElementMainEntity& entity, int index,
                                                                  int& points) {
    points = 0;
    const auto& missions = Missions(entity);
    if (index < 0 || index >= static_cast<int>(missions.size())) return nullptr;
    // The points list is optional and may be shorter than the mission list. A mission without an
    // entry is still returned, with 0 points.
    const auto& list = entity.Info->UpgradeMissionPoints;
    if (list && index < static_cast<int>(list->size())) points = (*list)[static_cast<std::size_t>(index)];
    return missions[static_cast<std::size_t>(index)];
}

int ElementUpDataHandler::GetClaimableMissionIndex(const ElementMainEntity& entity) {
    const auto& missions = Missions(entity);
    for (std::size_t i = 0; i < missions.size(); ++i)
        if (missions[i] && missions[i]->IsDone() && !missions[i]->IsRewarded) return static_cast<int>(i);
    return -1;
}

// Null entries count as claimed, and an empty group gives true, so one broken entry cannot hold
// the group back.
bool ElementUpDataHandler::IsAllMissionClaimedOrEmpty(const ElementMainEntity& entity) {
    for (const auto& mission : Missions(entity))
        if (mission && !mission->IsRewarded) return false;
    return true;
}

void ElementUpDataHandler::ClaimMission(ElementMainEntity& entity, int index, bool& groupRefreshed) {
    groupRefreshed = false;
    int points = 0;
    // This copy of the pointer keeps the mission alive when the refresh below clears the list.
    // After that refresh the same `index` refers to the new group.
    const auto mission = GetMissionInfo(entity, index, points);
    // The `IsRewarded` test makes a repeated claim a no-op, so points and reward are given once
    // per mission.
    if (!mission || !mission->IsDone() || mission->IsRewarded) return;
    entity.Info->UpgradePoint += points;
    mission->IsRewarded = true;
    std::vector<design_data::ConfigIdCount> rewards;
    for (const auto& reward : mission->RewardProb)
        if (reward) rewards.push_back(*reward);
    GameWorld* world = entity.GetWorld();
    // Without a world or orb layer no orb drops, yet the mission stays claimed and its points
    // count.
    if (LootOrbLayer* orbs = world ? world->GetLootOrbLayer() : nullptr; orbs && !rewards.empty()) {
        const auto& pick = design_data::ConfigUtil::GetIdCount(rewards);
        orbs->PushOrb(ElementProduceHandler::GetWorldPosition(entity) + kRewardRaise, pick.Id, 1,
                      "Element_LootOrb_EventReward", ItemFrom::EventReward, std::to_string(entity.ElementID), true, {});
    }
    if (IsAllMissionClaimedOrEmpty(entity)) {
        groupRefreshed = true;
        RefreshToNextMissionGroup(entity);
    }
    // Sent last, when the points, the claimed mark and any new group are already in place.
    core::EventManager::Send(core::ClaimQuestUpgradeMissionEvent{});
}

void ElementUpDataHandler::RefreshToNextMissionGroup(ElementMainEntity& entity) {
    ElementInfo& info = *entity.Info;
    // A group id of 0 or less means no group, so there is no successor either and the lists simply
    // end up empty.
    const auto* current = info.UpgradeMissionGroupId > 0
                              ? design_data::ConfEventElementQuestGroup::Get(info.UpgradeMissionGroupId)
                              : nullptr;
    const auto* next =
        current && current->NextGroup > 0 ? design_data::ConfEventElementQuestGroup::Get(current->NextGroup) : nullptr;
    info.UpgradeMissionInfos.clear();
    // Assigning an empty vector also gives the optional a value, which the `push_back` through it
    // below relies on.
    info.UpgradeMissionPoints = std::vector<std::int32_t>{};
    // After the last group the missions are gone but `UpgradeMissionGroupId` keeps the id of that
    // last group.
    if (!next || next->QuestGroup.empty()) return;
    for (std::size_t i = 0; i < next->QuestGroup.size(); ++i) {
        info.UpgradeMissionInfos.push_back(std::make_shared<MissionInfo>(next->QuestGroup[i]));
        // Pads with 0 so both lists stay parallel by index: three quests with points {10, 20} are
        // stored as 10, 20, 0.
        info.UpgradeMissionPoints->push_back(i < next->QuestPoint.size() ? next->QuestPoint[i] : 0);
    }
    info.UpgradeMissionGroupId = next->ID;
}

bool ElementUpDataHandler::CanSkipMission(const ElementMainEntity& entity, int index) {
    int points = 0;
    const auto mission = GetMissionInfo(entity, index, points);
    // A `Skip` price of 0 or less marks a mission that cannot be skipped, not one that is skipped
    // for free.
    return mission && !mission->IsDone() && !mission->IsRewarded && mission->Skip > 0;
}

void ElementUpDataHandler::SkipMission(ElementMainEntity& entity, int index) {
    if (!CanSkipMission(entity, index)) return;
    int points = 0;
    const auto mission = GetMissionInfo(entity, index, points);
    if (!player::PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, mission->Skip)) return;
    const int before = player::PlayerManager::GetCurrency(core::CurrencyType::Gem);
    player::PlayerManager::CostCurrency(core::CurrencyType::Gem, mission->Skip);
    const int after = player::PlayerManager::GetCurrency(core::CurrencyType::Gem);
    sdk::AnalyzerTD::Event::DiamondCost(mission->Skip, after, before, "skip_quest", {std::to_string(mission->ID)});
    // Only the count is raised. `IsRewarded` stays false, so points and reward still come through
    // `ClaimMission`.
    mission->Count = mission->MaxCount;
    sdk::AnalyzerTD::Event::EventElementQuest(entity.ChainID, mission->ID, true);
    sdk::AnalyzerTD::Event::QuestComplete(std::to_string(mission->ID), true);
}

void ElementUpDataHandler::CompleteMissionForDebug(ElementMainEntity& entity) {
    for (const auto& mission : Missions(entity))
        if (mission) mission->Count = mission->MaxCount;
}

void ElementUpDataHandler::GetUpgradePointProgress(const ElementMainEntity& entity, int& current, int& needed) {
    const auto* row = design_data::ConfElementUp::Get(entity.ElementID);
    current = row ? entity.Info->UpgradePoint : 0;
    needed = row ? row->Cost : 0;
}

bool ElementUpDataHandler::CanUpgrade(const ElementMainEntity& entity) {
    int current = 0, needed = 0;
    GetUpgradePointProgress(entity, current, needed);
    // The row has to be tested again: without one both numbers are 0, and 0 >= 0 would pass.
    return design_data::ConfElementUp::Get(entity.ElementID) && current >= needed;
}

bool ElementUpDataHandler::TryConsumeUpgradeCost(ElementMainEntity& entity) {
    const auto* row = design_data::ConfElementUp::Get(entity.ElementID);
    if (!row) return false;
    switch (row->Type) {
        case design_data::ElementUpType::Quest:
            // The points are not deducted, so `Upgrade` can hand the full total on to the goal.
            return entity.Info->UpgradePoint >= row->Cost;
        case design_data::ElementUpType::Gem: {
            if (!player::PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, row->Cost)) return false;
            const int before = player::PlayerManager::GetCurrency(core::CurrencyType::Gem);
            if (!player::PlayerManager::CostCurrency(core::CurrencyType::Gem, row->Cost)) return false;
            const int after = player::PlayerManager::GetCurrency(core::CurrencyType::Gem);
            sdk::AnalyzerTD::Event::DiamondCost(row->Cost, after, before, "update_element",
                                                {std::to_string(entity.ElementID)});
            // Reports the drop in the balance rather than the listed price: from 500 to 450 gives
            // 50.
            sdk::CommonEvent::PropResource::Use(entity.ElementID,
                                                sdk::EnumCode(player::CurrencySourceType::Use_UpgradeElement),
                                                sdk::EnumCode(core::CurrencyType::Gem), before - after, after);
            return true;
        }
        // A row of any other type cannot be paid here, so `Upgrade` refuses it and leaves the
        // element alone.
        default:
            return false;
    }
}

bool ElementUpDataHandler::Upgrade(ElementMainEntity& entity) {
    // Success here implies that the row exists, which is why it is used below without a null
    // check.
    if (!TryConsumeUpgradeCost(entity)) return false;
    const auto* row = design_data::ConfElementUp::Get(entity.ElementID);
    // Layer, tile, size, reward position and id are all read before `PopSelf`, while the element
    // still has its place on the map.
    ElementLayer* layer = entity.GetLayer();
    const core::Tile tile = entity.GetLocation().GetPosition();
    const core::Tile size = entity.GetLocation().GetSize();
    const glm::vec2 rewardPosition =
        ElementProduceHandler::GetWorldPosition(entity) + ui::MiscHelper::GetOffset({size.x, size.y});
    const int oldId = entity.ElementID;
    // Holds a share of the element so that `entity` stays a valid reference even if `PopSelf`
    // drops the other owners.
    auto keep = entity.SharedMain();
    const std::shared_ptr<ElementInfo> oldInfo = entity.Info;
    const bool wasQuest = dynamic_cast<ElementQuestUpgradeEntity*>(&entity) != nullptr;
    entity.PopSelf();
    if (!layer) return true;
    auto goal = layer->PushElementAt(tile, row->Goal, oldId);
    // The reward id picks the route: a creature goes out in one call with its whole record, while
    // an element is pushed once per count, so a count of 3 makes three pushes. An id that is
    // neither is skipped.
    for (const auto& reward : row->Reward) {
        if (!reward) continue;
        if (WorldHelper::IsNpc(reward->Id))
            ElementProduceHandler::PushNpcReward(layer, *reward, rewardPosition, ItemFrom::Element,
                                                 std::to_string(oldId));
        else if (design_data::ConfElement::Get(reward->Id))
            for (int i = 0; i < reward->Count; ++i) layer->PushElementAt(tile, reward->Id, oldId, rewardPosition);
    }
    // Progress moves only from one quest element to another. The total goes over whole: 120 points
    // against a cost of 100 leave the goal starting at 120. The mission objects are shared with
    // the old info, not cloned.
    if (goal && wasQuest && dynamic_cast<ElementQuestUpgradeEntity*>(goal.get())) {
        ElementInfo& next = *goal->Info;
        next.UpgradePoint = oldInfo->UpgradePoint;
        next.UpgradeMissionGroupId = oldInfo->UpgradeMissionGroupId;
        next.UpgradeMissionInfos = oldInfo->UpgradeMissionInfos;
        next.UpgradeMissionPoints = oldInfo->UpgradeMissionPoints;
    }
    // The cast yields null for a null goal, so a failed push needs no check of its own.
    if (auto* upgraded = dynamic_cast<ElementUpgradeEntity*>(goal.get())) upgraded->PlayAfterUpgradeEffect();
    return true;
}

void ElementBlessingWellDataHandler::HandleBlessingWellTick(ElementMainEntity& element, float seconds) {
    if (element.Type != design_data::ElementType::BlessingWell) return;
    // The last step may end below zero, for instance 0.3 less 0.5 gives -0.2. There the timer
    // rests, and `CanTrigger` accepts it because it tests for <= 0.
    if (element.Info->AutoProduceTimer > 0) element.Info->AutoProduceTimer -= seconds;
}

float ElementBlessingWellDataHandler::GetInterval(const ElementMainEntity& element) {
    return element.Info->AutoProduceInterval;
}

float ElementBlessingWellDataHandler::GetTimer(const ElementMainEntity& element) {
    return element.Info->AutoProduceTimer;
}

bool ElementBlessingWellDataHandler::CanTrigger(const ElementMainEntity& element) {
    return element.Type == design_data::ElementType::BlessingWell && element.Info->AutoProduceTimer <= 0;
}

void ElementBlessingWellDataHandler::TriggerBlessingWell(ElementMainEntity& element) {
    if (!CanTrigger(element)) return;
    const auto* row = element.GetConfig();
    GameWorld* world = element.GetWorld();
    // Without an unlock system nothing is delivered, but the timer below restarts all the same.
    if (UnlockSystem* unlock = world ? world->GetUnlockSys() : nullptr) {
        const core::Tile tile = element.GetLocation().GetPosition();
        unlock->DeliverBlessing(tile, world->GetTileWorldPosWithIndex(tile), row ? row->Param : 0, true);
    }
    const float interval =
        row ? static_cast<float>(Random::Range(row->AutoProductTimeMin, row->AutoProductTimeMax)) : 0;
    // Both fields get the same roll, so the timer starts at the full interval. Any overshoot below
    // zero is discarded, not taken off the next wait.
    element.Info->AutoProduceInterval = interval;
    element.Info->AutoProduceTimer = interval;
}

void ElementBlessingWellDataHandler::Blessing(core::Tile anchor, int width, int height, int value) {
    GameWorld* world = WorldManager::GetWorld();
    UnlockSystem* unlock = world ? world->GetUnlockSys() : nullptr;
    // A non-null `unlock` also proves `world` non-null, which the lambda depends on.
    if (!unlock) return;
    const auto bless = [&](core::Tile tile) {
        if (unlock->AppendBlessingInPosition(tile, value))
            WorldHelper::PlayDeliverBlessingFillAnimation(world->GetTileWorldPosWithIndex(tile));
    };
    // With anchor (5, 5), width 2 and height 3, this loop covers (5, 4), (6, 4), (5, 8) and (6,
    // 8). The next one covers x = 4 and x = 7 for y = 5 to 7, which makes ten tiles, none of them
    // twice.
    for (int i = 0; i < width; ++i) {
        bless({anchor.x + i, anchor.y - 1});
        bless({anchor.x + i, anchor.y + height});
    }
    for (int i = 0; i < height; ++i) {
        bless({anchor.x - 1, anchor.y + i});
        bless({anchor.x + width, anchor.y + i});
    }
}

}  // namespace torv::world
