/*
 * Keeps the live canvases in one shared list and once a frame fits the screen canvases among them
 * to the main camera. The first canvas whose late update runs does the work for all of them:
 * `RefreshAll` visits the active roots, follows the camera, syncs changed rectangles and then
 * rebuilds dirty layouts. Nested canvases take no part in that walk and get their order by
 * climbing to the nearest enabled canvas above. The scaler feeds the root's size and scale, and
 * the safe area and point helpers work from the same screen size and camera.
 */
#include "engine/canvas/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/scene/field_values.h"
#include "engine/scene/node.h"

namespace torv {

Canvas::Canvas() {
    // The list holds plain pointers, so the destructor has to take this one out again before its
    // memory goes.
    _all.push_back(this);
}
Canvas::~Canvas() {
    std::erase(_all, this);
}

void Canvas::Describe(ComponentFields<Canvas>& f) {
    f.Field("mode", &Canvas::_mode)
        .Field("overrideSorting", &Canvas::_overrideSorting)
        .Field("sortingOrder", &Canvas::_sortingOrder);
}

void Canvas::Awake() {
    GetNode().GetOrAdd<RectTransform>();
}

bool Canvas::IsRoot() const {
    // The search starts at the parent, since `Of` on the node itself would find this canvas. A
    // disabled canvas above does not count, so this one can become a root while that one is off.
    auto parent = GetNode().GetParent();
    return !parent || !Of(*parent);
}

Canvas* Canvas::Of(const Node& node) {
    for (const Node* n = &node; n; n = n->GetParent().Get())
        if (auto* canvas = n->TryGet<Canvas>(); canvas && canvas->IsEnabled()) return canvas;
    return nullptr;
}

int Canvas::GetEffectiveOrder() const {
    // A root overrides by definition, so the line below runs only when an enabled canvas exists
    // above and its pointer is not null. The recursion ends at the root at the latest: without an
    // override under a root of order 10, the result is 10.
    if (OverridesOrder()) return _sortingOrder;
    return Of(*GetNode().GetParent())->GetEffectiveOrder();
}

float Canvas::GetScaleFactor() const {
    if (_mode != CanvasMode::Screen || !IsRoot()) return 1;
    if (auto* scaler = GetNode().TryGet<CanvasScaler>()) return scaler->GetScaleFactor(Screen::GetSize());
    return 1;
}

void Canvas::LateUpdate(float dt) {
    // Once a frame, whichever canvas comes first; the time tells frames apart across a clock reset.
    const std::pair<std::int64_t, double> frame{Clock::FrameCount(), Clock::RealTime()};
    if (frame == _refreshedFrame) return;
    _refreshedFrame = frame;
    RefreshAll();
}

void Canvas::FollowCamera() {
    const Camera* camera = Camera::Main();
    auto rect = GetNode().Get<RectTransform>();
    const float factor = GetScaleFactor();
    // With both anchors at one point the size delta is the whole size. A 1080x1920 screen against
    // a 720x1280 reference matched by width has factor 1.5, so the canvas is 720x1280 units.
    rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    rect->SetPivot(glm::vec2(0.5f));
    const glm::vec2 size = glm::vec2(Screen::GetSize()) / factor;
    if (rect->GetSizeDelta() != size) rect->SetSizeDelta(size);
    if (!camera) return;
    const glm::vec3 eye = camera->GetNode().GetWorldPosition();
    // Only x and y follow the camera; the canvas keeps its own depth.
    GetNode().SetWorldPosition({eye.x, eye.y, GetNode().GetWorldPosition().z});
    // World units per pixel times pixels per canvas unit: the size divided by the factor above
    // then covers exactly the screen.
    GetNode().SetLocalScale(glm::vec3(camera->GetUnitsPerPixel() * factor));
}

void Canvas::RefreshAll() {
    for (Canvas* canvas : _all) {
        // Destroyed ones stay listed until their memory goes at the end of the frame.
        if (!canvas->IsAlive() || !canvas->IsActiveAndEnabled() || !canvas->IsRoot()) continue;
        // Nothing below changed since the last walk: the rectangles stand as they were synced. Following
        // the camera moves and scales the root alone (a new size reaches the children at once).
        Node& root = canvas->GetNode();
        // Read before following the camera, and stored again after the sync, so that changes made
        // by this walk itself are not taken for new ones on the next.
        const bool unchanged = root.GetSubtreeStamp() == canvas->_syncedStamp;
        if (canvas->_mode == CanvasMode::Screen) canvas->FollowCamera();
        if (!unchanged) RectTransform::SyncTree(root);
        canvas->_syncedStamp = root.GetSubtreeStamp();
    }
    LayoutRebuilder::RebuildDirtyLayouts();
}

void CanvasScaler::Describe(ComponentFields<CanvasScaler>& f) {
    f.Field("referenceSize", &CanvasScaler::_referenceSize).Field("match", &CanvasScaler::_match);
}

float CanvasScaler::GetScaleFactor(glm::vec2 screenSize) const {
    // Keeps zero and negative sizes out of the division and the logarithm.
    if (_referenceSize.x <= 0 || _referenceSize.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
    // Matched in log space, so a match of 0.5 treats growing and shrinking alike.
    const float byWidth = std::log2(screenSize.x / _referenceSize.x);
    const float byHeight = std::log2(screenSize.y / _referenceSize.y);
    const float match = std::clamp(_match, 0.0f, 1.0f);
    // A 1440x1280 screen against 720x1280 gives 1 by width and 0 by height; a match of 0.5 yields
    // 2^0.5, about 1.41.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

void SafeArea::Apply() {
    const glm::vec4 area = Screen::GetSafeArea();
    if (area == _applied) return;
    const glm::vec2 screen = Screen::GetSize();
    // Leaves before the area is recorded, so the next late update tries again once the screen has
    // a size.
    if (screen.x <= 0 || screen.y <= 0) return;
    _applied = area;
    auto rect = GetNode().GetOrAdd<RectTransform>();
    // The area is x, y, width and height in pixels, the anchors are fractions of the screen. An
    // area of (0, 100, 1000, 1800) on 1000x2000 gives (0, 0.05) to (1, 0.95), and the zero size
    // and position below leave no margin.
    rect->SetAnchors(glm::vec2(area.x, area.y) / screen, glm::vec2(area.x + area.z, area.y + area.w) / screen);
    rect->SetSizeDelta(glm::vec2(0));
    rect->SetAnchoredPosition(glm::vec2(0));
}

namespace CanvasPoints {

glm::vec2 WorldToScreen(glm::vec3 world) {
    const Camera* camera = Camera::Main();
    return camera ? camera->WorldToScreen(world) : glm::vec2(world);
}

glm::vec3 ScreenToWorld(glm::vec2 screen) {
    const Camera* camera = Camera::Main();
    return camera ? camera->ScreenToWorld(screen) : glm::vec3(screen, 0);
}

glm::vec2 ScreenToCanvas(const RectTransform& rect, glm::vec2 screen) {
    glm::vec2 local{0};
    rect.ScreenToLocal(screen, local);
    return local;
}

glm::vec2 WorldToCanvas(const RectTransform& rect, glm::vec3 world) {
    return rect.WorldToLocal(world);
}

glm::vec2 NodeToScreen(const Node& node) {
    // The centre is used because the node's position is its pivot, which may lie elsewhere in the
    // rectangle.
    if (const auto* rect = node.TryGet<RectTransform>())
        return WorldToScreen(rect->LocalToWorld(rect->GetRect().Center()));
    return WorldToScreen(node.GetWorldPosition());
}

}  // namespace CanvasPoints

Ref<Node> CreateRootCanvas(glm::vec2 referenceSize, float match) {
    auto root = Node::Create("Canvas");
    auto scaler = root->Add<CanvasScaler>();
    scaler->SetReferenceSize(referenceSize);
    scaler->SetMatch(match);
    root->Add<Canvas>();
    root->Add<GraphicRaycaster>();
    for (const char* name : {"UI", "Canvas-Bottom", "Canvas-Normal", "Canvas-Top"}) {
        auto layer = Node::Create(name, root);
        layer->Add<RectTransform>()->Stretch();
    }
    // Sizes and places the new canvas now, so that the caller need not wait for a late update.
    Canvas::RefreshAll();
    return root;
}

}  // namespace torv
