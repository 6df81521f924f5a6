/*
 * Keeps the board's elements in three places that must agree: a tile grid, the entity list and the
 * saved records. In the grid the origin tile of an element holds its main entity and the other
 * tiles of its footprint hold slaves that point back to it. Pushing creates an entity, lists it
 * and attaches it; a move detaches it, sends the occupants of the target elsewhere, attaches it
 * again and checks for a merge on arrival; popping takes it out of all three. Generate fills the
 * board from the records, and Archive puts loose elements back so that the records are complete.
 * Tick visits only the elements that do not rest, by their slots in the entity list.
 */
#include "world/element/element_layer.h"

#include <algorithm>
#include <map>

#include "core/audio/audio_manager.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/config_util.h"
#include "design_data/tables/element_tables.h"
#include "player/player_manager.h"
#include "player/systems/setting_system.h"
#include "sdk/statistics/analyzer_td_property.h"
#include "world/core/game_world.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_locater.h"
#include "world/element/element_matcher.h"
#include "world/element/element_merge_controller.h"
#include "world/element/element_push.h"
#include "world/element/element_touch_controller.h"
#include "world/element/entities/element_main_entity.h"
#include "world/element/entities/element_slave_entity.h"
#include "world/element/rules/element_produce_handler.h"
#include "world/element/world_merging_state.h"
#include "world/factory/world_factory.h"
#include "world/fog/fog_layer.h"
#include "world/npc/npc_layer.h"
#include "world/orb/loot_orb_layer.h"
#include "world/query/world_helper.h"
#include "world/records/element_records.h"
#include "world/stone/stone_layer.h"
#include "world/unlock/unlock_system.h"

namespace torv::world {

using design_data::ElementType;

// Without a world the grid is 0 x 0 and there is no record store. The grid is sized from _width
// and _height, so the class must declare those two before _elementList: members are initialised in
// order of declaration.
ElementLayer::ElementLayer(GameWorld* world, StoneLayer* stoneLayer)
    : WorldBaseLayer(WorldLayerType::Element, world),
      _touchController(std::make_unique<ElementTouchController>(this)),
      _mergeController(std::make_unique<ElementMergeController>(this)),
      _matcher(std::make_unique<ElementMatcher>(this)),
      _locater(std::make_unique<ElementLocater>(this)),
      _info(world ? &world->GetElementLayerInfo() : nullptr),
      _width(world ? std::max(world->Width, 0) : 0),
      _height(world ? std::max(world->Height, 0) : 0),
      _elementList(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height)),
      _stoneLayer(stoneLayer) {}

ElementLayer::~ElementLayer() = default;

// --- Tile tests ----------------------------------------------------------------------------------

void ElementLayer::SetRecord(int x, int y, std::shared_ptr<ElementInfo> info) {
    // Without a record store this does nothing; callers pass null to clear the record of a tile.
    if (_info) _info->SetElementInfo(x, y, std::move(info));
}

// The first test also guards the world pointer used further down. A missing stone or fog layer
// counts as passed, so it does not block the tile.
bool ElementLayer::IsValidLocation(int x, int y, bool ignoreFog) const {
    if (!world || !world->IsInMapRange(x, y) || !InGrid(x, y)) return false;
    if (_stoneLayer && !_stoneLayer->HasData(x, y)) return false;
    if (ignoreFog) return true;
    const auto* fog = world->GetFogLayer();
    return !fog || fog->IsUnlockPosition(core::Tile{x, y});
}

bool ElementLayer::IsValidLocation(const core::WorldLocation& location, bool ignoreFog) const {
    // An empty footprint has no tile that could fail the walk below, so it is refused here.
    if (location.GetSize() == core::Tile{0, 0}) return false;
    return location.ForeachFalse([&](int x, int y) { return IsValidLocation(x, y, ignoreFog); });
}

bool ElementLayer::IsValidPosition(int x, int y) const {
    return IsValidLocation(x, y, false);
}

bool ElementLayer::IsUnlockPosition(int x, int y) const {
    // This has to come first: it proves that world is not null before the unlock system is
    // fetched. With no unlock system, a valid tile counts as unlocked.
    if (!IsValidPosition(x, y)) return false;
    const auto* unlock = world->GetUnlockSys();
    return !unlock || unlock->IsUnlockPosition(core::Tile{x, y});
}

bool ElementLayer::IsUnlockLocation(const core::WorldLocation& location) const {
    return location.ForeachFalse([&](int x, int y) { return IsUnlockPosition(x, y); });
}

// Reservations last for the span of one push or move. They keep a tile from counting as empty
// while its cell is still null.
bool ElementLayer::IsReserved(int x, int y) const {
    return std::ranges::any_of(_lockLocationList, [&](const core::WorldLocation* l) { return l->Contains(x, y); });
}

bool ElementLayer::IsEmptyPosition(int x, int y) const {
    // The order matters: the unlock test includes the grid bounds, so Cell is not reached with a
    // tile outside the grid.
    return IsUnlockPosition(x, y) && !IsReserved(x, y) && !Cell(x, y);
}

bool ElementLayer::IsEmptyLocation(const core::WorldLocation& location) const {
    if (location.IsSingle()) return IsEmptyPosition(location.GetPosition());
    return location.ForeachFalse([&](int x, int y) { return IsEmptyPosition(x, y); });
}

