/*
 * Teaches merging with a hand that drags an element, or with a tip on an element to tap, and moves
 * the camera so that the hand's tiles can be seen. Each class keeps at most one hint in a member:
 * its hint method returns early while that member is set, and element events call it again later.
 * The helpers at the top turn tile positions into screen pixels, compare them with the free part
 * of the screen and pan or widen the view. Routines and subscriptions are bound to the step
 * object, so they are ended on stop, finish or clear and in the destructors.
 */
#include "tutorial/steps/merge_hint_steps.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>

#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/world_events.h"
#include "engine/render/camera.h"
#include "player/behavior/instruction_data_manager.h"
#include "tutorial/core/guide_manager.h"
#include "tutorial/core/guide_util.h"
#include "tutorial/merge_hint/merge_guide.h"
#include "tutorial/merge_hint/merge_guide_hand.h"
#include "tutorial/steps/step_support.h"
#include "ui/core/base_ui.h"
#include "ui/core/ui_manager.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/element/element_layer.h"
#include "world/element/element_touch_controller.h"
#include "world/element/entities/element_main_entity.h"
#include "world/map/map_entity.h"
#include "world/unlock/unlock_system.h"

namespace torv::tutorial {

using core::EventManager;
using player::InstructionDataDefine;

namespace {

// A merge hint framed by the camera keeps its tiles this many pixels from the screen's sides, from
// the buttons down the right, and from the bars at the bottom and the top.
constexpr float kFrameSide = 90;
constexpr float kFrameRightColumn = 98;
constexpr float kFrameBottom = 200;
constexpr float kFrameTop = 300;
constexpr float kFrameSeconds = 0.8f;

// Null while no world is loaded; callers test the result before use.
world::UnlockSystem* Unlock() {
    world::GameWorld* world = steps::LoadedWorld();
    return world ? world->GetUnlockSys() : nullptr;
}

/// The room between the bars at the top and the bottom and the buttons at the sides, in screen
/// pixels from the bottom left.
struct FrameRoom {
    glm::vec2 low, high;

