/*
 * Works out and changes sorting orders over a node tree, and puts a node back to the identity
 * placement. Both bulk changes share one recursive walk that hands its visitor either a drawable
 * or a canvas, with the other pointer null.
 */
#include "ui/helpers/engine_helper.h"

#include <functional>

#include "engine/canvas/canvas.h"
#include "engine/render/drawable.h"

namespace torv::ui {

namespace {

/// Every drawable and canvas of the active part of the tree.
void ForEachOrdered(Node& node, const std::function<void(Drawable*, Canvas*)>& visit) {
    // An inactive node ends the walk for its whole subtree, so parts hidden at the time of the
    // call keep their old order when shown later.
    if (!node.IsActiveSelf()) return;
    for (const auto& c : node.Components()) {
        if (!c->IsAlive()) continue;
        if (auto* drawable = dynamic_cast<Drawable*>(c.get())) visit(drawable, nullptr);
        if (auto* canvas = dynamic_cast<Canvas*>(c.get())) visit(nullptr, canvas);
    }
    for (const auto& child : node.Children())
        if (child->IsAlive()) ForEachOrdered(*child, visit);
}

}  // namespace

int EngineHelper::GetSortingOrderUpper(const Ref<Node>& node) {
    if (!node) return 0;
    if (auto canvas = GetComponentUpper<Canvas>(node); canvas && canvas->IsOverrideSorting())
        return canvas->GetSortingOrder();
    if (auto drawable = GetComponentUpper<Drawable>(node)) return drawable->GetSortingOrder();
    return 0;
}

void EngineHelper::ChangeSortingOrder(const Ref<Node>& node, int order) {
    if (!node) return;
    ForEachOrdered(*node, [order](Drawable* d, Canvas* c) {
        if (d) d->SetSortingOrder(order);
        if (c) c->SetSortingOrder(order);
    });
}

void EngineHelper::AddSortingOrder(const Ref<Node>& node, int delta) {
    if (!node) return;
    ForEachOrdered(*node, [delta](Drawable* d, Canvas* c) {
        if (d) d->SetSortingOrder(d->GetSortingOrder() + delta);
        if (c) c->SetSortingOrder(c->GetSortingOrder() + delta);
    });
}

void TransformExtension::Reset(Node& node) {
    node.SetLocalPosition(glm::vec3(0));
    node.SetLocalScale(glm::vec3(1));
    // glm's quaternion constructor takes w first, so this is no rotation.
    node.SetLocalRotation(glm::quat(1, 0, 0, 0));
}

}  // namespace torv::ui
