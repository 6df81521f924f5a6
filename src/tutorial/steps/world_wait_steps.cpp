/*
 * Runs tutorial steps that put up a hand, tip or mask where they have one and then wait for a game
 * event. OnStart subscribes, each handler checks IsGuiding before it acts, and OnFinish and
 * OnClear both undo what OnStart set up. The Active check in OnStart keeps a step that is started
 * again from handling every event twice. The merge and push waits also abort when the world
 * unloads, and the two steps that point at a board element can finish inside OnStart when there is
 * nothing left to wait for.
 */
#include "tutorial/steps/world_wait_steps.h"

#include <utility>

#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "core/framework/events/world_events.h"
#include "design_data/tables/activity_tables.h"
#include "screens/world/world_element_up_ui.h"
#include "tutorial/core/guide_manager.h"
#include "tutorial/ui/guide_hand_ui.h"
#include "ui/core/ui_manager.h"
#include "ui/scene/scene_helper.h"
#include "world/element/entities/element_kind_entities.h"
#include "world/element/entities/element_main_entity.h"

namespace torv::tutorial {

using core::EventManager;

namespace {

constexpr glm::vec3 kHandOffset{0, 0.3f, 0};

// A null element matches no id, so an event that carries none is passed over instead of being
// dereferenced.
bool HasId(const core::ElementRef& element, int elementId) {
    return element && world::GetElementId(*element) == elementId;
}

bool IsScreen(core::ScreenClass type, std::string_view name) {
    return type && type->name == name;
}

// Screens are told apart by registered name. The quest variant is matched by a literal, so a
// rename of that screen has to be repeated here, or ClickElementUpEntryUI would wait on without
// noticing it open.
bool IsUpgradeScreen(core::ScreenClass type) {
    return IsScreen(type, ui::ScreenTypeOf<screens::WorldElementUpgradeUI>().name) ||
           IsScreen(type, "WorldElementQuestUpgradeUI");
}

// Takes the caller's handle by reference and empties it, so a second call does nothing. A screen
// that has already closed by itself is only forgotten, not closed again.
void Close(Ref<ui::BaseUI>& ui) {
    if (ui && !ui->IsClosed()) ui::UIManager::CloseUI(ui);
    ui = {};
}

}  // namespace

// --- WaitForElementMerge ----------------------------------------------------------------------

WaitForElementMerge::WaitForElementMerge(int guideId, int elementId) : GuideStep(guideId), _elementId(elementId) {}

WaitForElementMerge::~WaitForElementMerge() {
    Release();
}

void WaitForElementMerge::OnStart() {
    if (_subscriptions.Active()) return;
    _subscriptions.Add(this, &WaitForElementMerge::OnMergeElement);
    _subscriptions.Add(this, &WaitForElementMerge::OnUnloadWorld);
}

void WaitForElementMerge::OnMergeElement(const core::MergeElementEvent& e) {
    if (IsGuiding && e.ElementId == _elementId) Finish();
}

// The step is given up, not finished, because the merge it waits for belonged to the board that is
// going away.
void WaitForElementMerge::OnUnloadWorld(const core::UnloadWorldEvent&) {
    if (IsGuiding) Abort();
}

void WaitForElementMerge::Release() {
    _subscriptions.End();
}

void WaitForElementMerge::OnFinish() {
    Release();
}

void WaitForElementMerge::OnClear() {
    Release();
}

// --- WaitForPushElement -----------------------------------------------------------------------

WaitForPushElement::WaitForPushElement(int guideId, int elementId, int targetCount)
    : GuideStep(guideId), _elementId(elementId), _targetCount(targetCount) {}

WaitForPushElement::~WaitForPushElement() {
    Release();
}

void WaitForPushElement::OnStart() {
    // Reset ahead of the early return, so a restart counts from zero even while the old
    // subscriptions are still active.
    _count = 0;
    if (_subscriptions.Active()) return;
    _subscriptions.Add(this, &WaitForPushElement::OnPushElement);
    _subscriptions.Add(this, &WaitForPushElement::OnUnloadWorld);
}

void WaitForPushElement::OnPushElement(const core::PushElementEvent& e) {
    // The increment comes last in the chain, so only placements of the wanted id are counted. With
    // a target of 3, the first two matches leave _count at 1 and 2 and the third finishes the
    // step. A target of 0 still needs one placement, since the test runs only on an event.
    if (IsGuiding && HasId(e.Master, _elementId) && ++_count >= _targetCount) Finish();
}

void WaitForPushElement::OnUnloadWorld(const core::UnloadWorldEvent&) {
    if (IsGuiding) Abort();
}

void WaitForPushElement::Release() {
    _subscriptions.End();
}

void WaitForPushElement::OnFinish() {
    Release();
}

void WaitForPushElement::OnClear() {
    Release();
}

// --- WaitForBuildElement ----------------------------------------------------------------------

WaitForBuildElement::WaitForBuildElement(int guideId, int elementId) : GuideStep(guideId), _elementId(elementId) {}

WaitForBuildElement::~WaitForBuildElement() {
    _subscriptions.End();
}

void WaitForBuildElement::OnStart() {
    const auto element = steps::FirstLiveElement(_elementId);
    // With no such element on the board there is nothing to point at and no departure to wait for,
    // so the step ends at once. The return keeps it from subscribing after it has finished.
    if (!element) {
        Finish();
        return;
    }
    // The motion travels as the first parameter, where GuideHandSceneUI::OnOpen looks for a
    // HandMotionType. It has to be wrapped as exactly that type, because std::any does not
    // convert.
    _handUI = ui::SceneHelper::OpenUI<GuideHandSceneUI>(*element, kHandOffset,
                                                        ui::UIParams{std::any(HandMotionType::DoubleClickElement)});
    if (!_subscriptions.Active()) _subscriptions.Add(this, &WaitForBuildElement::OnPopElement);
}

void WaitForBuildElement::OnPopElement(const core::PopElementEvent& e) {
    if (IsGuiding && HasId(e.Master, _elementId)) Finish();
}

void WaitForBuildElement::Release() {
    // The hand usually leaves with its element; one left on another element of the id goes too.
    Close(_handUI);
    _subscriptions.End();
}

void WaitForBuildElement::OnFinish() {
    Release();
}

void WaitForBuildElement::OnClear() {
    Release();
}

// --- WaitForClickElementOpenUpEntryUI ---------------------------------------------------------

WaitForClickElementOpenUpEntryUI::WaitForClickElementOpenUpEntryUI(int guideId) : GuideStep(guideId) {
    // Without a table row the target id stays 0.
    if (const auto* row = design_data::ConfGuide::Get(guideId)) _targetElementId = row->FocusElementId;
}

WaitForClickElementOpenUpEntryUI::~WaitForClickElementOpenUpEntryUI() {
    _subscriptions.End();
}

void WaitForClickElementOpenUpEntryUI::OnStart() {
    // Held until Release, also when no live element is found and the step just waits for a tap.
    _drag.Take();
    const auto element = steps::FirstLiveElement(_targetElementId);
    // A missing element does not end the step: it skips the tip and the move lock and still
    // subscribes below, so a later tap on an element of the id can finish it.
    if (element) {
        const auto* upgradable = dynamic_cast<const world::ElementUpgradeEntity*>(element.get());
        // An element that cannot be upgraded would never show an entry, and one whose entry is
        // already open needs no tap. Either way the step finishes before it locks or shows
        // anything.
        if (!upgradable || upgradable->IsOpenUpEntryUI()) {
            Finish();
            return;
        }
        _targetElement = element;
        // The old state must be read before SetMoveAble(false), otherwise Release would put back
        // the locked state. An element that was already fixed stays fixed afterwards.
        _orgMoveStatus = element->IsMoveAble;
        _moveLocked = true;
        element->SetMoveAble(false);
        _tipTextUI = GuideManager::ShowElementTipText(*element, element->TipOffset(),
                                                      world::ElementMainEntity::kTipTapText, true, false);
    }
    if (!_subscriptions.Active()) _subscriptions.Add(this, &WaitForClickElementOpenUpEntryUI::OnClickElement);
}

void WaitForClickElementOpenUpEntryUI::OnClickElement(const core::ClickElementEvent& e) {
    if (IsGuiding && HasId(e.Master, _targetElementId)) Finish();
}

void WaitForClickElementOpenUpEntryUI::Release() {
    _drag.Release();
    // The exchange clears the flag as it reads it, so one lock is undone at most once however
    // often Release runs. The element may have left the board meanwhile, hence the liveness test
    // before it is touched.
    if (std::exchange(_moveLocked, false) && steps::IsLive(_targetElement)) _targetElement->SetMoveAble(_orgMoveStatus);
    Close(_tipTextUI);
    _subscriptions.End();
}

void WaitForClickElementOpenUpEntryUI::OnFinish() {
    Release();
}

void WaitForClickElementOpenUpEntryUI::OnClear() {
    Release();
}

// --- ClickElementUpEntryUI --------------------------------------------------------------------

ClickElementUpEntryUI::ClickElementUpEntryUI(int guideId) : GuideStep(guideId) {}

ClickElementUpEntryUI::~ClickElementUpEntryUI() {
    Release();
}

void ClickElementUpEntryUI::OnStart() {
    for (const auto& entry : ui::UIManager::FindAllUI<screens::WorldElementUpEntryUI>()) {
        // Only quest entries are masked; other upgrade entries on show are left alone. If none is
        // found the step still waits for an upgrade screen to open.
        if (!entry || entry->ElementUpType() != design_data::ElementUpType::Quest) continue;
        ShowMask(entry->GetUIRectTransform(), GuideArrowDirection::None, GuideId, false, GuideMaskShape::Rectangle,
                 true);
    }
    if (_subscriptions.Active()) return;
    _subscriptions.Add(this, &ClickElementUpEntryUI::OnOpenUI);
    _subscriptions.Add(this, &ClickElementUpEntryUI::OnOpenUIAnimEnd);
}

void ClickElementUpEntryUI::OnOpenUI(const core::OpenUIEvent& e) {
    // The mask goes as soon as the upgrade screen starts to open, so that it does not lie over it.
    // The step itself ends only in OnOpenUIAnimEnd, once the opening animation is done.
    if (IsGuiding && IsUpgradeScreen(e.UIType)) HideMask();
}

void ClickElementUpEntryUI::OnOpenUIAnimEnd(const core::OpenUIAnimEndEvent& e) {
    if (IsGuiding && IsUpgradeScreen(e.UIType)) Finish();
}

void ClickElementUpEntryUI::Release() {
    HideMask();
    _subscriptions.End();
}

void ClickElementUpEntryUI::OnFinish() {
    Release();
}

void ClickElementUpEntryUI::OnClear() {
    Release();
}

// --- WaitLoadWorld ----------------------------------------------------------------------------

WaitLoadWorld::WaitLoadWorld(int guideId, std::function<void()> callback)
    : GuideStep(guideId), _callback(std::move(callback)) {}

// Does not run the call-back: a step destroyed while still waiting reports no load.
WaitLoadWorld::~WaitLoadWorld() {
    _subscriptions.End();
}

void WaitLoadWorld::OnStart() {
    if (!_subscriptions.Active()) _subscriptions.Add(this, &WaitLoadWorld::OnLoadWorld);
}

void WaitLoadWorld::OnLoadWorld(const core::LoadWorldEvent&) {
    if (IsGuiding) Finish();
}

void WaitLoadWorld::OnFinish() {
    // Unsubscribed before the call-back runs, so a world load set off from inside it cannot come
    // back to this step. OnClear ends the subscription too but leaves the call-back out, so it
    // runs only on a finish.
    _subscriptions.End();
    if (_callback) _callback();
}

void WaitLoadWorld::OnClear() {
    _subscriptions.End();
}

}  // namespace torv::tutorial
