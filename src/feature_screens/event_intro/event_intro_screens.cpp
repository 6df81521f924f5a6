/*
 * Drives the screens that announce three live events: panels for the coming and the opened event,
 * countdown dialogs and help dialogs. The shared bases do the work, and the members mostly supply
 * text keys, the point on the navigation bar to fly to, the time left and what to do at the end. A
 * panel opens with an animation, closes on a tap after a short guard time, and flies its card to
 * the event's entry before it reports itself as shown. Waits run as routines tied to the screen's
 * lifeline, and their callbacks check that the screen is still there before using it.
 */
#include "feature_screens/event_intro/event_intro_screens.h"

#include "catalog/res_define.h"
#include "core/input/routine_controller.h"
#include "design_data/localisation/lang.h"
#include "engine/anim/clip.h"
#include "engine/anim/tween.h"
#include "engine/core/clock.h"
#include "live_events/fire_dragon/event_fire_dragon_manager.h"
#include "live_events/puzzle/puzzle_event_manager.h"
#include "live_events/rich_man/event_rich_man_manager.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/navigation/feature_nodes.h"
#include "ui/navigation/navigation_nodes.h"
#include "ui/navigation/navigation_ui.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/element_matcher.h"
#include "world/element/entities/element_main_entity.h"
#include "world/map/map_entity.h"

