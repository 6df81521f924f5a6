/*
 * Runs the dice event's steps, which mask a button or a mission row and wait for the matching
 * event or for a timer. OnStart puts up the mask and subscribes or starts a task; the handler or
 * the task then calls Finish, and OnFinish gives back the holds. Steps that only frame something
 * leave their mask up, while most click steps hide it on finishing. The timed tasks undo their own
 * input block before they finish. The missions button step also borrows the reward tray and has to
 * see that it comes back.
 */
#include "tutorial/steps/board_game_steps.h"

#include "core/framework/events/live_event_events.h"
#include "engine/canvas/rect_transform.h"
#include "screens/rich_man/rich_man_dialogs.h"
#include "screens/rich_man/rich_man_view_helpers.h"
#include "ui/core/ui_manager.h"

namespace torv::tutorial {

namespace {

using screens::RichManHelpUI;
using screens::RichManMissionUI;
using ui::UIManager;

constexpr std::string_view kDiceButton = "DoDice", kMissionButton = "MissionEntry";
constexpr std::string_view kMissionClose = "Dialog/CloseButton";

/// The first claimable row's child of the open missions screen, or none.
Ref<RectTransform> ClaimableRowPart(std::string_view child) {
    const auto missions = UIManager::FindUI<RichManMissionUI>();
    // The screen that is found may already be closed, so that is tested as well as null. The steps
    // that call this abort on an empty result.
    if (!missions || missions->IsClosed()) return {};
    const Ref<Node> row = missions->GetClaimableItemRectTransform();
    return row ? detail::RectOf(ui::UIHelper::FindChild(row, child)) : Ref<RectTransform>();
}

}  // namespace

// --- The die --------------------------------------------------------------------------------------

void FocusOnMonopolyNormalDiceButton::OnStart() {
    ShowMask(kDiceButton, GuideArrowDirection::None, GuideId, false, GuideMaskShape::Circle, true);
    BlockInput();
    Run(Hold(_duration));
}

Task<> FocusOnMonopolyNormalDiceButton::Hold(float seconds) {
    co_await Seconds(seconds);
    UnblockInput();
    Finish();
}

void FocusOnMonopolyNormalDiceButton::OnFinish() {
    Release();
}

void ClickPlayMonopolyNormalDice::OnStart() {
    // Cleared on each start; a flag left from an earlier run would make OnRoundEnd ignore this
    // round.
    _roundEnded = false;
    ShowMask(kDiceButton, GuideArrowDirection::Up, GuideId, false, GuideMaskShape::Circle, false);
    Listen(&ClickPlayMonopolyNormalDice::OnDice);
    Listen(&ClickPlayMonopolyNormalDice::OnRoundEnd);
}

void ClickPlayMonopolyNormalDice::OnDice(const core::MonopolyResourceChangeEvent&) {
    // The die is spent: the pawn's round plays on the uncovered board.
    HideMask();
}

void ClickPlayMonopolyNormalDice::OnRoundEnd(const core::MonopolyUIGoRoundEndEvent&) {
    // The exchange returns the old value: the first event reads false and goes on, a second reads
    // true and stops here. Otherwise input would be blocked twice and two tasks would each call
    // Finish.
    if (std::exchange(_roundEnded, true)) return;
    BlockInput();
    Run(AfterRound());
}

Task<> ClickPlayMonopolyNormalDice::AfterRound() {
    co_await Seconds(kAfterRoundSeconds);
    UnblockInput();
    Finish();
}

void ClickPlayMonopolyNormalDice::OnFinish() {
    // The mask is not touched here, as OnDice is where this step hides it.
    Release();
}

// --- The missions ---------------------------------------------------------------------------------

void ClickMonopolyTaskButton::OnStart() {
    ShowMask(kMissionButton, GuideArrowDirection::Down, GuideId, false, GuideMaskShape::Circle, true);
    screens::ShowRewardTray(false);
    // Records that this step owes the tray's return; OnClear pays it back.
    _trayHidden = true;
    Listen(&ClickMonopolyTaskButton::OnOpen);
}

void ClickMonopolyTaskButton::OnOpen(const core::OpenUIEvent& e) {
    if (!IsScreen<RichManMissionUI>(e.UIType)) return;
    // The missions screen keeps the tray away while it is open and brings it back when it closes.
    _trayHidden = false;
    Finish();
}

void ClickMonopolyTaskButton::OnClear() {
    // Brings the tray back at most once, and only if the missions never opened. Once OnOpen has
    // cleared the flag the tray belongs to the missions screen, and showing it here would put it
    // up while that screen is open.
    if (std::exchange(_trayHidden, false)) screens::ShowRewardTray(true);
    HeldStep::OnClear();
}

void ClickMonopolyTaskButton::OnFinish() {
    HideMask();
    Release();
}

void FocusOnMonopolyClaimableTaskItem::OnStart() {
    const Ref<RectTransform> frame = ClaimableRowPart("GuideRect");
    // With no claimable row, or with the missions closed, there is nothing to frame and the step
    // gives up.
    if (!frame) {
        Abort();
        return;
    }
    ShowMask(frame, GuideArrowDirection::None, GuideId, false, GuideMaskShape::Rectangle, true);
    Finish();
}

void ClickMonopolyClaimableTaskItemClaim::OnStart() {
    const Ref<RectTransform> claim = ClaimableRowPart("ButtonClaim");
    if (!claim) {
        Abort();
        return;
    }
    ShowMask(claim, GuideArrowDirection::None, GuideId, false, GuideMaskShape::Rectangle, true);
    Listen(&ClickMonopolyClaimableTaskItemClaim::OnDice);
}

void ClickMonopolyClaimableTaskItemClaim::OnDice(const core::MonopolyResourceChangeEvent&) {
    // The event's contents are not read, so any change of the dice resource ends the step,
    // whatever caused it.
    Finish();
}

void ClickMonopolyClaimableTaskItemClaim::OnFinish() {
    HideMask();
    Release();
}

void ClickCloseMonopolyTaskUI::OnStart() {
    const auto missions = UIManager::FindUI<RichManMissionUI>();
    ShowMask(detail::RectOf(missions ? missions->FindChild(kMissionClose) : Ref<Node>()), GuideArrowDirection::Left,
             GuideId, false, GuideMaskShape::Circle, true);
    Listen(&ClickCloseMonopolyTaskUI::OnClose);
}

void ClickCloseMonopolyTaskUI::OnClose(const core::CloseUIEvent& e) {
    // Another screen closing, such as one on top of the missions, leaves the step waiting.
    if (IsScreen<RichManMissionUI>(e.UIType)) Finish();
}

void ClickCloseMonopolyTaskUI::OnFinish() {
    HideMask();
    Release();
}

// --- The help ------------------------------------------------------------------------------------

void OpenMonopolyHelpUI::OnStart() {
    BlockInput();
    Run(WaitThenOpen(_waitSec));
}

Task<> OpenMonopolyHelpUI::WaitThenOpen(float seconds) {
    co_await Seconds(seconds);
    // Input has to come back here, since this step's OnFinish is empty and releases nothing. Doing
    // it before the help opens lets that screen take taps from the start.
    UnblockInput();
    UIManager::OpenUI<RichManHelpUI>();
    Finish();
}

}  // namespace torv::tutorial
