/*
 * Moves bubbles across the world from left to right and hands out their elements when tapped. Tick
 * drifts a bubble until it passes the right edge, and a tap sends its elements to FloatingSystem
 * until none are left; either way it is only marked done here. FloatingTouchController pauses and
 * highlights a bubble while a finger holds it, and drags it by the point where it was gripped.
 */
#include "world/floating/floating_entity.h"

#include <algorithm>

#include "core/input/touch_entity.h"
#include "core/input/touch_system.h"
#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "world/core/game_world.h"
#include "world/floating/floating_system.h"

namespace torv::world_overlays {

namespace {

/// How much deeper a bubble lies per world unit to the right, and the most either way.
constexpr float kDepthPerUnit = 0.1f;
constexpr float kDepthLimit = 10.0f;

/// The finger's point in the space of the bubble's parent.
glm::vec3 ParentLocal(const FloatingEntityAbstract& bubble, glm::vec2 screen) {
    // Without a main camera the raw screen point is used, at depth 0.
    const Camera* camera = Camera::Main();
    if (!camera) return glm::vec3(screen, 0);
    glm::vec3 point = camera->ScreenToWorld(screen);
    if (const Ref<Node>& node = bubble.GetTransform())
        if (const Ref<Node> parent = node->GetParent()) point = parent->WorldToLocal(point);
    return point;
}

}  // namespace

// Both child nodes are optional. Highlight(false) puts the look into its resting state, with the
// shadow shown and the highlight hidden.
FloatingEntityAbstract::FloatingEntityAbstract(std::string name, Ref<Node> trans, world::GameWorld* world)
    : WorldBaseEntity(std::move(name), std::move(trans)), _world(world) {
    IsAttachLayer = true;
    _highlightObj = FindChild("highlight");
    _shadowObj = FindChild("shadow");
    Highlight(false);
    _isPause = false;
}

FloatingEntityAbstract::~FloatingEntityAbstract() {
    UnRegisterTouch();
}

void FloatingEntityAbstract::Dispose() {
    UnRegisterTouch();
    WorldBaseEntity::Dispose();
}

// A pause stops only the drift. The edge is still checked, so a held bubble dragged past it is
// done as well. At a speed of 2, a tick of 0.5 seconds moves it 1 unit.
void FloatingEntityAbstract::Tick(float deltaTime) {
    if (_done) return;
    if (!_isPause) SetPosition(GetPosition() + glm::vec2(MoveSpeed() * deltaTime, 0));
    if (GetPosition().x > world::RightEdge(*_world)) _done = true;
}

// Depth follows x alone: 30 gives 3, while 150 would give 15 and is held at 10, and -150 at -10.
float FloatingEntityAbstract::GetZOrder(float x, float) const {
    return std::clamp(x * kDepthPerUnit, -kDepthLimit, kDepthLimit);
}

// Shadow and highlight take turns; one is hidden whenever the other shows.
void FloatingEntityAbstract::Highlight(bool enabled) {
    if (_highlightObj) _highlightObj->SetActive(enabled);
    if (_shadowObj) _shadowObj->SetActive(!enabled);
}

// Returns the member itself, which is empty when the bubble has no node to touch. Later calls give
// the same receiver.
const std::shared_ptr<core::TouchEntity>& FloatingEntityAbstract::RegisterTouch() {
    if (_touch) return _touch;
    // Taps land on the bubble round the element it shows; a look without one takes them on itself.
    Ref<Node> target = FindChild("element");
    if (!target) target = GetTransform();
    if (!target) return _touch;
    // A collider that came with the look is kept as it is; only a node without one gets a box.
    if (!target->TryGet<Collider2D>()) target->Add<BoxCollider2D>()->SetSize(TouchSize());
    _touch = core::TouchSystem::Instance().RegisterToucher(target, true, true);
    return _touch;
}

void FloatingEntityAbstract::UnRegisterTouch() {
    if (!_touch) return;
    core::TouchSystem::Instance().UnregisterToucher(_touch);
    _touch.reset();
}

FloatingNormalEntity::FloatingNormalEntity(Ref<Node> trans, world::GameWorld* world, int elementId, int elementCount)
    : FloatingEntityAbstract("Floating_" + std::to_string(elementId), std::move(trans), world),
      _elementId(elementId),
      _elementCount(elementCount) {}

void FloatingNormalEntity::OnClick() {
    if (_done) return;
    const glm::vec2 worldPos = GetPosition();
    glm::vec2 beginPos = worldPos;
    // The elements set off from the height of the picture inside the bubble, not from the bubble's
    // own origin.
    if (const Ref<Node> element = FindChild("element")) beginPos.y += element->GetLocalPosition().y;
    const int placed = world::FloatingSystem::DispatchElement(*_world, _elementId, _elementCount, worldPos, beginPos);
    // Only what was placed is taken off. With 5 inside and 3 placed, 2 stay in the bubble, which
    // remains open to another tap and reports 2.
    _elementCount -= placed;
    if (_elementCount <= 0) {
        _done = true;
        UnRegisterTouch();
    }
    // What is left in the bubble, not what came out of it.
    sdk::AnalyzerTD::Event::FloatGet(_elementId, std::max(0, _elementCount));
}

// Null means not registered, which differs from a false flag. The pointer leads into the list, so
// it must not be kept across Register or UnRegister, which change that list.
bool* FloatingTouchController::Pressed(const FloatingEntityAbstract& bubble) {
    const auto it = std::ranges::find(_pressed, &bubble, &std::pair<const FloatingEntityAbstract*, bool>::first);
    return it == _pressed.end() ? nullptr : &it->second;
}

void FloatingTouchController::Register(FloatingEntityAbstract& bubble) {
    const std::shared_ptr<core::TouchEntity>& touch = bubble.RegisterTouch();
    // A bubble already listed is skipped, or its events would be connected twice and each tap
    // would act twice.
    if (!touch || Pressed(bubble)) return;
    _pressed.emplace_back(&bubble, false);
    // The connections end with the bubble, which unregisters itself before it goes.
    FloatingEntityAbstract* held = &bubble;
    // Each bubble owns its own connections, so they can be told apart from those of the others.
    const Object* owner = &bubble.TouchOwner();
    touch->PointerDown.Connect(owner,
                               [this, held](const core::EventSystemData& e) { OnPointerDown(*held, e.Location); });
    touch->Drag.Connect(owner, [this, held](const core::EventSystemData& e) { OnDrag(*held, e.Location); });
    touch->PointerUp.Connect(owner, [this, held](const core::EventSystemData& e) { OnPointerUp(*held, e.Location); });
    touch->Click.Connect(owner, [this, held](const core::EventSystemData&) { OnClick(*held); });
}

void FloatingTouchController::UnRegister(FloatingEntityAbstract& bubble) {
    std::erase_if(_pressed, [&](const auto& entry) { return entry.first == &bubble; });
    bubble.UnRegisterTouch();
}

void FloatingTouchController::OnPointerDown(FloatingEntityAbstract& bubble, glm::vec2 screen) {
    bool* pressed = Pressed(bubble);
    // A bubble that is done can no longer be picked up, even if it has not been removed yet.
    if (!Enabled || !pressed || bubble.IsDone()) return;
    *pressed = true;
    _dragBeginPosition = bubble.GetPosition();
    _dragOffsetPosition = ParentLocal(bubble, screen) - glm::vec3(_dragBeginPosition, 0);
    bubble.Highlight(true);
    // The drift is halted so that Tick does not push the bubble away from the finger holding it.
    bubble.Pause();
}

void FloatingTouchController::OnDrag(FloatingEntityAbstract& bubble, glm::vec2 screen) {
    const bool* pressed = Pressed(bubble);
    if (!pressed || !*pressed) return;
    bubble.SetPosition(glm::vec2(ParentLocal(bubble, screen) - _dragOffsetPosition));
}

// Works without asking Enabled: a bubble held when the controller is switched off would otherwise
// stay lit and paused after release.
void FloatingTouchController::OnPointerUp(FloatingEntityAbstract& bubble, glm::vec2) {
    bool* pressed = Pressed(bubble);
    if (!pressed || !*pressed) return;
    *pressed = false;
    bubble.Highlight(false);
    bubble.Resume();
}

void FloatingTouchController::OnClick(FloatingEntityAbstract& bubble) {
    if (Enabled) bubble.OnClick();
}

}  // namespace torv::world_overlays
