/*
 * Runs two offer dialogs: one sells a charge product, the other grants rewards for watching an
 * advert. Both take an id from their opening parameters, look up its table row, turn the row's
 * rewards into id and count pairs and hand these to a shared slot filler. Neither closes at the
 * tap on its main button: the bundle waits for a successful purchase event, the advert for its
 * callback to report success. Closing goes through the UI queue helper in both.
 */
#include "feature_screens/floating_offer/floating_offer_ui.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/economy_tables.h"
#include "player/iap/iap_data_handler.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/core/ui_configure.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/reward_ad_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/query/world_helper.h"
#include "world_overlays/loot_orb/loot_orb_sfx_play_controller.h"

namespace torv::feature_screens {

TORV_REGISTER_UI(FloatingBundleUI, ui::UIRow::Top(catalog::ResDefine::UiCharge::FloatingBundleUI, 10))
TORV_REGISTER_UI(FloatingAdUI, ui::UIRow::Top(catalog::ResDefine::UiAd::FloatingAdUI, 10))

namespace {
using design_data::Configure;
using design_data::Lang;
using player::IapDataHandler;
using ui::UIHelper;
}  // namespace

// Fills slots in order and stops at the shorter of the two lists: three rewards on two slots show
// the first two, while two rewards on three slots leave the third slot as the layout has it. Slots
// are switched on here but never off, so spare ones must start inactive.
void FillOfferRewardSlots(const Ref<Node>& root, const std::vector<std::pair<int, int>>& rewards) {
    const Ref<Node> slots = UIHelper::FindChild(root, "Dialog/Rewards");
    if (!slots) return;
    const int count = std::min(static_cast<int>(rewards.size()), slots->GetChildCount());
    for (int i = 0; i < count; ++i) {
        const Ref<Node> slot = slots->GetChild(i);
        const auto [id, n] = rewards[static_cast<std::size_t>(i)];
        UIHelper::SetAnyActorUIElement(id, slot, "UIActor");
        UIHelper::SetText(slot, "CountText", fmt::format("{}{}", "x", n));
        UIHelper::SetText(slot, "NameText", world::WorldHelper::GetElementOrNpcOrBoxName(id));
        slot->SetActive(true);
    }
}

// --- The bundle ------------------------------------------------------------------------------------

void FloatingBundleUI::OnOpen(const ui::UIParams& paramsList) {
    _chargeId = ui::params::Number<int>(paramsList, 0, 0);
    AddClickEventToChild("Dialog/CloseButton", &FloatingBundleUI::OnCloseClick, &Configure::Audio::ClickUri);
    AddClickEventToChild("Dialog/BuyButton", &FloatingBundleUI::OnBuyClick, &Configure::Audio::ClickUri);
    RefreshTexts();
    std::vector<std::pair<int, int>> rewards;
    // An unknown charge id leaves the list empty, and null entries in the row are passed over, so
    // the remaining rewards move up without a gap.
    if (const auto* row = design_data::ConfShopCharge::Get(_chargeId))
        for (const auto& pair : row->RewardItem)
            if (pair) rewards.emplace_back(pair->Id, pair->Count);
    FillOfferRewardSlots(GetUITransform(), rewards);
    sdk::AnalyzerTD::Event::OpenPack(_chargeId);
    // Both subscriptions last until OnClose ends them. The first redraws the prices, the second
    // closes the dialog after a purchase.
    _subscriptions.Add(this, &FloatingBundleUI::OnIAPInitFinish);
    _subscriptions.Add(this, &FloatingBundleUI::OnIAPPurchases);
}

void FloatingBundleUI::OnClose() {
    world_overlays::LootOrbSfxPlayController::PlayAllOrbSfx();
    _subscriptions.End();
}

// Name and value come from the table row, and fall back to an empty name and a value of 0 when the
// id has no row. Both prices come from the IAP handler by id, which is why the texts are worth
// setting again once IAP has initialised. The caller supplies the node paths, so other layouts can
// reuse this.
void FillChargeTexts(const Ref<Node>& root, int chargeId, const ChargeTextPaths& paths) {
    const auto* row = design_data::ConfShopCharge::Get(chargeId);
    UIHelper::SetText(root, paths.name, row ? Lang::Get(row->Name) : std::string());
    UIHelper::SetText(root, paths.value, Lang::Get("Label_Value", {row ? row->Value : 0}));
    UIHelper::SetText(root, paths.originPrice, IapDataHandler::GetProduceOriginLocalPrice(chargeId));
    UIHelper::SetText(root, paths.price, IapDataHandler::GetProductLocalPrice(chargeId));
}

void FloatingBundleUI::RefreshTexts() {
    FillChargeTexts(
        GetUITransform(), _chargeId,
        {"Dialog/Title/Text", "Dialog/ValueContent/Text", "Dialog/BuyButton/OriginPrice", "Dialog/BuyButton/Price"});
}

void FloatingBundleUI::OnCloseClick() {
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

// Starts the purchase and leaves the dialog open; the result arrives later through OnIAPPurchases.
void FloatingBundleUI::OnBuyClick() {
    IapDataHandler::BuyProduct(_chargeId);
}

void FloatingBundleUI::OnIAPInitFinish(const core::IAPInitFinishEvent&) {
    RefreshTexts();
}

// A failed purchase changes nothing here, so the player can try again or close the dialog by hand.
void FloatingBundleUI::OnIAPPurchases(const core::IAPPurchasesEvent& e) {
    if (e.Success) ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

// --- The advert ------------------------------------------------------------------------------------

void FloatingAdUI::OnOpen(const ui::UIParams& paramsList) {
    _configId = ui::params::Number<int>(paramsList, 0, 0);
    // Handed on to the advert helper when the player chooses to watch; (0, 0) if the opener gave
    // no position.
    _rewardDispatchPosition = ui::params::Value<glm::vec2>(paramsList, 1, glm::vec2(0));
    AddClickEventToChild("Dialog/CloseButton", &FloatingAdUI::OnCloseClick, &Configure::Audio::ClickUri);
    AddClickEventToChild("Dialog/BuyButton", &FloatingAdUI::OnWatchClick, &Configure::Audio::ClickUri);
    const Ref<Node> root = GetUITransform();
    const auto* row = design_data::ConfFloatingAd::Get(_configId);
    UIHelper::SetText(root, "Dialog/Title/Text", row ? Lang::Get(row->Name) : std::string());
    UIHelper::SetText(root, "Dialog/DesText", Lang::Get("FloatingAd_Alert_ContPossibleReward"));
    UIHelper::SetText(root, "Dialog/BuyButton/Text", Lang::Get("FloatingAd_Alert_BtnAd"));
    std::vector<std::pair<int, int>> rewards;
    // Takes the first entry of each of the three reward lists, so at most three slots are filled.
    // With 5 of one item first in AdReward1, an empty AdReward2 and 2 of another first in
    // AdReward3, the slots read x5 and x2.
    if (row)
        for (const auto* list : {&row->AdReward1, &row->AdReward2, &row->AdReward3})
            if (!list->empty())
                if (const auto& first = list->front()) rewards.emplace_back(first->Id, first->Count);
    FillOfferRewardSlots(root, rewards);
}

void FloatingAdUI::OnCloseClick() {
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

void FloatingAdUI::OnWatchClick() {
    // The callback holds a Ref instead of a bare this, as it may run after the tap has been
    // handled, and it tests that Ref before closing. An advert that doesn't succeed leaves the
    // dialog open.
    const Ref<ui::BaseUI> self(this);
    ui::RewardAdHelper::ShowAdForFloatingAd(_configId, _rewardDispatchPosition, [self](bool success) {
        if (success && self) ui::UIQueueHelper::Close(self);
    });
}

}  // namespace torv::feature_screens
