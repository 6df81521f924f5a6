/*
 * Holds the two purchase dialogs of the battle pass: one sells the gold pass through the store,
 * the other sells the next tier for gems. Both check on each tick that the season is still in
 * progress and close themselves when it is not. The gold pass dialog starts the purchase and waits
 * for the purchase event before it closes. The tier dialog takes its figures and a callback from
 * its opener, checks the gems, and leaves the skip itself to that callback. Both subscribe in
 * OnOpen and end the subscriptions in OnClose.
 */
#include "screens/battle_pass/battle_pass_dialogs.h"

#include <fmt/format.h>

#include <algorithm>

#include "catalog/res_define.h"
#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/ui_events.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/economy_tables.h"
#include "engine/canvas/text.h"
#include "live_events/battle_pass/battle_pass_manager.h"
#include "player/iap/iap_data_handler.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/currency/currency_bar_mode.h"
#include "ui/helpers/currency_helper.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/rewards/element_detail_ui.h"

namespace torv::screens {

TORV_REGISTER_UI(BattlePassPurchaseUI, ui::UIRow::Top(catalog::ResDefine::UiBattlepass::BattlePassPurchaseUI, 0))
TORV_REGISTER_UI(BattlePassSkipLevelUI, ui::UIRow::Top(catalog::ResDefine::UiBattlepass::BattlePassSkipLevelUI, 0))

namespace {

using design_data::Configure;
using design_data::Lang;
using live_events::BattlePassManager;
using live_events::BattlePassStatus;
using ui::UIHelper;

/// The gem shop opened from elsewhere than its own entries.
constexpr int kGemShopFromOther = 10;

// Any status other than InProgress counts as not running.
bool Running() {
    return BattlePassManager::GetBattlePassStatus() == BattlePassStatus::InProgress;
}

}  // namespace

// --- The gold pass --------------------------------------------------------------------------------

BattlePassPurchaseUI::BattlePassPurchaseUI() = default;

// Adds up the pass rewards of all tiers by id, in the order in which the ids first appear. If one
// tier gives 5 of an id and a later one gives 2, the list holds a single entry with 7.
std::vector<std::pair<int, int>> BattlePassPurchaseUI::PassRewardList() {
    std::vector<std::pair<int, int>> list;
    for (int t = 0; t < BattlePassManager::GetLevelCount(); ++t)
        for (const auto& reward : BattlePassManager::GetPassRewards(t)) {
            const auto found = std::ranges::find(list, reward.Id, &std::pair<int, int>::first);
            if (found != list.end())
                found->second += reward.Count;
            else
                list.emplace_back(reward.Id, reward.Count);
        }
    return list;
}

void BattlePassPurchaseUI::OnOpen(const ui::UIParams&) {
    // Leaves before anything is wired or subscribed, so a dialog opened outside a season offers
    // nothing to buy.
    if (!Running()) {
        ui::UIManager::CloseUI<BattlePassPurchaseUI>();
        return;
    }
    AddClickEventToChild("Dialog/CloseButton", [] { ui::UIManager::CloseUI<BattlePassPurchaseUI>(); });
    // The handler reads _chargeId when clicked, so it may be wired before the id is set below.
    AddClickEventToChild("Dialog/BuyButton", [this] { player::IapDataHandler::BuyProduct(_chargeId); });
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/Title/Text", Lang::Get("CampBattlePassBuy_Alert_Title"));
    UIHelper::SetText(root, "Dialog/DesText", Lang::Get("CampBattlePassBuy_Alert_Cont"));
    const auto* config = BattlePassManager::GetConfig();
    // The id is kept because the price, the buy button and OnPurchase all have to refer to the
    // same product.
    _chargeId = config ? config->ChargeID : 0;
    UIHelper::SetText(root, "Dialog/BuyButton/Label", player::IapDataHandler::GetProductLocalPrice(_chargeId));

    const Ref<Node> content = FindChild("Dialog/RewardView/Viewport/Content");
    const Ref<Node> entry = UIHelper::FindChild(content, "Reward");
    // The template's entry serves as the pattern and stays hidden. Its clones start hidden too,
    // which is why they are switched on one by one.
    UIHelper::SetActive(entry, false);
    for (const auto& [id, count] : PassRewardList()) {
        if (!entry) break;
        const Ref<Node> clone = entry->Clone(content);
        UIHelper::SetActive(clone, true);
        UIHelper::SetAnyActorUIElement(id, clone, "UIActor");
        UIHelper::SetText(clone, "Text", fmt::format("x{}", count));
        // The click comes long after the loop and its temporary list are gone, so the handler
        // holds its own copy of the id.
        const int shown = id;
        UIHelper::AddClickEvent(clone, this, [shown] { ui::UIManager::OpenUI<ui::ElementDetailUI>(shown); });
    }
    _subscriptions.Add(this, &BattlePassPurchaseUI::OnPurchase);
}

void BattlePassPurchaseUI::OnClose() {
    _subscriptions.End();
}

void BattlePassPurchaseUI::OnTick(float) {
    // IsClosed keeps the ticks from asking for the close again once the dialog is closed.
    if (!Running() && !IsClosed()) ui::UIManager::CloseUI<BattlePassPurchaseUI>();
}

void BattlePassPurchaseUI::OnPurchase(const core::IAPPurchasesEvent& evt) {
    // A failed purchase, or one of another product, leaves the dialog open so that the player can
    // try again.
    if (evt.Success && evt.ChargeID == _chargeId) ui::UIQueueHelper::Close<BattlePassPurchaseUI>();
}

// --- The next tier for gems -----------------------------------------------------------------------

BattlePassSkipLevelUI::BattlePassSkipLevelUI() = default;

// The parameters go by position: the tier before, the tier after, the price in gems and the
// callback. A missing or differently typed number is read as 0, and a missing callback as none.
// The types must match what the opener passes, int and std::function<void()>.
void BattlePassSkipLevelUI::OnOpen(const ui::UIParams& paramsList) {
    AddClickEventToChild("Dialog/CloseButton", [] { ui::UIManager::CloseUI<BattlePassSkipLevelUI>(); });
    AddClickEventToChild("Dialog/BuyButton", &BattlePassSkipLevelUI::OnConfirm);
    const int* before = ui::GetParam<int>(paramsList, 0);
    const int* after = ui::GetParam<int>(paramsList, 1);
    const int* price = ui::GetParam<int>(paramsList, 2);
    const auto* callback = ui::GetParam<std::function<void()>>(paramsList, 3);
    _price = price ? *price : 0;
    _onSkipCallback = callback ? *callback : nullptr;
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Dialog/TitleText", Lang::Get("CampBattlePassSkip_Alert_Title"));
    UIHelper::SetText(root, "Dialog/DesText", Lang::Get("CampBattlePassSkip_Alert_Cont"));
    UIHelper::SetText(root, "Dialog/Content/PreLevel/LabelText", Lang::Get("CampBattlePass_Alert_ContLevel"));
    UIHelper::SetText(root, "Dialog/Content/NextLevel/LabelText", Lang::Get("CampBattlePass_Alert_ContLevel"));
    // Tiers show counted from 1, as on the ladder.
    UIHelper::SetText(root, "Dialog/Content/PreLevel/LevelText", fmt::format("{}", (before ? *before : 0) + 1));
    // With 4 and 5 passed in, the dialog shows 5 and 6.
    UIHelper::SetText(root, "Dialog/Content/NextLevel/LevelText", fmt::format("{}", (after ? *after : 0) + 1));
    UIHelper::SetText(root, "Dialog/BuyButton/Text", ui::MiscHelper::FormatNumber(_price));
    // Needs _price, so it comes after the parameters are read.
    ColourPrice();
    _subscriptions.Add(this, &BattlePassSkipLevelUI::OnCurrencyChanged);
    _subscriptions.Add(this, &BattlePassSkipLevelUI::OnCloseUIAnimEnd);
}

void BattlePassSkipLevelUI::OnPlayOpenAnimation(std::function<void()> done) {
    // The gem bar waits until the base animation has ended, and the caller's done runs after it.
    // The callback is moved into the lambda because the animation may outlast this call.
    DialogUI::OnPlayOpenAnimation([done = std::move(done)] {
        ui::CurrencyHelper::ShowAsOverlay(ui::CurrencyBarMode::Gem);
        if (done) done();
    });
}

void BattlePassSkipLevelUI::OnClose() {
    _subscriptions.End();
    // Takes down the gem bar that the open animation or the return from the shop put up.
    ui::CurrencyHelper::HideOverlay(false);
}

void BattlePassSkipLevelUI::OnTick(float) {
    // A tier of a season that has ended is not for sale: the dialog goes with the pass.
    if (!Running() && !IsClosed()) ui::UIManager::CloseUI<BattlePassSkipLevelUI>();
}

// Runs on opening and again whenever the gems change, so the colour agrees with the check that
// OnConfirm makes.
void BattlePassSkipLevelUI::ColourPrice() {
    const auto text = GetComponent<Text>("Dialog/BuyButton/Text");
    if (!text) return;
    const glm::vec4 c = player::PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, _price)
                            ? Configure::Common::CurrencyEnoughColor
                            : Configure::Common::CurrencyNotEnoughColor;
    text->SetColor(Color{c.r, c.g, c.b, c.a});
}

