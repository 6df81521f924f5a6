/*
 * Shows a bundle that is bought once and then pays out over three days, and lets the player claim
 * each day. The dialog opens a reward overlay, sets up one DayReward component per panel and
 * passes the overlay to each of them. State isn't kept here: each refresh asks the charge manager
 * whether the bundle is bought, how each day stands and how long the wait is, so a purchase or
 * claim shows up by redrawing. A claim goes from the panel's button to the manager, then sends
 * orbs through the overlay, which the dialog closes together with itself.
 */
#include "feature_screens/continuous_bundle/continuous_bundle_ui.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/canvas/rect_transform.h"
#include "live_events/charge/continuous_charge_manager.h"
#include "player/iap/iap_data_handler.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/rewards/reward_orb_overlay_ui.h"
#include "world_overlays/loot_orb/loot_orb_sfx_play_controller.h"

namespace torv::feature_screens {

TORV_REGISTER_UI(ContinuousBundleUI, ui::UIRow::Top(catalog::ResDefine::UiCharge::ContinuousBundleUI, 5))

namespace {

using design_data::Configure;
using design_data::Lang;
using live_events::ContinuousChargeManager;
using player::IapDataHandler;
using ui::UIHelper;

ContinuousChargeManager& Manager() {
    return ContinuousChargeManager::Instance();
}

// The order is the day index: OnOpen passes the position in this list to Init, which uses it for
// the manager's calls.
constexpr std::string_view kDayPanels[] = {"FirstReward", "SecondReward", "ThirdReward"};

}  // namespace

// --- One day --------------------------------------------------------------------------------------

void DayReward::Init(int dayIndex, Ref<ui::RewardOrbOverlayUI> rewardOrbOverlayUi) {
    _index = dayIndex;
    _rewardOrbOverlayUi = std::move(rewardOrbOverlayUi);
    // Init may run again on a component that is already on the panel. The flag keeps the button to
    // one handler, as a second would claim twice on one tap.
    if (!std::exchange(_bound, true))
        UIHelper::AddClickEventToChild(
            GetNodeRef(), "ClaimButton", this, [this] { OnClaim(); }, &Configure::Audio::ClickUri);
    Refresh();
}

void DayReward::Refresh() {
    const Ref<Node> root = GetNodeRef();
    std::int64_t unused = 0;
    // Only the state matters here; the seconds the call also yields are used by the dialog's own
    // Refresh.
    const auto state = Manager().GetDayRewardState(_index, unused);
    using S = ContinuousChargeManager::DayState;
    UIHelper::SetText(root, "StateText",
                      Lang::Get(state == S::Waiting ? "CampContinuousCharge_Alert_ContUnactived"
                                                    : "CampContinuousCharge_Alert_ContActived"));
    // On a claimable day the button takes the place of the state text. The text therefore appears
    // for waiting and claimed days only.
    UIHelper::SetActive(root, "StateText", state != S::Claimable);
    // Days count from 0 inside and from 1 on the label, so index 0 reads as day 1.
    UIHelper::SetText(root, "DayText", Lang::Get("CampContinuousCharge_Alert_ContLabel", {_index + 1}));
    UIHelper::SetText(root, "ClaimButton/Text", Lang::Get("CampContinuousCharge_Alert_BtnActive"));
    UIHelper::SetActive(root, "ClaimButton", state == S::Claimable);
    UIHelper::SetActive(root, "Active", state == S::Claimable);
    // Before the purchase a day may also be waiting, but the mark belongs to the days of a bought
    // bundle, so both conditions are needed.
    UIHelper::SetActive(root, "UnActive", Manager().IsThisBundleBought() && state == S::Waiting);
    const auto rewards = Manager().GetRewardByIndex(_index);
    for (int i = 0; i < RewardCount; ++i) {
        const std::string slot = fmt::format("Rewards/{}{}", RewardStr, i);
        // Slots beyond the day's rewards are switched off: with two rewards, slots 0 and 1 are
        // filled and slot 2 is hidden.
        const bool has = i < static_cast<int>(rewards.size());
        UIHelper::SetActive(root, slot, has);
        if (!has) continue;
        const auto& reward = rewards[static_cast<std::size_t>(i)];
        UIHelper::SetAnyActorUIElement(reward.Id, root, slot + "/UIActor");
        UIHelper::SetText(root, slot + "/Count", fmt::format("x{}", reward.Count));
        // A single piece shows no number; x2 and above do.
        UIHelper::SetActive(root, slot + "/Count", reward.Count > 1);
        UIHelper::SetActive(root, slot + "/Claimed", state == S::Claimed);
    }
}

void DayReward::OnClaim() {
    // Read before the claim, so the orbs stand for the rewards as they were when the button was
    // tapped, whatever the claim changes.
    const auto rewards = Manager().GetRewardByIndex(_index);
    Manager().ClaimReward(_index);
    const Ref<Node> root = GetNodeRef();
    for (int i = 0; i < RewardCount && i < static_cast<int>(rewards.size()); ++i) {
        const Ref<Node> actor = UIHelper::FindChild(root, fmt::format("Rewards/{}{}/UIActor", RewardStr, i));
        // The orb is only decoration: without an overlay or an actor node it is left out, and the
        // claim above has already been made.
        if (!_rewardOrbOverlayUi || !actor) continue;
        const auto rect = actor->Get<RectTransform>();
        // The orb starts at the reward's place on screen and is given its size too; an actor
        // without a RectTransform passes no size.
        _rewardOrbOverlayUi->AddReward(rewards[static_cast<std::size_t>(i)].Id, glm::vec2(actor->GetWorldPosition()),
                                       rect ? std::optional<glm::vec2>(rect->GetSize()) : std::nullopt);
    }
    Refresh();
}

// --- The dialog ------------------------------------------------------------------------------------

void ContinuousBundleUI::OnOpen(const ui::UIParams&) {
    AddClickEventToChild("Dialog/Button/CloseButton", &ContinuousBundleUI::OnCloseClick, &Configure::Audio::ClickUri);
    AddClickEventToChild("Dialog/Button/PriceButton", &ContinuousBundleUI::OnBuyClick, &Configure::Audio::ClickUri);
    // Opened before the panels are set up, because Init hands each of them this overlay.
    _rewardOrbOverlayUi = ui::UIManager::OpenUI<ui::RewardOrbOverlayUI>();
    for (int i = 0; i < 3; ++i) {
        const Ref<Node> panel = FindChild(fmt::format("Dialog/Reward/{}", kDayPanels[i]));
        if (!panel) continue;
        // Reuses a DayReward already on the panel and adds one only if there is none, so a panel
        // doesn't end up with two.
        Ref<DayReward> day =
            panel->TryGet<DayReward>() ? Ref<DayReward>(panel->TryGet<DayReward>()) : panel->Add<DayReward>();
        day->Init(i, _rewardOrbOverlayUi);
        _dayRewards[static_cast<std::size_t>(i)] = day;
    }
    Refresh();
    // Counts as an offer shown only while it can still be bought; opening the dialog later to
    // claim a day reports nothing.
    if (!Manager().IsThisBundleBought()) sdk::AnalyzerTD::Event::OpenPack(Manager().GetBundleChargeId());
    _subscriptions.Add(this, &ContinuousBundleUI::OnIAPPurchases);
    _subscriptions.Add(this, &ContinuousBundleUI::OnIAPInitFinish);
}

void ContinuousBundleUI::OnClose() {
    // This dialog opened the overlay, so it also has to close it.
    if (_rewardOrbOverlayUi) ui::UIManager::CloseUI(Ref<ui::BaseUI>(_rewardOrbOverlayUi.Get()));
    world_overlays::LootOrbSfxPlayController::PlayAllOrbSfx();
    _subscriptions.End();
}

void ContinuousBundleUI::Refresh() {
    const Ref<Node> root = GetUITransform();
    const bool bought = Manager().IsThisBundleBought();
    const int chargeId = Manager().GetBundleChargeId();
    SetActive("Dialog/BackGround/ValueContent", !bought);
    SetActive("Dialog/Button/PriceButton", !bought);
    UIHelper::SetText(root, "Dialog/BackGround/NameBg/NameText", Manager().GetBundleTitle());
    UIHelper::SetText(root, "Dialog/BackGround/DescText", Lang::Get("CampContinuousCharge_Alert_ContIntro"));
    UIHelper::SetText(root, "Dialog/BackGround/ValueContent/ValueText",
                      Lang::Get("CampContinuousCharge_Alert_ContValue"));
    UIHelper::SetText(root, "Dialog/BackGround/ValueContent/FakePrice",
                      IapDataHandler::GetProduceOriginLocalPrice(chargeId));
    UIHelper::SetText(root, "Dialog/Button/PriceButton/Price", IapDataHandler::GetProductLocalPrice(chargeId));
    UIHelper::SetText(root, "Dialog/Time/Text", Lang::Get("CampContinuousCharge_Alert_TimeCount"));
    // -1 stands for no waiting time. The days are asked in order until one gives another value: if
    // day 0 leaves -1 and day 1 gives 3600, day 2 isn't asked and the clock shows 3600 seconds. If
    // all three leave -1, the clock is hidden.
    std::int64_t seconds = -1;
    for (int i = 0; i < 3 && seconds == -1; ++i) Manager().GetDayRewardState(i, seconds);
    SetActive("Dialog/Time", seconds >= 0);
    if (seconds >= 0) UIHelper::SetText(root, "Dialog/Time/TimeText", ui::MiscHelper::FormatDate(seconds));
    for (const auto& day : _dayRewards)
        if (day) day->Refresh();
}

void ContinuousBundleUI::OnCloseClick() {
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

void ContinuousBundleUI::OnBuyClick() {
    // Nothing is redrawn here, as the purchase may still fail; its result arrives in
    // OnIAPPurchases.
    IapDataHandler::BuyProduct(Manager().GetBundleChargeId());
}

void ContinuousBundleUI::OnIAPPurchases(const core::IAPPurchasesEvent& e) {
    // Purchases of other products are ignored, as they don't change this offer.
    if (e.Success && e.ChargeID == Manager().GetBundleChargeId()) Refresh();
}

void ContinuousBundleUI::OnIAPInitFinish(const core::IAPInitFinishEvent&) {
    Refresh();
}

}  // namespace torv::feature_screens
