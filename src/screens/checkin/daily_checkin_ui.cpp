/*
 * Runs the check-in dialog, from queueing it behind a running tutorial to showing what a check-in
 * brought. OnOpen builds a daily and a newbie view over one shared orb overlay, and InitBookmark
 * picks the tab. Showing the daily tab draws the model's current state and, if a check-in is open,
 * asks for it after a delay. The result comes back as a DailyCheckinUpdateEvent, which
 * OnCheckinUpdate hands to one of the two views. The day boxes and the bar take their progress
 * from the model at each redraw, and an event adds the animations.
 */
#include "screens/checkin/daily_checkin_ui.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "catalog/res_define.h"
#include "core/assets/old_asset_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/input/input_manager.h"
#include "core/input/routine_controller.h"
#include "core/input/routine_proxy.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/economy_tables.h"
#include "engine/anim/clip.h"
#include "engine/anim/tween.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/slider.h"
#include "engine/task/task.h"
#include "live_events/models/daily_checkin_model.h"
#include "live_events/models/model_manager.h"
#include "player/behavior/behavior_data_manager.h"
#include "screens/checkin/newbie_checkin_view.h"
#include "tutorial/core/guide_manager.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/ui_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/navigation/navigation_nodes.h"
#include "ui/navigation/navigation_ui.h"
#include "ui/rewards/element_detail_ui.h"
#include "ui/rewards/reward_orb_overlay_ui.h"
#include "world_overlays/loot_orb/loot_orb_sfx_play_controller.h"

