/*
 * Runs the points activity's steps, which point with a mask or a hand and then end through Finish
 * or Abort. OnStart tests what the step needs, subscribes to events and points; an event handler,
 * the camera's arrival or OnStart itself then ends the step. The two steps that frame an element
 * share FrameOnBoard, which finishes once the mask is up. OnFinish decides what stays on screen:
 * the base version only releases, so a mask outlives the step, while the click steps also take
 * down their mask or hand.
 */
#include "tutorial/steps/activity_steps.h"

#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/framework/events/ui_events.h"
#include "core/framework/events/world_events.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/table_enums.h"
#include "engine/canvas/rect_transform.h"
#include "player/missions/mission_data_handler.h"
#include "screens/activity/activity_mission_reward_ui.h"
#include "screens/activity/activity_reward_ui.h"
#include "tutorial/steps/step_support.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/ui_helper.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/element/element_layer.h"
#include "world/element/element_matcher.h"
#include "world/element/entities/element_main_entity.h"
#include "world/map/map_entity.h"
#include "world/query/world_helper.h"
#include "world/records/mission_info.h"

namespace torv::tutorial {

namespace {

/// The camera centres this far below its target, so the target sits above the HUD at the bottom.
constexpr glm::vec2 kCameraBelow{0, -2};
constexpr float kFrameCameraSize = 10, kFrameMoveSeconds = 1;
/// The mask's hole stands a little above the element's foot.
constexpr glm::vec3 kMaskLift{0, 0.2f, 0};
constexpr glm::vec2 kMaskSize{130, 130};
constexpr std::string_view kPointBarReward = "Point/Reward";
constexpr std::string_view kSpinButton = "SpinButton";

// Prefers the place of the element's node in the scene, with z dropped, to the element's own
// position. An element without a node still yields a point to frame.
glm::vec2 ElementPosition(const world::ElementMainEntity& element) {
    const Ref<Node>& node = element.GetTransform();
    return node ? glm::vec2(node->GetWorldPosition()) : element.GetPosition();
}

// Null while no world is loaded or the world has no map; FrameOnBoard has a path for that.
world::CameraOperator* Camera() {
    world::GameWorld* world = steps::LoadedWorld();
    return world && world->GetMap() ? world->GetMap()->GetCameraOperator() : nullptr;
}

}  // namespace

// --- Shared -------------------------------------------------------------------------------------

void ActivityGuideStep::OnFinish() {
    // No HideMask here: FrameOnBoard puts its mask up just before it finishes, and hiding it now
    // would take it away at once.
    Release();
}

void ActivityGuideStep::WatchActivityEnd() {
    Listen(&ActivityGuideStep::OnActivityEnd);
    Listen(&ActivityGuideStep::OnUnloadWorld);
}

void ActivityGuideStep::OnActivityEnd(const core::ActivityEndEvent&) {
    // An end that comes while the step is not guiding is ignored, so it cannot abort a step that
    // is not running.
    if (IsGuiding) Abort();
}

void ActivityGuideStep::OnUnloadWorld(const core::UnloadWorldEvent&) {
    if (IsGuiding) Abort();
}

void ActivityGuideStep::FrameOnBoard(glm::vec2 target) {
    // The mask's place is worked out on arrival, not before the move, because a world point lands
    // elsewhere on the canvas once the camera has moved. For a target at (3, 5) the camera goes to
    // (3, 3) and the hole is centred on the world point (3, 5.2, 0).
    auto arrived = WhileHeld([this, target](bool) {
        ShowMask(
            ui::UIHelper::WorldPosToCanvasPos(design_data::Configure::CanvasRoot(), glm::vec3(target, 0) + kMaskLift),
            kMaskSize, GuideArrowDirection::None, GuideId, false, GuideMaskShape::Circle, true);
        Finish();
    });
    // Without a camera the callback runs at once, so the mask still shows and the step still
    // finishes instead of waiting for a move that never starts. The bool it takes is not used.
    if (world::CameraOperator* camera = Camera())
        camera->MoveTo(target + kCameraBelow, kFrameCameraSize, kFrameMoveSeconds, std::move(arrived));
    else
        arrived(false);
}

// --- Framing a point element --------------------------------------------------------------------

void FocusOnActivityPointElement::OnStart() {
    if (!world::WorldHelper::IsActivityWorld()) {
        Abort();
        return;
    }
    // Nothing in this method unblocks input: the block covers the camera's move and is left to
    // Release in OnFinish.
    BlockInput();
    world::GameWorld* world = steps::LoadedWorld();
    // A missing world or element layer gives an empty list, so it takes the same way out as a
    // board with no point element.
    const auto points = world && world->GetElementLayer()
                            ? world->GetElementLayer()->Matcher().WithType(design_data::ElementType::EventPoint, false)
                            : world::ElementPtrList{};
    // Nothing to frame counts as done, not as given up: the step finishes without a mask, whereas
    // the wrong world aborts it.
    if (points.empty() || !points.front()) {
        Finish();
        return;
    }
    WatchActivityEnd();
    FrameOnBoard(ElementPosition(*points.front()));
}

void WaitForClickActivityPointElement::OnStart() {
    Listen(&WaitForClickActivityPointElement::OnClickElement);
    WatchActivityEnd();
}

void WaitForClickActivityPointElement::OnClickElement(const core::ClickElementEvent& e) {
    // Master may be null, so it is tested before its type is read. A tap on another kind of
    // element leaves the step waiting.
    if (e.Master && world::GetElementType(*e.Master) == design_data::ElementType::EventPoint) Finish();
}

// --- The point bar ------------------------------------------------------------------------------

void FocusOnActivityPointProgressEntryUI::OnStart() {
    // Mask and finish come in the same call, so this step needs no listener and no watch on the
    // activity's end.
    ShowMask(kPointBarReward, GuideArrowDirection::None, GuideId, false, GuideMaskShape::Circle, true);
    Finish();
}

void ClickActivityPointProgressUI::OnStart() {
    if (!world::WorldHelper::IsActivityWorld()) {
        Abort();
        return;
    }
    Listen(&ClickActivityPointProgressUI::OnOpenUI);
    WatchActivityEnd();
    ShowMask(kPointBarReward, GuideArrowDirection::Left, GuideId, false, GuideMaskShape::Circle, true);
}

void ClickActivityPointProgressUI::OnOpenUI(const core::OpenUIEvent& e) {
    // Another screen opening does not count; the mask stays until the reward screen itself opens.
    if (IsScreen<screens::ActivityRewardUI>(e.UIType)) Finish();
}

void ClickActivityPointProgressUI::OnFinish() {
    Release();
    // Unlike the base version this hides the mask, which would otherwise stay over the reward
    // screen that has just opened.
    HideMask();
}

// --- The mission reward -------------------------------------------------------------------------

void FocusOnActivityMissionRewardElement::OnStart() {
    if (!world::WorldHelper::IsActivityWorld()) {
        Abort();
        return;
    }
    BlockInput();
    const auto mission = player::MissionDataHandler::GetSubMissionCopied(0);
    // A missing mission, an empty reward list and an empty first entry all come out as nullopt, so
    // the one test below covers the three.
    const auto first = mission && !mission->RewardProb.empty() ? mission->RewardProb.front() : std::nullopt;
    if (!first) {
        Abort();
        return;
    }
    // The watch starts before the wait, so an activity that ends during the pause aborts the step
    // too.
    WatchActivityEnd();
    Run(WaitThenFrame(first->Id));
}

// The id is passed by value: the coroutine goes on after OnStart has returned and its copy of the
// mission is gone. With the camera's one second, the mask comes about 1.6 seconds after the start.
Task<> FocusOnActivityMissionRewardElement::WaitThenFrame(int rewardId) {
    co_await Seconds{kWaitBeforeMove};
    // Looked up only after the wait, so the search sees the board as it is then and no element is
    // held across the pause.
    const auto element = steps::FirstLiveElement(rewardId);
    if (!element) {
        Abort();
        co_return;
    }
    FrameOnBoard(ElementPosition(*element));
}

void ClickActivityMissionRewardEntryUIWeak::OnStart() {
    const auto entry = ui::UIManager::FindUI<screens::ActivityMissionRewardEntryUI>();
    // A closed entry and a missing child both end as an empty target, which aborts before anything
    // is subscribed or shown.
    const Ref<RectTransform> target = detail::RectOf(entry ? entry->FindChild("Content/Reward") : Ref<Node>());
    if (!target) {
        Abort();
        return;
    }
    Listen(&ClickActivityMissionRewardEntryUIWeak::OnOpenUI);
    WatchActivityEnd();
    ShowHand(target, {0, 0}, false, true);
}

void ClickActivityMissionRewardEntryUIWeak::OnOpenUI(const core::OpenUIEvent& e) {
    // The guide's own overlay is passed over, since showing the hand could otherwise end the step
    // it belongs to. Any other screen that opens is taken as the answer.
    if (!detail::IsGuideOverlay(e.UIType)) Finish();
}

void ClickActivityMissionRewardEntryUIWeak::OnFinish() {
    Release();
    HideHand();
}

// --- The spin -----------------------------------------------------------------------------------

void ClickActivityRewardSpinButtonWeak::OnStart() {
    // Three ways out: the spin itself, a screen opening or a screen closing. The listeners are in
    // place before the hand shows.
    Listen(&ClickActivityRewardSpinButtonWeak::OnOpenUI);
    Listen(&ClickActivityRewardSpinButtonWeak::OnCloseUI);
    Listen(&ClickActivityRewardSpinButtonWeak::OnSpin);
    ShowHand(kSpinButton, {0, 0}, false, false);
}

void ClickActivityRewardSpinButtonWeak::OnOpenUI(const core::OpenUIEvent& e) {
    if (!detail::IsGuideOverlay(e.UIType)) Finish();
}

void ClickActivityRewardSpinButtonWeak::OnCloseUI(const core::CloseUIEvent& e) {
    // Closing the reward screen counts as well, so the hand is not left pointing at a button that
    // has gone.
    if (!detail::IsGuideOverlay(e.UIType)) Finish();
}

void ClickActivityRewardSpinButtonWeak::OnSpin(const core::ActivityRewardSpinEvent&) {
    Finish();
}

void ClickActivityRewardSpinButtonWeak::OnFinish() {
    Release();
    HideHand();
}

}  // namespace torv::tutorial
