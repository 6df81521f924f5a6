/*
 * Leads the player from the navigation bar's level button over a level's point on the map to the
 * start button of its entry dialog. Each step shows a mask, a hand, an arrow or an animation when
 * it starts, then waits for an event, a callback or a coroutine to call Finish or Abort. OnFinish
 * takes down what the step put up and calls Release, except that FocusOnNavLevel leaves its mask
 * standing. Steps that wait on the map or on a timer block input for that time. One step also sets
 * a static hand-over in LevelManager, which it must clear itself if no level loads.
 */
#include "tutorial/steps/level_map_steps.h"

#include <glm/geometric.hpp>

#include "core/framework/entity/template_child.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "core/framework/events/world_events.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/node.h"
#include "player/levels/level_manager.h"
#include "screens/level_entry/level_detail_ui.h"
#include "screens/level_map/level_map_new_ui.h"
#include "screens/level_map/level_map_ui.h"
#include "tutorial/guide_nav/arrow_helper.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/navigation/navigation_ui.h"
#include "world/query/world_helper.h"

namespace torv::tutorial {

namespace {

using screens::ChallengeDetailUI;
using screens::LevelDetailUI;
using screens::LevelMapNewUI;
using screens::LevelMapUi;
using ui::UIManager;

// A level and a challenge have different dialogs, and the steps treat them alike through this
// test. StandThenClose does not use it and names both types itself.
bool IsEntryDialog(const ui::ScreenType* type) {
    return IsScreen<LevelDetailUI>(type) || IsScreen<ChallengeDetailUI>(type);
}

/// Ends once the map has glided to the level to play; at once when it rests already or is gone.
Task<> MapAtRest(Ref<LevelMapNewUI> map) {
    // The wait ends the same way whether the map rests or is gone, so callers must test their
    // reference again afterwards. The null test stands first because the condition is read
    // repeatedly while the map may go away.
    co_await Until([map] { return !map || map->IsLocateViewDone; });
}

/// The child of the map point of a level, or none while the level has no point.
Ref<RectTransform> LevelPointPart(const LevelMapNewUI& map, int levelId, std::string_view part) {
    const Ref<Node> point = map.GetPointTransformByLevelId(levelId);
    return detail::RectOf(core::FindTemplateChild(point, part));
}

}  // namespace

// --- ClickLevelItemMasked --------------------------------------------------------------------------

ClickLevelItemMasked::ClickLevelItemMasked(int guideId, int levelId) : HeldStep(guideId), _levelId(levelId) {}

void ClickLevelItemMasked::OnStart() {
    _levelMapUi = UIManager::FindUI<LevelMapNewUI>();
    if (!_levelMapUi) {
        Abort();
        return;
    }
    // A drag would move the point out from under the mask, so dragging stays off until OnFinish
    // turns it on again.
    _levelMapUi->EnableDrag(false);
    // PointAtLevel goes in as a callback and may run at a moment this step does not choose, which
    // is why it tests the map reference itself.
    MaskUntilOpened(&IsEntryDialog, [this] { PointAtLevel(); });
    Run(WaitForLevelMapScrollDone());
}

Task<> ClickLevelItemMasked::WaitForLevelMapScrollDone() {
    BlockInput();
    co_await MapAtRest(_levelMapUi);
    // Unblocking comes before the null test so that the abort path, too, leaves input free.
    UnblockInput();
    if (!_levelMapUi) {
        Abort();
        co_return;
    }
    // Stray taps before the lesson began may have opened a dialog over the map (its settings,
    // say): under the mask its buttons are out of reach, and it would take the tap on the point.
    // An entry dialog already open is what the point leads to.
    std::vector<Ref<ui::BaseUI>> over(UIManager::MaskStack().begin(), UIManager::MaskStack().end());
    // The loop walks a copy because CloseUI may change the mask stack under it. Order decides what
    // is closed: with a settings dialog before an entry dialog, the settings close and the step
    // finishes; with the entry dialog first, the step finishes at once and nothing is closed.
    for (const Ref<ui::BaseUI>& dialog : over) {
        if (!dialog) continue;
        if (IsEntryDialog(&dialog->GetScreenType())) {
            Finish();
            co_return;
        }
        UIManager::CloseUI(dialog);
    }
    PointAtLevel();
}

void ClickLevelItemMasked::PointAtLevel() {
    if (!_levelMapUi) return;
    ShowMask(LevelPointPart(*_levelMapUi, _levelId, "Content/IconRoot"), GuideArrowDirection::Up, GuideId, false,
             GuideMaskShape::Circle, true);
}

void ClickLevelItemMasked::OnFinish() {
    if (_levelMapUi) _levelMapUi->EnableDrag(true);
    HideMask();
    Release();
}

// --- ClickLevelItemWeak ----------------------------------------------------------------------------

ClickLevelItemWeak::ClickLevelItemWeak(int guideId, int levelId) : HeldStep(guideId), _levelId(levelId) {}

void ClickLevelItemWeak::OnWeakStart() {
    _levelMapUi = UIManager::FindUI<LevelMapNewUI>();
    if (!_levelMapUi) {
        Abort();
        return;
    }
    // The listeners come before the routine, so a dialog that opens or a map that closes during
    // the glide is already noticed.
    Listen(&ClickLevelItemWeak::OnOpenUIAnimEnd);
    Listen(&ClickLevelItemWeak::OnOpenUI);
    Listen(&ClickLevelItemWeak::OnCloseUI);
    Run(WaitForLevelMapScrollDone());
}

Task<> ClickLevelItemWeak::WaitForLevelMapScrollDone() {
    BlockInput();
    co_await MapAtRest(_levelMapUi);
    UnblockInput();
    if (!_levelMapUi) {
        Abort();
        co_return;
    }
    ShowHand(LevelPointPart(*_levelMapUi, _levelId, "Content"), {0, 0}, false, true);
    _mapContentRect = detail::RectOf(_levelMapUi->FindChild("View/Viewport/Content"));
    // Without the content node there is no position to watch; the hand stays up and the listeners
    // alone end the step.
    if (!_mapContentRect) co_return;
    // Taken only after the glide. A position read earlier would make the glide itself count as
    // scrolling and abort the step.
    _mapStartAnchorPos = _mapContentRect->GetAnchoredPosition();
    co_await CheckMapScrolled();
}

// Measures from the start position, not from the last frame, so a slow drag adds up. From (100,
// 0), a move to (101, 1) is about 1.4 units and is let pass, while (102, 1) is about 2.2, above
// the tolerance of 2, and aborts.
Task<> ClickLevelItemWeak::CheckMapScrolled() {
    for (;;) {
        co_await NextFrame{};
        if (!_mapContentRect) co_return;
        if (glm::distance(_mapContentRect->GetAnchoredPosition(), _mapStartAnchorPos) > kScrollTolerance) {
            Abort();
            co_return;
        }
    }
}

void ClickLevelItemWeak::OnOpenUI(const core::OpenUIEvent& e) {
    // Only the hand goes here. For an entry dialog the step itself finishes later, in
    // OnOpenUIAnimEnd, once the dialog stands fully open.
    if (!detail::IsGuideOverlay(e.UIType)) HideHand();
}

void ClickLevelItemWeak::OnOpenUIAnimEnd(const core::OpenUIAnimEndEvent& e) {
    if (IsEntryDialog(e.UIType)) Finish();
}

void ClickLevelItemWeak::OnCloseUI(const core::CloseUIEvent& e) {
    if (IsScreen<LevelMapUi>(e.UIType)) Abort();
}

void ClickLevelItemWeak::OnFinish() {
    Release();
    HideHand();
}

// --- The level button ------------------------------------------------------------------------------

ClickNavLevel::ClickNavLevel(int guideId, bool maskAnim) : HeldStep(guideId), _maskAnim(maskAnim) {}

void ClickNavLevel::OnStart() {
    ShowMask("NavLevel", GuideArrowDirection::Up, GuideId, false, GuideMaskShape::Circle, _maskAnim);
    Listen(&ClickNavLevel::OnUnloadWorld);
    Listen(&ClickNavLevel::OnHideUI);
}

void ClickNavLevel::OnUnloadWorld(const core::UnloadWorldEvent&) {
    Finish();
}

void ClickNavLevel::OnHideUI(const core::HideUIEvent& e) {
    // The bar hides before the world unloads or without it, so only the mask goes; the step keeps
    // listening and finishes with the unload.
    if (IsScreen<ui::NavigationUI>(e.UIType)) HideMask();
}

void ClickNavLevel::OnFinish() {
    HideMask();
    Release();
}

ClickNavLevelWeak::ClickNavLevelWeak(int guideId) : HeldStep(guideId) {}

void ClickNavLevelWeak::OnStart() {
    const auto nav = UIManager::FindUI<ui::NavigationUI>();
    const Ref<Node> button = nav ? nav->FindChild("Content/NavLevel") : Ref<Node>();
    // With no bar or no button there is no arrow, yet the step still waits for the world to
    // unload.
    if (button) _arrow = ArrowHelper::PlayArrowSpecial(ArrowHelper::ArrowType::UILevel, {0, 0, 0}, button, {1, 1, 1});
    Listen(&ClickNavLevelWeak::OnUnloadWorld);
}

void ClickNavLevelWeak::OnUnloadWorld(const core::UnloadWorldEvent&) {
    Finish();
}

void ClickNavLevelWeak::DestroyArrow() {
    // The member is emptied before the arrow is destroyed, so OnFinish followed by OnClear
    // destroys it once.
    if (const auto arrow = std::exchange(_arrow, {})) arrow->Destroy();
}

void ClickNavLevelWeak::OnFinish() {
    DestroyArrow();
    Release();
}

void ClickNavLevelWeak::OnClear() {
    // The arrow is private to this class and the base cannot reach it, so it must be removed here
    // before the base clears its own state.
    DestroyArrow();
    HeldStep::OnClear();
}

FocusOnNavLevel::FocusOnNavLevel(int guideId) : HeldStep(guideId) {}

void FocusOnNavLevel::OnStart() {
    ShowMask("NavLevel", GuideArrowDirection::None, GuideId, false, GuideMaskShape::Circle, true);
    Finish();
}

// The mask stays up for the step that follows.
void FocusOnNavLevel::OnFinish() {
    Release();
}

PlayUnlockAnimLevel::PlayUnlockAnimLevel(int guideId) : HeldStep(guideId) {}

void PlayUnlockAnimLevel::OnStart() {
    const auto nav = UIManager::FindUI<ui::NavigationUI>();
    // No bar means no animation and no callback, so the step finishes now instead of waiting for
    // ever.
    if (!nav) {
        Finish();
        return;
    }
    nav->PlayLevelUnlockAnim(WhileHeld([this] { Finish(); }));
}

void PlayUnlockAnimLevel::OnFinish() {
    Release();
}

// --- The entry dialog's start button ---------------------------------------------------------------

ClickLevelStartButtonMasked::ClickLevelStartButtonMasked(int guideId) : HeldStep(guideId) {}

void ClickLevelStartButtonMasked::OnStart() {
    ShowMask("StartButton", GuideArrowDirection::Up, GuideId, false, GuideMaskShape::Rectangle, true);
    Listen(&ClickLevelStartButtonMasked::OnCloseUI);
}

void ClickLevelStartButtonMasked::OnCloseUI(const core::CloseUIEvent& e) {
    // Any close of the dialog ends the step, whichever button caused it, because only the screen
    // type is tested.
    if (IsEntryDialog(e.UIType)) Finish();
}

void ClickLevelStartButtonMasked::OnFinish() {
    HideMask();
    Release();
}

ClickLevelStartButtonMaskedAndWaitLoadLevelAndSetLevelGoalControlByGuide::
    ClickLevelStartButtonMaskedAndWaitLoadLevelAndSetLevelGoalControlByGuide(int guideId)
    : HeldStep(guideId) {}

void ClickLevelStartButtonMaskedAndWaitLoadLevelAndSetLevelGoalControlByGuide::OnStart() {
    // A value of true left from an earlier run would keep TakeBackGoalHandOver from clearing the
    // hand-over.
    _levelLoaded = false;
    ShowMask("StartButton", GuideArrowDirection::Up, GuideId, false, GuideMaskShape::Rectangle, true);
    player::LevelManager::SetNextLevelGoalIsControlByGuide();
    Listen(&ClickLevelStartButtonMaskedAndWaitLoadLevelAndSetLevelGoalControlByGuide::OnCloseUI);
    Listen(&ClickLevelStartButtonMaskedAndWaitLoadLevelAndSetLevelGoalControlByGuide::OnLoadWorld);
}

void ClickLevelStartButtonMaskedAndWaitLoadLevelAndSetLevelGoalControlByGuide::OnCloseUI(const core::CloseUIEvent& e) {
    // The closed dialog takes the mask with it, but the step goes on until a world has loaded.
    if (IsEntryDialog(e.UIType)) HideMask();
}

void ClickLevelStartButtonMaskedAndWaitLoadLevelAndSetLevelGoalControlByGuide::OnLoadWorld(
    const core::LoadWorldEvent&) {
    // The level's entry takes the hand-over itself; any other world leaves it to be taken back.
    _levelLoaded = world::WorldHelper::IsLevelWorld();
    // The flag must be set before Finish, since OnFinish reads it through TakeBackGoalHandOver:
    // true for a level world keeps the hand-over, false for any other clears it.
    Finish();
}

void ClickLevelStartButtonMaskedAndWaitLoadLevelAndSetLevelGoalControlByGuide::TakeBackGoalHandOver() {
    if (!_levelLoaded) player::LevelManager::ClearNextLevelGoalIsControlByGuide();
}

void ClickLevelStartButtonMaskedAndWaitLoadLevelAndSetLevelGoalControlByGuide::OnFinish() {
    HideMask();
    Release();
    TakeBackGoalHandOver();
}

void ClickLevelStartButtonMaskedAndWaitLoadLevelAndSetLevelGoalControlByGuide::OnClear() {
    // Covers a step that is cleared before any world has loaded.
    TakeBackGoalHandOver();
    HeldStep::OnClear();
}

ClickLevelStartButtonWeak::ClickLevelStartButtonWeak(int guideId) : HeldStep(guideId) {}

void ClickLevelStartButtonWeak::OnWeakStart() {
    ShowHand("StartButton", {0, 0}, false, true);
    Listen(&ClickLevelStartButtonWeak::OnStartClicked);
    Listen(&ClickLevelStartButtonWeak::OnCloseClicked);
}

void ClickLevelStartButtonWeak::OnStartClicked(const core::ClickLevelDetailStartButtonEvent&) {
    Finish();
}
void ClickLevelStartButtonWeak::OnCloseClicked(const core::ClickLevelDetailCloseButtonEvent&) {
    Abort();
}

void ClickLevelStartButtonWeak::OnFinish() {
    HideHand();
    Release();
}

// --- WaitAndCheckCloseLevelDetailUI ----------------------------------------------------------------

WaitAndCheckCloseLevelDetailUI::WaitAndCheckCloseLevelDetailUI(int guideId) : HeldStep(guideId) {}

void WaitAndCheckCloseLevelDetailUI::OnStart() {
    Run(StandThenClose());
}

Task<> WaitAndCheckCloseLevelDetailUI::StandThenClose() {
    BlockInput();
    co_await Seconds(kStandSeconds);
    // Through the popup queue, which opened the dialog and must move on to what waits behind it.
    ui::UIQueueHelper::Close<LevelDetailUI>();
    // Which of the two dialogs stands is not asked; a close is sent for both. Input stays blocked
    // for 2 + 0.7 = 2.7 seconds in all.
    ui::UIQueueHelper::Close<ChallengeDetailUI>();
    co_await Seconds(kCloseSeconds);
    UnblockInput();
    Finish();
}

void WaitAndCheckCloseLevelDetailUI::OnFinish() {
    Release();
}

}  // namespace torv::tutorial
