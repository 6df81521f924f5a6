/*
 * Sells an early end to the sleep in one house. Opening stores the house and the advert flag, then
 * fills the gem offer first, because a price below one closes the dialog before the advert offer
 * is filled. The price is worked out from the house's remaining time, once for the label and again
 * at the tap that pays. The house is held weakly, so each step locks it anew and copes with its
 * being gone. Closing from within goes through CloseDialog, whose flag the open animation also
 * reads.
 */
#include "screens/house/world_house_speed_ui.h"

#include <cmath>
#include <string>

#include "catalog/res_define.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "sdk/events/common_event.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/core/ui_configure.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/currency_helper.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/reward_ad_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/build/build_house_entity.h"
#include "world/npc/entity/base_npc.h"
#include "world_overlays/model/raw_image_texture.h"

namespace torv::screens {

using design_data::Configure;
using design_data::Lang;

TORV_REGISTER_UI(WorldHouseSpeedUi, ui::UIRow::Top(catalog::ResDefine::UiWorld::WorldHouseSpeedUI, 2))

namespace {

Color ToColor(const glm::vec4& c) {
    return {c.r, c.g, c.b, c.a};
}

/// The house or the creature itself, animating, from the model stage.
void ShowLiveModel(const Ref<Node>& slot, int id) {
    // A prefab without this slot simply shows no model. Taps pass through a RawImage added here,
    // and an existing texture component is reused, so a repeated call only changes the id.
    if (!slot) return;
    if (!slot->TryGet<RawImage>()) slot->Add<RawImage>()->SetRaycastTarget(false);
    Ref<world_overlays::RawImageTexture> model(slot->TryGet<world_overlays::RawImageTexture>());
    if (!model) model = slot->Add<world_overlays::RawImageTexture>();
    model->SetEntityID(id);
}

}  // namespace

// Adding 59 before the whole division rounds up: 1 to 60 seconds cost 1 gem, 61 give 120 / 60 = 2.
// Zero or less costs nothing, which the callers take as nothing left to sell.
int WorldHouseSpeedUi::CalculatePrice(int remainSeconds) {
    if (remainSeconds <= 0) return 0;
    return (remainSeconds + kSecondsPerGem - 1) / kSecondsPerGem;
}

// A house that is gone gives 0, the same answer as one with no time left, so both end in closing.
int WorldHouseSpeedUi::CalculatePrice() const {
    const auto house = _house.lock();
    return house ? CalculatePrice(house->GetRemainTime()) : 0;
}

void WorldHouseSpeedUi::OnOpen(const ui::UIParams& paramsList) {
    _house = ui::params::Value<std::shared_ptr<world::BuildHouseEntity>>(paramsList, 0);
    _isShow = ui::params::Value<bool>(paramsList, 1);
    // Must be cleared before InitView, which may itself close the dialog and set the flag again.
    _isClose = false;
    InitView();
}

void WorldHouseSpeedUi::InitView() {
    const Ref<Node> root = GetUITransform();
    ui::UIHelper::SetText(root, "Dialog/Name/NameText", Lang::Get("CampNpcHouse_Alert_Title"));
    ui::UIHelper::SetText(root, "Dialog/DesText", Lang::Get("CampNpcHouse_Alert_ContIntro"));
    SetActive(kAdSection, _isShow);
    // The panel shrinks to the gem offer alone.
    if (const auto panel = GetComponent<RectTransform>("Dialog"))
        panel->SetSizeDelta({panel->GetSizeDelta().x, _isShow ? kHeightWithAd : kHeightWithoutAd});
    AddClickEventToChild("Dialog/CloseButton", &WorldHouseSpeedUi::OnBtnCloseClick, &Configure::Audio::ClickUri);
    RefreshRecoverAll();
    // The gem offer may just have closed the dialog, and then there is no advert offer to fill.
    if (!_isClose) RefreshRecoverBest();
}

void WorldHouseSpeedUi::RefreshRecoverAll() {
    const Ref<Node> root = GetUITransform();
    const auto house = _house.lock();
    const int count = house ? house->GetSleepCount() : 0;
    ui::UIHelper::SetText(root, "Dialog/Content/RecoverAll/Title", Lang::Get("CampNpcHouse_Alert_ContIntroAll"));
    // Only a count of exactly 1 takes the singular text; 0 and 2 or more share the other one.
    ui::UIHelper::SetText(
        root, "Dialog/Content/RecoverAll/BgImage/NpcCount",
        Lang::Get(count == 1 ? "CampNpcHouse_Alert_ContIntroOneCount" : "CampNpcHouse_Alert_ContIntroAllCount",
                  {count}));
    // On false the dialog is already closing, so neither the model nor the buy button is set up.
    if (!RefreshPriceInfo()) return;
    if (house) ShowLiveModel(FindChild("Dialog/Content/RecoverAll/BgImage/UIActor"), house->ElementID);
    AddClickEventToChild("Dialog/Content/RecoverAll/BuyButton", &WorldHouseSpeedUi::OnBtnWakeAllClick,
                         &Configure::Audio::ClickUri);
}

bool WorldHouseSpeedUi::RefreshPriceInfo() {
    const int price = CalculatePrice();
    if (price < 1) {
        CloseDialog();
        return false;
    }
    // Being short of gems only changes the label's colour. The button stays live, and the tap
    // checks the balance again and answers with a toast.
    const bool enough = player::PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, price);
    if (const auto label = GetComponent<Text>(kPricePath)) {
        label->SetColor(
            ToColor(enough ? Configure::Common::CurrencyEnoughColor : Configure::Common::CurrencyNotEnoughColor));
        label->SetText(ui::MiscHelper::FormatNumber(price));
    }
    return true;
}