namespace torv::feature_screens {

TORV_REGISTER_UI(RichManWarmUpUI, ui::UIRow::Top(catalog::ResDefine::UiRichman::RichManWarmUpUI, 0))
TORV_REGISTER_UI(RichManOpenUI, ui::UIRow::Top(catalog::ResDefine::UiRichman::RichManOpenUI, 0))
TORV_REGISTER_UI(RichManCountdownUI, ui::UIRow::Top(catalog::ResDefine::UiRichman::RichManCountdownUI, 10))
TORV_REGISTER_UI(PuzzleWarmUpUI, ui::UIRow::Top(catalog::ResDefine::UiPuzzleevent::PuzzleWarmUpUI, 0))
TORV_REGISTER_UI(PuzzleOpenUI, ui::UIRow::Top(catalog::ResDefine::UiPuzzleevent::PuzzleOpenUI, 0))
TORV_REGISTER_UI(PuzzleCountdownUI, ui::UIRow::Top(catalog::ResDefine::UiPuzzleevent::PuzzleCountdownUI, 10))
TORV_REGISTER_UI(PuzzleHelpUI, ui::UIRow::Top(catalog::ResDefine::UiPuzzleevent::PuzzleHelpUI, 5))
TORV_REGISTER_UI(EventFireDragonWarmUpUI, ui::UIRow::Top(catalog::ResDefine::UiFiredragon::EventFireDragonWarmUpUI, 0))
TORV_REGISTER_UI(EventFireDragonOpenUI, ui::UIRow::Top(catalog::ResDefine::UiFiredragon::EventFireDragonOpenUI, 0))
TORV_REGISTER_UI(EventFireDragonCountDownUI,
                 ui::UIRow::Top(catalog::ResDefine::UiFiredragon::EventFireDragonCountDownUI, 0))
TORV_REGISTER_UI(EventFireDragonHelpUI, ui::UIRow::Top(catalog::ResDefine::UiFiredragon::EventFireDragonHelpUI, 5))

namespace {

using design_data::Lang;
using live_events::EventRichManDataHandler;
using live_events::EventRichManManager;
using ui::UIHelper;

// An empty key leaves the node's text alone, so a panel can pass "" for a label it doesn't use
// instead of having it overwritten.
void SetLabel(const Ref<Node>& root, std::string_view path, std::string_view key) {
    if (!key.empty()) UIHelper::SetText(root, path, Lang::Get(key));
}

/// The dragon's nest, whose chain the fire dragon's opening card flies to.
constexpr int kFireDragonChain = 19210;
constexpr float kCameraMoveSeconds = 0.2f;

// Takes the getter as a member pointer, so each event names only its own node. While the
// navigation UI isn't open the answer is the origin, and cards then fly to that point.
glm::vec3 NavPoint(glm::vec3 (ui::NavigationUI::*point)() const) {
    const auto nav = ui::UIManager::FindUI<ui::NavigationUI>();
    return nav ? (nav.Get()->*point)() : glm::vec3(0);
}

glm::vec3 RichManNode() {
    return NavPoint(&ui::NavigationUI::GetEventRichManNodePosition);
}

// Does nothing when the navigation UI or its fire dragon node isn't there, so callers needn't
// check first.
void ForceHideFireDragonNode(bool hide) {
    const auto nav = ui::UIManager::FindUI<ui::NavigationUI>();
    if (!nav) return;
    if (auto* node = nav->GetNode<ui::NavigationEventFireDragonNode>(ui::NavigationIndex::EventFireDragon))
        node->ForceHide(hide);
}

/// A routine's wait, as a routine of the panel.
Task<> After(float seconds, std::function<void()> then) {
    // The callback is a by-value parameter, so the coroutine's frame owns it for the whole wait.
    co_await Seconds(seconds);
    if (then) then();
}

}  // namespace

// --- The panels -----------------------------------------------------------------------------------

void EventIntroPanel::OnOpen(const ui::UIParams&) {
    AddEvent(&EventIntroPanel::OnTap, ui::EventSystemType::Click);
    const Ref<Node> root = GetUITransform();
    const EventPanelTexts texts = Texts();
    SetLabel(root, "Content/ComingSoon", texts.comingSoon);
    SetLabel(root, "Content/DesText", texts.description);
    SetLabel(root, "Content/StartText", texts.start);
    SetLabel(root, "ContinueText", texts.continueText);
    // Start of the guard time that OnTap measures against.
    _openTime = Clock::RealTime();
}

void EventIntroPanel::OnTap() {
    // A tap within the guard time is dropped, so one meant for the screen before doesn't dismiss
    // the panel as it appears. After that a tap anywhere on the panel closes it.
    if (Clock::RealTime() - _openTime > kTapGuardSeconds) ui::UIManager::CloseUI(Ref<BaseUI>(this));
}

float EventIntroPanel::ClipLength(std::string_view clip) const {
    const Ref<ClipPlayer> player(GetUITransform()->TryGet<ClipPlayer>());
    // Without a player the length is 0, so the waits and flights built on it shrink to nothing and
    // the callbacks still run.
    return player ? player->GetLength(clip) : 0;
}

void EventIntroPanel::PlayClip(std::string_view clip) {
    if (const Ref<ClipPlayer> player(GetUITransform()->TryGet<ClipPlayer>()); player && player->HasClip(clip))
        player->Play(clip, false);
}

// The navigation point is in world space, while the card is moved by its local position, so the
// point is converted into the space of the card's parent. Without a card or parent the result is
// zero.
glm::vec3 EventIntroPanel::TargetLocal() const {
    const Ref<Node> content = FindChild("Content");
    if (!content || !content->GetParent()) return glm::vec3(0);
    return content->GetParent()->WorldToLocal(NodePosition());
}

// The two kinds of panel open differently. A warm-up panel just plays its clip and reports done at
// its end. An opening panel also flies its card from the navigation node to its place in the first
// third of the clip, and reports done on arrival: with a clip of 0.9 seconds, after 0.3.
void EventIntroPanel::OnPlayOpenAnimation(std::function<void()> done) {
    if (IsWarmUp()) {
        const float length = ClipLength(kWarmUpOpen);
        PlayClip(kWarmUpOpen);
        Routines::Start(After(length, std::move(done)), GetLifeline());
        return;
    }
    const float length = ClipLength(kOpenOpen);
    PlayClip(kOpenOpen);
    const Ref<Node> content = FindChild("Content");
    // The resting place has to be read before the card is moved to the node, or the flight would
    // end where it starts.
    const glm::vec3 rest = content->GetLocalPosition();
    content->SetLocalPosition(TargetLocal());
    Tween::MoveLocal(content, rest, length / 3);
    Routines::Start(After(length / 3, std::move(done)), GetLifeline());
}

void EventIntroPanel::OnPlayCloseAnimation(std::function<void()> done) {
    // The routines belong to the screen, not to its root, which the closing may switch off.
    const Ref<Node> content = FindChild("Content");
    const Ref<BaseUI> self(this);
    // Shared end of both closing ways. The panel's own hook runs before done, because done lets
    // the closing go on and the panel may not be usable afterwards.
    auto finish = [self, done = std::move(done)] {
        if (auto* panel = dynamic_cast<EventIntroPanel*>(self.Get())) panel->OnCloseAnimationEnded();
        if (done) done();
    };
    if (IsWarmUp()) {
        const float length = ClipLength(kWarmUpClose);
        // The card stays in place for three quarters of the clip and flies in the last one. A clip
        // of 2 seconds gives a wait of 1.5 and a flight of 0.5, so both end together.
        const float flight = 0.25f * length;
        PlayClip(kWarmUpClose);
        const glm::vec3 target = TargetLocal();
        Routines::Start(After(length - flight,
                              [self, content, target, flight, finish = std::move(finish)]() mutable {
                                  // The card and the screen are tested again, as either may have
                                  // gone during the wait.
                                  if (content) Tween::MoveLocal(content, target, flight);
                                  if (self) Routines::Start(After(flight, std::move(finish)), self->GetLifeline());
                              }),
                        GetLifeline());
        return;
    }
    const float length = ClipLength(kOpenClose);
    PlayClip(kOpenClose);
    // An opening panel has no wait before the flight: the card travels during the whole clip.
    Tween::MoveLocal(content, TargetLocal(), length);
    Routines::Start(After(length, std::move(finish)), GetLifeline());
}

// --- The board game's members ------------------------------------------------------------------------

EventPanelTexts RichManWarmUpUI::Texts() const {
    // The empty entry leaves the start label untouched, as this panel only announces what is
    // coming; the opening panel does the reverse and fills just the start and continue labels.
    return {"EventBoardGame_Alert_ContComing", "EventBoardGame_ContIntroComing", "", "EventBoardGame_ContContinue"};
}
glm::vec3 RichManWarmUpUI::NodePosition() const {
    return RichManNode();
}
// Recorded only after the closing animation has ended, not on opening. Without event info there is
// nothing to record in, and the call does nothing.
void RichManWarmUpUI::OnCloseAnimationEnded() {
    if (auto* info = EventRichManManager::Instance().GetInfo()) info->RecordShowWarmUpUi();
}

EventPanelTexts RichManOpenUI::Texts() const {
    return {"", "", "EventBoardGame_UI_ContIntroBegin", "EventBoardGame_ContContinue"};
}
glm::vec3 RichManOpenUI::NodePosition() const {
    return RichManNode();
}
void RichManOpenUI::OnCloseAnimationEnded() {
    if (auto* info = EventRichManManager::Instance().GetInfo()) info->RecordShowOpenUi();
}

// --- The puzzle's and the fire dragon's members -------------------------------------------------------

EventPanelTexts PuzzleWarmUpUI::Texts() const {
    // The puzzle event's texts are stored under CampEventIceDragon, so search for that name when
    // changing them.
    return {"CampEventIceDragon_Alert_ContComing", "CampEventIceDragon_ContIntroComing", "",
            "CampEventIceDragon_ContContinue"};
}
glm::vec3 PuzzleWarmUpUI::NodePosition() const {
    return NavPoint(&ui::NavigationUI::GetPuzzleEventNodePosition);
}
// Like the board game's panel, it marks the warm-up as shown once the card has landed, here in the
// puzzle's own info.
void PuzzleWarmUpUI::OnCloseAnimationEnded() {
    if (auto* info = live_events::PuzzleEventManager::EditPuzzleInfo()) info->RecordShowWarmUpUi();
}

EventPanelTexts PuzzleOpenUI::Texts() const {
    return {"", "", "CampEventIceDragon_UI_ContIntroBegin", "CampEventIceDragon_ContContinue"};
}
glm::vec3 PuzzleOpenUI::NodePosition() const {
    return NavPoint(&ui::NavigationUI::GetPuzzleEventNodePosition);
}
void PuzzleOpenUI::OnCloseAnimationEnded() {
    if (auto* info = live_events::PuzzleEventManager::EditPuzzleInfo()) info->RecordShowOpenUi();
}

EventPanelTexts EventFireDragonWarmUpUI::Texts() const {
    return {"CampEventFlameDragon_Alert_ContComing", "CampEventFlameDragon_ContIntroComing", "",
            "CampEventFlameDragon_ContContinue"};
}
glm::vec3 EventFireDragonWarmUpUI::NodePosition() const {
    return NavPoint(&ui::NavigationUI::GetEventFireDragonNodePosition);
}
void EventFireDragonWarmUpUI::OnOpen(const ui::UIParams& paramsList) {
    // The base call comes first: it binds the tap, sets the labels and starts the guard time,
    // without which the panel couldn't be dismissed.
    EventIntroPanel::OnOpen(paramsList);
    ForceHideFireDragonNode(true);
}
// The counterpart of the hiding in OnOpen: the node comes back when the card has reached its
// place. Each path that hides it needs this call, or the entry stays off the navigation bar.
void EventFireDragonWarmUpUI::OnCloseAnimationEnded() {
    ForceHideFireDragonNode(false);
}

EventPanelTexts EventFireDragonOpenUI::Texts() const {
    return {"", "", "CampEventFlameDragon_ContIntroBegin", "CampEventFlameDragon_ContContinue"};
}
glm::vec3 EventFireDragonOpenUI::NodePosition() const {
    return NavPoint(&ui::NavigationUI::GetEventFireDragonNodePosition);
}

// Replaces the base's closing, so the card flies to the nest on the map instead of the navigation
// bar, and OnCloseAnimationEnded isn't called on this path. The clip starts first; the camera then
// moves for 0.2 seconds, and the flight lasts the clip's length after that. With a clip of 1
// second, done runs after 1.2.
void EventFireDragonOpenUI::OnPlayCloseAnimation(std::function<void()> done) {
    const float length = ClipLength(kOpenClose);
    PlayClip(kOpenClose);
    const Ref<Node> content = FindChild("Content");
    std::optional<glm::vec2> nest;
    if (const world::GameWorld* current = world::WorldManager::GetWorld(); current && current->GetElementLayer()) {
        // Several elements of the chain may lie on the map; the first one found is the target.
        const auto found = current->GetElementLayer()->Matcher().WithChain(kFireDragonChain, false);
        if (!found.empty() && found.front()) nest = found.front()->GetPosition();
    }
    // Without a nest on the map the card goes to the middle and the camera stays.
    const Ref<BaseUI> self(this);
    auto fly = [self, content, length, done = std::move(done), nest]() mutable {
        // Worked out when the flight starts, not when the lambda is made, so the conversion takes
        // place after the camera's move.
        glm::vec3 target(0);
        if (nest && content && content->GetParent()) target = content->GetParent()->WorldToLocal(glm::vec3(*nest, 0));
        if (content) Tween::MoveLocal(content, target, length);
        if (self) Routines::Start(After(length, std::move(done)), self->GetLifeline());
    };
    const world::MapEntity* map = world::WorldManager::GetMap();
    // If the nest, the map or its camera is missing there is no move to wait for, and the flight
    // starts at once.
    if (!nest || !map || !map->GetCameraOperator()) {
        fly();
        return;
    }
    map->GetCameraOperator()->MoveTo(*nest, kCameraMoveSeconds);
    // Waits exactly as long as the camera travels, so both use the same constant.
    Routines::Start(After(kCameraMoveSeconds, std::move(fly)), GetLifeline());
}

// --- The countdown --------------------------------------------------------------------------------------

void EventCountdownDialog::OnOpen(const ui::UIParams&) {
    const Ref<Node> root = GetUITransform();
    const Keys keys = CountdownKeys();
    SetLabel(root, "Dialog/Name/NameText", keys.name);
    SetLabel(root, "Dialog/ComingSoon", keys.comingSoon);
    SetLabel(root, "Dialog/Lock/DesText", keys.description);
    AddClickEventToChild("Dialog/BackGround/CloseButton", [this] { ui::UIQueueHelper::Close(Ref<BaseUI>(this)); });
    // Fills in the time at once instead of leaving the layout's text until the first tick. It may
    // also close the dialog right away if the time is already up, so it has to come last.
    OnTick(0);
}

// Redraws the time on each tick and ends the dialog when less than one second is left. At 1 it
// still stays open; at 0 or below it shows zero and closes.
void EventCountdownDialog::OnTick(float) {
    if (_closing) return;
    const std::int64_t left = RemainTime();
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/Time/TimeText", ui::MiscHelper::FormatDate(left < 0 ? 0 : left));
    SetLabel(root, "Dialog/Time/Text", CountdownKeys().timer);
    if (left < 1) {
        // Set before the closing is asked for, because ticks may go on while the queue works;
        // without it each of them would close again and start the next step again.
        _closing = true;
        ui::UIQueueHelper::Close(Ref<BaseUI>(this));
        OnCountdownEnd();
    }
}

EventCountdownDialog::Keys RichManCountdownUI::CountdownKeys() const {
    return {"EventBoardGame_Alert_Title", "EventBoardGame_Alert_ContComing", "EventBoardGame_Alert_ContIntro",
            "EventBoardGame_Alert_ContBeginTimer"};
}
std::int64_t RichManCountdownUI::RemainTime() const {
    return EventRichManDataHandler::GetEventRichManWarmUpRemainTime();
}
// When the wait is over the countdown hands on to the opening panel, which the manager is asked to
// open.
void RichManCountdownUI::OnCountdownEnd() {
    EventRichManManager::Instance().TryOpenRichManOpenUi();
}

EventCountdownDialog::Keys PuzzleCountdownUI::CountdownKeys() const {
    return {"CampEventIceDragon_Alert_Title", "CampEventIceDragon_Alert_ContComing",
            "CampEventIceDragon_Alert_ContIntro", "CampEventIceDragon_Alert_ContBeginTimer"};
}
std::int64_t PuzzleCountdownUI::RemainTime() const {
    // Counts down to the opening of the puzzle event, the moment at which OnCountdownEnd asks for
    // its opening panel.
    return live_events::PuzzleEventDataHandler::GetPuzzleEventOpenRemainTime();
}
void PuzzleCountdownUI::OnCountdownEnd() {
    live_events::PuzzleEventManager::TryOpenPuzzleOpenUi();
}

// Sets its own labels, as its node paths differ from those in EventCountdownDialog: the title is
// under Dialog/Title, for example, not Dialog/Name. The first tick is again run by hand at the
// end.
void EventFireDragonCountDownUI::OnOpen(const ui::UIParams&) {
    const Ref<Node> root = GetUITransform();
    SetLabel(root, "Dialog/Title/Text", "CampEventFlameDragon_Alert_Title");
    SetLabel(root, "Dialog/Time/Text", "CampEventFlameDragon_Alert_ContBeginTimer");
    SetLabel(root, "Dialog/ComingSoon", "CampEventFlameDragon_Alert_ContComing");
    SetLabel(root, "Dialog/DesText", "CampEventFlameDragon_Alert_ContIntro");
    AddClickEventToChild("Dialog/CloseButton", [this] { ui::UIQueueHelper::Close(Ref<BaseUI>(this)); });
    OnTick(0);
}

void EventFireDragonCountDownUI::OnTick(float) {
    if (_closing) return;
    using live_events::EventFireDragonManager;
    // The event's status decides here, not the seconds: the dialog stays while the status is
    // Waiting and closes on any other. No opening panel is asked for at the end.
    if (EventFireDragonManager::GetStatus() == EventFireDragonManager::Status::Waiting) {
        UIHelper::SetText(GetUITransform(), "Dialog/Time/TimeText",
                          ui::MiscHelper::FormatDate(EventFireDragonManager::GetEventOpenRemainTime()));
        return;
    }
    _closing = true;
    ui::UIQueueHelper::Close(Ref<BaseUI>(this));
}

// --- Help dialogs -----------------------------------------------------------------------------------------

void EventHelpDialog::OnOpen(const ui::UIParams&) {
    // Fixed layout of a name, a description and three steps. A subclass supplies just the five
    // keys, while the button's text is shared by all help dialogs.
    const Ref<Node> root = GetUITransform();
    const Keys keys = HelpKeys();
    SetLabel(root, "Dialog/NameText", keys.name);
    SetLabel(root, "Dialog/DescText", keys.description);
    SetLabel(root, "Dialog/Step1Ground/Text", keys.step1);
    SetLabel(root, "Dialog/Step2Ground/Text", keys.step2);
    SetLabel(root, "Dialog/Step3Ground/Text", keys.step3);
    SetLabel(root, "Dialog/OkButton/Text", "CampEventHelp_BtnOkay");
    // Closes directly through the UI manager, unlike the countdown dialogs, which go through the
    // UI queue.
    AddClickEventToChild("Dialog/OkButton", [this] { ui::UIManager::CloseUI(Ref<BaseUI>(this)); });
}

EventHelpDialog::Keys PuzzleHelpUI::HelpKeys() const {
    return {"CampEventHelpPuzzle_Name", "CampEventHelpPuzzle_ContIntro", "CampEventHelpPuzzle_ContStep1",
            "CampEventHelpPuzzle_ContStep2", "CampEventHelpPuzzle_ContStep3"};
}

EventHelpDialog::Keys EventFireDragonHelpUI::HelpKeys() const {
    // These keys start with CampEventHelpQuestUp, not with the CampEventFlameDragon of the other
    // fire dragon screens, so a search for the latter misses them.
    return {"CampEventHelpQuestUp_Name", "CampEventHelpQuestUp_ContIntro", "CampEventHelpQuestUp_ContStep1",
            "CampEventHelpQuestUp_ContStep2", "CampEventHelpQuestUp_ContStep3"};
}

}  // namespace torv::feature_screens