bool ElementLayer::HasEmptyPosition(core::Tile position, bool isBlessingValue) {
    // The search reports failure through a position that is not valid, so a validity test turns
    // its result into yes or no.
    return IsValidPosition(_locater->WithEmpty(position, {1, 1}, isBlessingValue));
}

// Weaker than IsValidPosition: fog, locks and the world's own map range are not looked at.
bool ElementLayer::IsValidElementPosition(core::Tile position) const {
    return InGrid(position.x, position.y) && (!_stoneLayer || _stoneLayer->HasData(position.x, position.y));
}

bool ElementLayer::IsElementIntersectFog(int x, int y, const ElementInfo& info) const {
    const auto* row = design_data::ConfElement::Get(info.ElementId);
    if (!row) return false;
    // One fogged tile under the footprint is enough; an unknown element id counts as not touching
    // the fog.
    return core::WorldLocation({x, y}, {row->Width, row->Height}).ForeachTrue([&](int tx, int ty) {
        return world->IsFogPosition(tx, ty);
    });
}

ElementPtr ElementLayer::GetMainElement(int x, int y) const {
    // A tile in fog yields null even when its cell is filled.
    if (!IsValidPosition(x, y)) return nullptr;
    const auto& cell = Cell(x, y);
    if (!cell) return nullptr;
    if (auto main = std::dynamic_pointer_cast<ElementMainEntity>(cell)) return main;
    // Any tile of a large element leads to the same main entity. A slave whose master is gone
    // yields null.
    if (auto slave = std::dynamic_pointer_cast<ElementSlaveEntity>(cell)) return slave->Master.lock();
    return nullptr;
}

// --- Placement -----------------------------------------------------------------------------------

ElementPtr ElementLayer::PushElementAbsolute(const std::shared_ptr<ElementInfo>& info, core::Tile position, bool isNew,
                                             bool fromMerge, std::optional<glm::vec2> beginPos,
                                             bool bUpdateElementInfo) {
    // Both checks stand before the entity is created, so a bad record leaves no trace on the
    // board.
    if (!info) return nullptr;
    const auto* row = design_data::ConfElement::Get(info->ElementId);
    if (!row) return nullptr;
    const core::WorldLocation location(position, {row->Width, row->Height});
    auto entity = WorldFactory::CreateElementMain(*this, info, location, isNew);
    if (!entity) return nullptr;
    // An element without a footprint is handed back unlocked, but it enters neither the grid nor
    // the entity list, and no event is sent for it.
    if (location.GetSize() == core::Tile{0, 0}) {
        entity->SetUnlockState(true, isNew, fromMerge);
        return entity;
    }
    const bool isUnlock = IsUnlockLocation(location);
    // The footprint is reserved while listeners run and the element attaches, so a search for
    // empty tiles started from there does not choose it. The list holds the address of this local,
    // which is why ReleaseLocation must run before the function returns.
    AllocLocation(location);
    entity->SetMergeAble(row->isMerge);
    entity->SetMoveAble(row->isMove);
    entity->SetCollectAble(row->isCollect);
    entity->SetBeAttackByEnemy(row->isAttackEnemy);
    entity->SetBeAttackByNpc(row->isAttackNPC);
    entityList.Add(entity);
    // A new entity has no slot in the walk yet; the stale mark makes the next Tick count the list
    // afresh.
    _tickingStale = true;
    // Listeners get this event before the element is in the grid; the attach event follows from
    // DoAttachElement.
    core::EventManager::Send(core::PushElementEvent(entity, isNew));
    DoAttachElement(entity, location, bUpdateElementInfo);
    if (beginPos) {
        // With a starting point the element is put there first and its actor travels to the tile;
        // without one it stands on the tile at once.
        entity->SetPosition(*beginPos);
        if (auto* actor = entity->GetActor()) actor->MoveToTilePos(position);
    } else {
        entity->SetPosition(world->GetTileWorldPosWithIndex(position));
    }
    ReleaseLocation(location);
    entity->SetUnlockState(isUnlock, isNew, fromMerge);
    // A living element takes touches from the start (registering twice changes nothing).
    if (entity->IsUnlocked) _touchController->Register(entity);
    // Elements restored from records come with isNew false and do not touch the statistics.
    if (isNew && isUnlock) sdk::AnalyzerTD::SuperAndUserProperty::UpdateChainMaxLevel(row->Chain);
    return entity;
}

void ElementLayer::AttachElement(const ElementPtr& entity, const core::WorldLocation& location) {
    // If the location fails the test, the entity stays off the grid and the record at the origin
    // tile is cleared.
    if (entity && IsValidLocation(location, false)) {
        DoAttachElement(entity, location, true);
        return;
    }
    const core::Tile p = location.GetPosition();
    SetRecord(p.x, p.y, nullptr);
}

