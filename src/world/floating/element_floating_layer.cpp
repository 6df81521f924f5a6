/*
 * Keeps the hovering elements, their saved records and their touch registration in step. Generate
 * builds entities from records already saved, while CreateElementFloatingEntity builds one from a
 * new record and then saves it. PopElement undoes all of this in one place, and PopSelfAndPushNew
 * uses it before making a replacement. Products for the board go through ElementLayer, with a loot
 * orb as the fallback when a tile refuses them.
 */
#include "world/floating/element_floating_layer.h"

#include <string>

#include "design_data/constants/configure.h"
#include "design_data/tables/element_tables.h"
#include "design_data/tables/table_enums.h"
#include "engine/scene/node.h"
#include "world/core/game_world.h"
#include "world/element/element_layer.h"
#include "world/factory/world_factory.h"
#include "world/floating/element_floating_entity.h"
#include "world/floating/element_floating_touch_controller.h"
#include "world/labels/label_helper.h"
#include "world/map/matrix_util.h"
#include "world/orb/loot_orb_layer.h"
#include "world/records/element_records.h"
#include "world/records/floating_records.h"

namespace torv::world {

namespace {

/// Where the missing-space notice stands above a floater.
constexpr glm::vec2 kAboveFloater{0, 1};

// Never smaller than 1 by 1, so an unknown id or a row without a size still searches for a real
// tile.
core::Tile SizeOf(int id) {
    const auto* row = design_data::ConfElement::Get(id);
    return {row && row->Width > 0 ? row->Width : 1, row && row->Height > 0 ? row->Height : 1};
}

}  // namespace

// The saved list is held by reference, so adding or removing a floater changes the world's own
// data at once and Archive has nothing to copy.
ElementFloatingLayer::ElementFloatingLayer(GameWorld* world)
    : WorldBaseLayer(WorldLayerType::ElementFloating, world),
      _info(world->GetElementFloatingInfo()),
      _touchController(std::make_unique<ElementFloatingTouchController>(this)) {}

// Defined here, where the touch controller's full type is known; the header only declares it, and
// unique_ptr needs the whole type to delete it.
ElementFloatingLayer::~ElementFloatingLayer() = default;

void ElementFloatingLayer::Dispose() {
    // Touch goes first, while the list still holds the entities.
    for (const auto& e : entityList.GetRaw())
        _touchController->UnRegister(std::static_pointer_cast<ElementFloatingEntity>(e));
    WorldBaseLayer::Dispose();
}

void ElementFloatingLayer::Generate() {
    // Calls the internal maker, since these records are already in the list;
    // CreateElementFloatingEntity would add each a second time, to the very list being walked.
    for (const auto& record : _info.FloatingElementInfos) InternalGenerateElement(record);
}

ElementFloatingLayer::FloatingRef ElementFloatingLayer::InternalGenerateElement(
    const std::shared_ptr<ElementInfo>& info) {
    auto entity = WorldFactory::CreateElementFloating(info, *this);
    if (!entity) return nullptr;
    _touchController->Register(entity);
    entityList.Add(entity);
    return entity;
}

// The record is saved last and only when an entity was made, so a failed creation leaves no record
// behind. Moving it into the list must also come after its use above.
ElementFloatingLayer::FloatingRef ElementFloatingLayer::CreateElementFloatingEntity(std::shared_ptr<ElementInfo> info,
                                                                                    glm::vec2 moveToPos) {
    FloatingRef entity = InternalGenerateElement(info);
    if (!entity) return nullptr;
    entity->MoveTo(moveToPos);
    entity->PlayAppearAnim();
    _info.AddElementInfo(std::move(info));
    return entity;
}

void ElementFloatingLayer::PopElement(const FloatingRef& entity) {
    if (!entity) return;
    _touchController->UnRegister(entity);
    entityList.Remove(entity);
    // The record is found by address. The entity still shares ownership of it here, so the pointer
    // stays valid during the removal.
    _info.RemoveElementInfo(entity->GetInfo().get());
    WorldFactory::DeleteEntity(entity);
}

// A product that ends up in an orb counts as placed, so the floater spends its charge or starts
// its next wait. Without a board the search yields no tile and takes the no-room path.
bool ElementFloatingLayer::PushBoardElement(int id, core::Tile base, int searchDistance, glm::vec2 flyFrom,
                                            const std::string& detail, bool showNoPlace) {
    ElementLayer* board = world->GetElementLayer();
    const auto tile = board ? board->FindEmptyLocation(base, SizeOf(id), searchDistance) : std::nullopt;
    if (!tile) {
        // Taps show the notice and timed production stays silent, as it may retry every tick. From
        // (3, 5) the label stands at (3, 6).
        if (showNoPlace) LabelHelper::ShowNoPlaceLabel(flyFrom + kAboveFloater);
        return false;
    }
    if (board->PushElementFrom(std::make_shared<ElementInfo>(id, ItemFrom::Element, detail, true), *tile, flyFrom))
        return true;
    // Room was found but the tile would not take it: the product waits in an orb.
    if (LootOrbLayer* orbs = world->GetLootOrbLayer())
        orbs->PushOrb(GetWorldPosition(*tile), id, 1, "", ItemFrom::Element, detail, false, {});
    return true;
}

void ElementFloatingLayer::PopSelfAndPushNew(const FloatingRef& entity, int newItemId) {
    if (!entity) return;
    // Place and id are read before the pop, because the replacement needs both: one for where it
    // appears, the other as its source.
    const glm::vec2 position = entity->GetPosition();
    const std::string oldId = std::to_string(entity->GetElementId());
    PopElement(entity);
    if (newItemId == 0) return;
    const auto* row = design_data::ConfElement::Get(newItemId);
    if (row && row->Type == design_data::ElementType::Floating) {
        auto record = std::make_shared<ElementInfo>(newItemId, ItemFrom::Element, oldId, true);
        record->FloatingX = position.x;
        record->FloatingY = position.y;
        // Start and target are the same point, so the new floater appears in place without
        // drifting.
        CreateElementFloatingEntity(std::move(record), position);
        return;
    }
    // A replacement goes under the old floater, else to the nearest free tile, else into an orb.
    const core::Tile base = MatrixUtil::WorldToTileIndex(position.x, position.y);
    ElementLayer* board = world->GetElementLayer();
    const auto tile =
        board ? board->FindEmptyLocation(base, SizeOf(newItemId), kReplacementSearchDistance) : std::nullopt;
    // A found tile implies a board, as the search above gives none without one; that is why the
    // board is not checked again.
    if (tile && board->PushElementFrom(std::make_shared<ElementInfo>(newItemId, ItemFrom::Element, oldId, true), *tile,
                                       position))
        return;
    if (LootOrbLayer* orbs = world->GetLootOrbLayer())
        orbs->PushOrb(position, newItemId, 1, "", ItemFrom::Element, oldId, false, {});
}

// Compares by address and returns the owning pointer, which lets a floater name itself by `this`.
// Null when it is no longer in the list, and the pop then does nothing.
ElementFloatingLayer::FloatingRef ElementFloatingLayer::Find(const ElementFloatingEntity* entity) const {
    for (const auto& e : entityList.GetRaw())
        if (e.get() == entity) return std::static_pointer_cast<ElementFloatingEntity>(e);
    return nullptr;
}

bool ElementFloatingLayer::OnTileClick(core::Tile tilePos) {
    for (const auto& e : entityList.GetRaw()) {
        const glm::vec2 p = e->GetPosition();
        // The first floater in list order takes the tap, even when several hover over the same
        // tile.
        if (GetTileIndexWithWorldPos(p.x, p.y) == tilePos) {
            e->OnClick();
            return true;
        }
    }
    return false;
}

}  // namespace torv::world
