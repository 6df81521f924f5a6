/*
 * Connects a screen's nodes to the world objects beneath them. The press hit-tests its point and
 * records the outcome in two members, the target object and the bHitUI flag; the drag, release and
 * tap that follow consult the target instead of testing again. Callbacks wired through this filter
 * are wrapped so that they read the flag when the event arrives. A node is therefore fitted with
 * the forwarding callbacks before a wrapped one is added to it.
 */
#include "core/input/game_ui_raycast_filter.h"

#include <vector>

#include "core/audio/audio_manager.h"
#include "core/framework/entity/template_child.h"
#include "engine/canvas/canvas.h"
#include "engine/input/collider.h"
#include "engine/input/event_system.h"
#include "ui/core/base_ui.h"
#include "ui/helpers/touch_event_helper.h"

namespace torv::core {

using ui::TouchEventHelper;

namespace {

/// Hands an event to the node's own receivers of that kind (not to its parents').
bool Deliver(Node& node, PointerEventKind kind, const PointerEvent& event) {
    // The receivers are gathered before any is called, because a handler may add or remove
    // components and so upset a walk over the live list. One that is destroyed by an earlier
    // handler leaves an empty reference and is passed over.
    std::vector<Ref<PointerTarget>> receivers;
    for (const auto& component : node.Components())
        if (auto* target = dynamic_cast<PointerTarget*>(component.get());
            target && target->IsAlive() && target->IsEnabled() && target->Handles(kind))
            receivers.emplace_back(target);
    for (const auto& receiver : receivers)
        if (receiver) receiver->OnPointerEvent(kind, event);
    return !receivers.empty();
}

}  // namespace

GameUIRaycastFilter::GameUIRaycastFilter(const ui::BaseUI& screen) : _screenRoot(screen.GetUITransform()) {
    Fit(_screenRoot);
}

Ref<Node> GameUIRaycastFilter::HitTest(glm::vec2 screen) {
    std::vector<RaycastHit> hits;
    EventSystem::RaycastWorld(screen, hits);
    // A lone hit counts as none, even if it has a collider. With a canvas, the map background and
    // a collider node hit in that order, the loop skips the first two and returns the third.
    if (hits.size() < 2) return {};
    for (const RaycastHit& hit : hits) {
        Node* node = hit.node.Get();
        if (!node || node->GetName() == kGameMapName || node->TryGet<Canvas>()) continue;
        if (node->TryGet<Collider2D>()) return hit.node;
    }
    return {};
}

void GameUIRaycastFilter::Fit(const Ref<Node>& node) {
    // The name check keeps a second call for a node from connecting the forwarding callbacks
    // again, which would deliver each event twice.
    if (!node || filters.contains(node->GetName())) return;
    filters.insert(node->GetName());
    TouchEventHelper::AddEvent(node, this, &GameUIRaycastFilter::OnPress, EventSystemType::Down);
    TouchEventHelper::AddEvent(node, this, &GameUIRaycastFilter::OnRelease, EventSystemType::Up);
    TouchEventHelper::AddEvent(node, this, &GameUIRaycastFilter::OnDrag, EventSystemType::Drag);
    TouchEventHelper::AddEvent(node, this, &GameUIRaycastFilter::OnTap, EventSystemType::Click);
}

void GameUIRaycastFilter::AddEvent(const Ref<Node>& node, DataCallback callback, EventSystemType kind) {
    Fit(node);
    EventSystemListener::AddCallback(node, kind, this,
                                     DataCallback([this, callback = std::move(callback)](const EventSystemData& e) {
                                         // Asked at the time of the event, not of the wiring,
                                         // since each press decides anew who owns it.
                                         if (bHitUI) callback(e);
                                     }));
}

void GameUIRaycastFilter::AddClickEventToChild(std::string_view childPath, PlainCallback callback,
                                               const IAssetUri* sound, EventSystemType kind) {
    const Ref<Node> child = FindTemplateChild(_screenRoot, childPath);
    if (!child) return;
    Fit(child);
    EventSystemListener::AddCallback(child, kind, this, PlainCallback([this, callback = std::move(callback), sound] {
                                         if (!bHitUI) return;
                                         // The sound comes after the flag test, so a press that
                                         // went to the world is silent too.
                                         if (sound) AudioManager::PlaySound(sound, false, 1.0f);
                                         if (callback) callback();
                                     }));
}

void GameUIRaycastFilter::OnPress(const EventSystemData& e) {
    _targetSceneObject = HitTest(e.Location);
    // This stays as it is until the next press, so the screen's tap callbacks are still held back
    // after OnTap has forgotten the target.
    bHitUI = !_targetSceneObject;
    if (!_targetSceneObject) return;
    // A copy, because the incoming event is const and the world object must appear in it as the
    // node that took the press.
    PointerEvent event = e.EventData;
    event.pressTarget = _targetSceneObject;
    event.rawPressTarget = _targetSceneObject;
    Deliver(*_targetSceneObject, PointerEventKind::Down, event);
}

void GameUIRaycastFilter::OnRelease(const EventSystemData& e) {
    // The target stays for the tap, which the event system reports after the release; the next
    // press or that tap forgets it.
    if (Node* target = _targetSceneObject.Get()) Deliver(*target, PointerEventKind::Up, e.EventData);
}

void GameUIRaycastFilter::OnDrag(const EventSystemData& e) {
    if (Node* target = _targetSceneObject.Get()) Deliver(*target, PointerEventKind::Drag, e.EventData);
}

void GameUIRaycastFilter::OnTap(const EventSystemData& e) {
    // Taken out before the delivery, so the member is already empty while the click's receivers
    // run.
    const Ref<Node> target = std::exchange(_targetSceneObject, {});
    if (target) Deliver(*target.Get(), PointerEventKind::Click, e.EventData);
}

}  // namespace torv::core