void ElementLayer::DoAttachElement(const ElementPtr& entity, const core::WorldLocation& location,
                                   bool bUpdateElementInfo) {
    const core::Tile p = location.GetPosition();
    // Records belong to the origin tile only. A caller restoring a saved board passes false, as
    // the record is already stored there.
    if (bUpdateElementInfo) SetRecord(p.x, p.y, entity->Info);
    // The location may be the entity's own footprint: copy it before replacing it.
    const core::WorldLocation footprint(location);  // NOLINT(performance-unnecessary-copy-initialization)
    if (InGrid(p.x, p.y)) Cell(p.x, p.y) = entity;
    entity->SetLocation(footprint);
    // The rest of the footprint is filled with slaves. A 2 x 2 element at (3, 4) has its main
    // entity there and slaves at (3, 5), (4, 4) and (4, 5). Tiles outside the grid are skipped.
    footprint.Foreach([&](int x, int y) {
        if ((x == p.x && y == p.y) || !InGrid(x, y)) return;
        Cell(x, y) = std::make_shared<ElementSlaveEntity>(ElementSlaveEntity::kName, Ref<Node>(), footprint,
                                                          entity->ElementID, entity);
    });
    entity->IsAttachLayer = true;
    // An element attached while the state display is on must join it here, because
    // SwitchAllElementStatesIsShow reaches only those present when it is called.
    if (ElementStatesIsShow && entity->GetActor()) entity->GetActor()->SwitchElementStatesShow(true);
    core::EventManager::Send(core::AttachElementEvent(entity));
}

void ElementLayer::SwitchAllElementStatesIsShow() {
    ElementStatesIsShow = !ElementStatesIsShow;
    for (const auto& element : Matcher().All(true))
        if (element && element->GetActor()) element->GetActor()->SwitchElementStatesShow(ElementStatesIsShow);
}

void ElementLayer::DetachElement(const ElementPtr& entity) {
    if (!entity || !IsValidLocation(entity->GetLocation(), false)) return;
    const core::Tile p = entity->GetLocation().GetPosition();
    const auto& cell = Cell(p.x, p.y);
    // Another entity already holds the origin tile, so the cells and the record there are no
    // longer this one's to clear; only the flag and the event remain.
    if (cell && cell.get() != entity.get()) {
        entity->IsAttachLayer = false;
        core::EventManager::Send(core::DetachElementEvent(entity));
        return;
    }
    SetRecord(p.x, p.y, nullptr);
    entity->GetLocation().Foreach([&](int x, int y) {
        if (!InGrid(x, y)) return;
        auto& c = Cell(x, y);
        if (!c) return;
        const auto slave = std::dynamic_pointer_cast<ElementSlaveEntity>(c);
        // A cell is emptied only if it holds this entity or a slave of it, so tiles taken over by
        // a neighbour survive.
        if (c.get() == entity.get() || (slave && slave->Master.lock() == entity)) c.reset();
    });
    entity->IsAttachLayer = false;
    core::EventManager::Send(core::DetachElementEvent(entity));
}

void ElementLayer::PopElement(const ElementPtr& entity) {
    PopElementWith(entity, false);
}

void ElementLayer::MergePopElement(const ElementPtr& entity) {
    PopElementWith(entity, true);
}

// Shared by both ways of popping, which differ only in the hook called. The order counts: the
// entity is locked and cut off from touches before its hook runs, and it leaves the grid before it
// leaves the list.
void ElementLayer::PopElementWith(const ElementPtr& entity, bool isMerge) {
    if (!entity) return;
    entity->SetUnlockState(false, false, false);
    _touchController->UnRegister(entity);
    if (isMerge)
        entity->OnMergePopLayer();
    else
        entity->OnPopLayer();
    // Focus is dropped while the entity is still attached, so the layer does not keep a popped
    // element as its focus.
    if (_focusElement == entity) SetFocusElement(nullptr, false);
    DetachElement(entity);
    entityList.Remove(entity);
    _tickingStale = true;
    core::EventManager::Send(core::PopElementEvent(entity));
    // Deletion comes last, so the hooks and event listeners above get the entity before it is
    // handed over.
    WorldFactory::DeleteEntity(entity);
}

void ElementLayer::RemoveEntity(const std::shared_ptr<WorldBaseEntity>& entity) {
    if (auto element = std::dynamic_pointer_cast<ElementMainEntity>(entity)) PopElement(element);
}

// --- Moves ---------------------------------------------------------------------------------------

bool ElementLayer::ElementCanMoveTo(const ElementPtr& entity, const core::WorldLocation& location) const {
    if (!entity || !entity->IsMoveAble || !IsUnlockLocation(location)) return false;
    // The overlap list may include the entity itself when it shifts by less than its own size;
    // that does no harm, since it was found movable above.
    const auto overlapping = _matcher->WithLocation(location);
    return std::ranges::all_of(overlapping, [](const ElementPtr& e) { return e->IsMoveAble; });
}

bool ElementLayer::MoveElement(const ElementPtr& entity, core::Tile newPosition, Action finished, bool isCauseByMerge) {
    const core::WorldLocation location = entity->GetLocation().NewPos(newPosition);
    if (!ElementCanMoveTo(entity, location)) return false;
    // The element leaves first so that its old tiles are open to those it displaces. Example: A
    // moves from (1, 1) to (2, 1), where B stands; B may then settle on (1, 1).
    DetachElement(entity);
    // The target is reserved while the occupants look for a place. Otherwise their search could
    // return the very tiles that they are to clear.
    AllocLocation(location);
    for (const auto& other : _matcher->WithLocation(location, entity.get()))
        MoveElementToRandomPosition(other, other->GetLocation().GetPosition(), {}, isCauseByMerge);
    ReleaseLocation(location);
    AttachElement(entity, location);

    // The actor may arrive long after this call, when the element has been popped. A weak pointer
    // neither keeps it alive nor hides that it is gone.
    std::weak_ptr<ElementMainEntity> weak = entity;
    auto arrived = [this, weak, newPosition, finished = std::move(finished), isCauseByMerge] {
        // The caller's action runs before the checks, so it is told of the arrival even if the
        // element no longer exists.
        if (finished) finished();
        auto element = weak.lock();
        if (!element || !element->IsAlive() || !element->IsAttachLayer) return;
        const auto* settings = player::PlayerManager::SettingSys();
        // A move made by the player is checked for a merge in any case; one that a merge caused is
        // checked only if the combo setting is on or there are no settings.
        if (!isCauseByMerge || !settings || settings->IsMergeCombo())
            _mergeController->CheckMerge(element, newPosition, 1, isCauseByMerge);
    };
    // With no actor there is nothing to wait for, and the arrival is handled before this function
    // returns.
    if (auto* actor = entity->GetActor())
        actor->MoveToTilePos(newPosition, std::move(arrived));
    else
        arrived();
    return true;
}

