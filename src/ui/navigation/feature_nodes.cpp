/*
 * Decides when feature buttons show, which countdown and red dot they carry, and what a click
 * opens. The event entries ask their managers for the current state instead of storing it, and do
 * so again about once a second in OnTick; some also react to core events. Nodes that register
 * handlers here remove them in Dispose, so the two lists have to match. The folder buttons instead
 * hand static functions to checker objects bound to event types. Click handlers of the event
 * entries read the state afresh, so a press just after a change follows the new state.
 */
#include "ui/navigation/feature_nodes.h"

#include "catalog/res_define.h"
#include "core/framework/events/app_events.h"
#include "core/framework/events/live_event_events.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/ui_events.h"
#include "core/framework/events/world_events.h"
#include "core/framework/motion/motion_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/storage/preferences.h"
#include "live_events/activity/activity_manager.h"
#include "live_events/battle_pass/battle_pass_manager.h"
#include "live_events/features/feature_open_manager.h"
#include "live_events/fire_dragon/event_fire_dragon_manager.h"
#include "live_events/models/daily_checkin_model.h"
#include "live_events/models/mail_model.h"
#include "live_events/models/model_manager.h"
#include "live_events/puzzle/puzzle_event_manager.h"
#include "live_events/rich_man/event_rich_man_manager.h"
#include "live_events/rich_man/monopoly_model.h"
#include "player/behavior/instruction_data_manager.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "save/storage/preference_key.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/message_box/message_box_helper.h"
#include "world/query/world_helper.h"

