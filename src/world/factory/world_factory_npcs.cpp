#include <string>

#include "catalog/npc_uri.h"
#include "core/assets/asset_manager.h"
#include "core/assets/asset_uri.h"
#include "core/framework/entity/template_child.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/skeleton.h"
#include "engine/core/log.h"
#include "engine/input/collider.h"
#include "engine/scene/node.h"
#include "world/factory/world_factory.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_modules.h"
#include "world/npc/npc_layer.h"
#include "world/npc/touch/npc_handlers.h"
#include "world/records/npc_records.h"

namespace torv::world {

namespace {

/// The model shown when a creature's own is not packed.
constexpr std::string_view kFallbackModel = "npc_1041";
/// The rig of a model made in code.
constexpr std::string_view kFallbackRig = "biped";
/// The area a finger grabs a creature by, in world units, over its feet.
constexpr glm::vec2 kTouchSize{1.2f, 1.4f};
constexpr glm::vec2 kTouchOffset{0.0f, 0.6f};

Ref<Node> LoadModel(std::string_view modelName) {
    if (modelName.empty()) return {};
    try {
        const core::AssetUri uri = catalog::NpcTemplateUri(modelName);
        if (WorldFactory::HasAsset(uri.AssetPackName(), uri.AssetName()))
            return core::AssetManager::GetInstance().LoadSceneObjectAsset(uri);
    } catch (const std::exception& e) {
        Log::Warning("Creature model {} not loaded: {}", modelName, e.what());
    }
    return {};
}

/// A model of the shape every creature template has: a body with its skeleton and carry slot, a
/// focus ring and a name label.
Ref<Node> CodeModel() {
    Ref<Node> node = Node::Create("Npc");
    Ref<Node> base = Node::Create(std::string(BaseNpc::kBasePath), node);
    // The skeleton hangs below the body so that turning it survives the body's pops and shrinks.
    if (Rigs::Find(kFallbackRig)) Node::Create("skin", base)->Add<Skeleton>()->SetRig(kFallbackRig);
    Node::Create("element", base);
    Node::Create("highlight", node);
    Node::Create("Name", Node::Create("Canvas", node));
    return node;
}

}  // namespace

std::shared_ptr<BaseNpc> WorldFactory::CreateNpc(NpcLayer& layer, const std::shared_ptr<BaseNpcInfo>& info) {
    if (!info) return nullptr;
    const auto* row = design_data::ConfNpc::Get(info->Id);
    if (!row) return nullptr;
    Ref<Node> node = LoadModel(row->AssetPack);
    if (!node) node = LoadModel(kFallbackModel);
    if (!node) node = CodeModel();
    Ref<Node> base = core::FindTemplateChild(node, BaseNpc::kBasePath);
    Ref<Node> touchNode = base ? base : node;
    if (!touchNode->TryGet<Collider2D>()) {
        auto box = touchNode->Add<BoxCollider2D>();
        box->SetSize(kTouchSize);
        box->SetOffset(kTouchOffset);
    }
    if (Ref<Node> parent = layer.GetTransform()) node->SetParent(parent, false);
    const NpcAttrValues attributes = MakeInitialNpcAttributes(*row);
    auto npc = BaseNpc::Create("Npc" + std::to_string(info->Id), node, &layer, info, attributes);
    npc->SetPosition(info->Position);
    if (info->CarryId != 0 && npc->Work) npc->Work->SetCarryId(info->CarryId, info->IsCarrayBox, info->CarryFrom);
    return npc;
}

std::shared_ptr<INpcHandler> WorldFactory::CreateNpcHandler(const std::shared_ptr<BaseNpc>& npc) {
    if (!npc || !npc->IsEnemy()) return nullptr;
    return std::make_shared<NpcEnemyHandler>(npc);
}

}  // namespace torv::world