// Returns true if the element is still on the board afterwards. On false it has been popped, so
// callers must not go on placing it.
bool ElementLayer::MoveElementToRandomPosition(const ElementPtr& entity, core::Tile basePosition, Action finished,
                                               bool bCauseByMerge) {
    // Its own cells are emptied first so that the search may reuse them. Clearing the origin early
    // does not break the test for the other tiles: slaves point at the entity, not at its cell.
    // The record is left for the detach that follows.
    entity->GetLocation().Foreach([&](int x, int y) {
        if (InGrid(x, y) && GetMainElement(x, y) == entity) Cell(x, y).reset();
    });
    const core::Tile target = _locater->WithEmpty(basePosition, entity->GetLocation().GetSize(),
                                                  entity->Type == ElementType::BlessingValue, 0);
    if (IsValidPosition(target)) {
        if (MoveElement(entity, target, std::move(finished), bCauseByMerge)) return true;
    }
    // No room anywhere near: the element is kept in an orb rather than lost.
    if (auto* orbs = world->GetLootOrbLayer()) orbs->PushElementOrb(entity, "");
    PopElement(entity);
    return false;
}

bool ElementLayer::HasRoomForOccupants(const ElementMainEntity& entity, core::Tile newPosition,
                                       const ElementPtrList& occupants) const {
    // A trial run on a copy of the board: 1 marks a tile that is unlocked and empty. The real grid
    // is not changed, so the caller can refuse the move without undoing anything.
    std::vector<char> free(_elementList.size(), 0);
    for (int x = 0; x < _width; ++x)
        for (int y = 0; y < _height; ++y) free[Index(x, y)] = !Cell(x, y) && IsUnlockPosition(x, y);
    const auto mark = [&](const core::WorldLocation& location, bool value) {
        location.Foreach([&](int x, int y) {
            if (InGrid(x, y)) free[Index(x, y)] = value;
        });
    };
    // Occupants are counted by footprint size: two of 1 x 1 and one of 2 x 1 give two entries,
    // with counts 2 and 1.
    std::vector<std::pair<core::Tile, int>> sizes;
    for (const auto& occupant : occupants) {
        const core::Tile size = occupant->GetLocation().GetSize();
        auto it = std::ranges::find_if(sizes, [&](const auto& s) { return s.first == size; });
        if (it == sizes.end())
            sizes.emplace_back(size, 1);
        else
            ++it->second;
        // The occupants will have to leave, so the tiles they stand on now are open as well.
        mark(occupant->GetLocation(), true);
    }
    // Old tiles are opened first and target tiles closed second, so the target wins where they
    // overlap. A 2 x 1 element going from (0, 0) to (1, 0) leaves only (0, 0) open.
    mark(entity.GetLocation(), true);
    mark(entity.GetLocation().NewPos(newPosition), false);

    // Greedy placement: each size in turn takes the first anchor that fits, with y running
    // fastest, and no choice is taken back. A different order of sizes could therefore give a
    // different answer.
    for (auto& [size, n] : sizes) {
        for (int x = 0; x < _width && n > 0; ++x) {
            for (int y = 0; y < _height && n > 0; ++y) {
                if (!free[Index(x, y)]) continue;
                bool fits = true;
                for (int i = 0; i < size.x && fits; ++i)
                    for (int j = 0; j < size.y && fits; ++j)
                        if (InGrid(x + i, y + j) && !free[Index(x + i, y + j)]) fits = false;
                if (!fits) continue;
                // The tiles are closed at once so that the next occupant cannot be counted into
                // the same place.
                for (int i = 0; i < size.x; ++i)
                    for (int j = 0; j < size.y; ++j)
                        if (InGrid(x + i, y + j)) free[Index(x + i, y + j)] = 0;
                --n;
            }
        }
        // One occupant without a place is enough to refuse the whole move.
        if (n > 0) return false;
    }
    return true;
}

