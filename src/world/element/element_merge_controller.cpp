/*
 * Turns a group of equal, touching elements into their merge products and carries a merge from the
 * drop to its rewards. CheckMerge collects the group with a flood fill over the grid, MergeEntity
 * fixes the products, takes the group off the grid and starts the flights, and OnArrived counts
 * the landings until Finish places the products. The first element placed may itself complete a
 * group, which starts a new merge one depth higher. A RunningMerge holds the state of one merge
 * and stays in _running until Finish. The lists of the search are members reused by each search,
 * so a result must be read before the next search begins.
 */
#include "world/element/element_merge_controller.h"

#include <algorithm>
#include <string>

#include "core/audio/audio_manager.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/geometry/world_location.h"
#include "core/input/touch_entity.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/config_util.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/random.h"
#include "player/behavior/behavior_data_manager.h"
#include "player/chains/chain_data_handler.h"
#include "player/levels/level_manager.h"
#include "player/player_manager.h"
#include "player/systems/setting_system.h"
#include "save/records/behavior_records.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "tutorial/core/guide_manager.h"
#include "world/core/game_world.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_layer.h"
#include "world/element/element_locater.h"
#include "world/element/element_push.h"
#include "world/element/entities/element_main_entity.h"
#include "world/element/world_merging_state.h"
#include "world/labels/label_helper.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_actor_module.h"
#include "world/npc/npc_layer.h"
#include "world/npc/world_npc_data_handler.h"
#include "world/orb/loot_orb_entity.h"
#include "world/orb/loot_orb_helper.h"
#include "world/orb/loot_orb_layer.h"
#include "world/query/world_helper.h"
#include "world/records/element_records.h"