// Runs even while the advert section is hidden. Without a house or a sleeper to offer, the section
// keeps its texts and its button gets no handler here.
void WorldHouseSpeedUi::RefreshRecoverBest() {
    const auto house = _house.lock();
    const auto npc = house ? house->GetHighestLevelNpc() : nullptr;
    if (!npc) return;
    const Ref<Node> root = GetUITransform();
    ui::UIHelper::SetText(root, "Dialog/Content/RecoverFirst/AdTitle", Lang::Get("CampNpcHouse_Alert_ContIntroOne"));
    // Without a config row only the endurance and level texts are left out; the model and the
    // button still follow.
    if (const auto* row = npc->GetConfig()) {
        ui::UIHelper::SetText(root, "Dialog/Content/RecoverFirst/BgImage/EnergyImg/Text",
                              std::to_string(row->Endurance));
        ui::UIHelper::SetText(root, "Dialog/Content/RecoverFirst/BgImage/NpcLevel", Lang::Get(row->Level));
    }
    ui::UIHelper::SetText(root, "Dialog/Content/RecoverFirst/AdButton/AdText", Lang::Get("CampNpcHouse_Alert_BtnAd"));
    ShowLiveModel(FindChild("Dialog/Content/RecoverFirst/BgImage/UIActor"), npc->NpcID());
    AddClickEventToChild("Dialog/Content/RecoverFirst/AdButton", &WorldHouseSpeedUi::OnBtnWakeBestClick,
                         &Configure::Audio::ClickUri);
}

void WorldHouseSpeedUi::OnPlayOpenAnimation(std::function<void()> done) {
    const Ref<WorldHouseSpeedUi> self(this);
    // The gem overlay waits for the end of the pop-in. The caller's callback runs afterwards in
    // either case, even when the dialog has closed meanwhile.
    DialogUI::OnPlayOpenAnimation([self, done = std::move(done)] {
        // A dialog that closed while popping in must not leave the overlay behind.
        if (self && !self->_isClose && !self->IsClosed()) {
            ui::CurrencyHelper::ShowAsOverlay(ui::CurrencyBarMode::Gem);
            self->_overlayShown = true;
        }
        if (done) done();
    });
}

void WorldHouseSpeedUi::OnClose() {
    // Hides the overlay only if this dialog showed it, and clearing the flag in the same step
    // keeps a second call from hiding it twice.
    if (std::exchange(_overlayShown, false)) ui::CurrencyHelper::HideOverlay(false);
}

void WorldHouseSpeedUi::OnBtnWakeAllClick() {
    const auto house = _house.lock();
    if (!house) return CloseDialog();
    // The price is taken afresh, since the label was written at opening. If 125 seconds were left
    // then, it reads 3; with 119 left at the tap, 2 gems are charged.
    const int price = CalculatePrice();
    if (price < 1) return CloseDialog();
    if (!player::PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, price)) {
        ui::MiscHelper::ShowCurrencyNotEnoughToast(core::CurrencyType::Gem);
        return;
    }
    // The balance is read on both sides of the charge, so the second report below gives the gems
    // that really left it, before - after.
    const int before = player::PlayerManager::GetCurrency(core::CurrencyType::Gem);
    player::PlayerManager::CostCurrency(core::CurrencyType::Gem, price, true);
    const int after = player::PlayerManager::GetCurrency(core::CurrencyType::Gem);
    int endurance = 0;
    // Summed before the house is told to speed up, while its sleepers can still be listed. Two
    // with a maximum of 5 and 8 report 13.
    for (const auto& npc : house->GetSleepNpc()) endurance += npc->MaxEndurance;
    sdk::AnalyzerTD::Event::DiamondCost(price, after, before, kCostReason, {std::to_string(endurance)});
    sdk::CommonEvent::PropResource::Use(endurance, sdk::EnumCode(player::CurrencySourceType::Use_AwakeNPC),
                                        sdk::EnumCode(core::CurrencyType::Gem), before - after, after);
    house->QuickSpeedAllByGem();
    CloseDialog();
}

void WorldHouseSpeedUi::OnBtnWakeBestClick() {
    // The house and the advert's outcome are left to the helper: the callback here ignores the
    // result, and the dialog closes without looking at it.
    ui::RewardAdHelper::ShowAdForDragonHouse(_house.lock(), [](bool) {});
    CloseDialog();
}

void WorldHouseSpeedUi::OnBtnCloseClick() {
    CloseDialog();
}

void WorldHouseSpeedUi::CloseDialog() {
    // Several paths lead here, such as a tap and a price that ran out; the first sets the flag and
    // closes, later ones return at once.
    if (std::exchange(_isClose, true)) return;
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

}  // namespace torv::screens