bool ElementLayer::CheckIsMakeOrb(const ElementPtr& entity, core::Tile newPosition, Action finished) {
    const core::WorldLocation target = entity->GetLocation().NewPos(newPosition);
    const auto occupants = _matcher->WithLocation(target, entity.get());
    // A single tile moving to a free one displaces nobody, so the trial run is not needed.
    if (occupants.empty() && entity->GetLocation().GetSize() == core::Tile{1, 1})
        return MoveElement(entity, newPosition, std::move(finished), false);
    // A plain exchange: one occupant of the same size and origin, clear of the mover's own tiles.
    // It fits exactly where the mover came from, as when two 2 x 2 elements at (0, 0) and (2, 0)
    // swap.
    if (occupants.size() == 1) {
        const auto& only = occupants.front();
        const bool sameShape = only->GetLocation().GetSize() == entity->GetLocation().GetSize() &&
                               only->GetLocation().GetPosition() == newPosition;
        const bool overlapsOwn =
            only->GetLocation().ForeachTrue([&](int x, int y) { return entity->GetLocation().Contains(x, y); });
        if (sameShape && !overlapsOwn) return MoveElement(entity, newPosition, std::move(finished), false);
    }
    // For other cases the trial run decides before anything moves; a false result leaves the board
    // as it was and finished is not called.
    if (!HasRoomForOccupants(*entity, newPosition, occupants)) return false;
    return MoveElement(entity, newPosition, std::move(finished), false);
}

void ElementLayer::ResetElement(const ElementPtr& entity) {
    const core::Tile p = entity->GetLocation().GetPosition();
    // If the element still owns its tile, nothing in the grid changes and only the actor travels
    // back.
    if (GetMainElement(p) != entity) {
        // Its place was taken meanwhile. The element is settled nearby, and that move steers the
        // actor itself, hence the return.
        if (!IsEmptyLocation(entity->GetLocation())) {
            MoveElementToRandomPosition(entity, p, {}, false);
            return;
        }
        AttachElement(entity, entity->GetLocation());
    }
    if (auto* actor = entity->GetActor()) actor->MoveToTilePos(p);
}

void ElementLayer::AllocLocation(const core::WorldLocation& location) {
    // The address is stored, not a copy. The location must outlive its reservation, and the same
    // object must be given to ReleaseLocation, since an equal copy would not match.
    _lockLocationList.push_back(&location);
}

void ElementLayer::ReleaseLocation(const core::WorldLocation& location) {
    if (auto it = std::ranges::find(_lockLocationList, &location); it != _lockLocationList.end())
        _lockLocationList.erase(it);
}

// --- Focus and taps ------------------------------------------------------------------------------

bool ElementLayer::SetFocusElement(const ElementPtr& entity, bool forceRefresh) {
    // With forceRefresh the focused element goes through Focus(false) and Focus(true) again, which
    // redraws the focus without a change of target.
    if (entity == _focusElement && !forceRefresh) return false;
    if (_focusElement) _focusElement->Focus(false);
    _focusElement = entity;
    if (entity) {
        entity->Focus(true);
        // Element, NPC and orb share one focus: taking it here clears the other two. Clearing the
        // element focus leaves them alone.
        if (auto* npcs = world ? world->GetNpcLayer() : nullptr) npcs->SetFocusNpc(nullptr);
        if (auto* orbs = world ? world->GetLootOrbLayer() : nullptr) orbs->SetFocusOrb(nullptr);
        core::AudioManager::PlaySound(&design_data::Configure::Audio::World::FocusUri);
    }
    // Sent for a cleared focus too, with a null entity, so listeners must be ready for null.
    core::EventManager::Send(core::ElementFocusEvent(entity));
    return true;
}

bool ElementLayer::OnTileClick(core::Tile tilePos) {
    if (!IsValidPosition(tilePos)) return false;
    // While an element has the focus, a tap on a valid tile is used up here, either as a move or
    // to drop the focus.
    if (MoveFocusElementToTilePos(tilePos)) return true;
    const auto elements = _matcher->WithLocation(core::WorldLocation(tilePos));
    const auto* unlock = world->GetUnlockSys();
    // The tile and the element are both checked, and emptiness is tested first because front()
    // needs an entry.
    if (elements.empty() || (unlock && !unlock->IsUnlockPosition(tilePos)) || !elements.front()->IsUnlocked)
        return false;
    OnElementClick(elements.front());
    return true;
}

bool ElementLayer::MoveFocusElementToTilePos(core::Tile tile) {
    if (!_focusElement) return false;
    // A local copy keeps the element alive and known even if the move changes _focusElement.
    const ElementPtr focus = _focusElement;
    if (tile != focus->GetLocation().GetPosition() && ElementCanMoveTo(focus, focus->GetLocation().NewPos(tile))) {
        MoveElement(focus, tile, {}, false);
        focus->CancelWorkerCommand();
        WorldHelper::PlayMoveEffect(tile);
    }
    // The focus ends whether or not the move was possible, and the tap still counts as handled.
    SetFocusElement(nullptr, false);
    return true;
}

void ElementLayer::OnElementClick(const ElementPtr& master) {
    // The first tap takes the focus and passes the click on. Later taps on the same element
    // produce if it can, and otherwise give the focus up.
    if (master != _focusElement) {
        SetFocusElement(master, false);
        master->OnClick();
        return;
    }
    if (ElementProduceHandler::CanClickProduce(*master)) {
        master->OnClick();
        // The quiver is held back while the first-focus flag is set; the flag is set again when
        // the focus is given up below.
        if (!_touchController->GetIsFirstFocus())
            if (auto* actor = master->GetActor()) actor->Quiver();
        return;
    }
    SetFocusElement(nullptr, false);
    _touchController->SetIsFirstFocus(true);
}

