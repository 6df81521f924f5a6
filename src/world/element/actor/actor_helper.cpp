/*
 * Hangs a model under a holder node and tints sprite trees. SetSubActor removes the old model, has
 * GetSubActorUri turn the id into an asset address and attaches the loaded template. The model is
 * found again by its fixed name alone, so no state is kept between calls.
 */
#include "world/element/actor/actor_helper.h"

#include "catalog/npc_uri.h"
#include "core/assets/asset_uri.h"
#include "core/assets/old_asset_manager.h"
#include "core/framework/entity/template_child.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/element_tables.h"
#include "engine/render/sprite_renderer.h"

namespace torv::world {

bool ActorHelper::GetSubActorUri(int id, core::AssetUri& uri) {
    // The npc table is asked first and settles the matter: an npc without an AssetPack gives
    // false, even if an element has the same id.
    if (const auto* npc = design_data::ConfNpc::Get(id)) {
        if (npc->AssetPack.empty()) return false;
        uri = catalog::NpcSubUri(npc->AssetPack);
        return true;
    }
    const auto* box = design_data::ConfElementBox::Get(id);
    const auto* row = design_data::ConfElement::Get(box ? box->ElementID : id);
    if (!row || row->AssetPack.empty()) return false;
    uri = design_data::Configure::Map::GetMapElementModel(row->AssetPack);
    return true;
}

Ref<Node> ActorHelper::SetSubActor(const Ref<Node>& parentTrans, int id,
                                   std::function<void(Ref<Node>)> subActorFilter) {
    if (!parentTrans) return {};
    // Comes before the id is looked at, so an unknown id or a failed load also leaves the holder
    // without a picture, though still active.
    TryDismissSubActor(parentTrans);
    if (id == 0) {
        parentTrans->SetActive(false);
        return {};
    }
    parentTrans->SetActive(true);
    core::AssetUri uri;
    if (!GetSubActorUri(id, uri)) return {};
    Ref<Node> model = core::OldAssetManager::CreateTemplateSync(uri);
    if (!model) return {};
    // TryDismissSubActor finds the model by this name; under another one it would stay beside its
    // successor.
    model->SetName(std::string(kSubActorName));
    model->SetParent(parentTrans, false);
    model->SetLocalPosition(glm::vec3(0.0f));
    model->SetLocalScale(1.0f);
    model->SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (subActorFilter) subActorFilter(model);
    return model;
}

void ActorHelper::TryDismissSubActor(const Ref<Node>& parentTrans) {
    if (!parentTrans) return;
    // Optional: a slot that shows nothing yet has no picture to take away. Destroyed at once, so
    // that a replacement never stands beside the old picture.
    if (const Ref<Node> old = core::FindOptionalTemplateChild(parentTrans, kSubActorName)) old->DestroyImmediate();
}

void SpriteHelper::ChangeColor(const Ref<Node>& parent, const Color& newColor, bool recursively) {
    if (!parent) return;
    auto* sprite = parent->TryGet<SpriteRenderer>();
    if (!sprite) return;
    sprite->SetColor(newColor);
    if (!recursively) return;
    for (const auto& child : parent->Children()) ChangeColor(child->Self(), newColor, true);
}

}  // namespace torv::world
