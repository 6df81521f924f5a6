/*
 * Two flags, a one-shot clip callback and the trade data decide what the trader on the map shows.
 * While the feature is closed, each tick rewrites the lock bar; OnFeatureOpen then draws an offer
 * and switches to the open state. From there OnTick applies a pending refresh, corrects what is
 * visible and lets CheckRound start the leaving or returning clip, while events take shortcuts
 * into RefreshInfo or Disappear. PlaySkeletonAnimation drops the waiting callback whenever a clip
 * starts, so starting one at the wrong moment would lose a step of the round.
 */
#include "screens/home/daily_trade_entry_ui.h"

#include <algorithm>

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/framework/events/progress_events.h"
#include "core/input/game_ui_raycast_filter.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/tween.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "live_events/features/feature_open_manager.h"
#include "player/camp/daily_trade_data_handler.h"
#include "player/camp/home_manager.h"
#include "save/records/daily_records.h"
#include "screens/home/daily_trade_ui.h"
#include "ui/core/ui_configure.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/ui_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/element/entities/element_main_entity.h"

namespace torv::screens {

using design_data::Configure;
using design_data::Lang;
using design_data::RuleFeatureName;
using live_events::FeatureOpenManager;
using player::DailyTradeDataHandler;
using ui::UIHelper;

TORV_REGISTER_UI(DailyTradeEntryUi,
                 ui::UIRow::Bottom(catalog::ResDefine::UiHomeDailytrade::DailyTradeEntryUI, 0).Permanent())

namespace {

constexpr std::string_view kCollect = "Collect";
constexpr std::string_view kGiveButton = "Collect/GiveButton";
constexpr std::string_view kCheck = "Collect/Check";
constexpr std::string_view kActor = "Collect/UIActor";
constexpr std::string_view kMark = "Content/Mark";
constexpr std::string_view kLockBar = "Content/LockBar";

// Four steps of 0.25 and a pause of 1 make one cycle of the mark's tween last 2.
constexpr float kMarkStep = 0.25f;
constexpr float kMarkPause = 1;

// GetFeatureCondition fills four variables by reference; the other three are there because the
// call needs them.
int RequiredPower() {
    int power = 0, fog = 0, day = 0;
    std::vector<int> guides;
    FeatureOpenManager::GetFeatureCondition(RuleFeatureName::DailyTrade, power, fog, guides, day);
    return power;
}

}  // namespace

DailyTradeEntryUi::DailyTradeEntryUi() = default;
// Defined here because the header merely forward-declares GameUIRaycastFilter, and destroying the
// unique_ptr to it needs the complete type.
DailyTradeEntryUi::~DailyTradeEntryUi() = default;

std::string_view DailyTradeEntryUi::CurrentAnimation() const {
    return _skeleton ? _skeleton->GetCurrentClip(0) : std::string_view{};
}

float DailyTradeEntryUi::GetBarValue() const {
    return _collectBar ? _collectBar->GetValue() : 0;
}

// Nodes are looked up before the first refresh, which writes into them, and the two flags are set
// before any tick can reach CheckRound.
void DailyTradeEntryUi::OnOpen(const ui::UIParams& paramsList) {
    _gameUiRayCastFilter = std::make_unique<core::GameUIRaycastFilter>(*this);
    if (const Ref<Canvas> canvas = GetUICanvas()) canvas->SetSortingOrder(ui::params::Number<int>(paramsList, 0, 1));
    _uiActorNode = FindChild(kActor);
    _collectText = GetComponent<Text>("Collect/CollectBar/CollectText");
    _collectBar = GetComponent<Slider>("Collect/CollectBar");
    _mark = FindChild(kMark);
    _skeleton = GetComponent<Skeleton>("Content/Skeleton");
    if (_skeleton)
        _skeleton->Completed.Connect(this, [this](int track, const std::string&) {
            if (track != 0 || !_clipCompleted) return;
            // The callback is moved out before it runs, because it may itself call
            // PlaySkeletonAnimation, which overwrites _clipCompleted. Clearing the member
            // afterwards would throw away a callback set during the call.
            auto completed = std::exchange(_clipCompleted, {});
            completed();
        });
    _isUnlock = FeatureOpenManager::IsDailyTradeOpen();
    // The flags start as if the matching clip had already ended: a hidden trade counts as gone and
    // may play its return, a visible one counts as standing there.
    const bool hidden = DailyTradeDataHandler::TradeIsHide();
    _playDisappearAnimation = hidden;
    _playAppearAnimation = !hidden;
    const auto* click = &Configure::Audio::ClickUri;
    _gameUiRayCastFilter->AddClickEventToChild(
        "Content/ClickArea", [this] { OnClick(); }, click, core::EventSystemType::ClickAnim);
    _gameUiRayCastFilter->AddClickEventToChild(
        kCollect, [this] { OnClick(); }, click, core::EventSystemType::ClickAnim);
    _gameUiRayCastFilter->AddClickEventToChild(
        kGiveButton, [this] { OnBtnGiveClick(); }, click, core::EventSystemType::Click);
    _subscriptions.Add(this, &DailyTradeEntryUi::OnTradeComplete);
    _subscriptions.Add(this, &DailyTradeEntryUi::OnActiveElement);
    _subscriptions.Add(this, &DailyTradeEntryUi::OnFeatureOpen);
    _subscriptions.Add(this, &DailyTradeEntryUi::OnStateChanged);
    if (_isUnlock)
        RefreshInfo();
    else
        RefreshLockState();
}

void DailyTradeEntryUi::OnCanvasPropertyReady() {
    // Sets the fixed order without regard to the parameter OnOpen reads, so whichever of the two
    // runs later decides.
    if (const Ref<Canvas> canvas = GetUICanvas()) canvas->SetSortingOrder(kCanvasOrder);
}

// The tween and the clip callback go first, so that neither acts on a closed screen. An open trade
// dialog is closed along with its trader.
void DailyTradeEntryUi::OnClose() {
    _sequence.Kill();
    _clipCompleted = {};
    _subscriptions.End();
    if (const auto dialog = ui::UIManager::FindUI<DailyTradeUi>()) ui::UIQueueHelper::Close(dialog);
}

void DailyTradeEntryUi::OnTick(float) {
    if (!_isUnlock) {
        RefreshLockState();
        return;
    }
    if (std::exchange(_refreshNextTick, false)) RefreshInfo();
    const bool read = DailyTradeDataHandler::TradeIsRead();
    // RefreshInfo shows Collect or Mark without looking at _playDisappearAnimation, so these two
    // lines must come after it. They also swap the mark for the collect panel on the tick after
    // the dialog has marked the trade as read, with no event needed.
    SetActive(kMark, !read && !_playDisappearAnimation);
    SetActive(kCollect, read && !DailyTradeDataHandler::TradeIsHide() && !_playDisappearAnimation);
    CheckRound();
}

// Once a round has ended, a gone figure first plays its return and a standing one gets the next
// offer at once. If a clip is still under way, its callback is set and neither branch acts: a
// round ending during the disappear clip waits until that callback clears _playAppearAnimation,
// and the next tick then starts the return.
void DailyTradeEntryUi::CheckRound() {
    if (DailyTradeDataHandler::TradeRoundIsEnd()) {
        if (!_playAppearAnimation) {
            // The next offer is drawn once the figure is back: one draw, however long it takes.
            _playAppearAnimation = true;
            PlaySkeletonAnimation(AnimationAppear, false, [this] {
                // Idle starts before the refresh, so RefreshInfo finds it playing and leaves it
                // alone. The disappear flag falls after the draw, so OnStateChanged ignores an
                // event delivered during the draw.
                PlaySkeletonAnimation(AnimationIdle, true);
                DailyTradeDataHandler::GeneratedTrade();
                _playDisappearAnimation = false;
                RefreshInfo();
            });
        } else if (!_clipCompleted) {
            DailyTradeDataHandler::GeneratedTrade();
            _playDisappearAnimation = false;
            RefreshInfo();
        }
        return;
    }
    if (DailyTradeDataHandler::TradeTimeIsEnd() && !_playDisappearAnimation) Disappear();
}

// Reached from the timer and from a completed trade; the guard turns the second call into nothing,
// so the clip is not restarted. The flag is set before the clip because, without a rig, the
// callback runs inside PlaySkeletonAnimation.
void DailyTradeEntryUi::Disappear() {
    if (_playDisappearAnimation) return;
    SetActive(kCollect, false);
    SetActive(kMark, false);
    _playDisappearAnimation = true;
    PlaySkeletonAnimation(AnimationDisappear, false, [this] {
        PlaySkeletonAnimation(AnimationDisappearLoop, true);
        RefreshInfo();
        // Clearing this flag is what allows CheckRound to play the return, so it happens once the
        // cloud loop has begun.
        _playAppearAnimation = false;
    });
}

void DailyTradeEntryUi::RefreshLockState() {
    // Taps must get through while locked, since OnClick answers them with the dialog about the
    // missing dragon power.
    if (const auto raycaster = GetGraphicRaycaster()) raycaster->SetEnabled(true);
    SetActive(kCollect, false);
    SetActive(kMark, false);
    SetActive(kLockBar, true);
    UIHelper::SetText(
        GetUITransform(), "Content/LockBar/Text",
        Lang::Get("CampDailyTrade_UI_ContLock", {player::HomeManager::GetDragonPower(), RequiredPower()}));
}

// Has three outcomes: a hidden trade takes no taps and shows the cloud, a finished one shows the
// check and a full bar, and a running one shows the count and, if something can be handed in, the
// give button.
void DailyTradeEntryUi::RefreshInfo() {
    const Ref<Node> root = GetUITransform();
    SetActive(kLockBar, false);
    if (DailyTradeDataHandler::TradeIsHide()) {
        if (const auto raycaster = GetGraphicRaycaster()) raycaster->SetEnabled(false);
        SetActive(kCollect, false);
        SetActive(kMark, false);
        // A figure on its way out finishes its clip first.
        if (!_clipCompleted && CurrentAnimation() != AnimationDisappearLoop)
            PlaySkeletonAnimation(AnimationDisappearLoop, true);
        return;
    }
    const bool read = DailyTradeDataHandler::TradeIsRead();
    if (const auto raycaster = GetGraphicRaycaster()) raycaster->SetEnabled(true);
    SetActive(kCollect, read);
    SetActive(kMark, !read);
    RestartMarkTween();
    // Starting idle while a callback waits would drop it, and with it the draw or the change to
    // the cloud loop.
    if (CurrentAnimation() != AnimationIdle && !_clipCompleted) PlaySkeletonAnimation(AnimationIdle, true);
    UIHelper::SetAnyActorUIElement(DailyTradeDataHandler::GetRequiredId(), FindChild("Collect"), "UIActor");
    UIHelper::SetText(root, "Collect/GiveButton/TitleText", Lang::Get("CampDailyTrade_Alert_BtnGive"));
    if (DailyTradeDataHandler::CanCollectReward()) {
        SetActive(kGiveButton, false);
        SetActive(kCheck, true);
        SetActive(kActor, false);
        if (_collectText) _collectText->SetText(Lang::Get("CampDailyTrade_Alert_CompleteGive"));
        if (_collectBar) _collectBar->SetValue(1, false);
        return;
    }
    const save::DailyTradeInfo& trade = DailyTradeDataHandler::GetDailyTradeInfo();
    SetActive(kCheck, false);
    SetActive(kActor, true);
    SetActive(kGiveButton, false);
    if (_collectText) _collectText->SetText(fmt::format("{}/{}", trade.CollectCurCount, trade.CollectMaxCount));
    // With 3 of 12 collected the bar stands at 0.25; 15 of 12 is held at 1, and a maximum of 0
    // gives 0 without dividing.
    if (_collectBar)
        _collectBar->SetValue(trade.CollectMaxCount > 0 ? std::clamp(static_cast<float>(trade.CollectCurCount) /
                                                                         static_cast<float>(trade.CollectMaxCount),
                                                                     0.0f, 1.0f)
                                                        : 0.0f,
                              false);
    const int n = DailyTradeDataHandler::GetCollectTradeElementCount();
    if (n >= 1) {
        SetActive(kGiveButton, true);
        UIHelper::SetText(root, "Collect/GiveButton/Num/Text", fmt::format("{}", n));
    }
}

void DailyTradeEntryUi::RestartMarkTween() {
    if (!_mark) return;
    // The old sequence is killed and the scale reset, or the new one would begin from a
    // half-squashed mark. The last step returns to scale 1, so the loop joins without a jump.
    _sequence.Kill();
    _mark->SetLocalScale(glm::vec3(1));
    _sequence = Sequence::Create(*this);
    _sequence.Append(Tween::Scale(_mark, glm::vec3(1.1f, 0.9f, 1), kMarkStep))
        .Append(Tween::Scale(_mark, glm::vec3(0.9f, 1.1f, 1), kMarkStep))
        .Append(Tween::Scale(_mark, glm::vec3(1.1f, 0.9f, 1), kMarkStep))
        .Append(Tween::Scale(_mark, glm::vec3(1), kMarkStep))
        .AppendInterval(kMarkPause)
        .Loops(kLoopForever);
}

void DailyTradeEntryUi::PlaySkeletonAnimation(std::string_view name, bool loop, std::function<void()> completed) {
    // Cleared before Play, so a completion reported for the interrupted clip cannot run the old
    // callback. Looping clips are started without one.
    _clipCompleted = {};
    if (!_skeleton || !_skeleton->HasRig()) {
        // Without a figure the clip ends at once.
        if (completed) completed();
        return;
    }
    _skeleton->Play(name, loop, 0);
    _clipCompleted = std::move(completed);
}

void DailyTradeEntryUi::OnClick() {
    if (_isUnlock) {
        if (DailyTradeDataHandler::TradeIsHide()) return;
        ui::UIQueueHelper::Enqueue<DailyTradeUi>();
        return;
    }
    UIHelper::OpenDragonPowerNotEnoughUiDialog(
        RequiredPower(), "CampDailyTrade_Alert_Title", "CampDailyTradeLock_Alert_ContRequire",
        "CampDailyTradeLock_Alert_ContIntro", "CampDailyTradeLock_Alert_Progress",
        "CampDailyTradeLock_Alert_BtnShopEgg");
}

void DailyTradeEntryUi::OnBtnGiveClick() {
    DailyTradeDataHandler::CollectTradeElement();
    // Hidden at once against a second tap; a later RefreshInfo brings it back if it still counts
    // elements to hand in.
    SetActive(kGiveButton, false);
}

void DailyTradeEntryUi::OnTradeComplete(const core::DailyTradeCompleteEvent&) {
    Disappear();
}

void DailyTradeEntryUi::OnActiveElement(const core::ActiveElementEvent& e) {
    if (!_isUnlock || !e.IsUnlock || !e.Master) return;
    // Sets a flag instead of refreshing, so several matching elements in one frame cost a single
    // refresh.
    if (e.Master->ElementID == DailyTradeDataHandler::GetRequiredId()) _refreshNextTick = true;
}

// Each copy that reaches the figure moves the bar at once.
void DailyTradeEntryUi::OnStateChanged(const core::DailyTradeStateChangedEvent&) {
    // Skipped while the figure is leaving or gone, since RefreshInfo could put the collect panel
    // back up.
    if (_isUnlock && !_playDisappearAnimation) RefreshInfo();
}

void DailyTradeEntryUi::OnFeatureOpen(const core::FeatureOpenEvent& e) {
    if (e.FeatureName != RuleFeatureName::DailyTrade) return;
    // The offer is drawn before RefreshInfo reads it, and the flags are set to a standing figure,
    // so no appear clip is awaited.
    DailyTradeDataHandler::GeneratedTrade();
    _isUnlock = true;
    _playDisappearAnimation = false;
    _playAppearAnimation = true;
    RefreshInfo();
}

}  // namespace torv::screens
