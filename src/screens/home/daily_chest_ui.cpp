/*
 * Runs the daily chest that stands on the camp map and the dialog that opens while it cools. Each
 * tick RefreshInfo picks one of three looks, locked, ready or cooling, from the feature manager
 * and the chest's data handler, and then the bars are slid clear of the screen's buttons. The
 * costly part of a change, swapping boxes and effects, runs only when _isReady flips, while bar
 * and texts follow along. Effects load asynchronously into member slots, so each callback checks
 * that the screen still wants them. Tapping a cooling chest queues DailyChestCoolUI with the box
 * id, and that dialog pauses the world until it closes.
 */
#include "screens/home/daily_chest_ui.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "catalog/res_define.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/input/game_ui_raycast_filter.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/core/log.h"
#include "live_events/features/feature_open_manager.h"
#include "player/camp/daily_chest_data_handler.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "player/systems/pause_system.h"
#include "screens/world/screen_room.h"
#include "ui/core/ui_configure.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/engine_helper.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_helper.h"
#include "ui/helpers/ui_queue_helper.h"

namespace torv::screens {

using design_data::Configure;
using design_data::Lang;
using design_data::RuleFeatureName;
using live_events::FeatureOpenManager;
using player::DailyChestDataHandler;
using ui::UIHelper;

TORV_REGISTER_UI(DailyChestUi, ui::UIRow::Bottom(catalog::ResDefine::UiHomeDailychest::DailyChestUI, 0).Permanent())
TORV_REGISTER_UI(DailyChestCoolUI,
                 ui::UIRow::Top(catalog::ResDefine::UiHomeDailychest::DailyChestCoolUI, 5).Permanent())

namespace {

constexpr std::string_view kTimeBar = DailyChestUi::kTimeBarPath;
constexpr std::string_view kLockBar = DailyChestUi::kLockBarPath;
constexpr std::string_view kLockText = "Content/LockBar/Text";
constexpr std::string_view kTimeImage = "Content/TimeBar/TimeText/Image";
constexpr std::string_view kLockArea = "Content/FeatLockClickArea";
constexpr std::string_view kBoxImage = "Content/BoxImage";
constexpr std::string_view kBoxCool = "Content/BoxCool";
constexpr std::string_view kDais = "Content/Dais";
constexpr int kLockAreaOrderShift = 5;

// Only the power condition is wanted; the fog, guide and day values are filled in because the call
// gives all of them, and are then dropped.
int RequiredPower() {
    int power = 0, fog = 0, day = 0;
    std::vector<int> guides;
    FeatureOpenManager::GetFeatureCondition(RuleFeatureName::DailyChest, power, fog, guides, day);
    return power;
}

// Gives 0 when the rule or its list is missing, which BarValue turns into a full bar.
int CoolDownSeconds() {
    const auto* rule = design_data::ConfRuleParameter::Get(1);
    return rule && !rule->DailyChestTime.empty() ? rule->DailyChestTime.front() : 0;
}

/// A reward slot shows an element; a product pool shows the element it gives most often.
int RewardPictureId(int id) {
    const auto* pool = design_data::ConfELementProduct::Get(id);
    return pool ? pool->DefaultProduct : id;
}

// Does nothing on an empty slot. Emptying the slot matters as much as stopping the effect, because
// the play methods start nothing in a slot that is still filled.
void Stop(std::shared_ptr<core::ParticleSfx>& sfx) {
    if (sfx) core::SfxManager::StopSfx(sfx, true);
    sfx.reset();
}

}  // namespace

// --- The chest on the map ---------------------------------------------------------------------------

DailyChestUi::DailyChestUi() = default;
DailyChestUi::~DailyChestUi() = default;

float DailyChestUi::BarValue(std::int64_t secondsLeft, int total) {
    // Keeps a missing cool-down from becoming a division by zero.
    if (total <= 0) return 1;
    // The bar fills as the wait runs down: 900 of 3600 seconds left gives 0.75. The clamp holds it
    // at 0 when more than the total is left, and at 1 when the time has run past zero.
    return 1.0f - std::clamp(static_cast<float>(secondsLeft) / static_cast<float>(total), 0.0f, 1.0f);
}

float DailyChestUi::GetBarValue() const {
    return _timeBar ? _timeBar->GetValue() : 0;
}

void DailyChestUi::OnOpen(const ui::UIParams&) {
    _gameUiRayCastFilter = std::make_unique<core::GameUIRaycastFilter>(*this);
    _timeBar = GetComponent<Slider>(kTimeBar);
    _timeText = GetComponent<Text>("Content/TimeBar/TimeText");
    _readyText = GetComponent<Text>("Content/TimeBar/ReadyText");
    _boxObj = FindChild(kBoxImage);
    _boxCoolObj = FindChild(kBoxCool);
    _boxEffectPoint = FindChild("Content/BoxEffectPoint");
    // The places are measured again for each opening, when the bars are first seen active.
    _timeBarRest.reset();
    _lockBarRest.reset();
    // SetClickEvent below chooses its handlers by this flag, so it has to be set first.
    _isUnlock = FeatureOpenManager::IsDailyChestOpen();
    if (_readyText) _readyText->SetText(Lang::Get("CampDailyBox_UI_ContFresh"));
    if (const Ref<Canvas> canvas = GetUICanvas()) canvas->SetSortingOrder(kCanvasOrder);
    UIHelper::AddCanvasLayer(_boxObj, kCanvasOrder + kBoxCanvasOffset);
    // The cooling chest takes its taps on a canvas of its own: the screen's raycaster is off while
    // the feature is open.
    UIHelper::AddCanvasLayer(_boxCoolObj, kCanvasOrder + kBoxCanvasOffset);
    // Set to the opposite of the truth on purpose, so that the first refresh of an open feature
    // sees a change and sets up boxes and effects. A ready chest starts with false here and
    // therefore goes through the ready switch at once.
    _isReady = !DailyChestDataHandler::IsDailyChestReady();
    _shownTime.reset();
    // The locked chest shows the chest to come as well.
    UIHelper::SetAnyActorUIElement(DailyChestDataHandler::GetDailyChestElementId(), _boxObj, "UIActor");
    RefreshInfo();
    SetClickEvent();
    _subscriptions.Add(this, &DailyChestUi::OnFeatureOpen);
    PlayLoopSfx();
}

// Quitting stops the cooling effect too. Effects still loading at this point are stopped by their
// own callbacks, which find the screen closed.
void DailyChestUi::OnClose() {
    StopBoxSfx(true, nullptr);
    StopLoopSfx();
    _subscriptions.End();
}

void DailyChestUi::OnTick(float) {
    // Has to come first: it decides which bar is active, and the placing below skips inactive
    // ones.
    RefreshInfo();
    KeepBarsClearOfColumns();
}

void DailyChestUi::KeepBarsClearOfColumns() {
    // The chest stays on its spot; only the bar under it slides clear of the buttons, and no
    // further than keeps it touching the chest's dais: with the chest wholly under the buttons it
    // goes under them too. Past a bare edge it goes with the chest.
    const auto dais = GetComponent<RectTransform>(kDais);
    // A chest mostly under the buttons takes its bars under them as well: slid out beside them,
    // a bar would hang there with no chest in sight, as if it were one of the buttons' own.
    const bool chestUnderButtons = MostlyUnderButtons(kDais);
    const auto keep = [&](std::string_view path, std::optional<glm::vec2>& rest,
                          std::span<const std::string_view> words) {
        const auto bar = GetComponent<RectTransform>(path);
        if (!bar || !bar->GetNode().IsActiveInHierarchy()) return;
        // The template's place, taken once the bar first shows (a hidden bar is placed when it
        // wakes); the bar goes back there first, as the canvas's own size may change under it.
        if (!rest) rest = bar->GetAnchoredPosition();
        bar->SetAnchoredPosition(*rest);
        if (chestUnderButtons) return;
        Node& node = bar->GetNode();
        const glm::vec3 at = node.GetLocalPosition();
        const Rect extent = ShownExtent(node, words);
        // The call has already moved the node when it reports true. Without a dais to measure
        // against, the bar keeps that full slide.
        if (!KeepClearOfButtons(node, at, SideRoom::Buttons, extent) || !dais) return;
        const float daisLeft = dais->GetNode().GetLocalPosition().x + dais->GetRect().min.x;
        const float daisRight = dais->GetNode().GetLocalPosition().x + dais->GetRect().Max().x;
        // Limits the slide so that bar and dais still meet at an edge. With the bar reaching from
        // -50 to 50 and the dais from -60 to 60, the shift may run from -110 to 110; a slide of
        // 150 is cut to 110, and the bar then starts at 60, right where the dais ends.
        const float shift = std::clamp(node.GetLocalPosition().x - at.x, daisLeft - (at.x + extent.Max().x),
                                       daisRight - (at.x + extent.min.x));
        node.SetLocalPosition(glm::vec3(at.x + shift, at.y, at.z));
    };
    keep(kTimeBar, _timeBarRest, kTimeBarWords);
    keep(kLockBar, _lockBarRest, {});
}

bool DailyChestUi::MostlyUnderButtons(std::string_view path) const {
    // How far the part would have to slide to clear the buttons, against half its width.
    const auto part = GetComponent<RectTransform>(path);
    if (!part || !part->GetNode().IsActiveInHierarchy()) return false;
    Node& node = part->GetNode();
    const glm::vec3 at = node.GetLocalPosition();
    // A trial move: the part is really pushed aside to learn the distance, and put back below
    // before anything else uses its position.
    const bool moved = KeepClearOfButtons(node, at, SideRoom::Buttons);
    // The slide is in the parent's units but the width in the part's own, so the scale is divided
    // out. A slide of 60 at scale 0.5 counts as 120, which is over half of a width of 200. The
    // small floor guards against a scale of zero.
    const float shift = std::abs(node.GetLocalPosition().x - at.x) / std::max(std::abs(node.GetLocalScale().x), 1e-6f);
    node.SetLocalPosition(at);
    return moved && shift > part->GetRect().size.x / 2;
}

// With the flag down, a ready chest goes through its switch again, while a cooling one only has
// its bar and text brought up to date.
void DailyChestUi::ForceRefreshForDebug() {
    _isReady = false;
    _shownTime.reset();
    RefreshInfo();
}

// Runs every tick as well as after events, so each branch must be cheap to repeat: texts are set
// only when they differ from what was last shown.
void DailyChestUi::RefreshInfo() {
    const Ref<Node> root = GetUITransform();
    if (!FeatureOpenManager::IsDailyChestOpen()) {
        SetActive(_boxObj, true);
        SetActive(_boxCoolObj, false);
        SetActive(kTimeBar, false);
        SetActive(kLockBar, true);
        // Forgets the last timer text, so the first refresh after unlocking writes a new one.
        _shownTime.reset();
        const int power = RequiredPower();
        std::string lock = Lang::Get("CampDailyBox_UI_ContLock", {player::HomeManager::GetDragonPower(), power});
        if (lock != _lastLockBarText) {
            UIHelper::SetText(root, kLockText, lock);
            _lastLockBarText = std::move(lock);
        }
        return;
    }
    SetActive(kTimeBar, true);
    SetActive(kLockBar, false);
    if (DailyChestDataHandler::IsDailyChestReady()) {
        // Only on the change to ready. The element is looked up again here, as the next chest may
        // hold a different one.
        if (!_isReady) {
            UIHelper::SetAnyActorUIElement(DailyChestDataHandler::GetDailyChestElementId(), _boxObj, "UIActor");
            SetActive(_boxObj, true);
            SetActive(_boxCoolObj, false);
            SetActive(kTimeImage, false);
            PlayBoxSfx();
        }
        _isReady = true;
        if (_timeBar) _timeBar->SetValue(1, false);
        if (_readyText) SetActive(_readyText->GetNodeRef(), false);
        // The flag is part of the comparison because the two looks share one text: box index 3 and
        // 3 seconds left carry the same number but need different words.
        const ShownTime shown{true, DailyChestDataHandler::GetDailyChestBoxIndex()};
        if (_timeText && _shownTime != shown)
            _timeText->SetText(Lang::Get("CampDailyBox_UI_ContClaim", {static_cast<int>(shown.value)}));
        _shownTime = shown;
        return;
    }
    // Only on the change to cooling, which is also the path taken right after a claim.
    if (_isReady) {
        SetActive(_boxObj, false);
        SetActive(_boxCoolObj, true);
        SetActive(kTimeImage, true);
        const auto& cool = Configure::Home::DailyChestCoolSfx;
        const auto found = cool.find(DailyChestDataHandler::GetDailyChestElementId());
        // An element without an entry in the table passes null, and the chest then cools without
        // an effect.
        StopBoxSfx(false, found != cool.end() ? &found->second : nullptr);
    }
    _isReady = false;
    // Read once, so that bar and text show the same moment.
    const std::int64_t left = DailyChestDataHandler::GetDailyChestCountSeconds();
    if (_timeBar) _timeBar->SetValue(BarValue(left, CoolDownSeconds()), false);
    if (_readyText) SetActive(_readyText->GetNodeRef(), true);
    const ShownTime shown{false, left};
    if (_timeText && _shownTime != shown)
        _timeText->SetText(Lang::Get("CampDailyBox_UI_ContTimer", {ui::MiscHelper::FormatDate(left)}));
    _shownTime = shown;
}

// Wires the taps for the current lock state and clears those of the other one. It runs on opening
// and again when the feature opens, so both branches must cope with handlers left by an earlier
// call.
void DailyChestUi::SetClickEvent() {
    const auto* click = &Configure::Audio::ClickUri;
    const Ref<Node> lockArea = FindChild(kLockArea);
    if (_isUnlock) {
        UIHelper::RemoveAllEvent(lockArea, false);
        // Takes off the same step that the locked branch adds, so the lock area no longer lies
        // over the boxes it covered.
        ui::EngineHelper::AddSortingOrder(lockArea, -kLockAreaOrderShift);
        _gameUiRayCastFilter->AddClickEventToChild(
            kBoxImage, [this] { OnBoxClick(); }, click, core::EventSystemType::ClickAnim);
        _gameUiRayCastFilter->AddClickEventToChild(
            kBoxCool, [this] { OnBoxCoolClick(); }, click, core::EventSystemType::ClickAnim);
        if (const auto raycaster = GetGraphicRaycaster()) raycaster->SetEnabled(false);
        return;
    }
    // While locked, the boxes give up their taps and the raised lock area takes them, which needs
    // the screen's raycaster switched on.
    UIHelper::RemoveAllEvent(FindChild(kBoxCool), false);
    UIHelper::RemoveAllEvent(_boxObj, false);
    _gameUiRayCastFilter->AddClickEventToChild(kLockArea, [this] { OnBgClick(); }, click, core::EventSystemType::Click);
    ui::EngineHelper::AddSortingOrder(lockArea, kLockAreaOrderShift);
    if (const auto raycaster = GetGraphicRaycaster()) raycaster->SetEnabled(true);
}

void DailyChestUi::OnFeatureOpen(const core::FeatureOpenEvent& e) {
    if (e.FeatureName != RuleFeatureName::DailyChest) return;
    // The flag goes up before the handlers are rebuilt, since they are chosen by it. The refresh
    // then replaces the lock bar without waiting for a tick.
    _isUnlock = true;
    SetClickEvent();
    RefreshInfo();
}

void DailyChestUi::OnBoxClick() {
    // The tap can arrive when the chest is no longer ready, for instance on a second quick tap
    // after a claim.
    if (!DailyChestDataHandler::IsDailyChestReady()) return;
    DailyChestDataHandler::GetReward();
    RefreshInfo();
}

void DailyChestUi::OnBoxCoolClick() {
    // The id travels as the first parameter, which the dialog's OnOpen reads at position 0.
    ui::UIQueueHelper::Enqueue<DailyChestCoolUI>(DailyChestDataHandler::GetDailyChestBoxId());
}

void DailyChestUi::OnBgClick() {
    // Once the feature is open, a late tap on the lock area must not bring up the dialog about
    // missing power.
    if (FeatureOpenManager::IsDailyChestOpen()) return;
    const int power = RequiredPower();
    UIHelper::OpenDragonPowerNotEnoughUiDialog(power, "CampDailyBoxLock_Alert_Title",
                                               "CampDailyBoxLock_Alert_ContRequire", "CampDailyBoxLock_Alert_ContIntro",
                                               "CampDailyBoxLock_Alert_Progress", "CampDailyBoxLock_Alert_BtnShopEgg");
}

// Starts the two fires beside the chest. They burn in every state of the chest and end only with
// the screen.
void DailyChestUi::PlayLoopSfx() {
    const auto* fire = &catalog::ResDefine::SfxHome::EffElementDaily.Uri();
    const auto start = [this, fire](std::string_view point, std::shared_ptr<core::ParticleSfx> DailyChestUi::* slot) {
        if (this->*slot) return;
        core::SfxManager::PlayParticleSfxAsync(
            FindChild(point), fire,
            [owner = Ref<ui::BaseUI>(this), slot](std::shared_ptr<core::ParticleSfx> sfx) {
                const auto self = owner.As<DailyChestUi>();
                // Loading may finish after OnClose has emptied the slots; an effect stored then
                // would have nobody left to stop it.
                if (!self || self->IsClosed()) {
                    core::SfxManager::StopSfx(sfx, true);
                    return;
                }
                // The check before loading sees only finished effects, so two loads may be under
                // way for one slot. The later arrival replaces the earlier one, which is stopped
                // first.
                if ((*self).*slot) core::SfxManager::StopSfx((*self).*slot, true);
                (*self).*slot = std::move(sfx);
            },
            true);
    };
    start("Content/SfxLeftPoint", &DailyChestUi::_loopFireSfx1);
    start("Content/SfxRightPoint", &DailyChestUi::_loopFireSfx2);
}

void DailyChestUi::StopLoopSfx() {
    Stop(_loopFireSfx1);
    Stop(_loopFireSfx2);
}

void DailyChestUi::PlayBoxSfx() {
    if (_isPlayBoxSfx) return;
    // Raised before loading starts, because the callbacks throw away any effect that arrives while
    // it is down.
    _isPlayBoxSfx = true;
    const auto start = [this](const core::AssetUri* uri, std::shared_ptr<core::ParticleSfx> DailyChestUi::* slot,
                              int orderShift) {
        if (this->*slot) return;
        core::SfxManager::PlayParticleSfxAsync(
            _boxEffectPoint, uri,
            [owner = Ref<ui::BaseUI>(this), slot, orderShift](std::shared_ptr<core::ParticleSfx> sfx) {
                const auto self = owner.As<DailyChestUi>();
                // The chest can be claimed while its effects are still loading. StopBoxSfx has
                // then lowered the flag, and the glow must not appear on a cooling chest.
                if (!self || self->IsClosed() || !self->_isPlayBoxSfx) {
                    core::SfxManager::StopSfx(sfx, true);
                    return;
                }
                // Only the upper effect is lifted, by one step; the lower one passes 0 and keeps
                // its own order.
                if (sfx && orderShift != 0) ui::EngineHelper::AddSortingOrder(sfx->GetTransform(), orderShift);
                if ((*self).*slot) core::SfxManager::StopSfx((*self).*slot, true);
                (*self).*slot = std::move(sfx);
            },
            true);
    };
    start(&catalog::ResDefine::SfxHome::EffCommonReminderU1.Uri(), &DailyChestUi::_loopTopSfx, 1);
    start(&catalog::ResDefine::SfxHome::EffCommonReminderU2.Uri(), &DailyChestUi::_loopBottomSfx, 0);
    StopCoolSfx();
}

void DailyChestUi::StopCoolSfx() {
    Stop(_coolBoxSfx);
}

// Ends the ready glow. When quitting, the cooling effect goes as well; otherwise the given one
// starts on the cooling box, unless none is given or one is already running.
void DailyChestUi::StopBoxSfx(bool isQuit, const core::AssetUri* coolSfx) {
    Stop(_loopTopSfx);
    Stop(_loopBottomSfx);
    if (isQuit)
        StopCoolSfx();
    else if (coolSfx && !_coolBoxSfx)
        _coolBoxSfx = core::SfxManager::PlayParticleSfx(_boxCoolObj, coolSfx, true);
    // Lets PlayBoxSfx start again next time, and tells loads still under way to drop their
    // effects.
    _isPlayBoxSfx = false;
}

// --- The cooling chest's dialog ---------------------------------------------------------------------

DailyChestCoolUI::DailyChestCoolUI() = default;

void DailyChestCoolUI::OnOpen(const ui::UIParams& paramsList) {
    // Without a parameter the id is 0. An id that has no table row leaves the pictures alone,
    // while the captions are still set.
    _boxId = ui::params::Number<int>(paramsList, 0, 0);
    _timeText = GetComponent<Text>("Dialog/Time/TimeText");
    Refresh();
    // Paired with the release in OnClose; both sides put up with a missing pause system.
    if (player::PauseSystem* pause = player::PlayerManager::PauseSys()) pause->PauseWorld(true);
    AddClickEventToChild(
        "Dialog/CloseButton", [this] { ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this)); }, &Configure::Audio::ClickUri);
}