namespace torv::ui {

using design_data::Configure;
using design_data::Lang;
using live_events::ActivityManager;
using live_events::ActivityStatus;
using live_events::FeatureOpenManager;
using world::WorldHelper;

namespace {

/// Where event entries show: the camp and the level map.
bool IsCampOrLevelMap() {
    return WorldHelper::IsCampWorld() || WorldHelper::IsLevelMap();
}

void SetLabel(const Ref<Node>& parent, std::string_view path, std::string_view text) {
    UIHelper::SetText(parent, path, text);
}

// This text takes the formatted countdown as its argument, so caption and time share one label.
constexpr std::string_view kFireDragonTimeKey = "CampEventFlameDragon_UI_ComingTime";
/// Sorting orders the festival's icon moves up, so that its looping halo draws behind it.
constexpr int kEntranceEffectGap = 10;

}  // namespace

// --- Activity entry ----------------------------------------------------------------------------

NavigationActivityNode::NavigationActivityNode(Ref<Node> master) : NavigationBaseNode(std::move(master)) {
    // Starts hidden. The events below only report later changes, so the CheckVisible call at the
    // end covers an activity that is already on when the node is built.
    UIHelper::SetActive(Master, false);
    // One template handler serves six event types, but each instantiation is a function of its own
    // and needs its own registration.
    core::EventManager::Register(this, &NavigationActivityNode::OnShowEvent<core::EnterHomeEvent>);
    core::EventManager::Register(this, &NavigationActivityNode::OnShowEvent<core::FeatureOpenEvent>);
    core::EventManager::Register(this, &NavigationActivityNode::OnShowEvent<core::LoadWorldEvent>);
    core::EventManager::Register(this, &NavigationActivityNode::OnShowEvent<core::EnterLevelMapEvent>);
    core::EventManager::Register(this, &NavigationActivityNode::OnShowEvent<core::ActivityRequestedEvent>);
    core::EventManager::Register(this, &NavigationActivityNode::OnShowEvent<core::ActivityStatusChangeEvent>);
    UIHelper::AddClickEvent(
        Master, this, [this] { OnActivityClick(); }, &Configure::Audio::ClickUri, EventSystemType::ClickAnim);
    CheckVisible();
}

// Mirrors the constructor's registrations one by one. An event type added there needs its line
// here too, or it would still reach the node after disposal.
void NavigationActivityNode::Dispose() {
    core::EventManager::UnRegister(this, &NavigationActivityNode::OnShowEvent<core::EnterHomeEvent>);
    core::EventManager::UnRegister(this, &NavigationActivityNode::OnShowEvent<core::FeatureOpenEvent>);
    core::EventManager::UnRegister(this, &NavigationActivityNode::OnShowEvent<core::LoadWorldEvent>);
    core::EventManager::UnRegister(this, &NavigationActivityNode::OnShowEvent<core::EnterLevelMapEvent>);
    core::EventManager::UnRegister(this, &NavigationActivityNode::OnShowEvent<core::ActivityRequestedEvent>);
    core::EventManager::UnRegister(this, &NavigationActivityNode::OnShowEvent<core::ActivityStatusChangeEvent>);
}

// All three must hold: the feature is unlocked, the activity allows its entry, and the player is
// in a place where entries show. Being static, it can be asked without a node.
bool NavigationActivityNode::IsActivityShow() {
    return FeatureOpenManager::IsActivityEntryOpen() && ActivityManager::IsActivityEntryCanShow() && IsCampOrLevelMap();
}

// Hiding skips Refresh, so the labels keep their last texts until the entry shows again.
void NavigationActivityNode::CheckVisible() {
    const bool show = IsActivityShow();
    UIHelper::SetActive(Master, show);
    if (show) Refresh();
}

void NavigationActivityNode::OnTick(float deltaTime) {
    // The tick never hides the entry; only its events do.
    _timeRefreshCount += deltaTime;
    // The counter starts at 1, so the first tick already passes this check. With a first step of
    // 0.02 it reaches 1.02, refreshes and keeps 0.02.
    if (_timeRefreshCount < 1) return;
    // Taking off one second instead of resetting to zero keeps the remainder, so the refreshes do
    // not drift. After a frame of 2.5 seconds the following ticks each refresh until less than a
    // second is left.
    _timeRefreshCount -= 1;
    if (IsActivityShow()) Refresh();
}

void NavigationActivityNode::Refresh() {
    const ActivityStatus status = ActivityManager::GetActivityStatus();
    // Without a known status there is nothing to write, and the icon is not loaded yet either,
    // since the flag below would stop a second try.
    if (status == ActivityStatus::None || status == ActivityStatus::NotRequested) return;
    // Done once per node. Refresh runs every second, and without the flag it would start the
    // looping particle effect again each time. The flag is set before the icon is looked up, so a
    // missing icon node is not tried again.
    if (!_isLoadedIcon) {
        _isLoadedIcon = true;
        const Ref<Node> icon = UIHelper::FindChild(Master, "ActivityIconImage");
        UIHelper::ReplaceSprite(UIHelper::GetComponent<Image>(icon), false, ActivityManager::GetActivityEntryIcon());
        if (icon)
            MiscHelper::PlayParticleSfxBack(icon, catalog::ResDefine::SfxActivity::EffectEventCommonUIEntranceParticle,
                                            true, kEntranceEffectGap);
    }
    const Ref<Node> bg = UIHelper::FindChild(Master, "ActivityIconImage/Bg");
    switch (status) {
        // With no confirmed server time the caption tells of the missing connection, while the
        // time label falls back on the local clock: time to the end if that says in progress, time
        // to the start if it says warm-up. Any other local status leaves the time label as it was.
        case ActivityStatus::ServerTimeNotValidated: {
            SetLabel(bg, "Text", Lang::Get("CommonEventEntrance_UI_NoInternet"));
            const auto local = ActivityManager::GetActivityLocalTimeStatus();
            if (local == live_events::TimeStatus::InProgress)
                SetLabel(bg, "TimeText", MiscHelper::FormatDate(ActivityManager::GetActivityEndingTime()));
            else if (local == live_events::TimeStatus::InWamUp)
                SetLabel(bg, "TimeText", MiscHelper::FormatDate(ActivityManager::GetActivityComingTime()));
            break;
        }
        // The warm-up counts towards the start, the running activity below towards its end.
        case ActivityStatus::InWarmUp:
            SetLabel(bg, "Text", Lang::Get("CommonEventEntrance_UI_ComingTime"));
            SetLabel(bg, "TimeText", MiscHelper::FormatDate(ActivityManager::GetActivityComingTime()));
            break;
        case ActivityStatus::InProgress:
            SetLabel(bg, "Text", Lang::Get("CommonEventEntrance_UI_EndingTime"));
            SetLabel(bg, "TimeText", MiscHelper::FormatDate(ActivityManager::GetActivityEndingTime()));
            break;
        default:
            break;
    }
}

// The status is read again here, because the labels may be up to a second old. Statuses without a
// case make the click do nothing.
void NavigationActivityNode::OnActivityClick() {
    switch (ActivityManager::GetActivityStatus()) {
        case ActivityStatus::InProgress:
            // A running activity leads straight into its scene only for players who can attend;
            // the others get the reward screen through the popup queue.
            if (FeatureOpenManager::CanAttendActivity())
                ActivityManager::SwitchSceneToActivity(live_events::EnterFromType::Entrance, false);
            else
                UIQueueHelper::Enqueue("ActivityRewardUI", UIParams{BoxParam(false), BoxParam(true)});
            break;
        case ActivityStatus::InWarmUp:
            UIQueueHelper::Enqueue("ActivityWarmUpUI", UIParams{BoxParam(false)});
            break;
        // The entry can be on show before the server time is confirmed, so a click then explains
        // the connection instead of opening a screen.
        case ActivityStatus::ServerTimeNotValidated:
            MessageBoxHelper::ShowImageBox(Lang::Get("CommonEventIEntranceNotify_Alert_Title"),
                                           Lang::Get("CommonEventIEntranceNotify_Alert_ContConnection"),
                                           Lang::Get("CommonEventIEntranceNotify_Alert_BtnOkay"));
            break;
        default:
            break;
    }
}

// --- Offer countdowns --------------------------------------------------------------------------

NavigationCountdownBundleNode::NavigationCountdownBundleNode(Ref<Node> master, std::function<void()> callback,
                                                             const core::IAssetUri* clickAudioUri,
                                                             bool isInFolderAndHasRedDot, std::int64_t (*remaining)())
    : NavigationNormalNode(std::move(master), std::move(callback), clickAudioUri, isInFolderAndHasRedDot),
      _remaining(remaining) {
    // Looked up once. Without a time label RefreshTime does nothing and the button works on as a
    // plain one.
    _timeText = UIHelper::GetComponent<Text>(Master, "TimeText");
    RefreshTime();
}

void NavigationCountdownBundleNode::RefreshTime() {
    // The remaining time is asked for anew at each refresh. Nothing is counted down here, so a
    // late or skipped tick cannot make the shown time wrong for good.
    if (_timeText && _remaining) _timeText->SetText(MiscHelper::FormatDate(_remaining()));
}

// The counter starts at 1, so the first tick writes the label again, right after the constructor
// did; from then on it is once a second with the remainder kept.
void NavigationCountdownBundleNode::OnTick(float deltaTime) {
    _timeRefreshCount += deltaTime;
    if (_timeRefreshCount < 1) return;
    _timeRefreshCount -= 1;
    RefreshTime();
}

// Differs from the base only in its source of time, the running activity's end. The source is a
// plain function pointer, so it has to be a static function and cannot carry state.
NavigationActivityBundleNode::NavigationActivityBundleNode(Ref<Node> master, std::function<void()> callback,
                                                           const core::IAssetUri* clickAudioUri,
                                                           bool isInFolderAndHasRedDot)
    : NavigationCountdownBundleNode(std::move(master), std::move(callback), clickAudioUri, isInFolderAndHasRedDot,
                                    &ActivityManager::GetActivityEndingTime) {}

// The same countdown, fed by the board game's remaining time.
NavigationRichManBundleNode::NavigationRichManBundleNode(Ref<Node> master, std::function<void()> callback,
                                                         const core::IAssetUri* clickAudioUri,
                                                         bool isInFolderAndHasRedDot)
    : NavigationCountdownBundleNode(std::move(master), std::move(callback), clickAudioUri, isInFolderAndHasRedDot,
                                    &live_events::EventRichManDataHandler::GetEventRichManRemainTime) {}

// --- Battle pass -------------------------------------------------------------------------------

NavigationBattlePassNode::NavigationBattlePassNode(Ref<Node> master) : NavigationBaseNode(std::move(master)) {
    // The click sits on the Content child, while Refresh shows and hides the whole of Master.
    UIHelper::AddClickEventToChild(Master, "Content", this, PlainCallback([this] { OnClick(); }),
                                   &Configure::Audio::ClickUri, EventSystemType::ClickAnim);
    _redDotTrans = UIHelper::FindChild(Master, "Content/RedDot");
    core::EventManager::Register(this, &NavigationBattlePassNode::OnWorldStateChanged);
    // The timer starts at 0, so without this call the button would keep its initial look for the
    // first second.
    Refresh();
}

void NavigationBattlePassNode::Dispose() {
    core::EventManager::UnRegister(this, &NavigationBattlePassNode::OnWorldStateChanged);
}

void NavigationBattlePassNode::OnTick(float deltaTime) {
    _timer += deltaTime;
    // The limit itself does not count: two ticks of 0.5 give exactly 1.0 and still wait, and the
    // next tick refreshes.
    if (_timer <= TICK_INTERVAL) return;
    _timer -= TICK_INTERVAL;
    Refresh();
}

// Unlike the event entries, this button shows in the camp only, not on the level map. It needs
// both a running pass and the unlocked feature.
void NavigationBattlePassNode::Refresh() {
    using live_events::BattlePassManager;
    const bool running = BattlePassManager::GetBattlePassStatus() == live_events::BattlePassStatus::InProgress;
    const bool show = running && FeatureOpenManager::IsBattlePassOpen() && WorldHelper::IsCampWorld();
    UIHelper::SetActive(Master, show);
    // A hidden button keeps its old red dot; the dot is worked out again on the refresh that shows
    // it.
    if (!show) return;
    // One claimable reward of either kind, mission or level, is enough to light the dot.
    UIHelper::SetActive(_redDotTrans, running && (BattlePassManager::ClaimableMissionRewardCount() >= 1 ||
                                                  BattlePassManager::ClaimableLevelRewardCount() > 0));
}

// Checks the status again, since the pass may have ended after the last refresh while the button
// is still visible.
void NavigationBattlePassNode::OnClick() {
    if (live_events::BattlePassManager::GetBattlePassStatus() == live_events::BattlePassStatus::InProgress)
        UIQueueHelper::Enqueue("BattlePassUI");
}

// --- Fire dragon -------------------------------------------------------------------------------

NavigationEventFireDragonNode::NavigationEventFireDragonNode(Ref<Node> master) : NavigationBaseNode(std::move(master)) {
    _timeText = UIHelper::GetComponent<Text>(Master, "Time/Text");
    UIHelper::AddClickEvent(
        Master, this, [this] { OnClick(); }, &Configure::Audio::ClickUri, EventSystemType::ClickAnim);
    // Comes after the label lookup, because UpdateStatus writes into _timeText.
    UpdateStatus();
}

void NavigationEventFireDragonNode::OnTick(float deltaTime) {
    _timer += deltaTime;
    if (_timer <= 1) return;
    _timer -= 1;
    UpdateStatus();
}

// Takes effect at once instead of at the next tick. The flag stays until a call with false, and
// the ticks go on respecting it, so a caller that hides the entry must also release it.
void NavigationEventFireDragonNode::ForceHide(bool hide) {
    _forceHide = hide;
    UpdateStatus();
}

// The entry belongs to the Waiting status alone and disappears once the event leaves it.
void NavigationEventFireDragonNode::UpdateStatus() {
    using live_events::EventFireDragonManager;
    const bool visible =
        EventFireDragonManager::GetStatus() == live_events::EventFireDragonStatus::Waiting && IsCampOrLevelMap();
    // The countdown is written even while the entry is forced hidden, so it shows the right time
    // the moment it is released.
    if (visible && _timeText)
        _timeText->SetText(
            Lang::Get(kFireDragonTimeKey, {MiscHelper::FormatDate(EventFireDragonManager::GetEventOpenRemainTime())}));
    UIHelper::SetActive(Master, visible && !_forceHide);
}

void NavigationEventFireDragonNode::OnClick() {
    if (live_events::EventFireDragonManager::GetStatus() == live_events::EventFireDragonStatus::Waiting)
        UIQueueHelper::Enqueue("EventFireDragonCountDownUI");
}

// --- Board game --------------------------------------------------------------------------------

NavigationEventRichManNode::NavigationEventRichManNode(Ref<Node> master) : NavigationBaseNode(std::move(master)) {
    _timeBgTrans = UIHelper::FindChild(Master, "Bg");
    _redDot = UIHelper::FindChild(Master, "RedDot");
    // Needs the two nodes found above, since it writes the labels under one and switches the
    // other.
    RefreshStatus();
    UIHelper::AddClickEvent(
        Master, this, [this] { OnClick(); }, &Configure::Audio::ClickUri, EventSystemType::ClickAnim);
    // The first two events lead to the manager's panels, the other two only bring the red dot up
    // to date. None of them changes the entry's visibility; that is left to the tick.
    core::EventManager::Register(this, &NavigationEventRichManNode::OnRequested);
    core::EventManager::Register(this, &NavigationEventRichManNode::OnStateChanged);
    core::EventManager::Register(this, &NavigationEventRichManNode::OnMissionProgress);
    core::EventManager::Register(this, &NavigationEventRichManNode::OnResource);
}

void NavigationEventRichManNode::Dispose() {
    core::EventManager::UnRegister(this, &NavigationEventRichManNode::OnRequested);
    core::EventManager::UnRegister(this, &NavigationEventRichManNode::OnStateChanged);
    core::EventManager::UnRegister(this, &NavigationEventRichManNode::OnMissionProgress);
    core::EventManager::UnRegister(this, &NavigationEventRichManNode::OnResource);
}

// This timer runs down from 0, so the first tick with a positive step refreshes. Between whole
// seconds it also compares the node's active state with ShouldShow on each tick; without a Master
// that comparison is skipped and only the second counts.
void NavigationEventRichManNode::OnTick(float deltaTime) {
    _timer -= deltaTime;
    // The warm-up and opening panels fly into this node as they close: it shows the moment they
    // are done, not at the next whole second.
    if (_timer >= 0 && (!Master || Master->IsActiveSelf() == ShouldShow())) return;
    // Topped up only when the second has run out: -0.01 becomes 0.99. An early refresh caused by a
    // change of visibility leaves the timer alone, so the countdown keeps its beat.
    if (_timer < 0) _timer += 1;
    RefreshStatus();
}

// Each state looks at its own animation flag. When the warm-up turns into the running event, the
// entry therefore disappears until the opening animation has been played too, even if the warm-up
// one was. Without event info it stays hidden.
bool NavigationEventRichManNode::ShouldShow() {
    using live_events::EventRichManState;
    const auto& manager = live_events::EventRichManManager::Instance();
    const EventRichManState state = manager.GetRichManEventState();
    const live_events::EventRichManInfo* info = manager.GetInfo();
    const bool played = info && ((state == EventRichManState::InWarmUp && info->IsEventWarmUpAnimPlayed) ||
                                 (state == EventRichManState::InProgress && info->IsEventOpenAnimPlayed));
    return played && IsCampOrLevelMap();
}

// The labels are written whether or not the entry is visible, so they are current when it appears.
// States other than the two below leave them as they were.
void NavigationEventRichManNode::RefreshStatus() {
    using live_events::EventRichManState;
    const EventRichManState state = live_events::EventRichManManager::Instance().GetRichManEventState();
    UIHelper::SetActive(Master, ShouldShow());
    RefreshRedDot();
    if (state == EventRichManState::InWarmUp) {
        SetLabel(_timeBgTrans, "Text", Lang::Get("CommonEventEntrance_UI_ComingTime"));
        SetLabel(_timeBgTrans, "TimeText",
                 MiscHelper::FormatDate(live_events::EventRichManDataHandler::GetEventRichManWarmUpRemainTime()));
    } else if (state == EventRichManState::InProgress) {
        SetLabel(_timeBgTrans, "Text", Lang::Get("CommonEventEntrance_UI_EndingTime"));
        SetLabel(_timeBgTrans, "TimeText",
                 MiscHelper::FormatDate(live_events::EventRichManDataHandler::GetEventRichManRemainTime()));
    }
}

// Called by the full refresh and directly by the mission and resource events, so the dot need not
// wait for the next second.
void NavigationEventRichManNode::RefreshRedDot() {
    const live_events::IMonopolyModel* model = live_events::ModelManager::Instance().GetMonopolyModel();
    // Without a model or an active game there is nothing to collect, and the dot is switched off
    // explicitly so that an old one does not remain.
    if (!model || !model->IsGameActive()) {
        UIHelper::SetActive(_redDot, false);
        return;
    }
    const bool running = live_events::EventRichManManager::Instance().GetRichManEventState() ==
                         live_events::EventRichManState::InProgress;
    // Local and remote dice are added up: 0 local and 2 remote light the dot, as does a claimable
    // mission reward with no dice at all. Outside the running event neither counts.
    UIHelper::SetActive(_redDot,
                        running && (model->AnyMissionCanReward() || model->DiceCount() + model->RemoteDiceCount() > 0));
}

void NavigationEventRichManNode::OnRequested(const core::RichManRequestedEvent&) {
    live_events::EventRichManManager::Instance().TryOpenRichManUi();
}

// Only asks the manager to try the panel that fits the new state. The entry itself follows in
// OnTick, once the matching animation flag is set.
void NavigationEventRichManNode::OnStateChanged(const core::RichManStateChangedEvent& e) {
    auto& manager = live_events::EventRichManManager::Instance();
    if (e.State == live_events::EventRichManState::InProgress) manager.TryOpenRichManOpenUi();
    if (e.State == live_events::EventRichManState::InWarmUp) manager.TryOpenRichManWarmUpUi();
}

// The main screen opens directly, while the warm-up countdown goes through the popup queue.
void NavigationEventRichManNode::OnClick() {
    const auto state = live_events::EventRichManManager::Instance().GetRichManEventState();
    if (state == live_events::EventRichManState::InProgress)
        UIManager::OpenUI("RichManMainUI");
    else if (state == live_events::EventRichManState::InWarmUp)
        UIQueueHelper::Enqueue("RichManCountdownUI");
}

// --- Puzzle ------------------------------------------------------------------------------------

NavigationPuzzleEventNode::NavigationPuzzleEventNode(Ref<Node> master) : NavigationBaseNode(std::move(master)) {
    _timeGo = UIHelper::FindChild(Master, "Bg");
    // Set once, as the background with this caption is shown in the warm-up only.
    SetLabel(_timeGo, "Text", Lang::Get("CampEventIceDragon_Alert_ContBeginTimer"));
    Refresh();
    UIHelper::AddClickEvent(
        Master, this, [this] { OnClick(); }, &Configure::Audio::ClickUri, EventSystemType::ClickAnim);
}

void NavigationPuzzleEventNode::OnTick(float deltaTime) {
    // Runs down from 0 like the board game's timer, so the first tick with a positive step
    // refreshes; a value of -0.02 is then topped up to 0.98.
    _timer -= deltaTime;
    if (_timer >= 0) return;
    _timer += 1;
    Refresh();
}

void NavigationPuzzleEventNode::Refresh() {
    using live_events::PuzzleEventState;
    const PuzzleEventState state = live_events::PuzzleEventManager::GetState();
    const live_events::PuzzleInfo* info = live_events::PuzzleEventManager::GetPuzzleInfo();
    // Either panel is enough. Unlike the board game, a player who saw the warm-up panel keeps the
    // entry when the puzzle opens, even before the opening panel has been shown.
    const bool shown = info && (info->HasShowWarmUpUi || info->HasShowOpenUi);
    const bool running = state == PuzzleEventState::WarmUp || state == PuzzleEventState::Open;
    UIHelper::SetActive(Master, running && shown && IsCampOrLevelMap());
    // The countdown belongs to the warm-up; once the puzzle is open the entry stays without it.
    UIHelper::SetActive(_timeGo, shown && state == PuzzleEventState::WarmUp);
    // Written in every state, also while its background is hidden, so the text is already right
    // when the background appears.
    SetLabel(Master, "Bg/TimeText",
             MiscHelper::FormatDate(live_events::PuzzleEventDataHandler::GetPuzzleEventOpenRemainTime()));
    UIHelper::SetActive(Master, "LightBackground", live_events::PuzzleEventDataHandler::CanClaimAnyPuzzle());
}

// The warm-up leads to the countdown screen and the open puzzle to the main one. Any other state
// ignores the click.
void NavigationPuzzleEventNode::OnClick() {
    const auto state = live_events::PuzzleEventManager::GetState();
    if (state == live_events::PuzzleEventState::Open)
        UIQueueHelper::Enqueue("PuzzleMainUI");
    else if (state == live_events::PuzzleEventState::WarmUp)
        UIQueueHelper::Enqueue("PuzzleCountdownUI");
}

// --- Folder buttons ----------------------------------------------------------------------------

NavigationDailyCheckinNode::NavigationDailyCheckinNode(Ref<Node> master, std::function<void()> callback,
                                                       const core::IAssetUri* clickAudioUri,
                                                       bool isInFolderAndHasRedDot)
    : NavigationNormalNode(std::move(master), std::move(callback), clickAudioUri, isInFolderAndHasRedDot) {
    // The template arguments are the events on which IsShow is asked again. If IsShow comes to
    // depend on something else, the event that reports it belongs in this list.
    VisibleChecker = std::make_unique<NavigationVisibleCheckerOn<core::WorldStateChangedEvent, core::FeatureOpenEvent>>(
        Master, &NavigationDailyCheckinNode::IsShow);
    // A new game day opens the next check-in by the clock alone: the dot looks again each second
    // and on the return from the background.
    RedDotChecker = std::make_unique<
        NavigationRedDotCheckerOn<core::DailyCheckinUpdateEvent, core::WorldStateChangedEvent,
                                  core::ServerTimeRequestedEvent, core::TickSecondEvent, core::EnterForegroundEvent>>(
        UIHelper::FindChild(Master, "RedDot"), &NavigationDailyCheckinNode::IsRedDotShow, false);
}

bool NavigationDailyCheckinNode::IsShow() {
    return WorldHelper::IsCampWorld() && FeatureOpenManager::IsDailyCheckinOpened();
}

// Answers 1 or 0 as a number, not a bool. The dot also lights while the server time has not been
// got, so it does not prove that a check-in is ready. Without a model it stays off.
int NavigationDailyCheckinNode::IsRedDotShow() {
    const auto* model = live_events::ModelManager::Instance().GetDailyCheckinModel();
    if (!model) return 0;
    return model->IsCheckinAbleIncludeAddition() ||
                   model->GetCheckinAbleState() == live_events::DailyCheckinAbleState::ServerTimeNotGot
               ? 1
               : 0;
}

NavigationMailNode::NavigationMailNode(Ref<Node> master, std::function<void()> callback,
                                       const core::IAssetUri* clickAudioUri, bool isInFolderAndHasRedDot)
    : NavigationNormalNode(std::move(master), std::move(callback), clickAudioUri, isInFolderAndHasRedDot) {
    VisibleChecker = std::make_unique<NavigationVisibleCheckerOn<core::WorldStateChangedEvent, core::FeatureOpenEvent>>(
        Master, &NavigationMailNode::IsShow);
    // The dot follows the mail list's refresh event alone, so a change to the mails shows here
    // only when that event is sent.
    RedDotChecker = std::make_unique<NavigationRedDotCheckerOn<core::MailListRefreshEvent>>(
        UIHelper::FindChild(Master, "RedDot"), &NavigationMailNode::IsRedDotShow, true);
}

bool NavigationMailNode::IsShow() {
    return WorldHelper::IsCampWorld();
}

int NavigationMailNode::IsRedDotShow() {
    const auto* model = live_events::ModelManager::Instance().GetMailModel();
    // The conditional covers the whole condition, so a missing model gives 0. An unread mail or
    // one with something to get is enough: a mail already read still lights the dot while it can
    // be claimed.
    return model && (model->HasAnyUnreadMail() || model->HasAnyGetAbleMail()) ? 1 : 0;
}

NavigationSettingNode::NavigationSettingNode(Ref<Node> master, std::function<void()> callback,
                                             const core::IAssetUri* clickAudioUri, bool isInFolderAndHasRedDot)
    : NavigationNormalNode(std::move(master), std::move(callback), clickAudioUri, isInFolderAndHasRedDot) {
    VisibleChecker = std::make_unique<NavigationVisibleCheckerOn<core::WorldStateChangedEvent, core::FeatureOpenEvent>>(
        Master, &NavigationSettingNode::IsShow);
    RedDotChecker =
        std::make_unique<NavigationRedDotCheckerOn<core::FaceBookStateChangeEvent, core::WorldStateChangedEvent>>(
            UIHelper::FindChild(Master, "RedDot"), &NavigationSettingNode::IsRedDotShow, false);
}

// Being in the camp is not enough: the instruction data must also allow the OpenSetting action.
bool NavigationSettingNode::IsShow() {
    return WorldHelper::IsCampWorld() &&
           player::InstructionDataManager::GetCapacityState(player::InstructionActionType::OpenSetting);
}

// --- Shop shake --------------------------------------------------------------------------------

NavigationTipNode::NavigationTipNode(Ref<Node> master, std::function<void()> callback,
                                     const core::IAssetUri* clickAudioUri)
    : NavigationNormalNode(std::move(master), std::move(callback), clickAudioUri, false) {
    core::EventManager::Register(this, &NavigationTipNode::OnPlayerCurrencyLimitEvent);
}

// Removes its own handler and then calls the base, whose clean-up this override would otherwise
// replace.
void NavigationTipNode::Dispose() {
    core::EventManager::UnRegister(this, &NavigationTipNode::OnPlayerCurrencyLimitEvent);
    NavigationNormalNode::Dispose();
}

void NavigationTipNode::Shake() {
    if (!Master) return;
    // Drops a shake still under way before starting the next, so that quick repeats do not pile up
    // on the same node.
    core::MotionManager::AbandonMotion(Master);
    core::MotionManager::ExecuteMotion(Master, MiscHelper::CreateUiShakeMotion());
}

// Reacts to the limit event of any currency, whereas IsShopTipsShow looks at coin and wood only.
void NavigationTipNode::OnPlayerCurrencyLimitEvent(const core::PlayerCurrencyLimitEvent&) {
    if (WorldHelper::IsCampWorld()) Shake();
}

bool NavigationTipNode::IsShopTipsShow() {
    auto& prefs = Preferences::Main();
    // Tested before the world, so a first call outside the camp uses up the free pass as well.
    // With a full coin store the first call answers false without a shake, and the next one in the
    // camp answers true.
    if (!prefs.HasKey(save::PreferenceKey::FirstShowShopTips)) {
        prefs.SetInt(save::PreferenceKey::FirstShowShopTips, 1);
        return false;
    }
    if (!WorldHelper::IsCampWorld()) return false;
    using core::CurrencyType;
    // Capacity here means the room left, not the size of the store, so 0 stands for full. One full
    // currency of the two is enough.
    if (player::PlayerManager::GetCurrencyCapacity(CurrencyType::Coin) == 0 ||
        player::PlayerManager::GetCurrencyCapacity(CurrencyType::Wood) == 0) {
        Shake();
        return true;
    }
    return false;
}

}  // namespace torv::ui