    // On a screen of 1080 by 1920 the room runs from (90, 200) to (1080 - 90 - 98, 1920 - 300) =
    // (892, 1620).
    static FrameRoom OnScreen() {
        const glm::vec2 screen = Screen::GetSize();
        return {{kFrameSide, kFrameBottom}, {screen.x - kFrameSide - kFrameRightColumn, screen.y - kFrameTop}};
    }
    // The edges belong to the room: a point exactly on one still counts as held.
    bool Holds(glm::vec2 seenLow, glm::vec2 seenHigh) const {
        return glm::all(glm::greaterThanEqual(seenLow, low)) && glm::all(glm::lessThanEqual(seenHigh, high));
    }
};

/// Screen points' lower left and upper right corners.
std::pair<glm::vec2, glm::vec2> BoundsOf(std::span<const glm::vec2> seen) {
    // Needs at least one point. The callers see to that by putting the merge position in first.
    std::pair<glm::vec2, glm::vec2> bounds{seen.front(), seen.front()};
    for (const glm::vec2 point : seen) {
        bounds.first = glm::min(bounds.first, point);
        bounds.second = glm::max(bounds.second, point);
    }
    return bounds;
}

/// The camera's centre after the least pan that brings the screen points into the room at the
/// present size, or none when they stand wider or taller apart than the room.
std::optional<glm::vec2> LeastPanShowing(const world::CameraOperator& camera, std::span<const glm::vec2> seen,
                                         const FrameRoom& room) {
    const auto [seenLow, seenHigh] = BoundsOf(seen);
    // Points exactly as far apart as the room is wide still pass. This test also guarantees that
    // on each axis at most one of the two corrections below applies; otherwise the second would
    // overwrite the first.
    if (glm::any(glm::greaterThan(seenHigh - seenLow, room.high - room.low))) return std::nullopt;
    glm::vec2 shift{0};
    for (int axis = 0; axis < 2; ++axis) {
        if (seenLow[axis] < room.low[axis]) shift[axis] = seenLow[axis] - room.low[axis];
        if (seenHigh[axis] > room.high[axis]) shift[axis] = seenHigh[axis] - room.high[axis];
    }
    // The camera's size is half the height of the view in world units. With a height of 1920 and a
    // size of 5, one unit is 192 pixels. Points seen from x = 950 to 1000 in a room ending at 892
    // give a shift of 108 pixels, so the centre moves 0.5625 units to the right and the points
    // move left on the screen.
    const float pixelsPerUnit = Screen::GetSize().y / (2 * camera.Size());
    return camera.Center() + shift / pixelsPerUnit;
}

/// Widens the view until a span of screen pixels fits the room, and puts a world point at the
/// room's middle, which lies left of the screen's for the buttons.
void WidenOnto(world::CameraOperator& camera, glm::vec2 worldMiddle, glm::vec2 span, const FrameRoom& room) {
    const glm::vec2 screen = Screen::GetSize();
    const glm::vec2 roomSize = room.high - room.low;
    // The factor never falls below 1, so the view is never zoomed in. At size 5, a span 1203
    // pixels wide in a room of 802 gives 1.5 and a new size of 7.5.
    const float size = camera.Size() * std::max({1.f, span.x / roomSize.x, span.y / roomSize.y});
    // The pixel offset is converted with the new size, because it has to be right once the zoom
    // has ended. On 1080 by 1920 the room's middle is (491, 910) against the screen's (540, 960);
    // at size 7.5 a unit is 128 pixels, so the centre is set about 0.38 units right of the point,
    // which then shows 49 pixels left of the screen's middle.
    const glm::vec2 aside = ((room.low + room.high) * 0.5f - screen * 0.5f) / (screen.y / (2 * size));
    camera.MoveTo(worldMiddle - aside, size, kFrameSeconds);
}

/// Brings a lesson's hint into view once the camera and the board stand still; false while they
/// do not.
bool BringHintIntoView(const MergeGuideHand& hint) {
    // Each lookup depends on the one before, and a missing link gives false like a moving camera
    // does, so the caller simply tries again later.
    world::GameWorld* world = steps::LoadedWorld();
    world::MapEntity* map = world ? world->GetMap() : nullptr;
    world::CameraOperator* camera = map ? map->GetCameraOperator() : nullptr;
    const world::ElementLayer* layer = world ? world->GetElementLayer() : nullptr;
    // The view does not slide away under the player's finger, nor cut a move or a glide short.
    if (!camera || !layer || camera->IsMoving() || camera->IsInertialMove() || layer->TouchController().IsDragging())
        return false;
    // The pair and the drop tile, which the lesson speaks of, come first; the element to drag
    // is brought along when all of them fit at the present size.
    std::vector<glm::vec2> seen{map->GetScreenPosOfTile({hint.MergePos().x, hint.MergePos().y})};
    for (const auto& element : hint.MatchedElements())
        if (element) seen.push_back(map->GetScreenPosOfTile(element->GetLocation().GetPosition()));
    // Counts the tiles before the dragged element is added. That element is last in the list, so
    // first(spokenOf) leaves it out.
    const std::size_t spokenOf = seen.size();
    if (const auto& dragged = hint.TargetElement())
        seen.push_back(map->GetScreenPosOfTile(dragged->GetLocation().GetPosition()));
    const FrameRoom room = FrameRoom::OnScreen();
    const auto [seenLow, seenHigh] = BoundsOf(seen);
    // A hint that can be seen already moves nothing and still reports true, which ends the
    // caller's search.
    if (room.Holds(seenLow, seenHigh)) return true;
    // The attempts go from the least change to the greatest: a pan that shows all tiles, a pan
    // without the dragged element, then a wider view.
    if (auto centre = LeastPanShowing(*camera, seen, room)) {
        camera->MoveTo(*centre, kFrameSeconds);
    } else if (auto closer = LeastPanShowing(*camera, std::span(seen).first(spokenOf), room)) {
        camera->MoveTo(*closer, kFrameSeconds);
    } else {
        // Zoomed in too far for even the pair: the view widens until they fit.
        const auto [pairLow, pairHigh] = BoundsOf(std::span(seen).first(spokenOf));
        const glm::vec2 screen = Screen::GetSize();
        const float pixelsPerUnit = screen.y / (2 * camera->Size());
        // Turns the pair's middle on the screen back into a world position. With the centre at (0,
        // 0), size 5 and a screen of 1080 by 1920, the pixel (732, 960) lies 192 pixels right of
        // the middle and gives (1, 0).
        const glm::vec2 middle = camera->Center() + ((pairLow + pairHigh) * 0.5f - screen * 0.5f) / pixelsPerUnit;
        WidenOnto(*camera, middle, pairHigh - pairLow, room);
    }
    // True means that a move has been ordered, not that it has arrived.
    return true;
}

}  // namespace

// --- MergeAnyAction ---------------------------------------------------------------------------

MergeAnyAction::MergeAnyAction(int elementId, Framing framing) : _elementId(elementId), _framing(framing) {}

// Both routines and the subscriptions hold on to this object, so they must not outlive it.
MergeAnyAction::~MergeAnyAction() {
    _delayRoutine.Stop();
    _frameRoutine.Stop();
    _subscriptions.End();
}

bool MergeAnyAction::PointsAt(glm::vec2 screen) const {
    return steps::LiveElementShowsAt(_elementId, screen);
}

void MergeAnyAction::OnStart() {
    // A second start keeps the subscriptions it has, as adding them again would deliver each event
    // twice. The routines, by contrast, are stopped and begun anew.
    if (!_subscriptions.Active()) {
        _subscriptions.Add(this, &MergeAnyAction::OnMergeElement);
        _subscriptions.Add(this, &MergeAnyAction::OnDropElement);
    }
    _delayRoutine.Stop();
    _delayRoutine = core::RoutineHandle::Start(FirstTry(kFirstTryDelay), *this);
    _frameRoutine.Stop();
    if (_framing == Framing::BringIntoView) _frameRoutine = core::RoutineHandle::Start(FrameFirstHint(), *this);
}

Task<> MergeAnyAction::FirstTry(float seconds) {
    co_await Seconds{seconds};
    TryGuide();
}

Task<> MergeAnyAction::FrameFirstHint() {
    constexpr float kLookAgainSeconds = 0.5f;
    while (_isStarted) {
        co_await Seconds{kLookAgainSeconds};
        // Frames one hint per start: the routine returns after the first success, and hints shown
        // later leave the camera alone. A hint that is not there yet, or a camera that is busy,
        // means another look half a second later.
        if (_currentMergeGuide && _currentMergeGuide->IsAlive() && BringHintIntoView(*_currentMergeGuide)) co_return;
    }
}

void MergeAnyAction::TryGuide() {
    // A stopped action shows no further hint, also from inside the send that stopped it.
    if (!_isStarted || _currentMergeGuide) return;
    // If no hint comes back, the member stays empty and the next merge or drop tries again.
    _currentMergeGuide = MergeGuideManager::GuideAnyMakingRoom(_elementId, kMaxDistance);
}

void MergeAnyAction::OnMergeElement(const core::MergeElementEvent&) {
    TryGuide();
}

void MergeAnyAction::OnDropElement(const core::DropElementEvent& e) {
    // A drop that caused a merge is left to the merge event, which has its own handler.
    if (!e.TriggeredMerge) TryGuide();
}

namespace {

/// A stopped guide takes its hint along: the hand would otherwise go on dragging after it.
void TakeDown(Ref<MergeGuideHand>& hand) {
    // The member is emptied before the guide is stopped, so a second call, or one made while the
    // guide stops, finds nothing left to take down.
    if (auto shown = std::exchange(hand, {}); shown && shown->IsAlive()) shown->StopGuideAndDestroy();
}

}  // namespace

void MergeAnyAction::OnStop() {
    _delayRoutine.Stop();
    _frameRoutine.Stop();
    TakeDown(_currentMergeGuide);
    _subscriptions.End();
}

// --- MergeElement -----------------------------------------------------------------------------

MergeElement::MergeElement(int guideId, int elementId) : GuideStep(guideId), _elementId(elementId) {}

MergeElement::~MergeElement() {
    Release();
}

void MergeElement::OnStart() {
    // Lets a step that is started again frame its hint once more.
    _framed = false;
    TryGuide();
    _lookRoutine.Stop();
    _lookRoutine = core::RoutineHandle::Start(KeepLooking(), *this);
    if (_subscriptions.Active()) return;
    _subscriptions.Add(this, &MergeElement::OnUnloadWorld);
    _subscriptions.Add(this, &MergeElement::OnLevelComplete);
    _subscriptions.Add(this, &MergeElement::OnMergeElementDelayed);
    _subscriptions.Add(this, &MergeElement::OnDropElement);
    _subscriptions.Add(this, &MergeElement::OnMergeElement);
}

// Finds hints that become possible without a merge or a drop. It also repeats FrameHint each
// second until the camera has come to rest, since only then is _framed set.
Task<> MergeElement::KeepLooking() {
    constexpr float kLookAgainSeconds = 1.f;
    while (IsGuiding) {
        co_await Seconds{kLookAgainSeconds};
        TryGuide();
        if (_currentMergeGuide && !_framed) FrameHint();
    }
}

void MergeElement::TryGuide() {
    if (!IsGuiding || _currentMergeGuide) return;
    _currentMergeGuide = MergeGuideManager::GuideAnyMakingRoom(_elementId, kMaxDistance);
}

// The caller must have checked that a hint is set, because it is used here without a test.
void MergeElement::FrameHint() {
    world::GameWorld* world = steps::LoadedWorld();
    world::MapEntity* map = world ? world->GetMap() : nullptr;
    world::CameraOperator* camera = map ? map->GetCameraOperator() : nullptr;
    // A camera still on its way, as when a screen's close gives the view back, is left to arrive.
    if (!camera || camera->IsMoving()) return;
    // Set even when the tiles turn out to be in view already, so the camera moves at most once per
    // start.
    _framed = true;
    std::vector<core::Tile> tiles{{_currentMergeGuide->MergePos().x, _currentMergeGuide->MergePos().y}};
    if (const auto& third = _currentMergeGuide->TargetElement()) tiles.push_back(third->GetLocation().GetPosition());
    for (const auto& element : _currentMergeGuide->MatchedElements())
        if (element) tiles.push_back(element->GetLocation().GetPosition());
    const FrameRoom room = FrameRoom::OnScreen();
    glm::vec2 seenLow = map->GetScreenPosOfTile(tiles.front()), seenHigh = seenLow;
    // Two boxes are kept side by side: the one in pixels decides whether and how far to widen, the
    // one in world units gives the middle to look at.
    glm::vec2 worldLow = world->GetTileWorldPosWithIndex(tiles.front()), worldHigh = worldLow;
    for (const core::Tile tile : tiles) {
        seenLow = glm::min(seenLow, map->GetScreenPosOfTile(tile));
        seenHigh = glm::max(seenHigh, map->GetScreenPosOfTile(tile));
        worldLow = glm::min(worldLow, world->GetTileWorldPosWithIndex(tile));
        worldHigh = glm::max(worldHigh, world->GetTileWorldPosWithIndex(tile));
    }
    if (room.Holds(seenLow, seenHigh)) return;
    // Unlike BringHintIntoView, this tries no smaller pan. When the span fits the room the size
    // stays as it is and the view is only centred on the tiles.
    WidenOnto(*camera, (worldLow + worldHigh) * 0.5f, seenHigh - seenLow, room);
}

void MergeElement::OnUnloadWorld(const core::UnloadWorldEvent&) {
    if (IsGuiding) Abort();
}

void MergeElement::OnLevelComplete(const core::LevelCompleteEvent&) {
    if (IsGuiding) Abort();
}

void MergeElement::OnMergeElementDelayed(const core::MergeElementDelayedEvent& e) {
    if (!IsGuiding) return;
    // Only a merge of the taught element completes the step; any other may have changed the board,
    // so a hint is looked for again.
    if (e.ElementId == _elementId)
        Finish();
    else
        TryGuide();
}

void MergeElement::OnMergeElement(const core::MergeElementEvent& e) {
    // A second merge within the same frame must not start a second routine, so a running one is
    // left alone.
    if (!IsGuiding || e.ElementId != _elementId || _bookMergeRoutine.IsRunning()) return;
    _bookMergeRoutine = core::RoutineHandle::Start(FinishUnlessPlaced(), *this);
}

Task<> MergeElement::FinishUnlessPlaced() {
    // By the end of the frame the delayed merge event may have finished the step already; the test
    // of IsGuiding then prevents a second Finish.
    co_await EndOfFrame{};
    if (IsGuiding) Finish();
}

void MergeElement::OnDropElement(const core::DropElementEvent& e) {
    if (!e.TriggeredMerge) TryGuide();
}

// Runs from OnFinish, OnClear and the destructor, so it has to bear being called more than once.
void MergeElement::Release() {
    _bookMergeRoutine.Stop();
    _lookRoutine.Stop();
    _subscriptions.End();
}

void MergeElement::OnFinish() {
    Release();
}

void MergeElement::OnClear() {
    Release();
    // Only clearing takes the hand down; OnFinish ends the routines and subscriptions and leaves
    // the hand as it is.
    TakeDown(_currentMergeGuide);
}

// --- MergeNearestSupperDeadElement ------------------------------------------------------------

MergeNearestSupperDeadElement::MergeNearestSupperDeadElement(int guideId) : GuideStep(guideId) {}

MergeNearestSupperDeadElement::~MergeNearestSupperDeadElement() {
    Release();
}

void MergeNearestSupperDeadElement::OnStart() {
    TryGuide();
    if (_subscriptions.Active()) return;
    _subscriptions.Add(this, &MergeNearestSupperDeadElement::OnUnloadWorld);
    _subscriptions.Add(this, &MergeNearestSupperDeadElement::OnLevelComplete);
    _subscriptions.Add(this, &MergeNearestSupperDeadElement::OnMergeElement);
    _subscriptions.Add(this, &MergeNearestSupperDeadElement::OnMergeElementOnSuperDead);
    _subscriptions.Add(this, &MergeNearestSupperDeadElement::OnDropElement);
}

void MergeNearestSupperDeadElement::TryGuide() {
    if (!IsGuiding || _currentMergeGuide) return;
    // The first id in the returned order that yields a hint wins, and the later ones are not
    // tried.
    for (const int id : GuideUtil::FindOnSuperDeadElementIdsSortByCampDis()) {
        _currentMergeGuide = MergeGuideManager::GuideInSuperDead(id, kMaxDistance);
        if (_currentMergeGuide) return;
    }
}

void MergeNearestSupperDeadElement::OnUnloadWorld(const core::UnloadWorldEvent&) {
    // Here an unload or a completed level counts as finished, whereas MergeElement aborts on the
    // same events.
    if (IsGuiding) Finish();
}

void MergeNearestSupperDeadElement::OnLevelComplete(const core::LevelCompleteEvent&) {
    if (IsGuiding) Finish();
}

void MergeNearestSupperDeadElement::OnMergeElement(const core::MergeElementEvent&) {
    // An ordinary merge only looks for a new hint; the step finishes on the super dead merge
    // event.
    TryGuide();
}

void MergeNearestSupperDeadElement::OnMergeElementOnSuperDead(const core::MergeElementOnSuperDeadEvent&) {
    if (IsGuiding) Finish();
}

void MergeNearestSupperDeadElement::OnDropElement(const core::DropElementEvent& e) {
    if (!e.TriggeredMerge) TryGuide();
}

void MergeNearestSupperDeadElement::Release() {
    _subscriptions.End();
}

void MergeNearestSupperDeadElement::OnFinish() {
    Release();
}

void MergeNearestSupperDeadElement::OnClear() {
    Release();
    TakeDown(_currentMergeGuide);
}

// --- MergeAndClickAllElements -----------------------------------------------------------------

MergeAndClickAllElements::MergeAndClickAllElements(int guideId) : GuideStep(guideId) {}

MergeAndClickAllElements::~MergeAndClickAllElements() {
    Release();
}

void MergeAndClickAllElements::OnStart() {
    _isFinishing = false;
    if (auto* unlock = Unlock()) unlock->SetHighProPositions(InstructionDataDefine::GuideBlessingTargetPositions);
    if (!_subscriptions.Active()) {
        _subscriptions.Add(this, &MergeAndClickAllElements::OnMergeElement);
        _subscriptions.Add(this, &MergeAndClickAllElements::OnDragElement);
        _subscriptions.Add(this, &MergeAndClickAllElements::OnClickProduce);
        _subscriptions.Add(this, &MergeAndClickAllElements::OnActiveElement);
    }
    CheckGuideOrFinish();
}

void MergeAndClickAllElements::CheckGuideOrFinish() {
    // DelayToFinish uses the same routine handle as the count-down. Once _isFinishing is set,
    // events must no longer get past this line, or they would stop the routine that ends the step.
    if (_isFinishing || !IsGuiding) return;
    // Every event starts the count-down anew.
    _delayToGuideRoutine.Stop();
    _delayToGuideRoutine = core::RoutineHandle::Start(DelayToCheckMergeOrClickOrFinish(), *this);
}

// Counted from the last event, the board is checked after one delay, and a hint or the end follows
// after two. With events at 0 and at half a delay, the check comes at 1.5 delays and the hint at
// 2.5.
Task<> MergeAndClickAllElements::DelayToCheckMergeOrClickOrFinish() {
    co_await Seconds{kCheckDelay};
    if (!HasElementsToMergeOrClickProduce()) {
        _isFinishing = true;
        _delayToGuideRoutine = core::RoutineHandle::Start(DelayToFinish(), *this);
        co_return;
    }
    co_await Seconds{kCheckDelay};
    ShowNextHint();
}

Task<> MergeAndClickAllElements::DelayToFinish() {
    co_await Seconds{kCheckDelay};
    if (IsGuiding) Finish();
}

void MergeAndClickAllElements::ShowNextHint() {
    // A live element under a tip or a hand already shown keeps a second hint from appearing.
    if (!IsGuiding || steps::IsLive(_clickProduceGuideElement) || _mergeGuideHand) return;
    for (const int id : InstructionDataDefine::GuideMergeElements) {
        _mergeGuideHand = MergeGuideManager::GuideAny(id, kMaxDistance);
        if (_mergeGuideHand) return;
    }
    // Reached only when none of the merge ids gave a hint, so merging goes before tapping.
    for (const int id : InstructionDataDefine::GuideClickProduceElements) {
        auto producer = steps::FirstLiveElement(id);
        if (!producer) continue;
        _clickProduceGuideElement = producer;
        _tipTextUI = GuideManager::ShowElementTipText(*producer, producer->TipOffset(),
                                                      world::ElementMainEntity::kTipTapText, true, false);
        return;
    }
}

// True keeps the step going but does not promise a hint: ShowNextHint may still find none, and the
// step then waits for the next event.
bool MergeAndClickAllElements::HasElementsToMergeOrClickProduce() {
    for (const int id : InstructionDataDefine::GuideMergeElements)
        if (MergeUtil::MapContainThreeMoreElementNotInDead(id)) return true;
    for (const int id : InstructionDataDefine::GuideClickProduceElements)
        if (steps::FirstLiveElement(id)) return true;
    return false;
}

void MergeAndClickAllElements::OnClickProduce(const core::ClickProduceEvent& e) {
    // Tapping the element under the tip forgets it, so that ShowNextHint may point at something
    // again; taps on others leave it set.
    if (_clickProduceGuideElement && e.From && e.From->GetID() == _clickProduceGuideElement->GetID())
        _clickProduceGuideElement.reset();
    CheckGuideOrFinish();
}

void MergeAndClickAllElements::OnMergeElement(const core::MergeElementEvent&) {
    CheckGuideOrFinish();
}

void MergeAndClickAllElements::OnDragElement(const core::DragElementEvent&) {
    CheckGuideOrFinish();
}

void MergeAndClickAllElements::OnActiveElement(const core::ActiveElementEvent&) {
    CheckGuideOrFinish();
}

void MergeAndClickAllElements::Release() {
    _delayToGuideRoutine.Stop();
    // Active subscriptions show that the positions set in OnStart are still this step's to clear.
    // A repeated call stops here and cannot wipe positions that were set by someone else since.
    if (!_subscriptions.Active()) return;
    if (auto* unlock = Unlock()) unlock->ClearHighProPositions();
    _subscriptions.End();
}

void MergeAndClickAllElements::OnFinish() {
    Release();
}

void MergeAndClickAllElements::OnClear() {
    Release();
    TakeDown(_mergeGuideHand);
    // A stopped step leaves no tip behind on the producer it pointed at.
    if (_tipTextUI && !_tipTextUI->IsClosed()) ui::UIManager::CloseUI(_tipTextUI);
    _tipTextUI = {};
    _clickProduceGuideElement.reset();
}

}  // namespace torv::tutorial