void DailyChestCoolUI::OnClose() {
    if (player::PauseSystem* pause = player::PlayerManager::PauseSys()) pause->PauseWorld(false);
}

// Only the countdown changes while the dialog is open; everything else was set once by Refresh.
void DailyChestCoolUI::OnTick(float) {
    if (_timeText)
        _timeText->SetText(Lang::Get("CampDailyBox_UI_ContTimer",
                                     {ui::MiscHelper::FormatDate(DailyChestDataHandler::GetDailyChestCountSeconds())}));
}

void DailyChestCoolUI::Refresh() {
    const Ref<Node> root = GetUITransform();
    const auto* box = design_data::ConfElementBox::Get(_boxId);
    if (box) {
        UIHelper::SetAnyActorUIElement(box->ElementID, FindChild("Dialog/Content"), "BoxActor");
        // All three products must be set. If even one is zero, no reward slot is filled and the
        // error is logged.
        if (box->Product != 0 && box->ByProduct1 != 0 && box->ByProduct2 != 0) {
            UIHelper::SetAnyActorUIElement(RewardPictureId(box->Product),
                                           FindChild("Dialog/Content/RewardContent/Reward0"), "rewardActor");
            UIHelper::SetAnyActorUIElement(RewardPictureId(box->ByProduct1),
                                           FindChild("Dialog/Content/RewardContent/Reward1"), "rewardActor");
            UIHelper::SetAnyActorUIElement(RewardPictureId(box->ByProduct2),
                                           FindChild("Dialog/Content/RewardContent/Reward2"), "rewardActor");
        } else {
            Log::Error("Product信息为空");
        }
    }
    UIHelper::SetText(root, "Dialog/NameBg/NameText", Lang::Get("CampDailyBoxLock_Alert_Title"));
    UIHelper::SetText(root, "Dialog/Content/BoxDesText", Lang::Get("CampDailyBoxCharging_Alert_ContIntro"));
    UIHelper::SetText(root, "Dialog/Content/RewardDesText", Lang::Get("CampDailyBoxCharging_Alert_ContPossibleReward"));
    UIHelper::SetText(root, "Dialog/Time/Text", Lang::Get("CampDailyBoxCharging_Alert_ContNext"));
}

}  // namespace torv::screens
