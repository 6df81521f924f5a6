/*
 * Keeps a house's sleep popup up to date and leads from it to the speed-up dialog. A countdown in
 * OnTick calls RefreshInfo, which reads the house again and rewrites the texts, the bar and the
 * choice of button. The advert flag set through SetAdShow decides that choice, and events adjust
 * the button and the tap areas between refreshes. Either button queues the same dialog, differing
 * only in whether it shows the advert section.
 */
#include "screens/house/world_house_ui.h"

#include <algorithm>

#include "catalog/res_define.h"
#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "screens/house/world_house_speed_ui.h"
#include "sdk/game_sdk_manager.h"
#include "ui/core/ui_configure.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/build/build_house_entity.h"

namespace torv::screens {

using design_data::Configure;
using design_data::Lang;

TORV_REGISTER_UI(WorldHouseUi, ui::UIRow::Bottom(catalog::ResDefine::UiWorld::WorldHouseUI, 0).OpenMore())

void WorldHouseUi::OnOpen(const ui::UIParams& paramsList) {
    _house = ui::params::Value<std::shared_ptr<world::BuildHouseEntity>>(paramsList, 0);
    // Zero makes the first tick refresh at once, so the texts don't wait for a full countdown.
    _time = 0;
    AddClickEventToChild(kSpeedButton, &WorldHouseUi::OnBtnSpeedClick, &Configure::Audio::ClickUri,
                         core::EventSystemType::Click);
    AddClickEventToChild(kAdButton, &WorldHouseUi::OnBtnAdRewardClick, &Configure::Audio::ClickUri,
                         core::EventSystemType::Click);
    // The popup hangs under the house's view, whose touch takes presses: each button takes its
    // own, or pressing it would press the house too (its click, its focus and its status bar).
    for (const std::string_view button : {kSpeedButton, kAdButton})
        AddEventToChild(button, core::PlainCallback([] {}), core::EventSystemType::Down);
    _subscriptions.Add(this, &WorldHouseUi::CheckShowAdRewardButton);
    _subscriptions.Add(this, &WorldHouseUi::OnMapScaleChange);
    UpdateAwakeNpcButton(_isShowAd);
}

void WorldHouseUi::OnClose() {
    // Ends both subscriptions made in OnOpen, so no event reaches a closed popup.
    _subscriptions.End();
}

void WorldHouseUi::SetAdShow(bool isShow) {
    // Kept as well as applied, because each refresh sets the buttons from this flag again.
    _isShowAd = isShow;
    UpdateAwakeNpcButton(isShow);
}

void WorldHouseUi::OnTick(float deltaTime) {
    _time -= deltaTime;
    if (_time > 0) return;
    // The countdown restarts at a full 1 and drops any overshoot: with 0.3 left, a step of 0.5
    // refreshes once and the next wait is 1, not 0.8.
    _time = 1;
    RefreshInfo();
}

void WorldHouseUi::RefreshInfo() {
    UpdateAwakeNpcButton(_isShowAd);
    const auto house = _house.lock();
    // With the house gone, the buttons are still set but the texts and the bar keep their last
    // values.
    if (!house) return;
    const float sleepTime = house->GetSleepTime();
    const float slept = house->GetCurrentTime();
    ui::UIHelper::SetText(GetUITransform(), kTipsPath, Lang::Get(kTipsKey, {house->GetSleepCount()}));
    ui::UIHelper::SetText(GetUITransform(), kTimePath,
                          ui::MiscHelper::FormatDate(static_cast<std::int64_t>(sleepTime - slept)));
    // The bar fills with the share slept: 50 of 200 gives 0.25. A sleep time of zero gives an
    // empty bar instead of a division by zero, and the clamp holds it at full when the time slept
    // runs past the total.
    if (const auto bar = GetComponent<Image>(kBarPath))
        bar->SetFillAmount(sleepTime > 0 ? std::clamp(slept / sleepTime, 0.0f, 1.0f) : 0.0f);
}

void WorldHouseUi::UpdateAwakeNpcButton(bool isAdAvailable) {
    // The two buttons are always switched as a pair, so exactly one is active.
    SetActive(kAdButton, isAdAvailable);
    SetActive(kSpeedButton, !isAdAvailable);
}

void WorldHouseUi::CheckShowAdRewardButton(const core::AdRewardStateChangeEvent&) {
    UpdateAwakeNpcButton(sdk::GameSDKManager::IsAdRewardReadyWithInterval() && _isShowAd);
}

void WorldHouseUi::OnMapScaleChange(const core::MapScaleChangedEvent& e) {
    // A taller camera view gives larger areas: a height of 10 gives 51, a height of 20 gives 67.
    RefreshClickArea(e.CameraRect.height * kAreaPerCameraHeight + kAreaBase);
}

void WorldHouseUi::RefreshClickArea(float size) {
    // Both squares are sized whichever button is showing, so a later switch needs no new scale
    // event.
    for (const std::string_view path : {kSpeedArea, kAdArea})
        if (const auto rect = GetComponent<RectTransform>(path)) rect->SetSize({size, size});
}

void WorldHouseUi::OnBtnSpeedClick() {
    // The arguments are read by position in the dialog's OnOpen: the house first, then the advert
    // flag. False leaves the gem offer alone in the smaller panel.
    ui::UIQueueHelper::Enqueue<WorldHouseSpeedUi>(_house.lock(), false);
}

void WorldHouseUi::OnBtnAdRewardClick() {
    ui::UIQueueHelper::Enqueue<WorldHouseSpeedUi>(_house.lock(), true);
}

}  // namespace torv::screens