namespace torv::screens {

namespace {
/// A reward's board picture fills only part of its frame: the day boxes and the thresholds over
/// the bar draw it larger, so that a coin or a crystal reads at a glance.
constexpr float kDayPictureScale = 1.5f, kThresholdPictureScale = 1.25f;
}  // namespace

TORV_REGISTER_UI(DailyCheckinUI, ui::UIRow::Top(catalog::ResDefine::UiDailycheckin::DailyCheckinUI, 10).Permanent())

namespace {

using design_data::Configure;
using design_data::Lang;
using live_events::DailyCheckinAbleState;
using ui::UIHelper;

// Each strip has its boxes as fixed children, RewardBox_0 to RewardBox_6, and the last of them is
// the grand one.
constexpr int kDays = 7;
/// A new strip slides in; its first day and the bar follow when it has settled.
constexpr float kGroupChangeDelay = 1.6f;
// Half a second after kGroupChangeDelay, so the bar is already filling when the button appears.
constexpr float kGroupChangeButtonDelay = 2.1f;

// Looked up at each use instead of being kept, so a delayed callback asks for the model at the
// moment it runs.
live_events::IDailyCheckinModel& Model() {
    return live_events::ModelManager::Instance().GetModel<live_events::IDailyCheckinModel>();
}

// A missing node or a clip the node does not have is passed over silently, so callers need no
// checks.
void PlayClip(const Ref<Node>& node, std::string_view clip) {
    if (!node) return;
    if (const auto player = node->Get<ClipPlayer>(); player && player->HasClip(clip)) player->Play(clip);
}

// Takes x and y of the world position as the point and drops z; a missing node gives (0, 0).
glm::vec2 ScreenPointOf(const Ref<Node>& node) {
    return node ? glm::vec2(node->GetWorldPosition()) : glm::vec2(0);
}

// Polls once a frame until no guide runs, then queues the dialog. With the unlock animation, the
// queueing moves into the animation's callback, so the dialog comes after it.
Task<> WaitGuideThenQueue(bool withUnlockAnim) {
    while (tutorial::GuideManager::IsGuiding()) co_await NextFrame{};
    // Looked up after the wait, because the navigation bar may have come or gone meanwhile.
    // Without one there is nothing to animate, and the dialog is queued directly, before input is
    // ever disabled.
    const Ref<ui::NavigationUI> navigation = ui::UIManager::FindUI<ui::NavigationUI>();
    if (!withUnlockAnim || !navigation) {
        ui::UIQueueHelper::Enqueue<DailyCheckinUI>();
        co_return;
    }
    // Static, so the callback can use it without a capture after this coroutine has ended.
    // Disabling and enabling have to name the same key.
    static const char* const kHold = "DailyCheckinUnlock";
    core::InputManager::DisableAll(kHold);
    if (auto* folder = navigation->GetNode<ui::NavigationFolderNode>(ui::NavigationIndex::Folder)) folder->Open();
    navigation->PlayDailyCheckInUnlockAnim([] {
        core::InputManager::EnableAll(kHold);
        ui::UIQueueHelper::Enqueue<DailyCheckinUI>();
    });
}

}  // namespace

// --- A day of the strip ---------------------------------------------------------------------------

CeaselessRewardBoxView::CeaselessRewardBoxView(Ref<Node> root, ui::BaseUI& owner, Ref<ui::RewardOrbOverlayUI> overlay,
                                               int day, bool isGrand)
    : _root(std::move(root)), _overlay(std::move(overlay)), _isGrand(isGrand) {
    // Day 3 reads the text "CampDailyBonus_Alert_ContDay3" and passes 3 as its argument. The count
    // stays blank until SetRewardInfo fills it, and SetStateInfo later chooses between the History
    // and Normal backgrounds.
    UIHelper::SetText(_root, "DayText", Lang::Get(fmt::format("CampDailyBonus_Alert_ContDay{}", day), {day}));
    UIHelper::SetText(_root, "RewardCount", "");
    UIHelper::SetActive(_root, "BG/History", !isGrand);
    UIHelper::SetActive(_root, "BG/Grand", isGrand);
    UIHelper::SetActive(_root, "BG/Normal", false);
    _owner = &owner;
}

// Has to run before SetStateInfo, which hands _rewardId on to the orb; while the id is still -1,
// no orb is added.
void CeaselessRewardBoxView::SetRewardInfo(int id, int count) {
    _rewardId = id;
    // The boxes are rebuilt on every refresh: the tap keeps the id, not the view.
    UIHelper::RemoveAllEvent(_root, false);
    UIHelper::AddClickEvent(_root, _owner, [id] {
        if (id > 0) ui::UIManager::OpenUI<ui::ElementDetailUI>(id);
    });
    UIHelper::SetText(_root, "RewardCount", fmt::format("x{}", count));
    UIHelper::SetAnyActorUIElement(id, _root, "Content", kDayPictureScale);
}

// A past day, checked but not aimed, gets the History background; today's and coming days get
// Normal. The grand box keeps its own background throughout. Without playAnim the flags are set at
// once, and the delay and the orb are ignored.
void CeaselessRewardBoxView::SetStateInfo(bool checkedFlag, bool aimFlag, bool playAnim, float delayPlayTime,
                                          bool addRewardOrb) {
    if (!_isGrand) {
        UIHelper::SetActive(_root, "BG/History", checkedFlag && !aimFlag);
        UIHelper::SetActive(_root, "BG/Normal", !(checkedFlag && !aimFlag));
    }
    if (!playAnim) {
        ShowState(_root, _overlay, _rewardId, checkedFlag, aimFlag, false, false);
        return;
    }
    if (delayPlayTime > 0) {
        // Both flags are hidden for the length of the delay, so the mark does not show before its
        // animation.
        UIHelper::SetActive(_root, "AimFlag", false);
        UIHelper::SetActive(_root, "GotFlag", false);
        // The callback copies what it needs and does not capture this: BuildBoxes clears the box
        // views, and one may be gone by the time the delay ends.
        core::DelayController::Get(_root)->DelayCall(
            delayPlayTime, [root = _root, overlay = _overlay, id = _rewardId, checkedFlag, aimFlag, addRewardOrb] {
                ShowState(root, overlay, id, checkedFlag, aimFlag, true, addRewardOrb);
            });
        return;
    }
    ShowState(_root, _overlay, _rewardId, checkedFlag, aimFlag, true, addRewardOrb);
}

// Static, so that it works both directly and from the delayed callback, which has no box view to
// rely on. Today's box after a check-in is both checked and aimed and shows both flags.
void CeaselessRewardBoxView::ShowState(const Ref<Node>& root, const Ref<ui::RewardOrbOverlayUI>& overlay, int rewardId,
                                       bool checkedFlag, bool aimFlag, bool playAnim, bool addRewardOrb) {
    UIHelper::SetActive(root, "AimFlag", aimFlag);
    UIHelper::SetActive(root, "GotFlag", checkedFlag);
    if (!playAnim) return;
    PlayClip(root, "mid_reward_checkin");
    // The orb starts from the reward's picture. It is reached only on the animated path, so
    // redrawing the tab adds none.
    if (addRewardOrb && overlay && rewardId > 0)
        overlay->AddReward(rewardId, ScreenPointOf(UIHelper::FindChild(root, "Content")));
}

// --- The days counted -----------------------------------------------------------------------------

AccumulateRewardView::AccumulateRewardView(Ref<Node> root, ui::BaseUI& owner)
    : _root(std::move(root)), _owner(owner), _slider(UIHelper::GetComponent<Slider>(_root, "ProcessBar/BarContent")) {}

// Rebuilds the threshold boxes for the model's current reward group. SetState relies on the
// _maxDay and _boxes made here, so it has to come after this.
void AccumulateRewardView::LoadRewardsInfo() {
    // Unlike the day boxes, these nodes are created from a template here, so the old ones have to
    // be destroyed and not just forgotten.
    for (auto& box : _boxes)
        if (box) box->Destroy();
    _boxes.clear();
    const auto& items = Model().AccumulateRewards();
    // The last threshold stands for the full bar, which takes the list to be in rising order of
    // days. The floor of 1 keeps the divisions by _maxDay away from zero.
    _maxDay = items.empty() ? 1 : std::max(1, items.back().Day);
    const Ref<Node> content = UIHelper::FindChild(_root, "Content");
    const auto rect = content ? content->Get<RectTransform>() : Ref<RectTransform>();
    const float left = rect ? rect->GetRect().min.x : 0;
    const float width = rect ? rect->GetRect().size.x : 0;
    for (const auto& item : items) {
        const Ref<Node> box =
            core::OldAssetManager::CreateTemplateSync(catalog::ResDefine::UiDailycheckin::TopRewardBox);
        if (!box) continue;
        box->SetParent(content, false);
        // Places the box by its share of the bar. With left -280, width 560 and a last threshold
        // of 28, day 7 stands at -280 + 560 * 7 / 28 = -140.
        box->SetLocalPosition(
            glm::vec3(left + width * static_cast<float>(item.Day) / static_cast<float>(_maxDay), 0, 0));
        UIHelper::SetAnyActorUIElement(item.Id, box, "RewardContent", kThresholdPictureScale);
        UIHelper::SetText(box, "DayDes/Text", fmt::format("{}", item.Day));
        const int id = item.Id;
        UIHelper::AddClickEvent(box, &_owner, [id] {
            if (id >= 1) ui::UIManager::OpenUI<ui::ElementDetailUI>(id);
        });
        _boxes.push_back(box);
    }
    // The bar starts empty, so an animated SetState that follows fills it from zero.
    SetProcessBar(0, false);
}

// gotIndex is the zero-based index of the last threshold reached: 1 checks boxes 0 and 1, and -1
// checks none. With _maxDay 28, 7 days counted fill a quarter of the bar.
void AccumulateRewardView::SetState(int gotIndex, int accumulateDay, bool playAnim) {
    SetProcessBar(static_cast<float>(accumulateDay) / static_cast<float>(_maxDay), playAnim);
    for (int i = 0; i < static_cast<int>(_boxes.size()); ++i) {
        const Ref<Node>& box = _boxes[static_cast<std::size_t>(i)];
        const bool checked = gotIndex >= i;
        UIHelper::SetActive(box, "DayDes", !checked);
        // Read before the flag is overwritten, so the clip plays only on a threshold that has just
        // been reached and not on those marked earlier.
        const bool wasShown = UIHelper::IsActive(box, "GotFlag");
        UIHelper::SetActive(box, "GotFlag", checked);
        if (playAnim && checked && !wasShown) PlayClip(box, "top_reward_checkin");
    }
}

// Only a rise is animated. A fall, such as the reset for a new group, is set at once.
void AccumulateRewardView::SetProcessBar(float process, bool playAnim) {
    if (!_slider) return;
    const float from = _slider->GetValue();
    if (!playAnim || process < from) {
        _slider->SetValue(process, false);
        return;
    }
    // The time grows with the distance, within limits: a rise of 0.1 still takes 0.3 s, and one of
    // 0.8 takes 0.8 s.
    const float seconds = std::clamp(std::abs(process - from), 0.3f, 1.0f);
    // The tween keeps its own reference to the slider and does not reach back into this view.
    Ref<Slider> slider = _slider;
    Tween::Value<float>(_owner, from, process, seconds, [slider](const float& v) {
        if (slider) slider->SetValue(v, false);
    });
}

// --- The daily tab --------------------------------------------------------------------------------

DailyCheckinContentView::DailyCheckinContentView(ui::BaseUI& owner, Ref<ui::RewardOrbOverlayUI> overlay)
    : _owner(owner),
      _rootTf(owner.FindChild("Dialog/DailyCheckinContent")),
      _overlay(std::move(overlay)),
      _standard(UIHelper::FindChild(_rootTf, "Middle/Standard")),
      _backup(UIHelper::FindChild(_rootTf, "Middle/BackUp")),
      _accumulate(std::make_unique<AccumulateRewardView>(UIHelper::FindChild(_rootTf, "Top"), owner)) {
    // The initialisers above look up children of _rootTf, so _rootTf has to stay declared before
    // them in the class. The button set up here only closes the dialog; it does not ask for a
    // check-in.
    UIHelper::SetActive(_standard, true);
    UIHelper::SetActive(_backup, false);
    UIHelper::AddClickEventToChild(_rootTf, "BtnClam", &owner, [] { ui::UIQueueHelper::Close<DailyCheckinUI>(); });
}

// Fills the strip _standard points to, so a swap of strips has to come first. An aimIndex of -1
// aims at no day. With the model's index at 2 and aimIndex 2, boxes 0 and 1 are past days, box 2
// is today's and the rest are still to come.
void DailyCheckinContentView::BuildBoxes(int aimIndex, bool playAnim, float delay) {
    _boxes.clear();
    auto& model = Model();
    const auto& rewards = model.CeaselessRewards();
    _boxes.reserve(kDays);
    for (int i = 0; i < kDays; ++i) {
        _boxes.emplace_back(UIHelper::FindChild(_standard, fmt::format("RewardBox_{}", i)), _owner, _overlay, i + 1,
                            i == kDays - 1);
        // A group with fewer rewards than days leaves the remaining boxes without a count or a
        // tap.
        if (i < static_cast<int>(rewards.size()))
            _boxes.back().SetRewardInfo(rewards[static_cast<std::size_t>(i)].Id,
                                        rewards[static_cast<std::size_t>(i)].Count);
        const bool aimed = i == aimIndex;
        _boxes.back().SetStateInfo(model.CeaselessRewardIndex() >= i, aimed, playAnim && aimed, delay, aimed);
    }
}

void DailyCheckinContentView::ShowButton() {
    UIHelper::SetActive(_rootTf, "BtnClam", true);
    UIHelper::SetText(_rootTf, "BtnClam/Label", Lang::Get("CampDailyBonus_Alert_BtnOkay"));
}

// Draws the tab without animation. The button is hidden while a check-in is open, since that one
// is requested without a tap, and ShowButton brings it back when the result arrives.
void DailyCheckinContentView::RefreshDailyCheckin(bool active) {
    UIHelper::SetActive(_rootTf, active);
    if (!active) return;
    auto& model = Model();
    const bool open = model.GetCheckinAbleState() == DailyCheckinAbleState::Enabled;
    UIHelper::SetActive(_rootTf, "BtnClam", !open);
    UIHelper::SetText(_rootTf, "BtnClam/Label",
                      Lang::Get(open ? "CampDailyBonus_Alert_BtnClaim" : "CampDailyBonus_Alert_BtnOkay"));
    // Comes before the boxes are built, because they read the rewards of the group.
    if (model.IsInvalidRewardGroup()) model.RefreshRewardGroup();
    BuildBoxes(-1, false, 0);
    _accumulate->LoadRewardsInfo();
    _accumulate->SetState(model.AccumulateRewardIndex(), model.AccumulateDayCount(), false);
}

// Without RefreshFlag the strip on show is updated in place, with today's box and the bar animated
// at once. With it, the second strip takes over and its animations wait until it has slid in.
void DailyCheckinContentView::OnCheckinInfoChanged(const core::DailyCheckinUpdateEvent& evt) {
    auto& model = Model();
    if (!model.IsMainCheckinEnabled()) return;
    if (!evt.RefreshFlag) {
        BuildBoxes(model.CeaselessRewardIndex(), true, 0);
        _accumulate->SetState(model.AccumulateRewardIndex(), model.AccumulateDayCount(), true);
        ShowButton();
        return;
    }
    PlayClip(_standard, "mid_move_out");
    UIHelper::SetActive(_standard, false);
    // After the swap _standard again means the strip on show, and the old one is kept as _backup
    // for the next change.
    std::swap(_standard, _backup);
    UIHelper::SetActive(_standard, true);
    PlayClip(_standard, "mid_move_in");
    core::SfxManager::PlayParticleSfx(UIHelper::FindChild(_rootTf, "Middle/PtlEffectAnchor"),
                                      &catalog::ResDefine::SfxDaily::EffectDailyrewardupdateParticle.Uri());
    // The new strip and thresholds are filled right away, while the aimed day's mark and the bar
    // wait 1.6 s.
    BuildBoxes(model.CeaselessRewardIndex(), true, kGroupChangeDelay);
    _accumulate->LoadRewardsInfo();
    core::DelayController::Get(_rootTf)->DelayCall(kGroupChangeDelay, [this] {
        _accumulate->SetState(Model().AccumulateRewardIndex(), Model().AccumulateDayCount(), true);
    });
    core::DelayController::Get(_rootTf)->DelayCall(kGroupChangeButtonDelay, [this] { ShowButton(); });
}

// --- The dialog -----------------------------------------------------------------------------------

DailyCheckinUI::DailyCheckinUI() = default;
// Defined here, where NewbieCheckinContentView is a complete type: the header only declares it,
// and its unique_ptr needs the full type to delete it.
DailyCheckinUI::~DailyCheckinUI() = default;

// The routine is started on the RoutineProxy because there may be no dialog yet to run it on.
void DailyCheckinUI::OpenAvoidGuide() {
    core::RoutineProxy::Instance().StartRoutine(WaitGuideThenQueue(false));
}

void DailyCheckinUI::OpenWithUnlockAnim() {
    core::RoutineProxy::Instance().StartRoutine(WaitGuideThenQueue(true));
}

// The overlay is opened before the views that share it, and both views exist before InitBookmark
// selects a tab. Registering for the event last is early enough, as the tab's request only goes
// out after kCheckinDelay.
void DailyCheckinUI::OnOpen(const ui::UIParams&) {
    AddClickEventToChild("Dialog/Bookmark/NewbieBookmark/UnActive", &DailyCheckinUI::SelectNewbieTab);
    AddClickEventToChild("Dialog/Bookmark/DailyBookmark/UnActive", &DailyCheckinUI::SelectDailyTab);
    AddClickEventToChild("Dialog/CloseButton", [] { ui::UIQueueHelper::Close<DailyCheckinUI>(); });
    _overlay = ui::UIManager::OpenUI<ui::RewardOrbOverlayUI>();
    _newbieBookmark = FindChild("Dialog/Bookmark/NewbieBookmark");
    _dailyBookmark = FindChild("Dialog/Bookmark/DailyBookmark");
    _daily = std::make_unique<DailyCheckinContentView>(*this, _overlay);
    _newbie = std::make_unique<NewbieCheckinContentView>(*this, _overlay);
    InitBookmark();
    UIHelper::SetText(GetUITransform(), "Dialog/BG/Title/Text", Lang::Get("CampDaily_Alert_Title"));
    core::EventManager::Register(this, &DailyCheckinUI::OnCheckinUpdate);
}

// Unregisters first, so a late update does not reach a closing dialog. The overlay was opened by
// this dialog and is closed with it.
void DailyCheckinUI::OnClose() {
    core::EventManager::UnRegister(this, &DailyCheckinUI::OnCheckinUpdate);
    world_overlays::LootOrbSfxPlayController::PlayAllOrbSfx();
    if (_overlay) ui::UIManager::CloseUI(_overlay);
}

// With both tracks the daily tab is selected and the newbie bookmark stays beside it. With one,
// the other bookmark is hidden and that track's tab is selected. With neither, both bookmarks and
// both contents are hidden.
void DailyCheckinUI::InitBookmark() {
    auto& model = Model();
    const bool main = model.IsMainCheckinEnabled();
    const auto modules = model.AdditionCheckinModules();
    if (main) {
        const std::string title = Lang::Get("CampDailyBonus_Alert_Title");
        UIHelper::SetText(_dailyBookmark, "Active/Text", title);
        UIHelper::SetText(_dailyBookmark, "UnActive/Text", title);
        UIHelper::SetActive(_dailyBookmark, "RedDot", false);
    } else {
        UIHelper::SetActive(_dailyBookmark, false);
        // A tab on its own stands in the middle.
        if (const auto rect = UIHelper::GetComponent<RectTransform>(_newbieBookmark))
            rect->SetAnchoredPosition({0, rect->GetAnchoredPosition().y});
    }
    if (!modules.empty()) {
        // Only the first module gives its label; without a configuration row the label stays
        // blank.
        const auto* cfg = design_data::ConfAdditionCheckinConfigure::Get(modules.front()->ConfigID());
        const std::string label = cfg ? Lang::Get(cfg->LabelName) : std::string();
        UIHelper::SetText(_newbieBookmark, "Active/Text", label);
        UIHelper::SetText(_newbieBookmark, "UnActive/Text", label);
        RefreshNewbieRedDot();
        if (!main) {
            SelectNewbieTab();
            return;
        }
    } else {
        UIHelper::SetActive(_newbieBookmark, false);
        if (!main) {
            _daily->RefreshDailyCheckin(false);
            _newbie->RefreshNewbieCheckin(false);
            return;
        }
    }
    SelectDailyTab();
}

void DailyCheckinUI::SelectDailyTab() {
    _daily->RefreshDailyCheckin(true);
    _newbie->RefreshNewbieCheckin(false);
    // Whether a check-in is open is tested when the tab is shown, not again when the delay ends.
    if (Model().GetCheckinAbleState() == DailyCheckinAbleState::Enabled)
        core::DelayController::Get(GetUITransform())->DelayCall(kCheckinDelay, [] { Model().RequestCheckin(); });
    // The bookmark's click handler sits on its UnActive part, so the tab on show cannot be tapped
    // again while the other one can.
    UIHelper::SetActive(_newbieBookmark, "UnActive", true);
    UIHelper::SetActive(_newbieBookmark, "Active", false);
    UIHelper::SetActive(_dailyBookmark, "Active", true);
    UIHelper::SetActive(_dailyBookmark, "UnActive", false);
}

// Makes no request of its own. The view is shown and refreshed before it looks for the first gift
// that can be claimed.
void DailyCheckinUI::SelectNewbieTab() {
    _daily->RefreshDailyCheckin(false);
    _newbie->RefreshNewbieCheckin(true);
    _newbie->Refresh(false);
    _newbie->LocateFirstCanClaim();
    UIHelper::SetActive(_newbieBookmark, "Active", true);
    UIHelper::SetActive(_newbieBookmark, "UnActive", false);
    UIHelper::SetActive(_dailyBookmark, "Active", false);
    UIHelper::SetActive(_dailyBookmark, "UnActive", true);
}

// The dot stays off while there is no newbie view.
void DailyCheckinUI::RefreshNewbieRedDot() {
    UIHelper::SetActive(_newbieBookmark, "RedDot", _newbie && _newbie->HasCanClaimItem());
}

void DailyCheckinUI::OnCheckinUpdate(const core::DailyCheckinUpdateEvent& evt) {
    if (!evt.IsAddition) {
        _daily->OnCheckinInfoChanged(evt);
        return;
    }
    _newbie->OnCheckinInfoChanged(evt);
    // Worked out after the view has handled the event, so the dot follows what can still be
    // claimed.
    RefreshNewbieRedDot();
}

}  // namespace torv::screens
