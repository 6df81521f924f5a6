/*
 * Turns touch events on an orb into focus, dragging, gliding and opening. A press stores the orb's
 * start point and the finger's offset, each drag places the orb from that offset, and a release
 * ends the hold and picks between a glide and a way back. _isDown ties the three together: a drag
 * or release without an accepted press does nothing.
 */
#include "world/orb/loot_orb_touch_controller.h"

#include "core/input/event_system_listener.h"
#include "core/input/touch_entity.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "world/camera/camera_operator.h"
#include "world/core/world_manager.h"
#include "world/map/map_entity.h"
#include "world/orb/loot_orb_entity.h"
#include "world/orb/loot_orb_layer.h"

namespace torv::world {

namespace {

const CameraOperator* CameraOf() {
    const MapEntity* map = WorldManager::GetMap();
    return map ? map->GetCameraOperator() : nullptr;
}

}  // namespace

LootOrbTouchController::LootOrbTouchController(LootOrbLayer* layer) : _lootOrbLayer(layer) {
    if (const CameraOperator* camera = CameraOf()) {
        const glm::vec4 r = camera->ElementPositionLimit();
        // The camera gives a corner and a size, kept here as two corners: (-10, -5, 20, 10)
        // becomes (-10, -5, 10, 5).
        _positionLimit = {r.x, r.y, r.x + r.z, r.y + r.w};
    } else {
        // With no camera the bounds are so wide that in practice a release counts as inside.
        _positionLimit = {-1e6f, -1e6f, 1e6f, 1e6f};
    }
}

void LootOrbTouchController::Register(const OrbPtr& orb) {
    if (!orb) return;
    const auto touch = orb->RegisterTouch();
    if (!touch) return;
    // The orb owns its touch receiver, so handlers that held the orb strongly would keep both
    // alive for good.
    std::weak_ptr<world_overlays::LootOrbEntity> weak = orb;
    const auto with = [weak](auto body) {
        return std::function<void(const core::EventSystemData&)>([weak, body](const core::EventSystemData& e) {
            if (auto master = weak.lock()) body(master, e);
        });
    };
    touch->PointerDown.Connect(&_owner,
                               with([this](const OrbPtr& o, const core::EventSystemData& e) { OnPress(o, e); }));
    touch->Drag.Connect(&_owner, with([this](const OrbPtr& o, const core::EventSystemData& e) { OnDrag(o, e); }));
    touch->PointerUp.Connect(&_owner,
                             with([this](const OrbPtr& o, const core::EventSystemData& e) { OnRelease(o, e); }));
    touch->Click.Connect(&_owner, with([this](const OrbPtr& o, const core::EventSystemData&) { OnTap(o); }));
    touch->LongClick.Connect(&_owner, with([this](const OrbPtr& o, const core::EventSystemData&) { OnLongPress(o); }));
}

void LootOrbTouchController::UnRegister(const OrbPtr& orb) {
    if (!orb) return;
    // The map is keyed by address, so a leftover entry could pass to a later orb made at the same
    // one.
    _isDown.erase(orb.get());
    orb->UnRegisterTouch();
}

glm::vec2 LootOrbTouchController::LayerLocal(glm::vec2 screen) const {
    const Camera* camera = Camera::Main();
    if (!camera) return screen;
    glm::vec3 world = camera->ScreenToWorld(screen);
    if (const Ref<Node> layerNode = _lootOrbLayer->GetTransform()) world = layerNode->WorldToLocal(world);
    return glm::vec2(world);
}

void LootOrbTouchController::OnPress(const OrbPtr& orb, const core::EventSystemData& e) {
    if (!Enabled) return;
    _isDown[orb.get()] = true;
    _dragBeginPosition = orb->GetPosition();
    // Keeps the orb from jumping under the finger. Pressed at (5, 3) with the orb at (4, 3), the
    // offset is (1, 0), and a drag to (7, 3) puts the orb at (6, 3).
    _dragOffsetPosition = LayerLocal(e.Location) - _dragBeginPosition;
    orb->StopMoving();
    _lootOrbLayer->SetFocusOrb(orb);
}

void LootOrbTouchController::OnDrag(const OrbPtr& orb, const core::EventSystemData& e) {
    const auto it = _isDown.find(orb.get());
    if (it == _isDown.end() || !it->second) return;
    orb->SetPosition(LayerLocal(e.Location) - _dragOffsetPosition);
}

void LootOrbTouchController::OnRelease(const OrbPtr& orb, const core::EventSystemData& e) {
    // Enabled is not asked here, so a hold begun before it was turned off still ends and gives up
    // the focus.
    const auto it = _isDown.find(orb.get());
    if (it == _isDown.end() || !it->second) return;
    it->second = false;
    _lootOrbLayer->SetFocusOrb(nullptr);
    const glm::vec2 local = LayerLocal(e.Location);
    // It is the finger's point that is tested, not the orb's centre.
    const bool inside = local.x >= _positionLimit.x && local.x <= _positionLimit.z && local.y >= _positionLimit.y &&
                        local.y <= _positionLimit.w;
    if (!inside) {
        orb->MoveTo(_dragBeginPosition);
        return;
    }
    orb->OnMoved();
    // A tap is a release too: with no movement the glide ends at once.
    const CameraOperator* camera = CameraOf();
    const float pixels = camera ? camera->GetCurrentViewPixelPerUnit() : 0;
    const float dt = Clock::DeltaTime();
    // Pixels in the last frame become units a second: 32 pixels at 64 a unit over 0.02 s give 25.
    // The check above keeps both divisors over zero.
    if (pixels > 0 && dt > 0) orb->ApplyInertial(e.Delta / pixels / dt);
}

void LootOrbTouchController::OnTap(const OrbPtr& orb) {
    if (!Enabled) return;
    orb->OnClick();
}

void LootOrbTouchController::OnLongPress(const OrbPtr& orb) {
    if (!Enabled) return;
    _lootOrbLayer->SetFocusOrb(orb);
}

}  // namespace torv::world