ElementPtr ElementLayer::PushElementNear(const ElementMainEntity& host, int elementId, bool excludeHost, int radius) {
    const std::string detail = std::to_string(host.ElementID);
    const core::WorldLocation& at = host.GetLocation();
    auto builder = ElementPush::Builder(*this, elementId, ItemFrom::Element, detail);
    // The search starts from the host's origin and is told its size. CanOrb is not requested here,
    // unlike in PushElementAt.
    builder->Host(at.GetPosition(), at.GetSize(), excludeHost)
        .TestPosition(at.GetPosition(), radius)
        .BeginPosition(host.GetPosition());
    return builder->Push(ItemFrom::Element, detail, true);
}

ElementPtr ElementLayer::PushElementAt(core::Tile tile, int elementId, int fromElementId,
                                       std::optional<glm::vec2> flyFrom) {
    const std::string detail = std::to_string(fromElementId);
    auto builder = ElementPush::Builder(*this, elementId, ItemFrom::Element, detail);
    builder->TestPosition(tile, 0).CanOrb("").BeginPosition(flyFrom);
    return builder->Push(ItemFrom::Element, detail, true);
}

ElementPtr ElementLayer::PushBoxNear(const ElementMainEntity& host, int boxId, bool excludeHost, int radius) {
    const auto* box = design_data::ConfElementBox::Get(boxId);
    // A box has no size of its own: its footprint is that of the element its row names. An unknown
    // box or element ends the call with null.
    const auto* row = box ? design_data::ConfElement::Get(box->ElementID) : nullptr;
    if (!row) return nullptr;
    const core::WorldLocation& at = host.GetLocation();
    // The place is searched before the builder is made, so a board without room costs no push and
    // returns null.
    const core::Tile found =
        _locater->WithEmpty2(at.GetPosition(), at.GetSize(), excludeHost, {row->Width, row->Height}, false, radius);
    if (!IsValidPosition(found)) return nullptr;
    const std::string detail = std::to_string(host.ElementID);
    auto builder = BoxPush::Builder(*this, boxId, ItemFrom::Element, detail);
    builder->TargetPosition(found, true, false).BeginPosition(host.GetPosition());
    return builder->Push(ItemFrom::Element, detail, true);
}

bool ElementLayer::HasEmptyTileNear(core::Tile tile, int radius) const {
    return IsValidPosition(_locater->WithEmpty(tile, {1, 1}, false, radius));
}

ElementPtrList ElementLayer::PushElementListAt(core::Tile tile, std::span<const int> items, ItemFrom from,
                                               const std::string& fromDetail, std::optional<glm::vec2> flyFrom) {
    // No element of its own: each pair of the list makes its records.
    auto builder = ElementPush::Builder(*this, 0, from, fromDetail);
    builder->TestPosition(tile, 0).CanOrb("").BeginPosition(flyFrom);
    return builder->PushList(items, from, fromDetail, true);
}

ElementPtr ElementLayer::PushBoxAt(core::Tile tile, int boxId, ItemFrom from, const std::string& fromDetail,
                                   std::optional<glm::vec2> flyFrom) {
    auto builder = BoxPush::Builder(*this, boxId, from, fromDetail);
    builder->TestPosition(tile, 0).CanOrb("").BeginPosition(flyFrom);
    return builder->Push(from, fromDetail, true);
}

ElementPtr ElementLayer::PushBoxOnto(core::Tile tile, int boxId, ItemFrom from, const std::string& fromDetail) {
    auto builder = BoxPush::Builder(*this, boxId, from, fromDetail);
    builder->TargetPosition(tile, /*bNeedCheckEmpty=*/true, /*bIgnoreFog=*/false);
    return builder->Push(from, fromDetail, true);
}

void ElementLayer::OnOffline(std::int64_t seconds) {
    // The walk goes over a snapshot, because catching up on the time away may add or remove
    // entities.
    for (const auto& entity : SnapshotEntities())
        if (entity) entity->OnOffline(seconds);
}

// --- Life ----------------------------------------------------------------------------------------