namespace torv::world {

using design_data::ElementType;
using design_data::IDType;

namespace {

constexpr core::Tile kLeft{-1, 0}, kRight{1, 0}, kUp{0, 1}, kDown{0, -1};
// Only side neighbours connect a group; equal elements that touch at a corner do not.
constexpr std::array<core::Tile, 4> kAroundOffset{kLeft, kRight, kUp, kDown};
constexpr std::string_view kComboOrbNameKey = "Element_LootOrb_ComboBonus";
/// Draws for the jar chances are whole numbers from 0 to 99.
constexpr int kChanceRange = 100;
/// The bonus label floats this far above its product.
constexpr float kBonusLabelRise = 0.5f;

// Without settings combos count as on, whereas the two switches below count as off.
bool IsMergeCombo() {
    const auto* settings = player::PlayerManager::SettingSys();
    return !settings || settings->IsMergeCombo();
}
/// While a lesson runs, the camp's merge settings wait: its hint drops a piece beside a pair, and
/// its eggs are laid out three at a time.
bool IsOverlayMerge() {
    const auto* settings = player::PlayerManager::SettingSys();
    return settings && settings->IsOverlayMerge() && !tutorial::GuideManager::IsGuiding();
}
bool IsMergeFive() {
    const auto* settings = player::PlayerManager::SettingSys();
    return settings && settings->IsMergeFive() && !tutorial::GuideManager::IsGuiding();
}

// Null while the behavior manager or its data is absent; the jar code then goes on with its
// first-time terms.
save::MergeData* MergeRecord() {
    auto* behavior = player::BehaviorDataManager::Instance();
    return behavior && behavior->Data() ? &behavior->Data()->MergeData : nullptr;
}

// A creature counts as one tile, and so does an element whose table row is missing. For a box this
// is the size of the element that carries it, since ElementId holds that id.
core::Tile ProductSize(const MergeResultItem& product) {
    if (product.ResolvedType == IDType::Npc) return {1, 1};
    const auto* row = design_data::ConfElement::Get(product.ElementId);
    return row ? core::Tile{row->Width, row->Height} : core::Tile{1, 1};
}

// A box appears here by the id of its element, not by its BoxId.
core::IntList ResultIds(const std::vector<MergeResultItem>& products) {
    core::IntList ids;
    ids.reserve(products.size());
    for (const auto& p : products) ids.push_back(p.ElementId);
    return ids;
}

}  // namespace

// IdType keeps the kind of the id as it was given, ResolvedType the kind after an ElementProduct
// id has been turned into a concrete one. The two must stay apart: placing goes by ResolvedType,
// while DispatchMergePoint uses IdType to give no points for ElementProduct results.
MergeResultItem::MergeResultItem(int id, bool isInLevel, ItemFrom from) : From(from) {
    IdType = WorldHelper::GetIdTypeById(id);
    if (IdType == IDType::ElementProduct) id = design_data::ConfigUtil::GetElementProductResult(id, isInLevel);
    ResolvedType = WorldHelper::GetIdTypeById(id);
    // A box needs two ids: ElementId for its size and table row, BoxId for the push. A missing box
    // row leaves ElementId at 0.
    if (ResolvedType == IDType::Box) {
        const auto* box = design_data::ConfElementBox::Get(id);
        ElementId = box ? box->ElementID : 0;
        BoxId = id;
    } else {
        ElementId = id;
        BoxId = -1;
    }
}

/// One merge from its start to its finish.
struct ElementMergeController::RunningMerge {
    core::Tile position;
    int depthIndex = 1;
    // The group, with the element that caused the merge first; index i here matches index i in
    // arrived.
    ElementPtrList cacheList;
    std::vector<bool> arrived;
    // Live elements still on their way; the merge finishes when this reaches 0.
    std::size_t pending = 0;
    int mergeElementId = 0;
    bool isLevelFission = false;
    std::vector<MergeResultItem> products;
    // The cells of the first product at the merge tile, allocated while displaced elements move
    // away.
    std::unique_ptr<core::WorldLocation> newLoc;
    bool finished = false;
};

ElementMergeController::ElementMergeController(ElementLayer* layer) : _layer(layer) {}
ElementMergeController::~ElementMergeController() = default;

// --- The rule ------------------------------------------------------------------------------------

const std::vector<std::int32_t>& ElementMergeController::FindMergeList(const ElementPtr& baseEntity,
                                                                       core::Tile basePosition, bool isCauseByMerge) {
    _openList.clear();
    _closeList.clear();
    _resultList.clear();
    const int id = baseEntity->ElementID;
    const auto known = [this](std::int32_t key) {
        return std::ranges::find(_openList, key) != _openList.end() ||
               std::ranges::find(_closeList, key) != _closeList.end();
    };
    const auto open = [&](const core::WorldLocation& location) {
        location.Foreach([&](int x, int y) {
            const auto key = core::SInt::Position2Int(x, y);
            if (!known(key)) _openList.push_back(key);
        });
    };
    const auto addResult = [this](const ElementMainEntity& e) {
        const auto key = core::SInt::Vector2IntToPos(e.GetLocation().GetPosition());
        if (std::ranges::find(_resultList, key) == _resultList.end()) _resultList.push_back(key);
    };

    // The search starts from the cells the element would cover at basePosition, not from where it
    // may still stand: a 2x1 piece dropped at (4, 3) opens (4, 3) and (5, 3).
    open(baseEntity->GetLocation().NewPos(basePosition));
    const auto under = _layer->GetMainElement(basePosition);
    // An equal element under the drop counts as a partner, and its whole footprint joins the
    // search. The test against baseEntity stops a piece lying at its own place from pairing with
    // itself.
    if (under && under->ElementID == id && under->IsMergeAble && under != baseEntity) {
        open(under->GetLocation());
        addResult(*under);
    } else if (!isCauseByMerge && IsOverlayMerge()) {
        // Overlay merging wants an equal piece beneath the drop, so neighbours alone give an empty
        // result. A chain merge is exempt, because its product already stands on the tile and can
        // have no partner beneath it.
        _openList.clear();
        return _resultList;
    }

    // Breadth-first flood fill. A match opens all its cells, so the group can go on from the far
    // side of a large element, while the result gets one entry per element, its corner. With equal
    // 1x1 pieces at (1, 0), (2, 0) and (3, 1) and the drop at (0, 0), the first two are found and
    // the third is not.
    while (!_openList.empty()) {
        const auto key = _openList.front();
        _openList.pop_front();
        _closeList.push_back(key);
        const core::Tile tile = core::SInt::PosToVector2Int(key);
        for (const auto offset : kAroundOffset) {
            const core::Tile n{tile.x + offset.x, tile.y + offset.y};
            const auto nKey = core::SInt::Vector2IntToPos(n);
            if (known(nKey) || !_layer->IsValidPosition(n)) continue;
            const auto element = _layer->GetMainElement(n);
            if (!element || element->ElementID != id || !element->IsMergeAble) continue;
            open(element->GetLocation());
            addResult(*element);
        }
    }

    // With merge-five on, eggs in a smaller group must not merge at all; the minus one stands for
    // the dropped egg itself.
    if (baseEntity->Type == ElementType::Egg && IsMergeFive() &&
        static_cast<int>(_resultList.size()) < kMergeFiveCount - 1)
        _resultList.clear();
    return _resultList;
}

ElementPtrList ElementMergeController::GetMergeList(const ElementPtr& baseEntity, core::Tile basePosition,
                                                    bool isCauseByMerge) {
    ElementPtrList result;
    if (!baseEntity || !baseEntity->IsMergeAble) return result;
    const auto ownKey = core::SInt::Vector2IntToPos(baseEntity->GetLocation().GetPosition());
    for (const auto key : FindMergeList(baseEntity, basePosition, isCauseByMerge)) {
        // A dragged element can still be registered at its old place beside the drop, where the
        // search meets it as a neighbour; it must not count as its own partner.
        if (key == ownKey) continue;
        const core::Tile tile = core::SInt::PosToVector2Int(key);
        if (!_layer->IsValidPosition(tile)) continue;
        if (auto element = _layer->GetMainElement(tile)) result.push_back(std::move(element));
    }
    return result;
}

bool ElementMergeController::CheckMerge(const ElementPtr& entity, core::Tile position, int depthIndex,
                                        bool isCauseByMerge) {
    auto list = GetMergeList(entity, position, isCauseByMerge);
    // The list leaves out the element itself, so one partner fewer than kMinMergeCount is enough.
    if (static_cast<int>(list.size()) < kMinMergeCount - 1) return false;
    // MergeEntity takes the id and the chain from the front entry, so the element that caused the
    // merge goes first.
    list.insert(list.begin(), entity);
    MergeEntity(list, position, depthIndex);
    return true;
}

bool ElementMergeController::ElementCanMerge(const ElementMainEntity* entity, int elementId) {
    return entity && entity->ElementID == elementId && entity->IsMergeAble;
}

// Five pieces give two groups, a rest of three or four gives one more, and a rest of two or four
// hands one piece back. So 3 gives 1 group, 4 gives 1 group and 1 piece back, 5 gives 2 groups, 7
// gives 2 groups and 1 back, 8 gives 3 groups. A rest of one is used up: 6 gives the same as 5.
MergeGroupCount ElementMergeController::CalculateMergeGroupCount(int n) {
    const int q = n / 5, r = n % 5;
    return {2 * q + (r == 3 || r == 4 ? 1 : 0), r == 2 || r == 4 ? 1 : 0};
}

// The allowance of bonus labels for a merge of n pieces: none below 5, then 5 gives 1, 7 gives 0,
// 8 gives 1, 10 gives 2 and 12 gives 1.
int ElementMergeController::CalculateBoundsCount(int n) {
    if (n < 5) return 0;
    const int q = n / 5, r = n % 5;
    return r == 1 || r == 2 ? q - 1 : q;
}

// The order matters: the landing cells and the points are worked out from the first item, so the
// main products come first, then the bonus draws, then the pieces handed back. Merging 4 pieces
// whose row has one product of count 1 gives that product, what one bonus draw brings if the row
// has bonuses, and one original piece.
std::vector<MergeResultItem> ElementMergeController::CalculateMergeElementResultList(int elementId, int mergeCount,
                                                                                     bool isLevel) {
    std::vector<MergeResultItem> items;
    const auto* row = design_data::ConfElement::Get(elementId);
    // An empty list tells MergeEntity that the element has nothing to merge into.
    if (!row || row->MergeProduct.empty()) return items;
    const auto [groups, returned] = CalculateMergeGroupCount(mergeCount);
    for (int g = 0; g < groups; ++g)
        for (const auto& product : row->MergeProduct)
            if (product)
                for (int c = 0; c < product->Count; ++c) items.emplace_back(product->Id, isLevel, ItemFrom::Merge);

    const auto picks = [&](const std::vector<std::optional<design_data::ConfigProbCount>>& list, bool inLevel) {
        std::vector<design_data::ConfigProbCount> probs;
        for (const auto& p : list)
            if (p) probs.push_back(*p);
        if (probs.empty()) return;
        // Each group draws anew, so two groups may bring two different bonuses.
        for (int g = 0; g < groups; ++g) {
            const auto& pick = design_data::ConfigUtil::GetProbItem(probs);
            for (int c = 0; c < pick.Count; ++c) items.emplace_back(pick.Id, inLevel, ItemFrom::MergeBonus);
        }
    };
    picks(row->MergeByProductProb, isLevel);
    if (isLevel) picks(row->MergeLevelProductProb, true);
    for (int i = 0; i < returned; ++i) items.emplace_back(elementId, isLevel, ItemFrom::Merge);
    return items;
}

// Works only for a group made of boxes throughout: a single element that is no box, or whose rows
// or MergeTo are missing, gives an empty list, and MergeEntity then falls back to the plain
// element rule.
std::vector<MergeResultItem> ElementMergeController::CalculateMergeBoxResultList(const ElementPtrList& elements,
                                                                                 bool isInLevel) {
    std::vector<MergeResultItem> items;
    std::vector<int> mergeTo, boxIds;
    for (const auto& element : elements) {
        if (!element || element->Type != ElementType::Box || !element->Info || element->Info->BoxId <= 0) return {};
        const auto* row = design_data::ConfElement::Get(element->ElementID);
        if (!row || row->MergeProduct.empty()) return {};
        const auto* box = design_data::ConfElementBox::Get(element->Info->BoxId);
        if (!box || box->MergeTo == 0) return {};
        // Kept once per element, repeats included, so the draw is weighted: with targets 11, 11
        // and 12, target 11 comes up two times in three.
        mergeTo.push_back(box->MergeTo);
        boxIds.push_back(element->Info->BoxId);
    }
    if (mergeTo.empty()) return items;
    const auto pickOf = [](const std::vector<int>& list) {
        return list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
    };
    const auto [groups, returned] = CalculateMergeGroupCount(static_cast<int>(elements.size()));
    // Only the counts of the first element's products are used; what is made comes from the
    // MergeTo draw. The loop above has already shown that this row exists and that the group is
    // not empty.
    const auto* first = design_data::ConfElement::Get(elements.front()->ElementID);
    for (int g = 0; g < groups; ++g)
        for (const auto& product : first->MergeProduct)
            if (product)
                for (int c = 0; c < product->Count; ++c)
                    items.emplace_back(pickOf(mergeTo), isInLevel, ItemFrom::Merge);
    // A piece handed back is one of the group's own boxes, drawn at random.
    for (int i = 0; i < returned; ++i) items.emplace_back(pickOf(boxIds), isInLevel, ItemFrom::Merge);
    return items;
}

// --- The merge itself ----------------------------------------------------------------------------

bool ElementMergeController::MergeEntity(const ElementPtrList& mergeList, core::Tile position, int depthIndex) {
    // Both refusals, this one and the empty product list below, come before the group is touched,
    // so false leaves the board as it was.
    if (static_cast<int>(mergeList.size()) < kMinMergeCount || !mergeList.front() ||
        !_layer->IsUnlockPosition(position))
        return false;

    auto merge = std::make_shared<RunningMerge>();
    merge->position = position;
    merge->depthIndex = depthIndex;
    merge->cacheList = mergeList;
    merge->mergeElementId = mergeList.front()->ElementID;
    // In a level without extra products this is false, so products are resolved as outside a level
    // and the level bonus is skipped.
    merge->isLevelFission = WorldHelper::IsLevelWorld() && player::LevelManager::IsCurrentLevelExtraProduct();

    const auto* firstRow = design_data::ConfElement::Get(merge->mergeElementId);
    if (firstRow && firstRow->Type == ElementType::Box)
        merge->products = CalculateMergeBoxResultList(merge->cacheList, merge->isLevelFission);
    if (merge->products.empty())
        merge->products = CalculateMergeElementResultList(
            merge->mergeElementId, static_cast<int>(merge->cacheList.size()), merge->isLevelFission);
    if (merge->products.empty()) return false;

    WorldMergingState::SetMerging(true);
    merge->newLoc = std::make_unique<core::WorldLocation>(position, ProductSize(merge->products.front()));
    // All entries start as arrived; the loop below clears the mark only for live elements, so dead
    // or empty entries are never waited for.
    merge->arrived.assign(merge->cacheList.size(), true);
    _running.push_back(merge);

    // The player merges these, so it knows them: one woken from dead land for the merge is no discovery.
    if (mergeList.front()->ChainID > 0) player::ChainDataHandler::RecordElement(merge->mergeElementId);
    for (std::size_t i = 0; i < merge->cacheList.size(); ++i) {
        const auto& element = merge->cacheList[i];
        if (!element || !element->IsAlive()) continue;
        // The search does not ask whether a piece is unlocked, so a sleeping one can be in the
        // group and is woken before it flies.
        if (!element->IsUnlocked) element->SetUnlockState(true, true, false);
        // Off the grid, fixed and closed to touch, so that no other search or drag picks up a
        // piece that is already spent.
        _layer->DetachElement(element);
        element->SetMoveAble(false);
        if (const auto& touch = element->GetTouchEntity()) touch->SetEnabled(false);
        merge->arrived[i] = false;
        ++merge->pending;
    }
    // With nothing alive to fly, no arrival would come to finish the merge.
    if (merge->pending == 0) {
        Finish(merge);
        return true;
    }
    // The flights start only once every element is prepared, so that an instant arrival cannot
    // finish the merge before the rest of the group has left the grid.
    std::weak_ptr<RunningMerge> weak = merge;
    for (std::size_t i = 0; i < merge->cacheList.size(); ++i) {
        if (merge->arrived[i]) continue;
        auto* actor = merge->cacheList[i]->GetActor();
        if (!actor) {
            // A piece without an actor cannot fly and counts as landed at once.
            OnArrived(merge, i);
            continue;
        }
        actor->MoveToTilePos(
            position,
            [this, weak, i] {
                // The lasting reference is the one in _running, so an arrival that comes after the
                // merge or the controller has gone finds nothing to work on.
                if (auto running = weak.lock()) OnArrived(running, i);
            },
            kFlyTime);
    }
    return true;
}

void ElementMergeController::OnArrived(const std::shared_ptr<RunningMerge>& merge, std::size_t index) {
    // An arrival can be reported twice, by the flight and by FinishRunningMerges; counting it
    // again would bring pending to 0 too early.
    if (merge->finished || merge->arrived[index]) return;
    merge->arrived[index] = true;
    _layer->MergePopElement(merge->cacheList[index]);
    if (--merge->pending == 0) Finish(merge);
}

void ElementMergeController::FinishRunningMerges() {
    // Finishing a merge may start a chain merge, which is then landed in turn.
    while (!_running.empty()) {
        // A copy, not a reference: Finish erases the entry from _running while this merge is still
        // in use.
        const auto merge = _running.front();
        for (std::size_t i = 0; i < merge->cacheList.size() && !merge->finished; ++i) OnArrived(merge, i);
        // Makes sure that the front entry leaves the list in each round, without which the loop
        // would not end.
        if (!merge->finished) Finish(merge);
    }
}

void ElementMergeController::Finish(const std::shared_ptr<RunningMerge>& merge) {
    if (merge->finished) return;
    // Marked and unlisted before anything else, since the events and the chain merge below can
    // lead back into this controller, and the products must not be placed twice.
    merge->finished = true;
    std::erase(_running, merge);

    DispatchMergePoint(merge->position, merge->mergeElementId, merge->products);
    const core::IntList resultIds = ResultIds(merge->products);
    // Listeners get the merged elements here, before any product stands; the delayed event follows
    // once the products have been placed.
    core::EventManager::Send(core::MergeElementEvent(merge->cacheList, resultIds, merge->position, merge->depthIndex));
    CreateMergeGroup(*merge);
    core::EventManager::Send(core::MergeElementDelayedEvent(merge->mergeElementId, resultIds, merge->position));
    // Comes after the products, so that the jar looks for room among the tiles they leave free.
    GenerateJarWithElement(*merge);
    WorldHelper::PlayMergeAnimation(_layer->GetWorld()->GetTileWorldPosWithIndex(merge->position));
    WorldMergingState::SetMerging(false);
}

void ElementMergeController::DispatchMergePoint(core::Tile position, int mergeElementId,
                                                const std::vector<MergeResultItem>& products) {
    if (products.empty() || products.front().IdType == IDType::ElementProduct) return;
    const auto ids = ResultIds(products);
    const int n = WorldHelper::GetMergeListNewElementCount(mergeElementId, ids);
    const auto& first = products.front();
    // Points are the count of new elements times the first product's MergePoint: 2 new ones at 5
    // points give 10. A first product that is neither an element nor a creature, such as a box,
    // leaves them at 0.
    int points = 0;
    if (first.IdType == IDType::Element) {
        const auto* row = design_data::ConfElement::Get(first.ElementId);
        if (!row) return;
        points = n * row->MergePoint;
    } else if (first.IdType == IDType::Npc) {
        const auto* row = design_data::ConfNpc::Get(first.ElementId);
        if (!row) return;
        points = n * row->MergePoint;
    }
    LabelHelper::ShowWorldPointFloatLabel(_layer->GetWorld()->GetTileWorldPosWithIndex(position), points);
    _layer->GetWorld()->AddPoint(points, position);
}

void ElementMergeController::CreateMergeGroup(const RunningMerge& merge) {
    // Handed by reference to each placing, which takes one off for a label shown or a chain merge
    // started.
    int boundsCount = CalculateBoundsCount(static_cast<int>(merge.cacheList.size()));
    // Counts elements that were really placed, not products, so if the first push fails the next
    // one still gets the chance to start a chain.
    int placed = 0;
    int addPowerByElement = 0, addPowerByNpc = 0;
    NpcPtr lastNewNpc;
    ElementPtr firstNewElement;
    ElementPtrList shiftList;
    bool hasShift = false;
    for (std::size_t j = 0; j < merge.products.size(); ++j) {
        const auto& product = merge.products[j];
        const bool isNpc = product.ResolvedType == IDType::Npc;
        // Movable elements on the landing cells have to make way, but only for the first product;
        // later ones get no cells cleared.
        if (j == 0) {
            const core::Tile size = ProductSize(product);
            core::WorldLocation(merge.position, size).Foreach([&](int x, int y) {
                if (!_layer->IsValidPosition(x, y)) return;
                auto element = _layer->GetMainElement(x, y);
                // An element that covers several of the cells must be moved only once.
                if (!element || !element->IsMoveAble || std::ranges::find(shiftList, element) != shiftList.end())
                    return;
                // An element product needs the cells empty now, or DispatchMergeElementOrBox would
                // not put it on the merge tile. A creature goes to its own layer, so there the
                // pieces stay on the grid until they are moved.
                if (!isNpc) _layer->DetachElement(element);
                shiftList.push_back(std::move(element));
            });
            hasShift = !shiftList.empty();
        }
        if (isNpc) {
            if (auto npc = DispatchMergeNpc(product, merge.mergeElementId, merge.position, addPowerByNpc);
                npc && product.ElementId != merge.mergeElementId)
                lastNewNpc = std::move(npc);
        } else if (auto element = DispatchMergeElementOrBox(merge.mergeElementId, placed == 0, product, merge.position,
                                                            merge.depthIndex, boundsCount, addPowerByElement)) {
            if (auto* actor = element->GetActor()) actor->Popup();
            ++placed;
            // Pieces handed back carry the merged id and are not new, so the power label must not
            // land on them.
            if (!firstNewElement && product.ResolvedType == IDType::Element &&
                product.ElementId != merge.mergeElementId)
                firstNewElement = element;
        }
        if (j == 0 && hasShift) {
            // The displaced pieces move only once the first product has been dispatched, and its
            // cells stay allocated while they look for a place. The release must follow, or the
            // allocation would outlast the merge.
            _layer->AllocLocation(*merge.newLoc);
            for (const auto& element : shiftList)
                _layer->MoveElementToRandomPosition(element, element->GetLocation().GetPosition(), {}, true);
            _layer->ReleaseLocation(*merge.newLoc);
        }
    }
    if (addPowerByNpc > 0 && lastNewNpc) {
        LabelHelper::ShowNpcDragonSceneLabel(*lastNewNpc, addPowerByNpc);
        if (const auto* row = design_data::ConfElement::Get(merge.mergeElementId))
            sdk::AnalyzerTD::Event::MergeElf(row->Chain, row->LevelID, static_cast<int>(merge.cacheList.size()));
    }
    // A chain merge that lands at once may already have used this element up, hence the alive
    // test. The sum covers all elements placed, not just this one.
    if (addPowerByElement > 0 && firstNewElement && firstNewElement->IsAlive())
        LabelHelper::ShowNpcDragonSceneLabel(*firstNewElement, addPowerByElement);
}

// Gives none when the world has no creature layer or the push fails, and then leaves addPower
// alone; otherwise it adds the creature's share to the sum for the whole merge.
NpcPtr ElementMergeController::DispatchMergeNpc(const MergeResultItem& product, int mergeElementId, core::Tile position,
                                                int& addPower) {
    GameWorld* world = _layer->GetWorld();
    auto* npcLayer = world->GetNpcLayer();
    if (!npcLayer) return nullptr;
    // The first creature of the camp is the one the tutorial's guide talks about.
    const std::string nameKey = WorldHelper::IsCampWorld() && npcLayer->GetNpcList().empty()
                                    ? std::string(tutorial::GuideManager::GetGuideNpcNameID())
                                    : std::string();
    const glm::vec2 at = world->GetTileWorldPosWithIndex(position);
    NpcPtr npc = npcLayer->PushNpc(product.ElementId, nameKey, at, true, product.From, std::to_string(mergeElementId));
    if (!npc) return nullptr;
    if (npc->Actor) npc->Actor->PopupFromMerge(at);
    WorldNpcDataHandler::SetNpcEndurance(*npc);
    addPower += npc->AddedPower;
    return npc;
}

ElementPtr ElementMergeController::DispatchMergeElementOrBox(int mergeElementId, bool first,
                                                             const MergeResultItem& product, core::Tile position,
                                                             int depthIndex, int& boundsCount, int& addPower) {
    const bool isBox = product.ResolvedType == IDType::Box;
    const int id = isBox ? product.BoxId : product.ElementId;
    const std::string detail = std::to_string(mergeElementId);
    const glm::vec2 begin = _layer->GetWorld()->GetTileWorldPosWithIndex(position);
    const core::Tile size = ProductSize(product);

    auto builder = ElementOrBoxPushHelper::Builder(*_layer, id, isBox, product.From, detail);
    builder->FromMerge();
    // Only the first element may claim the merge tile, and only if its whole footprint is free
    // there; the others search outwards from it.
    if (first && _layer->IsEmptyLocation(core::WorldLocation(position, size)))
        builder->TargetPosition(position, true, false);
    else
        builder->TestPosition(position, 0);
    builder->BeginPosition(begin).CanOrb(false, "");
    ElementPtr element = builder->Push(product.From, detail, true);

    const auto* row = design_data::ConfElement::Get(product.ElementId);
    const bool isBlessing = row && row->Type == ElementType::BlessingValue;
    // The first push forbids an orb and can come back empty. The second aims straight at the merge
    // tile without that ban. A BlessingValue product gets no second try, so the result may be
    // none, which the caller accepts.
    if (!element && !isBlessing) {
        auto overflow = ElementOrBoxPushHelper::Builder(*_layer, id, isBox, product.From, detail);
        overflow->FromMerge();
        overflow->CanOrb("").TargetPosition(position, true, false).BeginPosition(begin);
        element = overflow->Push(product.From, detail, true);
    }
    if (element) addPower += element->AddedPower();
    // A chain merge uses up one label of the allowance: with 1 left, a first product that merges
    // on brings it to 0 and shows no label.
    if (element && first && HandleFirstMergeElement(element, depthIndex)) --boundsCount;
    if (boundsCount > 0 && element && element->IsAlive()) {
        LabelHelper::ShowWorldBonusLabel(element->GetPosition() + glm::vec2(0.0f, kBonusLabelRise));
        --boundsCount;
    }
    return element;
}

bool ElementMergeController::HandleFirstMergeElement(const ElementPtr& product, int depthIndex) {
    bool merged = false;
    // Read before CheckMerge, since a chain merge takes the product off the grid.
    const core::Tile tile = product->GetLocation().GetPosition();
    // The combo setting counts in the camp alone; in other worlds a chain is always tried. The
    // true lets neighbours suffice even with overlay merging on.
    if (!WorldHelper::IsCampWorld() || IsMergeCombo()) merged = CheckMerge(product, tile, depthIndex + 1, true);
    core::AudioManager::PlaySound(&design_data::Configure::Audio::Merge);
    DispatchComboReward(tile, product->ElementID, depthIndex);
    // While the chain goes on, the effect is left to the later merge, so it plays for the depth at
    // which the chain ends. The orb reward above is given at each depth on the way.
    if (!merged) PlayComboEffect(depthIndex, tile);
    return merged;
}

void ElementMergeController::DispatchComboReward(core::Tile position, int elementId, int depthIndex) {
    // Depth 1 is the merge that began the chain and earns nothing; rewards start at depth 2. A
    // depth without a combo row earns nothing either.
    if (depthIndex <= 1 || !design_data::ConfElement::Get(elementId)) return;
    const auto* combo = design_data::ConfRuleCombo::Get(depthIndex);
    if (!combo || !combo->ElementID) return;
    auto* orbs = _layer->GetWorld()->GetLootOrbLayer();
    if (!orbs) return;
    const std::vector<int> items{combo->ElementID->Id, combo->ElementID->Count};
    const glm::vec2 at = _layer->GetWorld()->GetTileWorldPosWithIndex(position);
    if (const auto orb = orbs->PushOrb(at, items, std::string(kComboOrbNameKey), ItemFrom::Merge,
                                       std::to_string(elementId), true, std::vector<LootOrbSfxEnum>{}))
        orb->MoveTo(at + LootOrbHelper::GetRandomOffset());
}

void ElementMergeController::PlayComboEffect(int depthIndex, core::Tile position) {
    if (depthIndex <= 1) return;
    const auto& sounds = design_data::Configure::Audio::World::MergeComboUri;
    // Depth 2 plays the sound at index 1, and depths past the list keep to the last one: with 5
    // sounds, depth 9 gives index 4. The list must not be empty, or the upper bound would fall
    // below the lower.
    const auto index = static_cast<std::size_t>(std::clamp(depthIndex - 1, 0, static_cast<int>(sounds.size()) - 1));
    core::AudioManager::PlaySound(&sounds[index]);
    LabelHelper::ShowComboFloatLabel(_layer->GetWorld()->GetTileWorldPosWithIndex(position), depthIndex);
}

void ElementMergeController::GenerateJarWithElement(const RunningMerge& merge) {
    if (WorldHelper::IsLevelWorld() || merge.cacheList.empty()) return;
    const int id = merge.mergeElementId;
    const auto* row = design_data::ConfElement::Get(id);
    if (!row) return;
    // Stays 0 unless boxes were merged and their result is a box again.
    int boxId = 0;
    if (row->Type == ElementType::Box) {
        const auto boxes = CalculateMergeBoxResultList(merge.cacheList, merge.isLevelFission);
        if (!boxes.empty() && boxes.front().ResolvedType == IDType::Box) boxId = boxes.front().BoxId;
    }
    if (row->MergeJar == 0) return;
    const auto* jar = design_data::ConfElementJar::Get(row->MergeJar);
    if (!jar) return;
    // The camp and the activity world each have their own switch in the jar row; a world that is
    // neither gets no jar.
    const bool campUse = WorldHelper::IsCampWorld() && jar->CampUse;
    const bool eventUse = WorldHelper::IsActivityWorld() && jar->EventUse;
    if (!campUse && !eventUse) return;

    const auto* contain = design_data::ConfElement::Get(jar->ContainElementID);
    const core::Tile containSize = contain ? core::Tile{contain->Width, contain->Height} : core::Tile{1, 1};
    // The radius is left at 0, which stands for DefaultRadius, 20. Without room nearby the merge
    // gives no jar, and as the count is not raised either, the first-time terms stay available.
    if (ElementLocater::IsErrorPos(_layer->Locater().WithEmpty(merge.position, containSize, false))) return;

    auto* record = MergeRecord();
    int price = 0;
    float time = 0;
    if (campUse) {
        // The first jar for an id comes without a draw and with its own price and time; a missing
        // record counts as a first time too.
        if (!record || record->GetJarItemDispatchTime(id) == 0) {
            price = jar->CampPriceFirst;
            time = static_cast<float>(jar->CampTimeFirst);
        } else {
            if (jar->CampProb * kChanceRange >= Random::Range(0, kChanceRange)) return;
            price = jar->CampPrice;
            time = static_cast<float>(jar->CampTime);
        }
    } else {
        if (jar->EventProb * kChanceRange >= Random::Range(0, kChanceRange)) return;
        price = jar->EventPrice;
        time = static_cast<float>(jar->EventTime);
    }

    auto builder = JarPush::Builder(*_layer, jar->ID, time, price, boxId);
    builder->TestPosition(merge.position, 0)
        .BeginPosition(_layer->GetWorld()->GetTileWorldPosWithIndex(merge.position));
    builder->Push(ItemFrom::Merge, std::to_string(id), true);
    // Counted per merged id and only after the push, so an early return above does not use up the
    // first jar.
    if (record) record->IncrementJarItemDispatchTime(id, 1);
}

}  // namespace torv::world
