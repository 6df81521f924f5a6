/*
 * Turns anchors, pivot and size delta into a rectangle and keeps the node's local position in step
 * with them. Setters end in MoveKeepingAnchored, which places the node against a fresh anchor
 * reference and hands the new rectangle down to the children. Sync and SyncTree make a similar
 * walk after a change further up, passing by subtrees that are up to date. _appliedReference ties
 * it together: it is the part of the node's position that came from the anchors, so what remains
 * is the anchored position.
 */
#include "engine/canvas/rect_transform.h"

#include "engine/render/camera.h"
#include "engine/scene/field_values.h"
#include "engine/scene/node.h"

namespace torv {

// anchoredPosition is bound to _anchoredField and not to the node, so it can be filled in before
// there is a parent to measure; Awake turns it into a position.
void RectTransform::Describe(ComponentFields<RectTransform>& f) {
    f.Field("anchorMin", &RectTransform::_anchorMin)
        .Field("anchorMax", &RectTransform::_anchorMax)
        .Field("pivot", &RectTransform::_pivot)
        .Field("sizeDelta", &RectTransform::_sizeDelta)
        .Field("anchoredPosition", &RectTransform::_anchoredField);
}

void RectTransform::Awake() {
    // Fields set by a template arrive before the node is placed against its parent.
    if (!_placed) MoveKeepingAnchored(_anchoredField);
}

// Describe does not list these two. With _placed set, Awake leaves the node where it is, and the
// reference must match that position or the anchored position would read wrong.
void RectTransform::OnCloned(const Component& source) {
    const auto& from = static_cast<const RectTransform&>(source);
    _appliedReference = from._appliedReference;
    _placed = from._placed;
}

Rect RectTransform::GetParentRect() const {
    auto parent = GetNode().GetParent();
    if (!parent) return {};
    if (auto* rect = parent->TryGet<RectTransform>()) return rect->GetRect();
    return {};
}

Rect RectTransform::GetRect() const {
    return RectIn(GetParentRect());
}

Rect RectTransform::RectIn(const Rect& parent) const {
    const glm::vec2 size = (_anchorMax - _anchorMin) * parent.size + _sizeDelta;
    return Rect{-_pivot * size, size};
}

glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
    const glm::vec2 anchor = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return parent.min + anchor * parent.size;
}

// Subtracts the reference the node was placed against, not a fresh one: after a parent resize that
// has not been synced yet, a fresh one would give a shifted value.
glm::vec2 RectTransform::GetAnchoredPosition() const {
    return glm::vec2(GetNode().GetLocalPosition()) - _appliedReference;
}

void RectTransform::MoveKeepingAnchored(glm::vec2 anchored) {
    _placed = true;
    _appliedReference = AnchorReference(GetParentRect());
    GetNode().SetLocalPosition(_appliedReference + anchored);
    Changed();
}

void RectTransform::Changed() {
    ++_version;
    const Rect own = GetRect();
    for (const auto& child : GetNode().Children())
        if (auto* rect = child->TryGet<RectTransform>()) rect->SyncWith(own);
}

void RectTransform::SetAnchoredPosition(glm::vec2 p) {
    MoveKeepingAnchored(p);
}

void RectTransform::SetAnchorMin(glm::vec2 a) {
    SetAnchors(a, _anchorMax);
}
void RectTransform::SetAnchorMax(glm::vec2 a) {
    SetAnchors(_anchorMin, a);
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    // Equal values still go through while the node is unplaced, because that first call also sets
    // its position.
    if (min == _anchorMin && max == _anchorMax && _placed) return;
    const glm::vec2 anchored = GetAnchoredPosition();
    _anchorMin = min;
    _anchorMax = max;
    MoveKeepingAnchored(anchored);
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    if (pivot == _pivot && _placed) return;
    const glm::vec2 anchored = GetAnchoredPosition();
    _pivot = pivot;
    MoveKeepingAnchored(anchored);
}

void RectTransform::SetSizeDelta(glm::vec2 delta) {
    if (delta == _sizeDelta && _placed) return;
    const glm::vec2 anchored = GetAnchoredPosition();
    _sizeDelta = delta;
    MoveKeepingAnchored(anchored);
}

// Insets of 10 left and 30 right give a size delta of -40 and, with pivot 0.5, an anchored x of 10
// - 20 = -10.
void RectTransform::Stretch(glm::vec4 insets) {
    _anchorMin = glm::vec2(0);
    _anchorMax = glm::vec2(1);
    const glm::vec2 lowerLeft{insets.x, insets.y}, upperRight{insets.z, insets.w};
    _sizeDelta = -(lowerLeft + upperRight);
    // The rectangle's corners sit at the insets, wherever the pivot is.
    MoveKeepingAnchored(lowerLeft - _pivot * (lowerLeft + upperRight));
}

void RectTransform::SetSize(glm::vec2 size) {
    const Rect parent = GetParentRect();
    SetSizeDelta(size - (_anchorMax - _anchorMin) * parent.size);
}

void RectTransform::SetWidth(float width) {
    SetSize({width, GetSize().y});
}
void RectTransform::SetHeight(float height) {
    SetSize({GetSize().x, height});
}

void RectTransform::Sync() {
    SyncWith(GetParentRect());
}

void RectTransform::SyncWith(const Rect& parent) {
    Node& node = GetNode();
    if (_synced && node.GetSubtreeStamp() == _syncedStamp && parent == _syncedParent) return;
    const glm::vec2 reference = AnchorReference(parent);
    // If the reference goes from 100 to 150 while the node sits at 90, the anchored -10 is kept
    // and the node moves to 140.
    if (reference != _appliedReference) {
        const glm::vec2 anchored = GetAnchoredPosition();
        _appliedReference = reference;
        node.SetLocalPosition(reference + anchored);
    }
    // Each rectangle is computed once on the way down, not again from the root for every child.
    const Rect own = RectIn(parent);
    for (const auto& child : node.Children())
        if (auto* rect = child->TryGet<RectTransform>()) rect->SyncWith(own);
    _synced = true;
    _syncedParent = parent;
    // Read after the children are done, so that moves made by this walk are already counted and do
    // not cause another one.
    _syncedStamp = node.GetSubtreeStamp();
}

void RectTransform::SyncTree(Node& root) {
    if (auto* rect = root.TryGet<RectTransform>()) {
        rect->Sync();
        return;
    }
    for (const auto& child : root.Children()) SyncTree(*child);
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = GetRect();
    const glm::vec2 max = r.Max();
    return {LocalToWorld(r.min), LocalToWorld({r.min.x, max.y}), LocalToWorld(max), LocalToWorld({max.x, r.min.y})};
}

glm::vec2 RectTransform::WorldToLocal(glm::vec3 world) const {
    return glm::vec2(GetNode().WorldToLocal(world));
}

glm::vec3 RectTransform::LocalToWorld(glm::vec2 local) const {
    return GetNode().LocalToWorld(glm::vec3(local, 0.0f));
}

bool RectTransform::ScreenToLocal(glm::vec2 screen, glm::vec2& local) const {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    glm::vec3 world = camera->ScreenToWorld(screen);
    world.z = GetNode().GetWorldPosition().z;
    local = WorldToLocal(world);
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
    // Stays unset when there is no camera; the && keeps Contains from reading it then.
    glm::vec2 local;
    return ScreenToLocal(screen, local) && GetRect().Contains(local);
}

}  // namespace torv
