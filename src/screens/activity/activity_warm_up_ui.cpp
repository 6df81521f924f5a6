/*
 * Runs the dialog shown before an activity starts. OnOpen reads the join gate and lays out either
 * the locked or the unlocked half, then calls OnTick once by hand to fill the timer. OnTick counts
 * down until the coming time reaches zero, then closes the dialog and sends the player on, with
 * _started making sure this happens once. _canAttendActivity carries the gate's answer from
 * opening to that moment, where a refusal is checked again.
 */
#include "screens/activity/activity_warm_up_ui.h"

#include <algorithm>

#include "catalog/res_define.h"
#include "core/audio/sfx_manager.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/table_enums.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "live_events/activity/activity_manager.h"
#include "live_events/features/feature_open_manager.h"
#include "player/camp/home_manager.h"
#include "screens/activity/activity_reward_ui.h"
#include "screens/activity/activity_theme.h"
#include "sdk/events/common_event.h"
#include "ui/core/ui_configure.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"

namespace torv::screens {

using design_data::Lang;
using live_events::ActivityManager;
using live_events::FeatureOpenManager;
using ui::UIHelper;

TORV_REGISTER_UI(ActivityWarmUpUI, ui::UIRow::Top(catalog::ResDefine::UiActivity::ActivityWarmUpUI, 10))

float ActivityWarmUpUI::PowerShare(int power, int required) {
    // Covers 0, which would divide by zero, and the -1 of a gate that asks no power.
    if (required <= 0) return 1.0f;
    // A power of 30 against 120 gives 0.25, and 150 against 120 is cut to 1.
    return std::clamp(static_cast<float>(power) / static_cast<float>(required), 0.0f, 1.0f);
}

// Power takes precedence over mist, and 0 counts as a figure that is asked. With power -1 and fog
// 20 the text names 20; with both at -1 it falls through to the general advice.
std::string ActivityWarmUpUI::JoinNeedText(int power, int fog) {
    if (power >= 0) return Lang::Get("EventPointReward_Alert_ContLock", {power});
    if (fog >= 0) return Lang::Get("EventPointReward_Alert_ContLockFog", {fog});
    return Lang::Get("CommonEventEntrance_Alert_ContConnection");
}

void ActivityWarmUpUI::OnOpen(const ui::UIParams& paramsList) {
    const bool isAutoOpen = ui::params::Value<bool>(paramsList, 0, false);
    _canAttendActivity = FeatureOpenManager::CanAttendActivity();
    ActivityTheme::Apply(*this, ActivityTheme::ContentBg | ActivityTheme::Ribbon | ActivityTheme::ComingSoon);
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/BackGround/Name/NameText",
                      Lang::Get("CommonEventEntrance_Alert_Title", {ActivityManager::GetActivityName()}));
    UIHelper::SetText(root, "Dialog/ComingSoon", Lang::Get("CommonEventEntrance_Alert_ContComing"));
    UIHelper::SetText(root, "Dialog/Lock/DesText", Lang::Get("CommonEventEntrance_Alert_ContConnection"));
    int power = 0, fog = 0, gameDay = 0;
    std::vector<int> guides;
    // Fills the four variables by reference. Of these, power alone is used below; the others are
    // there because the call takes them.
    FeatureOpenManager::GetFeatureCondition(design_data::RuleFeatureName::EventAttend, power, fog, guides, gameDay);
    // A gate that asks no power (-1, opened by the mist alone) has no power to count towards:
    // the player, who may join, is told so instead of a bar against -1.
    const bool asksPower = power >= 0;
    UIHelper::SetText(
        root, "Dialog/Unlock/RequireText",
        Lang::Get(asksPower ? "CommonEventEntrance_Alert_ContRequire" : "CommonEventEntrance_Alert_ContReady"));
    const int have = player::HomeManager::GetDragonPower();
    UIHelper::SetText(root, "Dialog/Unlock/Slider/Count",
                      Lang::Get("CommonEventEntrance_Alert_Progress", {have, power}));
    if (const auto slider = GetComponent<Slider>("Dialog/Unlock/Slider"))
        slider->SetValue(PowerShare(have, power), false);
    // The count and the slider above were filled even for a power of -1; hiding the bar keeps that
    // figure off the screen.
    SetActive("Dialog/Unlock/Slider", asksPower);
    // The bar sits in the Unlock half, so the dialog is shortened only when that half is the one
    // on show.
    if (!asksPower && _canAttendActivity) EndAboveTheMissingBar();
    SetActive("Dialog/Lock", !_canAttendActivity);
    SetActive("Dialog/Unlock", _canAttendActivity);
    core::SfxManager::PlayParticleSfx(FindChild("Dialog/BackGround/Name"),
                                      &catalog::ResDefine::SfxActivity::EffectEventCommonAlertParticle.Uri(), true);
    AddClickEventToChild("Dialog/BackGround/CloseButton", &ActivityWarmUpUI::OnCloseClick);
    UIHelper::SetText(root, "Dialog/Time/Text", Lang::Get("CommonEventEntrance_Alert_ContBeginTimer"));
    // Fills the time text at once instead of leaving the template's text until the next tick. If
    // the start has already come, this call also closes the dialog and moves the player on.
    OnTick(0);
    sdk::CommonEvent::Dialog::Show(sdk::CommonEvent::Dialog::Type_ActivityWarmUp, !isAutoOpen,
                                   ActivityManager::GetCurrentActivityId());
}

// The changes are relative to the present size and positions, so a second call would shorten the
// dialog again.
void ActivityWarmUpUI::EndAboveTheMissingBar() {
    // The dialog's foot comes up by the bar's room, its top and the ready line staying in place.
    const auto dialog = GetComponent<RectTransform>("Dialog");
    const auto unlock = GetComponent<RectTransform>("Dialog/Unlock");
    if (!dialog || !unlock) return;
    dialog->SetSizeDelta(dialog->GetSizeDelta() - glm::vec2(0, kBarRoom));
    // With a centred pivot, taking 110 off the height pulls top and foot in by 55 each. Moving up
    // by 55 puts the top back and leaves the foot 110 higher.
    dialog->SetAnchoredPosition(dialog->GetAnchoredPosition() + glm::vec2(0, kBarRoom / 2));
    unlock->SetAnchoredPosition(unlock->GetAnchoredPosition() - glm::vec2(0, kBarRoom));
}

void ActivityWarmUpUI::OnTick(float) {
    // Ticks may still arrive after the close is requested, and without this guard they would
    // switch the scene or queue the reward screen again.
    if (_started) return;
    const std::int64_t t = ActivityManager::GetActivityComingTime();
    // The time left may already be below zero when the tick comes, so the text stops at 0.
    UIHelper::SetText(GetUITransform(), "Dialog/Time/TimeText",
                      ui::MiscHelper::FormatDate(std::max<std::int64_t>(t, 0)));
    if (t > 0) return;
    _started = true;
    // Taken again at the start: a camp that grew strong enough meanwhile may join at once.
    _canAttendActivity = _canAttendActivity || FeatureOpenManager::CanAttendActivity();
    // The close is requested before the next destination, so this dialog is on its way out when
    // the scene switch or the reward screen is asked for.
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
    if (_canAttendActivity)
        ActivityManager::SwitchSceneToActivity(live_events::EnterFromType::Alert, true);
    else
        ui::UIQueueHelper::Enqueue<ActivityRewardUI>(true, true);
}

void ActivityWarmUpUI::OnCloseClick() {
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

}  // namespace torv::screens
