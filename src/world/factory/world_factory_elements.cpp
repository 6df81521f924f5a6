/*
 * Turns element records into entities, either standing on the element layer or hovering on the
 * floating layer. Both ways look up the element's row, load its model or fall back to a bare node,
 * and make sure the node has an area to be touched. A blessing value takes a shorter path: it is
 * delivered to the world at once and leaves no entity.
 */
#include <algorithm>
#include <string>

#include "core/assets/asset_manager.h"
#include "core/assets/asset_uri.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/log.h"
#include "engine/input/collider.h"
#include "engine/scene/node.h"
#include "world/core/game_world.h"
#include "world/element/element_layer.h"
#include "world/element/entities/element_kinds.h"
#include "world/element/entities/element_main_entity.h"
#include "world/factory/element_blessing_value.h"
#include "world/factory/world_factory.h"
#include "world/floating/element_floating_entity.h"
#include "world/floating/element_floating_layer.h"
#include "world/records/element_records.h"

namespace torv::world {

namespace {

constexpr std::string_view kElementBundle = "map/element";
/// The area a finger grabs an element by, per tile of its footprint, in world units: the tile's
/// diamond and the picture standing on it.
constexpr glm::vec2 kTouchSizePerTile{1.6f, 1.4f};
// Shifts the area upwards from the node's origin so that it also covers the picture.
constexpr glm::vec2 kTouchOffset{0.0f, 0.35f};

/// The element's template when it is packed, else a bare node.
Ref<Node> ElementModel(const design_data::ConfElement& row) {
    Ref<Node> node;
    try {
        const core::AssetUri uri(kElementBundle, row.AssetPack);
        // A row without a template name, or with one that is not packed, gets the bare node
        // without a warning; only a load that throws is logged.
        if (!row.AssetPack.empty() && WorldFactory::HasAsset(uri.AssetPackName(), uri.AssetName()))
            node = core::AssetManager::GetInstance().LoadSceneObjectAsset(uri);
    } catch (const std::exception& e) {
        Log::Warning("Element template {} not loaded: {}", row.AssetPack, e.what());
    }
    if (!node) node = Node::Create("Element");
    return node;
}

/// The element's model under the element layer's node, with an area for the finger.
Ref<Node> ElementNode(const design_data::ConfElement& row, const ElementLayer& layer) {
    Ref<Node> node = ElementModel(row);
    // A template that brings its own collider keeps it.
    if (!node->TryGet<Collider2D>()) {
        auto box = node->Add<BoxCollider2D>();
        // A width or height of 0 counts as 1, so the area never shrinks to nothing. A footprint of
        // 2 by 1 gets 3.2 by 1.4 units.
        box->SetSize(kTouchSizePerTile * glm::vec2(std::max(row.Width, 1), std::max(row.Height, 1)));
        box->SetOffset(kTouchOffset);
    }
    if (Ref<Node> parent = layer.GetTransform()) node->SetParent(parent, false);
    return node;
}

}  // namespace

std::shared_ptr<ElementMainEntity> WorldFactory::CreateElementMain(ElementLayer& layer,
                                                                   std::shared_ptr<ElementInfo> info,
                                                                   const core::WorldLocation& location, bool isNew) {
    if (!info) return nullptr;
    const auto* row = design_data::ConfElement::Get(info->ElementId);
    if (!row) return nullptr;
    const auto p = location.GetPosition();
    if (row->Type == design_data::ElementType::BlessingValue) {
        if (GameWorld* world = layer.GetWorld()) ElementBlessingValue(info->ElementId, p).Delivery(*world);
        // Null here means the element has been dealt with, not that something failed; callers
        // cannot tell the two apart by the result.
        return nullptr;
    }
    // A well placed now fills in a fifth of its interval; one read back keeps its saved timer.
    if (isNew && row->Type == design_data::ElementType::BlessingWell)
        info->AutoProduceTimer = info->AutoProduceInterval * kNewWellTimerShare;
    // Built before the call below, which moves `info` away. Element 12 on tile 3,4 is called
    // "Element<3,4>[12]".
    const std::string name =
        "Element<" + std::to_string(p.x) + "," + std::to_string(p.y) + ">[" + std::to_string(info->ElementId) + "]";
    return CreateElementEntity(name, ElementNode(*row, layer), &layer, std::move(info), location);
}

std::shared_ptr<ElementFloatingEntity> WorldFactory::CreateElementFloating(std::shared_ptr<ElementInfo> info,
                                                                           ElementFloatingLayer& layer) {
    if (!info) return nullptr;
    // A missing row is allowed here, unlike for board elements: the bubble or a bare node can
    // still show the record.
    const auto* row = design_data::ConfElement::Get(info->ElementId);
    // Its element's board model, or else the bubble it was caught in.
    Ref<Node> node;
    const auto& bubbles = design_data::Configure::Floating::FloatingDictionary;
    // The bubble is used only when the element has an entry and its board model cannot be had,
    // because the row is missing, names no template or names one that is not packed.
    if (const auto bubble = bubbles.find(info->ElementId);
        bubble != bubbles.end() && (!row || row->AssetPack.empty() || !HasAsset(kElementBundle, row->AssetPack)))
        node = CreateObject(bubble->second.AssetPackName(), "Floating_" + std::to_string(info->ElementId), "Element",
                            layer.GetTransform());
    if (!node) node = row ? ElementModel(*row) : Node::Create("Element");
    // Set after the model is chosen, so the node has the same name whichever way it was made.
    node->SetName("ElementFloatingEntity_" + std::to_string(info->ElementId));
    if (!node->TryGet<Collider2D>()) {
        auto box = node->Add<BoxCollider2D>();
        // One tile's size whatever the row's footprint, unlike on the board.
        box->SetSize(kTouchSizePerTile);
        box->SetOffset(kTouchOffset);
    }
    // A bubble already hangs here from `CreateObject`; a board model or bare node gets its parent
    // only now.
    if (Ref<Node> parent = layer.GetTransform()) node->SetParent(parent, false);
    return std::make_shared<ElementFloatingEntity>(node, &layer, std::move(info));
}

}  // namespace torv::world