void ElementLayer::Generate() {
    std::vector<std::int32_t> removed;
    // A copy: pushing attaches records and so changes the dictionary being walked.
    std::vector<std::pair<std::int32_t, std::shared_ptr<ElementInfo>>> records;
    if (!_info) return;
    for (const auto& [key, record] : _info->GetElementInfoList()) records.emplace_back(key, record);
    auto* unlock = world->GetUnlockSys();
    for (const auto& [key, record] : records) {
        if (!record) continue;
        // The dictionary key packs both tile coordinates into one integer; this unpacks them.
        const core::Tile tile = core::SInt::PosToVector2Int(key);
        const auto* row = design_data::ConfElement::Get(record->ElementId);
        if (!row) {
            // The id is no longer in the tables, so the record cannot become an element and is
            // dropped after the walk.
            removed.push_back(key);
            continue;
        }
        if (row->Type == ElementType::Box) {
            auto builder = BoxPush::Builder(*this, record);
            // The record already stands in the store under this tile, so the push is told not to
            // write it again.
            builder->TargetPosition(tile, false, false).NotUpdateElementInfo().CanOrb("");
            if (!builder->Push(record->From, record->FromDetail, false)) removed.push_back(key);
        } else if (row->Type == ElementType::ElementLoot) {
            // Loot on an unlocked tile, or on a tile without stone data, becomes an orb and its
            // record goes. On a locked tile out of the fog it is placed as an element. Locked and
            // in fog, it is passed over and its record stays for a later load.
            const bool healed = unlock ? unlock->IsUnlockPosition(tile) : true;
            if (healed || !(_stoneLayer && _stoneLayer->HasData(tile.x, tile.y))) {
                if (auto* orbs = world->GetLootOrbLayer()) {
                    std::vector<int> items;
                    for (const auto& reward :
                         record->ContainRewards.value_or(std::vector<design_data::ConfigIdCount>{})) {
                        // The orb layer takes a flat list of id and count: rewards (5, 2) and (7,
                        // 1) become 5, 2, 7, 1.
                        items.push_back(reward.Id);
                        items.push_back(reward.Count);
                    }
                    orbs->PushOrb(world->GetTileWorldPosWithIndex(tile), items, "", record->From, record->FromDetail,
                                  false, false);
                }
                removed.push_back(key);
            } else if (!world->IsFogPosition(tile)) {
                auto builder = ElementLootPush::Builder(
                    *this, record->ContainRewards.value_or(std::vector<design_data::ConfigIdCount>{}));
                builder->TargetPosition(tile, false, false).NotUpdateElementInfo();
                builder->Push(record->From, record->FromDetail, false);
            }
        } else {
            auto builder = ElementPush::Builder(*this, record);
            builder->TargetPosition(tile, false, false).NotUpdateElementInfo().CanOrb("");
            if (!builder->Push(record->From, record->FromDetail, false)) removed.push_back(key);
        }
    }
    // Records are cleared only after the last push, so clearing does not mix with the placing of
    // elements.
    for (const auto key : removed) {
        const core::Tile tile = core::SInt::PosToVector2Int(key);
        SetRecord(tile.x, tile.y, nullptr);
    }
}

void ElementLayer::Archive() {
    // A merge in flight is landed and a held element put back first: what is written then holds
    // every element, the products of the merge included.
    _touchController->ReleaseHeld();
    _mergeController->FinishRunningMerges();
    for (const auto& entity : SnapshotEntities()) {
        auto element = std::dynamic_pointer_cast<ElementMainEntity>(entity);
        // Attaching writes the record as well, which is what brings a loose element into the saved
        // data. Popped elements are left out by the IsAlive test.
        if (element && element->IsAlive() && !element->IsAttachLayer) AttachElement(element, element->GetLocation());
    }
}

// Rebuilds the list of slots to visit, where a slot is an index into this snapshot. Going through
// it in order leaves _ticking ascending, which the merge in Tick relies on.
void ElementLayer::CountTicking(const std::vector<std::shared_ptr<WorldBaseEntity>>& snapshot) {
    _ticking.clear();
    // Pending wake-ups can be forgotten: the recount asks each element itself.
    _woken.clear();
    for (std::uint32_t slot = 0; slot < snapshot.size(); ++slot) {
        auto* element = static_cast<ElementMainEntity*>(snapshot[slot].get());  // the list holds only these
        if (!element) continue;
        // Resting elements get a slot too, because WakeTicks finds them by it later.
        element->_tickSlot = static_cast<int>(slot);
        if (!element->RestsBetweenTicks()) _ticking.push_back(slot);
    }
    _tickingStale = false;
}

void ElementLayer::Tick(float deltaTime) {
    const auto& snapshot = entityList.GetCurrent();
    // After a change of the entity list the old slots may point at other elements, so they are
    // counted again instead of patched.
    if (_tickingStale) {
        CountTicking(snapshot);
    } else if (!_woken.empty()) {
        _ticking.insert(_ticking.end(), _woken.begin(), _woken.end());
        _woken.clear();
        // Woken slots come in any order and may repeat or already be listed. Sorting and removing
        // duplicates restores one ascending run with one visit per element.
        std::sort(_ticking.begin(), _ticking.end());
        _ticking.erase(std::unique(_ticking.begin(), _ticking.end()), _ticking.end());
    }
    // A set pointer tells WakeTicks that a walk is under way and which snapshot the slots refer
    // to.
    _walkSnapshot = &snapshot;
    _stillTicking.clear();
    _wokenAhead.clear();
    std::size_t next = 0;
    bool first = true;
    try {
        // Two ascending runs merged: the counted elements and those woken ahead of the walk.
        while (next < _ticking.size() || !_wokenAhead.empty()) {
            std::uint32_t slot = 0;
            // The smaller slot goes next. With 1, 4, 7 counted, and 5 and 3 woken during 1,
            // _wokenAhead is 5, 3 and the walk visits 1, 3, 4, 5, 7.
            if (_wokenAhead.empty() || (next < _ticking.size() && _ticking[next] <= _wokenAhead.back())) {
                PrefetchAhead(snapshot, next);
                slot = _ticking[next++];
            } else {
                slot = _wokenAhead.back();
                _wokenAhead.pop_back();
            }
            // A slot present in both runs comes up twice in a row, and the second is skipped so
            // that it ticks once. The flag covers the first round, when _walkSlot is still left
            // from the previous walk.
            if (!first && slot == _walkSlot) continue;
            first = false;
            _walkSlot = slot;
            if (slot >= snapshot.size()) continue;
            const auto& entity = snapshot[slot];
            if (!entity) continue;
            entity->Tick(deltaTime);
            // Asked after the tick, as the tick may have changed the answer. Visits ascend, so the
            // list for the next walk is in order without sorting.
            if (!static_cast<const ElementMainEntity&>(*entity).RestsBetweenTicks()) _stillTicking.push_back(slot);
        }
    } catch (...) {
        // A tick that throws leaves the lists half built. The walk is marked as over and the next
        // Tick counts afresh before the exception goes on.
        _walkSnapshot = nullptr;
        _tickingStale = true;
        throw;
    }
    _walkSnapshot = nullptr;
    // Swapping keeps the memory of both vectors for the next walk.
    _ticking.swap(_stillTicking);
}

