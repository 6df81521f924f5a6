/*
 * Two views of the board work side by side here. The counters in _countList, keyed by chain and
 * then by id, rise and fall with activation events and answer which chains are found and how many
 * kinds can merge. The static queries ignore the counters and ask the loaded world's matchers for
 * the entities themselves. A world change empties the counters, and the activations that follow
 * fill them again. Changed counts are announced with BookStateChangedEvent.
 */
#include "player/camp/book_system.h"

#include <algorithm>

#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/npc_events.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/world_events.h"
#include "design_data/tables/element_tables.h"
#include "player/player_manager.h"
#include "player/systems/setting_system.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_matcher.h"
#include "world/element/entities/element_main_entity.h"
#include "world/map/map_entity.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/npc_layer.h"
#include "world/npc/npc_matcher.h"
#include "world/npc/work/npc_helper.h"
#include "world/query/world_helper.h"

namespace torv::player {

namespace {

constexpr int kMergeThree = 3, kMergeFive = 5;

world::GameWorld* World() {
    return world::WorldManager::GetWorld();
}

world::NpcLayer* Npcs() {
    world::GameWorld* loaded = World();
    return loaded ? loaded->GetNpcLayer() : nullptr;
}

world::ElementLayer* Elements() {
    world::GameWorld* loaded = World();
    return loaded ? loaded->GetElementLayer() : nullptr;
}

/// The camera jumps to the tile, keeping its size.
void JumpTo(core::Tile tile) {
    world::GameWorld* loaded = World();
    // Without a world, a map or a camera there is no jump; the merge that follows in
    // BookDataHandler does not depend on it.
    world::CameraOperator* camera = loaded && loaded->GetMap() ? loaded->GetMap()->GetCameraOperator() : nullptr;
    if (camera) camera->SetTo(loaded->GetTileWorldPosWithIndex(tile));
}

}  // namespace

BookSystem::BookSystem() {
    // The chain list must be filled before events are counted, because IncCount drops ids whose
    // chain is not in it.
    Init();
    _subscriptions.Add(this, &BookSystem::OnPreLoadWorldEvent);
    _subscriptions.Add(this, &BookSystem::OnActiveElementEvent);
    _subscriptions.Add(this, &BookSystem::OnActiveNpcEvent);
}

BookSystem::~BookSystem() {
    Dispose();
}

void BookSystem::Dispose() {
    // The handlers are bound to this object, so the subscriptions have to end before it goes away;
    // the destructor comes through here too.
    _subscriptions.End();
}

void BookSystem::Init() {
    // Clearing the counts also makes each chain hidden again, since a chain counts as found by
    // having an entry in _countList.
    _chainIdList.clear();
    _countList.clear();
    for (const auto& row : design_data::ConfNpcBook::Data) _chainIdList.push_back(row.ID);
}

std::vector<int> BookSystem::GetSortBookIdList() const {
    std::vector<int> found, hidden;
    // The split keeps table order in both halves; only the found half is sorted afterwards.
    for (const int id : _chainIdList) (IsUnlock(id) ? found : hidden).push_back(id);
    const auto order = [](int id) {
        const auto* row = design_data::ConfNpcBook::Get(id);
        return row ? row->TabOrder : 0;
    };
    // The sort is not stable, so found chains that share a TabOrder may come out in either order.
    // A chain without a row sorts as 0.
    std::sort(found.begin(), found.end(), [&](int a, int b) { return order(a) < order(b); });
    found.insert(found.end(), hidden.begin(), hidden.end());
    return found;
}

bool BookSystem::CanMerge(int id) {
    // Creatures and elements have separate tables, so the kind of id decides which isMerge flag is
    // read. An element id without a row cannot merge.
    if (world::WorldHelper::IsNpc(id)) return design_data::ConfNpc::Get(id)->isMerge;
    const auto* element = design_data::ConfElement::Get(id);
    return element && element->isMerge;
}

int BookSystem::MergeThreshold() {
    const SettingSystem* settings = PlayerManager::SettingSys();
    // Without a settings system the threshold is 3.
    return settings && settings->IsMergeFive() ? kMergeFive : kMergeThree;
}

int BookSystem::GetCount(int chainId, int id) const {
    const auto chain = _countList.find(chainId);
    // Lookups go through find rather than operator[], because inserting an empty entry here would
    // turn the chain into a found one.
    if (chain == _countList.end()) return 0;
    const auto count = chain->second.find(id);
    return count == chain->second.end() ? 0 : count->second;
}

int BookSystem::GetCanMergeTypeCount(int chainId) const {
    const auto chain = _countList.find(chainId);
    if (chain == _countList.end()) return 0;
    const int threshold = MergeThreshold();
    // Counts kinds, not possible merges: with a threshold of 3 and mergeable ids at 7, 3 and 2
    // copies the result is 2, and with a threshold of 5 it is 1.
    return static_cast<int>(std::ranges::count_if(
        chain->second, [threshold](const auto& entry) { return entry.second >= threshold && CanMerge(entry.first); }));
}

int BookSystem::AnyStateIsReady() const {
    int total = 0;
    // Sums the ready kinds over the found chains, so 2 kinds in one chain and 1 in another give 3.
    for (const auto& [chainId, counts] : _countList) total += GetCanMergeTypeCount(chainId);
    return total;
}

void BookSystem::IncCount(int chainId, int id) {
    // Chains that have no book row are ignored, which keeps _countList.size() usable as the number
    // of discovered book chains.
    if (std::ranges::find(_chainIdList, chainId) == _chainIdList.end()) return;
    // Missing entries start at 0, so the first copy creates both levels of the map and by that
    // marks the chain as found. The event goes out after the change, so listeners read the new
    // count.
    ++_countList[chainId][id];
    core::EventManager::Send(core::BookStateChangedEvent(chainId, id));
}

void BookSystem::DecCount(int chainId, int id) {
    const auto chain = _countList.find(chainId);
    if (chain == _countList.end()) return;
    const auto count = chain->second.find(id);
    // A count never drops below 0, and a removal that changes nothing sends no event.
    if (count == chain->second.end() || count->second <= 0) return;
    // The entry stays in the map at 0: the chain remains found after its last copy is gone, until
    // Init clears everything.
    --count->second;
    core::EventManager::Send(core::BookStateChangedEvent(chainId, id));
}

void BookSystem::AddEgg(int id) {
    // Eggs and creatures whose rows carry the same Chain value share one inner map and are told
    // apart by id alone. An id without a row is not counted.
    if (const auto* row = design_data::ConfElement::Get(id)) IncCount(row->Chain, id);
}

void BookSystem::RemoveEgg(int id) {
    if (const auto* row = design_data::ConfElement::Get(id)) DecCount(row->Chain, id);
}

void BookSystem::AddNpc(int id) {
    if (const auto* row = design_data::ConfNpc::Get(id)) IncCount(row->Chain, id);
}

void BookSystem::RemoveNpc(int id) {
    if (const auto* row = design_data::ConfNpc::Get(id)) DecCount(row->Chain, id);
}

BookSystem::EntityList BookSystem::GetEntityList(int id) {
    EntityList out;
    if (world::WorldHelper::IsNpc(id)) {
        // The result holds shared pointers, so the entities outlive the query even if they leave
        // the board meanwhile. No loaded world gives an empty list.
        if (world::NpcLayer* npcs = Npcs())
            for (const auto& npc : npcs->GetMatcher().WithNpcID(id)) out.push_back(npc);
        return out;
    }
    if (world::ElementLayer* elements = Elements())
        for (const auto& element : elements->Matcher().WithID(id, /*getLocked=*/false)) out.push_back(element);
    return out;
}

BookSystem::EntityList BookSystem::GetEntityListWithChainId(int chainId) {
    EntityList out;
    const auto* row = design_data::ConfNpcBook::Get(chainId);
    if (!row) return out;
    // Walks the members in the order of the book row, so the entities come grouped by id.
    for (const int id : row->Npc) {
        EntityList some = GetEntityList(id);
        out.insert(out.end(), some.begin(), some.end());
    }
    return out;
}

bool BookSystem::IsEntityCanMerged(const world::WorldBaseEntity* entity) {
    if (!entity || !World()) return false;
    std::size_t n = 0;
    // The runtime type picks the matcher. The number comes from the board at this moment and not
    // from _countList, and the entity itself is among those counted when it stands there.
    if (const auto* npc = dynamic_cast<const world::BaseNpc*>(entity)) {
        world::NpcLayer* npcs = Npcs();
        if (!npcs) return false;
        n = npcs->GetMatcher().WithNpcID(npc->NpcID()).size();
    } else if (const auto* element = dynamic_cast<const world::ElementMainEntity*>(entity)) {
        world::ElementLayer* elements = Elements();
        if (!elements) return false;
        // Passing false leaves locked elements out, as GetEntityList does, so both agree on which
        // copies matter.
        n = elements->Matcher().WithID(element->ElementID, false).size();
    } else {
        return false;
    }
    return static_cast<int>(n) >= MergeThreshold();
}

bool BookSystem::HasCanMergeInBookId(int bookId) {
    // Stops at the first entity whose kind has enough copies; an unknown chain or an empty board
    // yields an empty list and so false.
    for (const auto& entity : GetEntityListWithChainId(bookId))
        if (IsEntityCanMerged(entity.get())) return true;
    return false;
}

void BookSystem::OnPreLoadWorldEvent(const core::PreLoadWorldEvent&) {
    // The counts belong to one world. They have to be dropped before the next world's activations
    // arrive, otherwise those would add to the old numbers.
    Init();
}

void BookSystem::OnActiveElementEvent(const core::ActiveElementEvent& e) {
    // Only eggs are counted among the elements; other types leave the book untouched.
    if (!e.Master || world::GetElementType(*e.Master) != design_data::ElementType::Egg) return;
    if (e.IsUnlock)
        AddEgg(e.Master->ElementID);
    else
        RemoveEgg(e.Master->ElementID);
}

void BookSystem::OnActiveNpcEvent(const core::ActiveNpcEvent& e) {
    if (!e.Master) return;
    // The same event reports both directions, so each activation needs its matching deactivation
    // for the count to stay true.
    if (e.IsActive)
        AddNpc(e.Master->NpcID());
    else
        RemoveNpc(e.Master->NpcID());
}

void BookDataHandler::MergeNpc(const std::vector<std::shared_ptr<world::BaseNpc>>& list) {
    // Only the first entry is checked for null; it sets both the camera target and the place of
    // the merge, while the whole list is handed on.
    if (list.empty() || !list.front()) return;
    JumpTo(list.front()->GetMapPosition());
    world::NpcHelper::MergeNpc(list, list.front()->GetPosition());
}

void BookDataHandler::MergeEgg(const std::vector<std::shared_ptr<world::ElementMainEntity>>& list) {
    if (list.empty() || !list.front()) return;
    JumpTo(list.front()->GetLocation().GetPosition());
    world::NpcHelper::MergeEgg(list, list.front()->GetPosition());
}

}  // namespace torv::player
