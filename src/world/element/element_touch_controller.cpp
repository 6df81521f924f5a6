/*
 * Connects the touch signals of board elements to per-element handlers and runs one hold at a time
 * from press to release. A press takes the element off the board while its starting footprint
 * stays allocated; drags move just the actor and rebuild the preview lists for the hovered tile.
 * The release puts the element back at its unchanged location first, and then merges, moves or
 * resets it from there. The held element, the hovered location and the merge list carry this state
 * between the events, so the order press, drag, release matters. Taps and long presses work
 * through the layer's focus element instead.
 */
#include "world/element/element_touch_controller.h"

#include <algorithm>

#include "core/audio/audio_manager.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/input/touch_entity.h"
#include "design_data/constants/configure.h"
#include "engine/core/clock.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_layer.h"
#include "world/element/element_matcher.h"
#include "world/element/element_merge_controller.h"
#include "world/element/entities/element_main_entity.h"
#include "world/element/rules/element_produce_handler.h"
#include "world/map/map_entity.h"
#include "world/unlock/unlock_system.h"

namespace torv::world {

/// The handlers one element carries: the element and its own press flag.
struct ElementTouchController::Handler {
    // Weak, so that a registered handler does not keep its element or touch entity alive.
    std::weak_ptr<ElementMainEntity> element;
    std::weak_ptr<core::TouchEntity> touch;
    // Set when a press is accepted; drags and releases that follow a refused press are ignored
    // because it stays false.
    bool isDown = false;
};

ElementTouchController::ElementTouchController(ElementLayer* layer) : _layer(layer) {}
ElementTouchController::~ElementTouchController() = default;

void ElementTouchController::Register(const ElementPtr& entity) {
    if (!entity) return;
    auto touch = entity->RegisterTouch();
    if (!touch) return;
    // A touch entity that already has a handler is left alone, since a second set of connections
    // would run each gesture twice.
    for (const auto& h : _handlers)
        if (h->touch.lock() == touch) return;
    auto handler = std::make_shared<Handler>();
    handler->element = entity;
    handler->touch = touch;
    _handlers.push_back(handler);
    // The callbacks hold the handler weakly and _handlers owns it, so erasing it there silences
    // them even if a connection is still in place.
    std::weak_ptr<Handler> weak = handler;
    const auto with = [weak](auto body) {
        return std::function<void(const core::EventSystemData&)>([weak, body](const core::EventSystemData& e) {
            auto h = weak.lock();
            if (!h) return;
            auto master = h->element.lock();
            if (master) body(*h, master, e);
        });
    };
    touch->PointerDown.Connect(&_owner, with([this](Handler& h, const ElementPtr& m, const core::EventSystemData& e) {
        if (!Enabled || !m->GetActor() || !m->GetActor()->CanDrag()) return;
        h.isDown = true;
        OnPointerDown(m, e.Location);
    }));
    // CanDrag and IsMoveAble are tested per drag event, not at the press. An element that may not
    // move can still be held, and as _isDrag then stays false its release counts as a tap.
    touch->Drag.Connect(&_owner, with([this](Handler& h, const ElementPtr& m, const core::EventSystemData& e) {
        if (h.isDown && CanDrag && m->IsMoveAble) OnDrag(m, e.Location);
    }));
    // Enabled is not consulted here: a hold that began before the controller was disabled must
    // still end, or the element would stay detached from the board.
    touch->PointerUp.Connect(&_owner, with([this](Handler& h, const ElementPtr& m, const core::EventSystemData&) {
        if (!h.isDown) return;
        h.isDown = false;
        OnPointerUp(m);
    }));
    touch->Click.Connect(&_owner, with([this](Handler&, const ElementPtr& m, const core::EventSystemData&) {
        if (Enabled) OnClick(m);
    }));
    touch->DoubleClick.Connect(&_owner, with([this](Handler&, const ElementPtr& m, const core::EventSystemData&) {
        if (Enabled) OnDoubleClick(m);
    }));
    touch->LongClick.Connect(&_owner, with([this](Handler&, const ElementPtr& m, const core::EventSystemData&) {
        if (Enabled) OnLongClick(m);
    }));
}

void ElementTouchController::UnRegister(const ElementPtr& entity) {
    if (!entity) return;
    // The hold is dropped without attaching the element again and without a drop event, unlike in
    // OnPointerUp and ReleaseHeld.
    if (_curOperateEntity == entity) {
        _isDown = false;
        _curOperateEntity.reset();
        if (_dragHoveredLocation) _layer->ReleaseLocation(*_dragHoveredLocation);
        if (_dragEntityBeginLocation) _layer->ReleaseLocation(*_dragEntityBeginLocation);
        ForgetFootprints();
    }
    // Handlers whose element has already died are swept out in the same pass.
    std::erase_if(_handlers, [&](const auto& h) {
        const auto e = h->element.lock();
        return !e || e == entity;
    });
    entity->UnRegisterTouch();
}

void ElementTouchController::OnPointerDown(const ElementPtr& master, glm::vec2 screenPosition) {
    // A second finger on another element is ignored while one is held; OnPointerUp and OnDrag
    // reject it too, by comparing with _curOperateEntity.
    if (_isDown) return;
    _isDown = true;
    _isDrag = false;
    _curOperateEntity = master;
    _dragEntityBeginLocation.emplace(master->GetLocation());
    _dragHoveredLocation.emplace(master->GetLocation());
    const core::Tile touched = _layer->GetWorld()->GetTileIndexWithScreenPos(screenPosition.x, screenPosition.y);
    // Remembers which part of the footprint was touched, so that a large element does not jump to
    // put its main cell under the finger. OnDrag subtracts it: with an offset of (1, 0) and the
    // finger on tile (7, 5), the main cell goes to (6, 5).
    _dragEntityInternalOffsetPosition = master->GetInternalOffsetLocation(touched);
    _mergeList.clear();
    _avoidList.clear();
    _isOutOfTiles = false;
    _layer->DetachElement(master);
    // Keeps the origin occupied while the element is off the board. OnPointerUp and ReleaseHeld
    // must release it before they attach the element there again.
    _layer->AllocLocation(*_dragEntityBeginLocation);
    // The result is kept for the click that may follow this press; OnClick chooses its branch by
    // it.
    _isFirstFocus = _layer->SetFocusElement(master, false);
    core::EventManager::Send(core::PointerDownElementEvent(master, master->GetLocation().GetPosition()));
}

void ElementTouchController::OnDrag(const ElementPtr& master, glm::vec2 screenPosition) {
    if (!_isDown || master != _curOperateEntity || !_dragHoveredLocation) return;
    // Set before the tile is compared, so even a small drag inside the starting tile counts as a
    // drag, and its release ends in Move, which resets the element.
    _isDrag = true;
    const core::Tile finger = _layer->GetWorld()->GetTileIndexWithScreenPos(screenPosition.x, screenPosition.y);
    const core::Tile a{finger.x - _dragEntityInternalOffsetPosition.x, finger.y - _dragEntityInternalOffsetPosition.y};
    // A footprint for the preview alone. The element's own location stays at the origin during the
    // whole drag, which is what lets a failed drop go back.
    const core::WorldLocation hovered = master->GetLocation().NewPos(a);
    if (_layer->IsValidLocation(hovered, false)) {
        // Coming back onto the tiles needs no HoverLeave, as the old preview was undone on the way
        // out. Staying on the same tile returns early, so the lists are not rebuilt and no drag
        // event is sent.
        if (_isOutOfTiles) {
            _isOutOfTiles = false;
        } else if (a == _dragHoveredLocation->GetPosition()) {
            return;
        } else {
            HoverLeave();
        }
        _dragHoveredLocation.emplace(hovered);
        HoverEnter(master);
    } else {
        const bool wasOut = _isOutOfTiles;
        _isOutOfTiles = true;
        HoverLeave();
        // Off the tiles nothing would merge: a drop there must not start the merge of the last
        // hover.
        if (!wasOut) {
            _mergeList.clear();
            _avoidList.clear();
        }
        _dragHoveredLocation.emplace(hovered);
        if (auto* actor = master->GetActor()) actor->SetToPosition(FingerWorldPoint(screenPosition));
    }
    core::EventManager::Send(core::DragElementEvent(master, _dragHoveredLocation->GetPosition()));
    master->CancelWorkerCommand();
}

glm::vec2 ElementTouchController::FingerWorldPoint(glm::vec2 screenPosition) const {
    // The exact point under the finger, at the map's depth; a world without a camera snaps to the tile.
    if (MapEntity* map = _layer->GetWorld()->GetMap())
        if (const CameraOperator* camera = map->GetCameraOperator())
            return glm::vec2(camera->ScreenToWorldPos(screenPosition, map->GetRoot()));
    return _layer->GetWorld()->GetWorldPositionWithScreenPos(screenPosition);
}

void ElementTouchController::HoverEnter(const ElementPtr& master) {
    if (!_dragHoveredLocation) return;
    const core::WorldLocation& hovered = *_dragHoveredLocation;
    if (auto* actor = master->GetActor()) actor->MoveToTilePos(hovered.GetPosition());
    // Decides two things below: whether the elements underneath step aside, and whether a merge
    // may be previewed at all.
    const bool canMove = _layer->ElementCanMoveTo(master, hovered);
    _avoidList = _layer->Matcher().WithLocation(hovered, master.get());
    auto* unlock = _layer->GetWorld()->GetUnlockSys();
    for (const auto& element : _avoidList) {
        auto* actor = element->GetActor();
        if (!actor) continue;
        if (canMove) actor->Avoid(true);
        const bool mergeMatch = element->ElementID == master->ElementID && master->IsMergeAble;
        const bool locked = unlock && !unlock->IsUnlockPosition(element->GetLocation().GetPosition());
        // Highlighting does not depend on canMove, so merge partners, immovable elements and those
        // on locked tiles are marked even where the drop is refused.
        if (mergeMatch || !element->IsMoveAble || locked) actor->Highlight(true, false);
    }
    if (!canMove) {
        // OnPointerUp decides on a merge by the size of this list, so one left from the previous
        // tile would merge at a place that cannot be entered.
        _mergeList.clear();
        return;
    }
    _mergeList = _layer->MergeController().GetMergeList(master, hovered.GetPosition(), false);
    // The held element is not counted in the list, hence the minus one: were the minimum 3, two
    // others would be enough. A shorter list is kept but pulls nothing.
    if (static_cast<int>(_mergeList.size()) < ElementMergeController::kMinMergeCount - 1) return;
    for (const auto& element : _mergeList)
        if (auto* actor = element->GetActor()) actor->Magnetic(true, hovered.GetPosition(), true);
}

// Undoes the preview on the actors but leaves both lists filled, because OnPointerUp calls this
// before it reads _mergeList.
void ElementTouchController::HoverLeave() {
    for (const auto& element : _avoidList)
        if (auto* actor = element->GetActor()) {
            actor->Avoid(false);
            actor->Highlight(false, false);
        }
    for (const auto& element : _mergeList)
        if (auto* actor = element->GetActor()) actor->Magnetic(false, std::nullopt, false);
}

void ElementTouchController::OnPointerUp(const ElementPtr& master) {
    if (!_isDown || master != _curOperateEntity) return;
    _isDown = false;
    _curOperateEntity.reset();
    // The origin is freed and the element attached to it before anything else, so Merge and Move
    // start from an element that is on the board.
    if (_dragEntityBeginLocation) _layer->ReleaseLocation(*_dragEntityBeginLocation);
    _layer->AttachElement(master, master->GetLocation());
    core::EventManager::Send(core::PointerUpElementEvent(master, master->GetLocation().GetPosition()));
    // Without a drag the focus set at the press is kept, since OnClick compares the tapped element
    // with it.
    if (!_isDrag) {
        ForgetFootprints();
        return;
    }
    _layer->SetFocusElement(nullptr, false);
    HoverLeave();
    // Read before Merge or Move, which may change where the element stands; the drop event reports
    // the tile it came from.
    const core::Tile prePosition = master->GetLocation().GetPosition();
    const core::Tile hovered = _dragHoveredLocation ? _dragHoveredLocation->GetPosition() : prePosition;
    const bool triggeredMerge = static_cast<int>(_mergeList.size()) >= ElementMergeController::kMinMergeCount - 1;
    if (triggeredMerge) {
        Merge(master);
    } else {
        Move(master);
        core::AudioManager::PlaySound(&design_data::Configure::Audio::World::ElementClickMoveUri);
    }
    // The flag tells that a merge was attempted. It is also true when MergeEntity refused and the
    // element was reset.
    core::EventManager::Send(core::DropElementEvent(master, prePosition, hovered, triggeredMerge));
    // Must come last, as Merge and Move both read the hovered location.
    ForgetFootprints();
}

void ElementTouchController::Move(const ElementPtr& master) {
    if (!_dragHoveredLocation) {
        _layer->ResetElement(master);
        return;
    }
    const core::WorldLocation& hovered = *_dragHoveredLocation;
    // The tests run in order, so CheckIsMakeOrb is asked just for a valid tile other than the
    // origin. Nothing here sets the new location: when that call returns true the outcome is left
    // to it, otherwise the element goes back.
    if (hovered.GetPosition() == master->GetLocation().GetPosition() || !_layer->IsValidLocation(hovered, false) ||
        !_layer->CheckIsMakeOrb(master, hovered.GetPosition(), {}))
        _layer->ResetElement(master);
}

void ElementTouchController::Merge(const ElementPtr& master) {
    ElementPtrList list = _mergeList;
    // The held element goes first, ahead of the partners found by HoverEnter. The list is a copy,
    // so _mergeList is not changed.
    list.insert(list.begin(), master);
    if (!_dragHoveredLocation || !_layer->MergeController().MergeEntity(list, _dragHoveredLocation->GetPosition(), 1))
        _layer->ResetElement(master);
}

void ElementTouchController::ReleaseHeld() {
    if (!_isDown || !_curOperateEntity) return;
    // Keeps the element alive and reachable after _curOperateEntity is reset below.
    const ElementPtr master = _curOperateEntity;
    HoverLeave();
    _isDown = false;
    _curOperateEntity.reset();
    // The finger may still be down. With the press flags cleared, its later drag and release
    // events are ignored until a new press.
    for (const auto& h : _handlers) h->isDown = false;
    if (_dragEntityBeginLocation) _layer->ReleaseLocation(*_dragEntityBeginLocation);
    _layer->AttachElement(master, master->GetLocation());
    // Sets the actor's position directly to the origin tile, where a drop would go through Merge
    // or Move; no pointer-up or drop event is sent either.
    if (auto* actor = master->GetActor())
        actor->SetToPosition(_layer->GetWorld()->GetTileWorldPosWithIndex(master->GetLocation().GetPosition()));
    ForgetFootprints();
}

// The merge and avoid lists are not touched here; the next accepted press clears them.
void ElementTouchController::ForgetFootprints() {
    _dragEntityBeginLocation.reset();
    _dragHoveredLocation.reset();
    _isOutOfTiles = false;
}

void ElementTouchController::OnClick(const ElementPtr& master) {
    // A focused element that can produce does so on every tap. It quivers just from the second tap
    // on, when the press did not newly focus it.
    if (master == _layer->GetFocusElement() && ElementProduceHandler::CanClickProduce(*master)) {
        master->OnClick();
        if (!_isFirstFocus)
            if (auto* actor = master->GetActor()) actor->Quiver();
        return;
    }
    // For other elements taps alternate: the one that gave focus runs the element's click, the
    // next one drops the focus and stamps the time that IsInClickInterval reads.
    if (_isFirstFocus) {
        master->OnClick();
        return;
    }
    _layer->SetFocusElement(nullptr, false);
    master->LastClickTime = static_cast<float>(Clock::RealTime());
    _isFirstFocus = false;
}

void ElementTouchController::OnDoubleClick(const ElementPtr& master) {
    master->OnDoubleClick();
}

void ElementTouchController::OnLongClick(const ElementPtr& master) {
    // _isDrag keeps its value until the next press, so a long press that turned into a drag does
    // not bring the focus back.
    if (!_isDrag) _layer->SetFocusElement(master, false);
}

bool ElementTouchController::IsInClickInterval(const ElementMainEntity& master) const {
    // The limit is inclusive: a tap at 10.6 after one at 10.0 is inside the 0.7 seconds, one at
    // 10.8 is not.
    return static_cast<float>(Clock::RealTime()) - master.LastClickTime <= ClickProduceInterval;
}

}  // namespace torv::world