void ElementLayer::PrefetchAhead(const std::vector<std::shared_ptr<WorldBaseEntity>>& snapshot,
                                 std::size_t next) const {
    // The elements that tick lie scattered in memory, and each tick reads a chain of them: the
    // element, then its record, producers and view. Each is asked for a few elements before it
    // is read, by then the one before it in the chain has arrived.
    constexpr std::size_t kElementsAhead = 8, kPartsAhead = 4, kProducersAhead = 2;
    // Null past the end of either list, so the last elements of a walk simply ask for nothing.
    const auto at = [&](std::size_t ahead) -> const ElementMainEntity* {
        if (next + ahead >= _ticking.size()) return nullptr;
        const std::uint32_t slot = _ticking[next + ahead];
        return slot < snapshot.size() ? static_cast<const ElementMainEntity*>(snapshot[slot].get()) : nullptr;
    };
    // The distances shrink along the chain: with next at 10, the element at 18, the parts of 14
    // and the producers of 12 are requested.
    if (const ElementMainEntity* element = at(kElementsAhead)) element->PrefetchTick();
    if (const ElementMainEntity* element = at(kPartsAhead)) element->PrefetchTickParts();
    if (const ElementMainEntity* element = at(kProducersAhead)) element->PrefetchTickProducers();
}

// Called when a resting element has work again. During a walk, a slot still ahead is visited in
// the same Tick; otherwise it waits for the next.
void ElementLayer::WakeTicks(ElementMainEntity& element) {
    if (element._tickSlot < 0) return;
    const auto slot = static_cast<std::uint32_t>(element._tickSlot);
    if (_walkSnapshot) {
        // A slot can be older than this snapshot, so it must still lead to the same element before
        // it is used.
        if (slot >= _walkSnapshot->size() || (*_walkSnapshot)[slot].get() != &element) return;
        if (slot > _walkSlot) {
            // Kept descending, so that the next one due is at the back.
            const auto at = std::lower_bound(_wokenAhead.begin(), _wokenAhead.end(), slot, std::greater<>());
            if (at == _wokenAhead.end() || *at != slot) _wokenAhead.insert(at, slot);
        } else {
            // The walk has passed this slot or is on it. It is kept for the next Tick, so an
            // element that wakes itself is not ticked twice in one walk.
            _woken.push_back(slot);
        }
        return;
    }
    // A change of the list since the last walk counts every element again anyway.
    if (_tickingStale) return;
    const auto& snapshot = entityList.GetRaw();
    // Repeated wake-ups are simply added; Tick removes the duplicates.
    if (slot < snapshot.size() && snapshot[slot].get() == &element) _woken.push_back(slot);
}

void ElementLayer::Dispose() {
    // The world archived the board before its other layers went; nothing else of them is read now.
    _focusElement.reset();
    // Touch registrations are taken back before the base class disposes of the layer, while the
    // entities can still be listed.
    for (const auto& entity : SnapshotEntities())
        if (auto element = std::dynamic_pointer_cast<ElementMainEntity>(entity)) _touchController->UnRegister(element);
    WorldBaseLayer::Dispose();
    _tickingStale = true;
    // The cells are emptied but the grid keeps its size, so a later lookup by tile stays within
    // its bounds and finds nothing.
    std::ranges::fill(_elementList, nullptr);
    _lockLocationList.clear();
    // The board is gone: nothing merges any more, so waiting features run now.
    WorldMergingState::ForceIdle();
}

bool ElementLayer::IsIdle() const {
    // Three things can keep the board busy: the shared merging state, an element held by touch,
    // and merges this layer's controller is running.
    return WorldMergingState::IsIdle() && !_touchController->IsHolding() && !_mergeController->HasRunningMerges();
}

}  // namespace torv::world

namespace torv::world {

std::vector<ElementPtr> ElementLayer::GetElementsAt(core::Tile tile) const {
    // At most one element is returned, since a tile belongs to one footprint; a slave tile gives
    // its main entity.
    if (ElementPtr element = GetMainElement(tile)) return {std::move(element)};
    return {};
}

std::optional<core::Tile> ElementLayer::FindEmptyLocation(core::Tile base, core::Tile size, int distance,
                                                          bool isBlessingValue) const {
    const core::Tile found = Locater().WithEmpty(base, size, isBlessingValue, distance);
    // The locater's error position is turned into an empty optional, so callers cannot take it for
    // a tile.
    if (ElementLocater::IsErrorPos(found)) return std::nullopt;
    return found;
}

bool ElementLayer::PushElementFrom(const std::shared_ptr<ElementInfo>& record, core::Tile tile, glm::vec2 flyFrom) {
    // Pushes straight to the given tile without looking for a free one; the caller has to choose
    // it, for example with FindEmptyLocation.
    return PushElementAbsolute(record, tile, /*isNew=*/true, /*fromMerge=*/false, flyFrom,
                               /*bUpdateElementInfo=*/true) != nullptr;
}

}  // namespace torv::world