void BattlePassSkipLevelUI::OnConfirm() {
    // The gems are checked again at the click. If they fall short the shop opens and this dialog
    // stays beneath it, so the player can come back and confirm.
    if (!player::PlayerManager::CheckCurrencyEnough(core::CurrencyType::Gem, _price)) {
        ui::UIManager::OpenUI("IapShopUi", ui::UIParams{std::any(kGemShopFromOther)});
        return;
    }
    // Copied to a local first, because closing may release the dialog and its members before the
    // callback runs. From the close onwards no member is touched.
    auto callback = _onSkipCallback;
    ui::UIManager::CloseUI<BattlePassSkipLevelUI>();
    if (callback) callback();
}

void BattlePassSkipLevelUI::OnCurrencyChanged(const core::PlayerCurrencyChangedEvent& evt) {
    // The price is in gems, so changes of other currencies cannot alter its colour.
    if (evt.CurType == core::CurrencyType::Gem) ColourPrice();
}

void BattlePassSkipLevelUI::OnCloseUIAnimEnd(const core::CloseUIAnimEndEvent& evt) {
    // Once the shop has finished closing, the gem bar is put up again for this dialog. The name
    // has to match the one OnConfirm opens, and UIType is tested first because it may be null.
    if (evt.UIType && evt.UIType->name == "IapShopUi") ui::CurrencyHelper::ShowAsOverlay(ui::CurrencyBarMode::Gem);
}

}  // namespace torv::screens
