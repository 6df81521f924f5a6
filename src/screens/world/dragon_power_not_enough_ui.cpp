/*
 * Opens a dialog that sets a needed power against the camp's. The UIHelper shortcut packs the need
 * and five text keys into the queue's parameters, and OnOpen reads them back by position, so the
 * two orders must stay in step. OnOpen takes the camp's power once, wires the buttons and sets the
 * fixed texts before RefreshInfo draws the bar and count. The shop button closes the dialog and
 * leads to the shop if that is open.
 */
#include "screens/world/dragon_power_not_enough_ui.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "feature_screens/shop/shop_ui.h"
#include "live_events/features/feature_open_manager.h"
#include "player/camp/home_manager.h"
#include "ui/core/ui_configure.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/toast/toast_helper.h"

namespace torv::screens {

using design_data::Lang;
using ui::UIHelper;

TORV_REGISTER_UI(DragonPowerNotEnoughUi, ui::UIRow::Top(catalog::ResDefine::UiWorld::DragonPowerNotEnoughUI, 2))

namespace {
const Color kReachedColor{0, 1, 0, 1};
}  // namespace

}  // namespace torv::screens

namespace torv::ui {

// The shortcut lives beside the dialog it opens.
void UIHelper::OpenDragonPowerNotEnoughUiDialog(std::int32_t needValue, std::string_view title, std::string_view tip,
                                                std::string_view des, std::string_view progress, std::string_view btn) {
    // The views are copied into strings so that the queued parameters do not depend on the
    // caller's text staying alive.
    UIQueueHelper::Enqueue<screens::DragonPowerNotEnoughUi>(needValue, std::string(title), std::string(tip),
                                                            std::string(des), std::string(progress), std::string(btn));
}

}  // namespace torv::ui

namespace torv::screens {

void DragonPowerNotEnoughUi::OnOpen(const ui::UIParams& paramsList) {
    _dragon = ui::params::Number<std::int32_t>(paramsList, 0, 0);
    _titleText = ui::params::Text(paramsList, 1);
    _tipText = ui::params::Text(paramsList, 2);
    _desText = ui::params::Text(paramsList, 3);
    _progress = ui::params::Text(paramsList, 4);
    _button = ui::params::Text(paramsList, 5);
    _nowDragon = player::HomeManager::GetDragonPower();

    const auto* click = &design_data::Configure::Audio::ClickUri;
    AddClickEventToChild("Dialog/CloseButton", &DragonPowerNotEnoughUi::OnBtnCloseClick, click);
    AddClickEventToChild("Dialog/ShopButton", &DragonPowerNotEnoughUi::OnBtnShopClick, click);

    const Ref<Node> root = GetUITransform();
    // The texts passed in are localisation keys, not finished words; the description also takes
    // the needed power as its argument.
    UIHelper::SetText(root, "Dialog/TitleText", Lang::Get(_titleText));
    UIHelper::SetText(root, "Dialog/Content/TipsText", Lang::Get(_tipText));
    UIHelper::SetText(root, "Dialog/Content/Des/Text", Lang::Get(_desText, {_dragon}));
    UIHelper::SetText(root, "Dialog/ShopButton/Text", Lang::Get(_button));
    RefreshInfo();
}

void DragonPowerNotEnoughUi::RefreshInfo() {
    const Ref<Node> root = GetUITransform();
    constexpr std::string_view kCount = "Dialog/Content/Need/Progress/LastCount";
    UIHelper::SetText(root, kCount, Lang::Get(_progress, {_nowDragon, _dragon}));
    // The test avoids dividing by zero: a need of 0 fills the bar. With 30 of 120 the fill is
    // 0.25; with 150 of 120 it is 1.25, handed to the slider as it is.
    const float fill = _dragon > 0 ? static_cast<float>(_nowDragon) / static_cast<float>(_dragon) : 1.0f;
    if (const auto slider = GetComponent<Slider>("Dialog/Content/Need/Progress/Slider")) slider->SetValue(fill, false);
    SetActive("Dialog/ShopButton", true);
    // Power equal to the need counts as reached. All above is the state for too little power,
    // which the lines below overwrite.
    if (_nowDragon < _dragon) return;
    // The need stands on both sides, so 150 against 120 reads 120/120 and the surplus does not
    // show.
    UIHelper::SetText(root, kCount, fmt::format("{}/{}", _dragon, _dragon));
    if (const auto label = GetComponent<Text>(kCount)) label->SetColor(kReachedColor);
    SetActive("Dialog/ShopButton", false);
    SetActive("Dialog/Content/Des", false);
}

void DragonPowerNotEnoughUi::OnBtnCloseClick() {
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

void DragonPowerNotEnoughUi::OnBtnShopClick() {
    // Closed before the shop is checked, so with the shop locked the dialog still goes and only
    // the warning toast appears.
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
    if (!live_events::FeatureOpenManager::IsShopOpen()) {
        ui::ToastHelper::ShowWarning(Lang::Get("CommonToast_SmallNotify_ShopLocked"));
        return;
    }
    // The tab is switched only when opening gave a screen.
    if (const auto shop = ui::UIManager::OpenUI<feature_screens::ShopUI>())
        shop->SwitchToTab(feature_screens::ShopUI::NpcIndex);
}

}  // namespace torv::screens
