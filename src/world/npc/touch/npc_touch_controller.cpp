/*
 * Turns touches on creatures into focus, dragging, work orders and throws. A press takes the
 * creature off the layer's map and focuses it, drags move it and show a hint for the tile below,
 * and the release puts it back and may send it to work, back to its start or gliding on. The map
 * of pressed creatures links these steps: a drag or release without a recorded press is ignored.
 * The drag's offset, start and hovered tile are single fields that each press overwrites.
 */
#include "world/npc/touch/npc_touch_controller.h"

#include "core/input/event_system_listener.h"
#include "core/input/touch_entity.h"
#include "design_data/localisation/lang.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "screens/world/world_hint_ui.h"
#include "ui/core/base_ui.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_layer.h"
#include "world/element/entities/element_main_entity.h"
#include "world/element/rules/element_produce_handler.h"
#include "world/map/map_entity.h"
#include "world/map/matrix_util.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_modules.h"
#include "world/npc/npc_layer.h"
#include "world/npc/touch/npc_screens.h"
#include "world/npc/work/npc_helper.h"

namespace torv::world {

namespace {

const CameraOperator* Camera() {
    const MapEntity* map = WorldManager::GetMap();
    return map ? map->GetCameraOperator() : nullptr;
}

// Without a main camera the world x and y are passed through unchanged.
glm::vec2 ToScreen(glm::vec3 world) {
    const torv::Camera* camera = torv::Camera::Main();
    return camera ? camera->WorldToScreen(world) : glm::vec2(world);
}

}  // namespace

// The camera's limit comes as a corner and a size and is kept as two corners, so {2, 3, 10, 5}
// becomes {2, 3, 12, 8}.
NpcTouchController::NpcTouchController(NpcLayer* layer) : _layer(layer) {
    if (const CameraOperator* camera = Camera()) {
        const glm::vec4 r = camera->ElementPositionLimit();
        _positionLimit = {r.x, r.y, r.x + r.z, r.y + r.w};
    } else {
        // With no camera the bounds are so wide that in practice no release falls outside them.
        _positionLimit = {-1e6f, -1e6f, 1e6f, 1e6f};
    }
}

NpcTouchController::~NpcTouchController() = default;

void NpcTouchController::Register(const std::shared_ptr<BaseNpc>& npc) {
    if (!npc) return;
    auto touch = npc->RegisterTouch();
    if (!touch) return;
    std::weak_ptr<BaseNpc> weak = npc;
    // Wraps a handler so that it holds the creature weakly and runs only while it lives. The touch
    // object can then outlast the creature without keeping it alive.
    const auto with = [weak](auto body) {
        return std::function<void(const core::EventSystemData&)>([weak, body](const core::EventSystemData& e) {
            if (auto master = weak.lock()) body(master, e);
        });
    };
    // Enemies get only the double tap; they can be neither dragged nor focused by touch.
    if (!npc->IsEnemy()) {
        touch->PointerDown.Connect(&_owner, with([this](const std::shared_ptr<BaseNpc>& m,
                                                        const core::EventSystemData& e) { OnPress(m, e); }));
        touch->Drag.Connect(
            &_owner, with([this](const std::shared_ptr<BaseNpc>& m, const core::EventSystemData& e) { OnDrag(m, e); }));
        touch->PointerUp.Connect(&_owner, with([this](const std::shared_ptr<BaseNpc>& m,
                                                      const core::EventSystemData& e) { OnRelease(m, e); }));
        touch->Click.Connect(
            &_owner, with([this](const std::shared_ptr<BaseNpc>& m, const core::EventSystemData& e) { OnTap(m, e); }));
    }
    touch->DoubleClick.Connect(&_owner, with([this](const std::shared_ptr<BaseNpc>& m, const core::EventSystemData& e) {
        OnDoubleTap(m, e);
    }));
}

void NpcTouchController::UnRegister(const std::shared_ptr<BaseNpc>& npc) {
    if (!npc) return;
    // Forgetting the press makes a late drag or release of this creature do nothing.
    _isDown.erase(npc->UniqueID());
    npc->UnRegisterTouch();
}

void NpcTouchController::CloseArrowUI() {
    CloseNpcScreen(_arrowUI);
}

void NpcTouchController::Dispose() {
    CloseArrowUI();
    _isDown.clear();
}

void NpcTouchController::OnHoveredLeave(const std::shared_ptr<BaseNpc>&, core::Tile) {
    CloseArrowUI();
}

void NpcTouchController::OnPress(const std::shared_ptr<BaseNpc>& npc, const core::EventSystemData& e) {
    if (!Enabled) return;
    _isDown[npc->UniqueID()] = true;
    _isDrag = false;
    _dragBeginWorldPosition = npc->GetPosition();
    const glm::vec3 world = npc->GetTransform()->GetWorldPosition();
    // Keeps the creature at the same distance from the finger. Pressed at (210, 300) with the
    // creature at (200, 290), the offset is (10, 10), and a drag to (250, 300) puts it at (240,
    // 290).
    _dragScreenOffset = glm::vec3(e.Location - ToScreen(world), 0);
    _dragHoveredTilePos = MatrixUtil::WorldToTileIndex(_dragBeginWorldPosition);
    // Off the map while held; OnRelease attaches it again at the place where it was let go.
    _layer->DetachNpc(npc);
    // True only when the focus changed, which is how OnTap tells a first tap from a tap on the
    // creature already in focus.
    _isFirstFocus = _layer->SetFocusNpc(npc);
}

void NpcTouchController::OnDrag(const std::shared_ptr<BaseNpc>& npc, const core::EventSystemData& e) {
    auto it = _isDown.find(npc->UniqueID());
    if (it == _isDown.end() || !it->second) return;
    _isDrag = true;
    const glm::vec2 p = e.Location - glm::vec2(_dragScreenOffset);
    if (const torv::Camera* camera = torv::Camera::Main()) {
        glm::vec3 world = camera->ScreenToWorld(p);
        if (Ref<Node> layerNode = _layer->GetTransform()) world = layerNode->WorldToLocal(world);
        npc->SetPosition(glm::vec2(world));
    }
    // The tile is taken under the creature, offset included, and not under the finger.
    const core::Tile t = _layer->GetTileIndexWithScreenPos(p.x, p.y);
    // The hint is rebuilt only on a change of tile, not on each drag event.
    if (t == _dragHoveredTilePos) return;
    CloseArrowUI();
    _dragHoveredTilePos = t;
    OnHoverEnter(t);
}

// Picks the text key for the main element on the tile, or an empty one for no hint. For a
// collectable element a build site wins over a ready product, and attack comes last; for others
// attack is the only choice.
std::string NpcTouchController::HintFor(core::Tile tile) const {
    const GameWorld* world = _layer->GetWorld();
    const ElementLayer* elements = world ? world->GetElementLayer() : nullptr;
    const auto element = elements ? elements->GetMainElement(tile) : nullptr;
    if (!element) return {};
    const bool attack = element->IsBeAttackByNpc;
    if (!element->IsCollectAble) return attack ? "Interact_BeginAttack" : "";
    if (GetElementType(*element) == design_data::ElementType::BuildSite) return "Interact_BeginBuild";
    if (ElementProduceHandler::CanCollectProduce(*element)) return "Interact_BeginCollect";
    return attack ? "Interact_BeginAttack" : "";
}

void NpcTouchController::OnHoverEnter(core::Tile tile) {
    const std::string key = HintFor(tile);
    if (key.empty()) return;
    // A non-empty key proves that the world, its element layer and the element exist, so they are
    // not checked again.
    const auto element = _layer->GetWorld()->GetElementLayer()->GetMainElement(tile);
    const ElementActor* actor = element->GetActor();
    if (!actor || !actor->GetBaseTransform()) return;
    const Ref<Node> marker = actor->GetProgressTransform();
    // Without a progress marker the hint opens at the origin of the actor's base node.
    const glm::vec3 at = marker ? marker->GetLocalPosition() : glm::vec3(0);
    _arrowUI = OpenNpcScreen(ui::ScreenTypeOf<screens::WorldWorkArrowUI>(), actor->GetBaseTransform(), at,
                             {design_data::Lang::Get(key)});
}

// Looks at the recorded press and not at Enabled, so a creature picked up before touches were
// switched off is still put back on the map.
void NpcTouchController::OnRelease(const std::shared_ptr<BaseNpc>& npc, const core::EventSystemData& e) {
    auto it = _isDown.find(npc->UniqueID());
    if (it == _isDown.end() || !it->second) return;
    it->second = false;
    _layer->AttachNpc(npc, npc->GetPosition());
    npc->OnMoved();
    // A plain tap stops here and keeps its focus, which OnTap then deals with.
    if (!_isDrag) return;
    _layer->SetFocusNpc(nullptr);
    CloseArrowUI();
    const GameWorld* world = _layer->GetWorld();
    const ElementLayer* elements = world ? world->GetElementLayer() : nullptr;
    if (auto element = elements ? elements->GetMainElement(_dragHoveredTilePos) : nullptr;
        element && element->IsUnlocked)
        NpcHelper::CallNpcToWork(element, npc);
    // The bounds are checked at the finger's own position, without the drag offset, in the layer's
    // local space.
    glm::vec2 local = glm::vec2(e.Location);
    if (const torv::Camera* camera = torv::Camera::Main()) {
        glm::vec3 w = camera->ScreenToWorld(e.Location);
        if (Ref<Node> layerNode = _layer->GetTransform()) w = layerNode->WorldToLocal(w);
        local = glm::vec2(w);
    }
    const bool inside = local.x >= _positionLimit.x && local.x <= _positionLimit.z && local.y >= _positionLimit.y &&
                        local.y <= _positionLimit.w;
    if (!inside) {
        // Let go outside the bounds, the creature heads back to where the press began and gets no
        // throw.
        npc->Action->MoveToByPositionLimit(_dragBeginWorldPosition);
        return;
    }
    const CameraOperator* camera = Camera();
    const float pixels = camera ? camera->GetCurrentViewPixelPerUnit() : 0;
    const float dt = Clock::DeltaTime();
    // Turns the last finger step into world units per second: 20 pixels at 100 pixels per unit
    // over 0.02 seconds is a speed of 10. Both divisors must be above zero.
    if (pixels > 0 && dt > 0) npc->Action->ApplyInertial(e.Delta / pixels / dt);
}

void NpcTouchController::OnTap(const std::shared_ptr<BaseNpc>& npc, const core::EventSystemData&) {
    if (!Enabled) return;
    if (_isFirstFocus) {
        npc->OnClick();
        return;
    }
    // The creature was already in focus before this press, so the tap releases it and OnClick is
    // not called.
    _layer->SetFocusNpc(nullptr);
    _isFirstFocus = false;
}

void NpcTouchController::OnDoubleTap(const std::shared_ptr<BaseNpc>& npc, const core::EventSystemData&) {
    if (Enabled) npc->OnDoubleClick();
}

}  // namespace torv::world
