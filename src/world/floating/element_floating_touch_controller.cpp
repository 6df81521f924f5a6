/*
 * Turns touch events on a floater into drags and taps. Register connects the events, a press
 * records where the finger holds the floater, and drags then move it until release. The press flag
 * is kept per floater, and UnRegister clears it together with the touch receiver.
 */
#include "world/floating/element_floating_touch_controller.h"

#include <functional>

#include "core/input/event_system_listener.h"
#include "core/input/touch_entity.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "world/floating/element_floating_entity.h"

namespace torv::world {

void ElementFloatingTouchController::Register(const FloatingPtr& entity) {
    if (!entity) return;
    const auto touch = entity->RegisterTouch();
    if (!touch) return;
    // The callbacks hold the floater weakly, since the floater owns the receiver that stores them
    // and a strong pointer would keep both alive forever. Locking it also keeps the floater alive
    // through a tap that replaces it.
    std::weak_ptr<ElementFloatingEntity> weak = entity;
    const auto with = [weak](auto body) {
        return std::function<void(const core::EventSystemData&)>([weak, body](const core::EventSystemData& e) {
            if (auto master = weak.lock()) body(master, e);
        });
    };
    touch->PointerDown.Connect(
        &_owner, with([this](const FloatingPtr& f, const core::EventSystemData& e) { OnPointerDown(f, e.Location); }));
    touch->Drag.Connect(&_owner,
                        with([this](const FloatingPtr& f, const core::EventSystemData& e) { OnDrag(f, e.Location); }));
    touch->PointerUp.Connect(&_owner,
                             with([this](const FloatingPtr& f, const core::EventSystemData&) { OnPointerUp(f); }));
    touch->Click.Connect(&_owner, with([this](const FloatingPtr& f, const core::EventSystemData&) { OnClick(f); }));
    // A long press is taken, so that it is not read as a press on the map, and does nothing.
    touch->LongClick.Connect(&_owner, with([](const FloatingPtr&, const core::EventSystemData&) {}));
}

void ElementFloatingTouchController::UnRegister(const FloatingPtr& entity) {
    if (!entity) return;
    // The map is keyed by address, so the entry goes now; a later floater at the same address must
    // not inherit a press.
    _isDown.erase(entity.get());
    entity->UnRegisterTouch();
}

// Positions are local to the parent, so the finger's point is brought into that space. Without a
// main camera the screen point comes back unchanged.
glm::vec2 ElementFloatingTouchController::ParentLocal(const ElementFloatingEntity& entity, glm::vec2 screen) const {
    const Camera* camera = Camera::Main();
    if (!camera) return screen;
    glm::vec3 world = camera->ScreenToWorld(screen);
    if (const Ref<Node>& node = entity.GetTransform())
        if (const Ref<Node> parent = node->GetParent()) world = parent->WorldToLocal(world);
    return glm::vec2(world);
}

void ElementFloatingTouchController::OnPointerDown(const FloatingPtr& entity, glm::vec2 screen) {
    if (!Enabled) return;
    _isDown[entity.get()] = true;
    _dragBeginPosition = entity->GetPosition();
    // Remembers where the floater was gripped so it does not jump under the finger. Gripped at (5,
    // 3) while at (4, 2), the offset is (1, 1); a drag to (7, 3) puts it at (6, 2).
    _dragOffsetPosition = ParentLocal(*entity, screen) - _dragBeginPosition;
}

void ElementFloatingTouchController::OnDrag(const FloatingPtr& entity, glm::vec2 screen) {
    const auto it = _isDown.find(entity.get());
    // Enabled is not asked here, so a drag already begun goes on when the controller is switched
    // off.
    if (it == _isDown.end() || !it->second) return;
    entity->SetFloatingPosition(ParentLocal(*entity, screen) - _dragOffsetPosition);
}

void ElementFloatingTouchController::OnPointerUp(const FloatingPtr& entity) {
    if (const auto it = _isDown.find(entity.get()); it != _isDown.end()) it->second = false;
}

void ElementFloatingTouchController::OnClick(const FloatingPtr& entity) {
    if (!Enabled) return;
    entity->OnClick();
}

}  // namespace torv::world
