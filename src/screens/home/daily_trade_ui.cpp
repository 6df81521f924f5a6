/*
 * Shows the current trade and lets the player hand in elements or claim the reward. OnOpen takes
 * the trade id, and RefreshView uses it once for the texts and pictures that stay fixed. Two paths
 * then keep the dialog current: OnTick polls the progress and the countdown, while a state event
 * makes RefreshInfo choose the buttons. The dialog keeps no progress of its own but reads
 * DailyTradeDataHandler each time.
 */
#include "screens/home/daily_trade_ui.h"

#include <algorithm>

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/economy_tables.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/task/task.h"
#include "player/camp/daily_trade_data_handler.h"
#include "save/records/daily_records.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/toast/toast_helper.h"
#include "world/query/world_helper.h"

namespace torv::screens {

using design_data::Configure;
using design_data::Lang;
using player::DailyTradeDataHandler;
using ui::UIHelper;

TORV_REGISTER_UI(DailyTradeUi, ui::UIRow::Top(catalog::ResDefine::UiHomeDailytrade::DailyTradeUI, 2))

namespace {

constexpr std::string_view kGiveButton = "Dialog/Bottom/GiveButton";
constexpr std::string_view kCollectButton = "Dialog/Bottom/CollectButton";
constexpr std::string_view kTime = "Dialog/Bottom/Time";

// Gives the bar's fill from 0 to 1: 5 of 20 is 0.25, 25 of 20 is held at 1, and a maximum of 0 or
// less gives 0 without dividing.
float Progress(int cur, int max) {
    return max > 0 ? std::clamp(static_cast<float>(cur) / static_cast<float>(max), 0.0f, 1.0f) : 0.0f;
}

Task<> DebugOverviewRoutine() {
    for (const auto& row : design_data::ConfDailyTrade::Data) {
        // Must come before OpenUI, because OnOpen reads the trade id once and does not follow
        // later changes.
        DailyTradeDataHandler::SetDebugTradeId(row.ID);
        const Ref<ui::BaseUI> dialog = ui::UIManager::OpenUI<DailyTradeUi>();
        while (true) {
            // Waiting a frame before the first look at the input keeps the press that started the
            // overview from also skipping its first row. Escape is tested first, so it wins over a
            // pointer press in the same frame.
            co_await NextFrame{};
            if (Keys::WasPressed(Key::Escape)) co_return;
            if (Input::WasPointerPressed()) break;
        }
        if (dialog) ui::UIManager::CloseUI(dialog);
        co_await Seconds(1);
    }
}

}  // namespace

DailyTradeUi::DailyTradeUi() = default;

void DailyTradeUi::DebugOverview() {
    Routines::Start(DebugOverviewRoutine());
}

void DailyTradeUi::OnOpen(const ui::UIParams&) {
    _collectText = GetComponent<Text>("Dialog/Content/Left/CollectBar/CollectText");
    _collectBar = GetComponent<Slider>("Dialog/Content/Left/CollectBar");
    _timeText = GetComponent<Text>("Dialog/Bottom/Time/Text");
    // Taken before RefreshView, which looks up the table row by it.
    _tradeId = DailyTradeDataHandler::GetTradeId();
    RefreshView();
    // Plain taps: the trader's buttons have no press animation.
    const auto* click = &Configure::Audio::ClickUri;
    AddClickEventToChild("Dialog/CloseButton", &DailyTradeUi::OnBtnCloseClick, click, core::EventSystemType::Click);
    AddClickEventToChild(kCollectButton, &DailyTradeUi::OnBtnCollectClick, click, core::EventSystemType::Click);
    AddClickEventToChild(kGiveButton, &DailyTradeUi::OnBtnGiveClick, click, core::EventSystemType::Click);
    // The trader on the map reads this state on its tick and then replaces its mark with the
    // collect panel.
    DailyTradeDataHandler::TradeHasRead();
    _subscriptions.Add(this, &DailyTradeUi::OnStateChanged);
}

void DailyTradeUi::OnClose() {
    _subscriptions.End();
}

void DailyTradeUi::OnTick(float) {
    // A trade can hide while the dialog is open; the return keeps the rest of the tick from
    // writing a progress and a countdown that no longer apply.
    if (DailyTradeDataHandler::TradeIsHide()) {
        ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
        return;
    }
    const save::DailyTradeInfo& trade = DailyTradeDataHandler::GetDailyTradeInfo();
    // Polled here and not in RefreshInfo, so the bar and its text follow the count even when no
    // event arrives.
    if (trade.CollectCurCount < trade.CollectMaxCount) {
        if (_collectText)
            _collectText->SetText(
                Lang::Get("CampDailyTrade_Alert_ProgressGive", {trade.CollectCurCount, trade.CollectMaxCount}));
        if (_collectBar) _collectBar->SetValue(Progress(trade.CollectCurCount, trade.CollectMaxCount), false);
    } else {
        if (_collectText) _collectText->SetText(Lang::Get("CampDailyTrade_Alert_CompleteGive"));
        if (_collectBar) _collectBar->SetValue(1, false);
    }
    if (_timeText)
        _timeText->SetText(
            Lang::Get("CampDailyTrade_Alert_ContTimer", {ui::MiscHelper::FormatDate(trade.GetCountdownTime())}));
}

// Runs once per opening and ends in RefreshInfo, so the buttons are right before the first event.
void DailyTradeUi::RefreshView() {
    const Ref<Node> root = GetUITransform();
    const save::DailyTradeInfo& trade = DailyTradeDataHandler::GetDailyTradeInfo();
    // The row may be null if the table lacks the id. The name then falls back to the trade's own
    // required element, the gain and bonus numbers to 0, and the extra reward's picture is left as
    // it was.
    const auto* row = design_data::ConfDailyTrade::Get(_tradeId);
    UIHelper::SetText(root, "Dialog/NameText", Lang::Get("CampDailyTrade_Alert_Title"));
    UIHelper::SetText(root, "Dialog/Content/TipsText", Lang::Get("CampDailyTrade_Alert_ContInfo"));

    UIHelper::SetAnyActorUIElement(trade.RequireElementId, FindChild("Dialog/Content/Left/Element"), "UIActor");
    UIHelper::SetText(root, "Dialog/Content/Left/Element/CountText", fmt::format("x{}", trade.CollectMaxCount));
    UIHelper::SetText(root, "Dialog/Content/Left/Element/ElementText",
                      world::WorldHelper::GetElementOrNpcOrBoxName(row ? row->ElementOffer : trade.RequireElementId));
    UIHelper::SetText(root, "Dialog/Content/Left/Title/TitleText", Lang::Get("CampDailyTrade_Alert_LabelGive"));

    UIHelper::SetAnyActorUIElement(trade.RewardElementId, FindChild("Dialog/Content/Right/Element"), "UIActor");
    UIHelper::SetText(root, "Dialog/Content/Right/Element/CountText",
                      fmt::format("x{}", row ? row->ElementGainNum : 0));
    UIHelper::SetText(root, "Dialog/Content/Right/Element/ElementText",
                      world::WorldHelper::GetElementOrNpcOrBoxName(trade.RewardElementId));
    if (row)
        UIHelper::SetAnyActorUIElement(row->ElementBonusGainPackage, FindChild("Dialog/Content/Right/ExtraReward"),
                                       "UIActor");
    UIHelper::SetText(root, "Dialog/Content/Right/ExtraReward/TitleText",
                      Lang::Get("CampDailyTrade_Alert_GainBonusText"));
    UIHelper::SetText(root, "Dialog/Content/Right/ExtraReward/TitleValue",
                      Lang::Get("CampDailyTrade_Alert_GainBonus", {row ? row->ElementBonusGainPro : 0}));
    UIHelper::SetText(root, "Dialog/Content/Right/Title/TitleText", Lang::Get("CampDailyTrade_Alert_LabelGain"));

    UIHelper::SetText(root, "Dialog/Bottom/Tips",
                      Lang::Get("CampDailyTrade_Alert_ContHist", {DailyTradeDataHandler::GetHistoryCompleteTimes()}));
    UIHelper::SetText(root, "Dialog/Bottom/GiveButton/TitleText", Lang::Get("CampDailyTrade_Alert_BtnGive"));
    UIHelper::SetText(root, "Dialog/Bottom/CollectButton/TitleText", Lang::Get("CampDailyTrade_Alert_BtnClaim"));
    RefreshInfo();
}

// Chooses between three layouts: claim button alone when the reward is ready, countdown with give
// button when at least one element can be handed in, and countdown alone otherwise.
void DailyTradeUi::RefreshInfo() {
    if (DailyTradeDataHandler::CanCollectReward()) {
        SetActive(kGiveButton, false);
        SetActive(kTime, false);
        SetActive(kCollectButton, true);
        return;
    }
    // Hidden first and shown again below when the count allows it, so a button left from an
    // earlier refresh does not stay with nothing to give.
    SetActive(kGiveButton, false);
    SetActive(kTime, true);
    SetActive(kCollectButton, false);
    const int n = DailyTradeDataHandler::GetCollectTradeElementCount();
    if (n >= 1) {
        SetActive(kGiveButton, true);
        UIHelper::SetText(GetUITransform(), "Dialog/Bottom/GiveButton/Num/Text", fmt::format("{}", n));
    }
}

void DailyTradeUi::OnStateChanged(const core::DailyTradeStateChangedEvent&) {
    RefreshInfo();
}

void DailyTradeUi::OnBtnCloseClick() {
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

void DailyTradeUi::OnBtnCollectClick() {
    // The reward is handed out before the trade is completed. If that fails, the player gets the
    // lack-of-space warning, the trade stays open and the dialog remains, so the claim can be
    // repeated after making room.
    if (!DailyTradeDataHandler::GiveTradeCompleteReward()) {
        ui::ToastHelper::ShowWarning(Lang::Get("CommonToast_SmallNotify_LackSpace"));
        return;
    }
    DailyTradeDataHandler::CompleteTrade();
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

void DailyTradeUi::OnBtnGiveClick() {
    // Hands in the elements and closes the dialog whether or not the trade is now full; a reward
    // that became ready is claimed by opening the dialog again.
    DailyTradeDataHandler::CollectTradeElement();
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

}  // namespace torv::screens
