#include <string>

#include "core/assets/asset_manager.h"
#include "core/assets/asset_uri.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "world/element/element_layer.h"
#include "world/element/entities/element_main_entity.h"
#include "world/factory/world_factory.h"
#include "world/records/element_records.h"

namespace torv::world {

namespace {

constexpr std::string_view kElementBundle = "map/element";

/// The element's template under the element layer's node when it is packed, else a bare node.
Ref<Node> ElementNode(const design_data::ConfElement& row, const ElementLayer& layer) {
    Ref<Node> node;
    try {
        const core::AssetUri uri(kElementBundle, row.AssetPack);
        if (!row.AssetPack.empty() && WorldFactory::HasAsset(uri.AssetPackName(), uri.AssetName()))
            node = core::AssetManager::GetInstance().LoadSceneObjectAsset(uri);
    } catch (const std::exception& e) {
        Log::Warning("Element template {} not loaded: {}", row.AssetPack, e.what());
    }
    if (!node) node = Node::Create("Element");
    if (Ref<Node> parent = layer.GetTransform()) node->SetParent(parent, false);
    return node;
}

}  // namespace

// TODO(world): the element kinds and their templates; a plain element without a view until then.
std::shared_ptr<ElementMainEntity> WorldFactory::CreateElementMain(ElementLayer& layer,
                                                                   std::shared_ptr<ElementInfo> info,
                                                                   const core::WorldLocation& location, bool isNew) {
    if (!info) return nullptr;
    const auto* row = design_data::ConfElement::Get(info->ElementId);
    if (!row || row->Type == design_data::ElementType::BlessingValue) return nullptr;
    const auto p = location.GetPosition();
    const std::string name =
        "Element<" + std::to_string(p.x) + "," + std::to_string(p.y) + ">[" + std::to_string(info->ElementId) + "]";
    return std::make_shared<ElementMainEntity>(name, ElementNode(*row, layer), &layer, std::move(info), location);
}

}  // namespace torv::world
