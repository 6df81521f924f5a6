// The merges the collection book starts: three or five creatures of one kind walk together and
// become their merge product, and three or five eggs hatch a creature.
#include <string>
#include <vector>

#include "catalog/res_define.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/npc_events.h"
#include "core/framework/group/group_manager.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/random.h"
#include "player/behavior/behavior_data_manager.h"
#include "player/camp/home_manager.h"
#include "save/records/behavior_records.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/helpers/misc_helper.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_layer.h"
#include "world/element/element_locater.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_jar_entity.h"
#include "world/element/world_merging_state.h"
#include "world/labels/label_helper.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_actor_module.h"
#include "world/npc/modules/npc_modules.h"
#include "world/npc/npc_layer.h"
#include "world/npc/work/npc_helper.h"
#include "world/npc/world_npc_data_handler.h"
#include "world/query/world_helper.h"
#include "world/records/element_records.h"
#include "world/records/npc_records.h"

namespace torv::world {

namespace {

/// A merged creature rushes to the centre.
constexpr float kMergeMoveSpeed = 15;
constexpr int kSmallMerge = 3;
constexpr int kBigMerge = 5;
/// Where the element results of a creature merge may land around the first creature.
constexpr int kResultRadius = 50;
constexpr glm::vec2 kPointLabelRise{0, 1};
constexpr int kPercent = 100;

/// How many of `count` take part: three, or five from five up.
int MergeCount(std::size_t count) {
    return count < static_cast<std::size_t>(kBigMerge) ? kSmallMerge : kBigMerge;
}

// Looked up on each call rather than kept, since the world can change while a merge is still
// walking; null without a world.
NpcLayer* CurrentNpcLayer() {
    GameWorld* world = WorldManager::GetWorld();
    return world ? world->GetNpcLayer() : nullptr;
}

ElementLayer* CurrentBoard() {
    GameWorld* world = WorldManager::GetWorld();
    return world ? world->GetElementLayer() : nullptr;
}

// The gain is measured against a reading the caller took earlier: 120 then and 150 now shows 30.
// No label appears without a creature or when the power did not rise.
void ShowDragonGain(const std::shared_ptr<BaseNpc>& last, int before) {
    const int gain = player::HomeManager::GetDragonPower() - before;
    if (last && gain > 0) LabelHelper::ShowNpcDragonSceneLabel(*last, gain);
}

/// The points of the first result times the number of results.
int MergePoints(const std::vector<int>& results) {
    if (results.empty()) return 0;
    // Stays 0 when the table has no row for the id. With 10 points in the row and two results the
    // total is 20.
    int point = 0;
    if (WorldHelper::IsNpc(results.front())) {
        if (const auto* row = design_data::ConfNpc::Get(results.front())) point = row->MergePoint;
    } else if (const auto* row = design_data::ConfElement::Get(results.front())) {
        point = row->MergePoint;
    }
    return point * static_cast<int>(results.size());
}

}  // namespace

// Repeats the product's id Count times, and twice as often for a merge of five: a Count of 2 gives
// two ids for three creatures and four for five. An unknown id or one without a product gives an
// empty list.
std::vector<int> NpcHelper::CalculateMergeNpcList(int npcId, bool isFive) {
    std::vector<int> results;
    const auto* row = design_data::ConfNpc::Get(npcId);
    if (!row || !row->MergeProduct) return results;
    for (int i = 0; i < row->MergeProduct->Count; ++i) results.push_back(row->MergeProduct->Id);
    if (isFive) {
        // The copy is needed because inserting a vector's own range into itself can invalidate the
        // iterators being read.
        const std::vector<int> once = results;
        results.insert(results.end(), once.begin(), once.end());
    }
    return results;
}

// Works in two stages: the records and the merging flag are settled at once, while the results
// appear in whenMerged, after the walk. The size check also guards the begin() + count below,
// since MergeCount never answers less than three. Three or four creatures give a merge of three,
// five or more a merge of five.
void NpcHelper::MergeNpc(const std::vector<NpcPtr>& npcList, glm::vec2 centerPos) {
    if (npcList.size() < static_cast<std::size_t>(kSmallMerge)) return;
    const NpcPtr& first = npcList.front();
    // Tile and id are read now because the first creature is popped at the end of its walk, before
    // the results are placed.
    const core::Tile mapPos = first->GetMapPosition();
    const int npcId = first->NpcID();
    const int count = MergeCount(npcList.size());
    // Only the creatures that merge are stopped: any others in the list go on as they were.
    const std::vector<NpcPtr> merged(npcList.begin(), npcList.begin() + count);
    // Takes each creature out of what it was doing. With its behaviour tree running it could pick
    // another action in the middle of the walk, and a sleeper or rester has to be up before it
    // moves.
    for (const NpcPtr& npc : merged) {
        if (npc->Data) npc->Data->SetAttr(NpcAttrIndex::QuickMoveSpeed, kMergeMoveSpeed, true);
        if (npc->Behaviour) npc->Behaviour->EnableBehaviourTree(false);
        if (npc->Work) {
            if (npc->Work->IsSleeping) npc->Work->WakeUp();
            if (npc->Work->IsResting) npc->Work->EndRest();
            npc->Work->PushCarry(true);
        }
    }
    const std::vector<int> results = CalculateMergeNpcList(npcId, npcList.size() > 4);
    NpcLayer* layer = CurrentNpcLayer();
    // Holds one record per creature id in results, in the same order, which whenMerged relies on
    // to pair them up. Element ids get no record.
    std::vector<std::shared_ptr<BaseNpcInfo>> records;
    for (const int id : results)
        if (WorldHelper::IsNpc(id) && layer)
            records.push_back(layer->GetNpcInfo(id, "", centerPos, ItemFrom::Merge, std::to_string(npcId)));
    // Read before the data handler is told of the merge, so that the gain shown at the end covers
    // the whole change.
    const int preDragon = player::HomeManager::GetDragonPower();
    WorldNpcDataHandler::MergeNpc(records, npcList);
    // Stays set until whenMerged clears it. A return added between here and Execute would leave
    // the world marked as merging.
    WorldMergingState::SetMerging(true);

    // Captures by value because it may run after this function has returned. The layers are
    // fetched again inside for the same reason: a pointer taken now could belong to a world that
    // is gone by then.
    auto whenMerged = [results, records, centerPos, mapPos, npcId, preDragon] {
        NpcLayer* npcs = CurrentNpcLayer();
        ElementLayer* board = CurrentBoard();
        std::size_t nextRecord = 0;
        NpcPtr lastNpc;
        core::ElementList placed;
        for (const int id : results) {
            if (WorldHelper::IsNpc(id)) {
                // The index moves only for creature ids, so element ids between them do not upset
                // the pairing. If there was no layer at the start, records is empty and the bound
                // check skips the id.
                if (!npcs || nextRecord >= records.size()) continue;
                // Passes false for isNeedSave, as the records already went to the data handler
                // before the walk.
                if (auto npc = npcs->PushNpc(records[nextRecord++], true, false)) {
                    if (npc->Actor) npc->Actor->PopupFromMerge(centerPos);
                    lastNpc = npc;
                }
                continue;
            }
            if (!board) continue;
            auto element = ElementPush::Builder(*board, id, ItemFrom::Merge, std::to_string(npcId))
                               ->TestPosition(mapPos, kResultRadius)
                               .CanOrb("")
                               .Push(ItemFrom::Merge, std::to_string(npcId), true);
            // An element that could not be placed is left out of the event's list, and the
            // remaining results go on.
            if (!element) continue;
            if (auto* actor = element->GetActor()) actor->Popup();
            placed.push_back(element);
            ui::MiscHelper::PlayWorldItemSfx(element.get(), catalog::ResDefine::SfxCommon::EffCommonReward.Uri());
        }
        WorldMergingState::SetMerging(false);
        if (lastNpc) ShowDragonGain(lastNpc, preDragon);
        LabelHelper::ShowWorldPointFloatLabel(centerPos + kPointLabelRise, MergePoints(results));
        // Comes after the results are placed, so the search for an empty tile runs on the board as
        // they left it.
        GenerateJarWithNpc(npcId, mapPos);
        core::EventManager::Send(core::NpcMergeOutElementEvent(npcId, placed));
    };
    auto group = core::GroupManager::CreateParallelGroup(std::move(whenMerged));
    for (const NpcPtr& npc : merged) {
        if (npc->Behaviour) npc->Behaviour->EnableBehaviourTree(false);
        // Ends any walk already under way, so that it does not compete with the move to the
        // centre.
        if (npc->Action) npc->Action->StopMove();
        // A weak handle keeps a waiting step from holding on to a creature that was removed in the
        // meantime.
        std::weak_ptr<BaseNpc> weak = npc;
        group->CreateItem([weak, centerPos](const std::shared_ptr<core::GroupItem>& step) {
            auto walker = weak.lock();
            // Without an actor there is nothing to walk, so the creature is popped on the spot.
            // Done is called here too, or the group would wait for a step that never ends.
            if (!walker || !walker->Actor) {
                if (walker) walker->PopSelf();
                return step->Done();
            }
            walker->Actor->MoveToMergeSelf(centerPos, [weak, step] {
                if (auto gone = weak.lock()) gone->PopSelf();
                step->Done();
            });
        });
    }
    group->Execute();
    // The caller's list still holds the first creature, so its config can be read even if its walk
    // has already ended and popped it.
    if (const auto* row = first->GetConfig()) sdk::AnalyzerTD::Event::MergeElf(row->Chain, row->LevelID, count);
    core::EventManager::Send(core::MergeNpcEvent(npcList, results));
}

// Runs like MergeNpc, with the kind taken from the first egg. An empty list, a null first egg and
// an unknown id return before the merging flag is set, so none of them can leave it on.
void NpcHelper::MergeEgg(const std::vector<ElementPtr>& list, glm::vec2 centerPos) {
    if (list.empty() || !list.front()) return;
    const int eggId = list.front()->ElementID;
    const auto* row = design_data::ConfElement::Get(eggId);
    if (!row) return;
    WorldMergingState::SetMerging(true);
    std::vector<int> results;
    // Only the first product counts, and only its id is used: up to four eggs give one creature,
    // five or more give two.
    if (const auto* product = row->MergeProduct.empty() ? nullptr : &row->MergeProduct.front(); product && *product) {
        results.push_back((*product)->Id);
        if (list.size() > 4) results.push_back((*product)->Id);
    }
    core::EventManager::Send(core::MergeElementEvent(list, results, list.front()->GetLocation().GetPosition(), 0));
    const int preDragon = player::HomeManager::GetDragonPower();

    auto whenHatched = [results, centerPos, eggId, preDragon] {
        // No records were prepared for eggs, so the overload taking an id creates, names and saves
        // each creature at this point.
        NpcLayer* npcs = CurrentNpcLayer();
        NpcPtr lastNpc;
        if (npcs)
            for (const int id : results)
                if (auto npc = npcs->PushNpc(id, "", centerPos, true, ItemFrom::Merge, std::to_string(eggId))) {
                    if (npc->Actor) npc->Actor->PopupFromMerge(centerPos);
                    WorldNpcDataHandler::SetNpcEndurance(*npc);
                    lastNpc = npc;
                }
        if (lastNpc) ShowDragonGain(lastNpc, preDragon);
        LabelHelper::ShowWorldPointFloatLabel(centerPos + kPointLabelRise, MergePoints(results));
    };
    auto group = core::GroupManager::CreateParallelGroup(std::move(whenHatched));
    for (const ElementPtr& egg : list) {
        std::weak_ptr<ElementMainEntity> weak = egg;
        group->CreateItem([weak, centerPos](const std::shared_ptr<core::GroupItem>& step) {
            auto element = weak.lock();
            if (!element || !element->GetActor()) {
                if (element) element->PopSelf();
                return step->Done();
            }
            // The egg is popped on arrival and not before, so it stays on the board while it
            // moves.
            element->GetActor()->MoveToMergeSelf(centerPos, [weak, step] {
                if (auto gone = weak.lock()) gone->PopSelf();
                step->Done();
            });
        });
    }
    group->Execute();
    // The board is free again at once: the hatching does not hold merges up.
    WorldMergingState::SetMerging(false);
    sdk::AnalyzerTD::Event::MergeElf(row->Chain, row->LevelID, MergeCount(list.size()));
}

// Puts a bonus jar near the merge, outside level worlds only. A MergeJar of 0, a missing jar row
// or one without CampUse means no jar.
void NpcHelper::GenerateJarWithNpc(int npcId, core::Tile position) {
    if (WorldHelper::IsLevelWorld()) return;
    const auto* npcRow = design_data::ConfNpc::Get(npcId);
    if (!npcRow || npcRow->MergeJar == 0) return;
    const auto* jarCfg = design_data::ConfElementJar::Get(npcRow->MergeJar);
    if (!jarCfg || !jarCfg->CampUse) return;
    GameWorld* world = WorldManager::GetWorld();
    ElementLayer* layer = world ? world->GetElementLayer() : nullptr;
    if (!layer) return;
    const auto* inner = design_data::ConfElement::Get(jarCfg->ContainElementID);
    // The room looked for is that of the element inside the jar, so a 2 by 2 content needs a free
    // 2 by 2 area; an unknown content counts as one tile.
    const core::Tile size = inner ? core::Tile{inner->Width, inner->Height} : core::Tile{1, 1};
    const core::Tile tile = layer->Locater().WithEmpty(position, size, false);
    // Returns before the count below goes up, so a full board does not use up the first jar's
    // terms.
    if (ElementLocater::IsErrorPos(tile)) return;
    int price = jarCfg->CampPriceFirst;
    float time = static_cast<float>(jarCfg->CampTimeFirst);
    auto* behaviour =
        player::BehaviorDataManager::Instance() ? player::BehaviorDataManager::Instance()->Data() : nullptr;
    // Until a jar has been counted for this creature id, the first-time price and time stand and
    // no number is drawn. Without behaviour data each jar is treated as a first one.
    if (behaviour && behaviour->MergeData.GetJarItemDispatchTime(npcId) > 0) {
        const int r = Random::Range(0, kPercent);
        if (jarCfg->CampProb * kPercent >= static_cast<float>(r)) return;
        price = jarCfg->CampPrice;
        time = static_cast<float>(jarCfg->CampTime);
    }
    DispatchJarElement(npcId, *jarCfg, tile, time, price);
    if (behaviour) behaviour->MergeData.IncrementJarItemDispatchTime(npcId, 1);
}

// Expects a tile that is already known to be free, as GenerateJarWithNpc finds it, and a world
// that has an element layer.
void NpcHelper::DispatchJarElement(int npcId, const design_data::ConfElementJar& jarCfg, core::Tile position,
                                   float time, int price) {
    GameWorld* world = WorldManager::GetWorld();
    if (!world) return;
    // The radius is 0 because the caller has done the search; the jar is tried on this tile alone.
    auto placed = JarPush::Builder(*world->GetElementLayer(), jarCfg.ID, time, price, 0)
                      ->TestPosition(position, 0)
                      .BeginPosition(world->GetTileWorldPosWithIndex(position))
                      .Push(ItemFrom::MergeBonus, std::to_string(npcId), true);
    // A failed push and an entity of another kind both end up null here, and neither gets jar
    // data.
    auto jar = std::dynamic_pointer_cast<ElementJarEntity>(placed);
    if (!jar) return;
    jar->SetJarEntityProperty(jarCfg.ID, jarCfg.ContainElementID);
    // The entity's own properties and its record are set separately, and the time and price go
    // into the record.
    jar->Info->SetJarInfo(ElementJarInfo(jarCfg.ID, time, price));
}

}  // namespace torv::world
