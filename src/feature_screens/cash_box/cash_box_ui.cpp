/*
 * Offers a box's contents for a price until the box's time runs out. `OnOpen` takes the box from
 * the parameters, fills the texts and reward slots and subscribes to the purchase events. From
 * then on the screen closes through the UI queue in one of three ways: the close button, a
 * successful purchase, or `OnTick` finding no time left.
 */
#include "feature_screens/cash_box/cash_box_ui.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/host/user_time_stamp.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/economy_tables.h"
#include "engine/canvas/selectable.h"
#include "feature_screens/floating_offer/floating_offer_ui.h"
#include "player/iap/iap_data_handler.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/core/ui_configure.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/element/entities/element_box_entity.h"
#include "world/query/world_helper.h"
#include "world/records/element_records.h"

namespace torv::feature_screens {

TORV_REGISTER_UI(CashBoxUi, ui::UIRow::Top(catalog::ResDefine::UiIap::CashBoxUI, 5))

namespace {
using design_data::Configure;
using design_data::Lang;
using player::IapDataHandler;
using ui::UIHelper;
}  // namespace

void CashBoxUi::OnOpen(const ui::UIParams& paramsList) {
    _entity = ui::params::Value<std::shared_ptr<world::ElementBoxEntity>>(paramsList, 0);
    // The box may be missing. The charge is then 0, no rewards are filled in, and `SecondsLeft` is
    // already negative, so the first tick closes the screen.
    _chargeId = _entity ? _entity->ChargeId : 0;
    SetPriceButtonInteractable(true);
    RefreshText();
    RefreshRewards();
    AddClickEventToChild("Dialog/CloseButton", &CashBoxUi::OnCloseClick, &Configure::Audio::ClickUri);
    AddClickEventToChild("Dialog/PriceButton", &CashBoxUi::OnPriceClick, &Configure::Audio::ClickUri);
    sdk::AnalyzerTD::Event::OpenPack(_chargeId);
    _subscriptions.Add(this, &CashBoxUi::OnIAPPurchases);
    _subscriptions.Add(this, &CashBoxUi::OnIAPInitFinish);
}

void CashBoxUi::OnClose() {
    // Ends both subscriptions from `OnOpen`, so purchase events no longer reach a closed screen.
    _subscriptions.End();
}

// Goes negative once the time has passed. With no box or no info the end counts as 0, which reads
// as long expired.
std::int64_t CashBoxUi::SecondsLeft() const {
    const std::int64_t end = _entity && _entity->Info ? _entity->Info->BoxDisappearTimeStamp : 0;
    return end - core::UserTimeStamp::currentTimeSeconds();
}

void CashBoxUi::RefreshText() {
    FillChargeTexts(GetUITransform(), _chargeId,
                    {"Dialog/Name/Text", "Dialog/Value", "Dialog/PriceButton/OriginPrice", "Dialog/PriceButton/Price"});
    RefreshCountdown();
}

void CashBoxUi::RefreshCountdown() {
    // Held at 0 so that a box just past its end never shows a negative time.
    UIHelper::SetText(GetUITransform(), "Dialog/Countdown/Text",
                      ui::MiscHelper::FormatDate(std::max<std::int64_t>(0, SecondsLeft())));
}

// The count of rewards shown so far is also the next slot's number, so skipped rewards leave no
// gap: element, non-element, element fill Item0 and Item1. Rewards beyond `kRewardSlots` are not
// shown.
void CashBoxUi::RefreshRewards() {
    _shownRewards.clear();
    if (!_entity) return;
    const Ref<Node> root = GetUITransform();
    for (const auto& reward : _entity->BoxRewards) {
        if (static_cast<int>(_shownRewards.size()) >= kRewardSlots) break;
        if (!world::WorldHelper::IsElement(reward.Id)) continue;
        const std::string slot = fmt::format("Dialog/Rewards/Item{}/Bg", _shownRewards.size());
        UIHelper::SetAnyActorUIElement(reward.Id, root, slot + "/UIActor");
        UIHelper::SetText(root, slot + "/CountText", fmt::format("x{}", reward.Count));
        UIHelper::SetText(root, slot + "/Name", world::WorldHelper::GetElementOrNpcOrBoxName(reward.Id));
        _shownRewards.push_back(reward.Id);
    }
    // Slots past the last reward stay out of sight.
    for (int i = static_cast<int>(_shownRewards.size()); i < kRewardSlots; ++i)
        SetActive(fmt::format("Dialog/Rewards/Item{}", i), false);
}

void CashBoxUi::OnTick(float deltaTime) {
    if (_closing) return;
    _time += deltaTime;
    if (SecondsLeft() <= 0) {
        // Set before the close is queued, so that further ticks do not ask for it again.
        _closing = true;
        ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
        return;
    }
    if (_time > CountdownUpdateDelay) {
        // Takes off one delay instead of resetting to 0, so the overshoot counts towards the next
        // refresh. With a delay of 1, a `_time` of 1.05 goes on from 0.05.
        _time -= CountdownUpdateDelay;
        RefreshCountdown();
    }
}

void CashBoxUi::SetPriceButtonInteractable(bool on) {
    if (const auto button = GetComponent<Selectable>("Dialog/PriceButton")) button->SetInteractable(on);
}

void CashBoxUi::OnPriceClick() {
    IapDataHandler::BuyProduct(_chargeId);
    // Off while the purchase runs, so a second tap cannot start another. A failed purchase turns
    // it on again in `OnIAPPurchases`.
    SetPriceButtonInteractable(false);
}

void CashBoxUi::OnCloseClick() {
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

void CashBoxUi::OnIAPPurchases(const core::IAPPurchasesEvent& e) {
    if (!e.Success) {
        SetPriceButtonInteractable(true);
        return;
    }
    // If the time ran out first, the close is already under way and must not be queued twice.
    if (std::exchange(_closing, true)) return;
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

// Fills the charge texts again, as those from `OnOpen` may date from before the shop was ready.
void CashBoxUi::OnIAPInitFinish(const core::IAPInitFinishEvent&) {
    RefreshText();
}

}  // namespace torv::feature_screens
