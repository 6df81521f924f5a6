/*
 * Fills the entries of the gem shop from their charge rows and the store's price texts, and wires
 * their buttons. The gem pack, bundle and month card look up their row and bind the buy button in
 * the constructor; a bundle also fills its texts there, while the other two wait for RefreshItem.
 * A buy click goes to the notify object and to IapDataHandler, and the entry doesn't wait for an
 * outcome. The advert entry is a component instead: Init binds it once, then Update polls the
 * handler for readiness and redraws the countdown.
 */
#include "feature_screens/gem_shop/iap_shop_items.h"

#include <fmt/format.h>

#include "core/host/user_time_stamp.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/economy_tables.h"
#include "engine/canvas/image.h"
#include "engine/canvas/layout.h"
#include "player/iap/iap_data_handler.h"
#include "save/records/iap_records.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/reward_ad_helper.h"
#include "ui/helpers/ui_helper.h"
#include "ui/message_box/message_box_helper.h"

namespace torv::feature_screens {

namespace {

using design_data::Configure;
using design_data::Lang;
using player::IapDataHandler;
using ui::UIHelper;

// Slots are found by the names Reward0 to Reward2, so this count has to match the nodes in the
// templates.
constexpr int kRewardSlots = 3;
/// A balance this low shows how many purchases are left.
constexpr int kShownBalance = 3;

// Keeps the table's order. A null row gives an empty list, and null entries are dropped so that
// later rewards move up: A, null, B becomes two pairs, which land in Reward0 and Reward1.
std::vector<std::pair<int, int>> Items(const design_data::ConfShopCharge* row) {
    std::vector<std::pair<int, int>> items;
    if (row)
        for (const auto& pair : row->RewardItem)
            if (pair) items.emplace_back(pair->Id, pair->Count);
    return items;
}

// With no Image at the path, or an empty sprite name, the template's own sprite stays.
void SetSprite(const Ref<Node>& root, std::string_view path, std::string_view sprite) {
    const Ref<Image> image = UIHelper::GetComponent<Image>(root, path);
    if (image && !sprite.empty()) image->SetSprite(std::string(sprite));
}

/// The name, the worth tag and the ribbon label that bundles and month cards share.
void FillCommon(const Ref<Node>& root, const design_data::ConfShopCharge& row) {
    UIHelper::SetText(root, "Name", Lang::Get(row.Name));
    // A zero worth or an empty label means the row has no such tag: the node is hidden and its
    // text is not touched. A Value of 300 shows the tag and passes 300 into the "Label_Value"
    // text.
    UIHelper::SetActive(root, "Value", row.Value != 0);
    if (row.Value != 0) UIHelper::SetText(root, "Value/Text", Lang::Get("Label_Value", {row.Value}));
    UIHelper::SetActive(root, "Label", !row.Label.empty());
    if (!row.Label.empty()) UIHelper::SetText(root, "Label/Text", Lang::Get(row.Label));
    UIHelper::SetText(root, "Gem/Count", fmt::format("{}", row.RewardGem));
    // The picture comes from Effect here, whereas a gem pack takes its picture from Icon.
    if (!row.Effect.empty()) SetSprite(root, "Icon", "iap/" + row.Effect);
}

/// The buy button hands the charge to the store, telling the screen before and after.
void BindBuyButton(const Ref<Node>& node, int chargeId, IBuyButtonEventNotify* notify) {
    // The handler copies the id and the raw notify pointer, not the entry, so the notify object
    // has to live as long as the button can be clicked. A null notify is allowed and just skips
    // both calls.
    UIHelper::AddClickEventToChild(
        node, "BuyButton", node.Get(),
        [chargeId, notify] {
            if (notify) notify->OnClickStart(chargeId);
            IapDataHandler::BuyProduct(chargeId);
            // This runs as soon as BuyProduct returns and carries no result, so it must not be
            // read as a finished purchase.
            if (notify) notify->OnClickEnd(chargeId);
        },
        &Configure::Audio::ClickUri);
}

}  // namespace

// Each slot is set both ways, so a second call with fewer items also hides what the first one
// showed. Two items fill Reward0 and Reward1 and hide Reward2; of five items only the first three
// are shown.
void ShowRewardSlots(const Ref<Node>& rewards, const std::vector<std::pair<int, int>>& items) {
    for (int i = 0; i < kRewardSlots; ++i) {
        const std::string slot = fmt::format("Reward{}", i);
        const bool shown = i < static_cast<int>(items.size());
        UIHelper::SetActive(rewards, slot, shown);
        if (!shown) continue;
        const auto [id, count] = items[static_cast<std::size_t>(i)];
        UIHelper::SetText(rewards, slot + "/Count", fmt::format("x{}", count));
        UIHelper::SetAnyActorUIElement(id, rewards, slot + "/UIActor");
    }
}

// --- Gem pack ------------------------------------------------------------------------------------

IapGemItem::IapGemItem(Ref<Node> node, int chargeId, IBuyButtonEventNotify* notify)
    : _node(std::move(node)),
      _shopChargeId(chargeId),
      _confShopCharge(design_data::ConfShopCharge::Get(chargeId)),
      _notify(notify) {
    BindBuyButton(_node, _shopChargeId, _notify);
}

// The constructor leaves the texts alone, so the owner must call this once after building the
// entry. Without a row the template's texts stay.
void IapGemItem::RefreshItem() {
    if (!_confShopCharge) return;
    UIHelper::SetText(_node, "Count", fmt::format("{}", _confShopCharge->RewardGem));
    UIHelper::SetText(_node, "BuyButton/Text", IapDataHandler::GetProductLocalPrice(_shopChargeId));
    if (!_confShopCharge->Icon.empty()) SetSprite(_node, "Icon", "iap/" + _confShopCharge->Icon);
}

// --- Bundle --------------------------------------------------------------------------------------

IapBundleItem::IapBundleItem(Ref<Node> node, int chargeId, IBuyButtonEventNotify* notify)
    : _node(std::move(node)),
      _shopChargeId(chargeId),
      _confShopCharge(design_data::ConfShopCharge::Get(chargeId)),
      _itemInfo(IapDataHandler::GetIapItemInfo(chargeId)),
      _notify(notify) {
    // The button is bound before the row is checked, so it works from the charge id alone.
    BindBuyButton(_node, _shopChargeId, _notify);
    if (!_confShopCharge) return;
    FillCommon(_node, *_confShopCharge);
    UIHelper::SetText(_node, "BuyButton/Text", IapDataHandler::GetProductLocalPrice(_shopChargeId));
    // The -1 stands for a charge with no delivery record and falls outside the shown range, as
    // does 0. So balances 1, 2 and 3 show the "Remain" tag, and 4 hides it.
    const int balance = _itemInfo ? _itemInfo->Balance : -1;
    const bool shown = balance >= 1 && balance <= kShownBalance;
    UIHelper::SetActive(_node, "Remain", shown);
    if (shown) UIHelper::SetText(_node, "Remain/Text", Lang::Get("Store_Left", {balance}));
    ShowRewardSlots(UIHelper::FindChild(_node, "Rewards"), Items(_confShopCharge));
}

// --- Month card ----------------------------------------------------------------------------------

IapMonthCardItem::IapMonthCardItem(Ref<Node> node, int chargeId, IBuyButtonEventNotify* notify)
    : _node(std::move(node)),
      _shopChargeId(chargeId),
      _confShopCharge(design_data::ConfShopCharge::Get(chargeId)),
      _notify(notify) {
    _monthItemInfo = IapDataHandler::GetIapMonthItemInfo(chargeId);
    // Both states are read once here and kept; RefreshItem draws from these copies and doesn't ask
    // the record again.
    _hasBought = _monthItemInfo && _monthItemInfo->IsBuy();
    _isClaim = _monthItemInfo && _monthItemInfo->IsClaim();
    BindBuyButton(_node, _shopChargeId, _notify);
    // The handler captures this entry itself, so the node must be destroyed before the entry is.
    UIHelper::AddClickEventToChild(
        _node, "ClaimButton", _node.Get(), [this] { OnClaim(); }, &Configure::Audio::ClickUri);
}

// Sets the kept flag by hand, because RefreshItem would otherwise still draw the claim button.
void IapMonthCardItem::OnClaim() {
    IapDataHandler::ClaimMonthCard(_shopChargeId);
    _isClaim = true;
    RefreshItem();
}

// Can be called repeatedly: every state node is switched explicitly on each call, so nothing
// remains from the earlier state.
void IapMonthCardItem::RefreshItem() {
    if (!_confShopCharge) return;
    FillCommon(_node, *_confShopCharge);
    UIHelper::SetText(_node, "BuyButton/Text", IapDataHandler::GetProductLocalPrice(_shopChargeId));
    UIHelper::SetText(_node, "ClaimButton/Text", Lang::Get("CommonShopCharge_Alert_BtnClaim"));
    UIHelper::SetText(_node, "ClaimedButton/Text", Lang::Get("CommonShopCharge_Alert_ContMonthCardClaim"));
    const int left = _monthItemInfo ? _monthItemInfo->GetLeftClaimCount() : save::IapMonthItemInfo::kCardDays;
    if (!_hasBought) {
        ShowRewardSlots(UIHelper::FindChild(_node, "BuyState/Rewards"), Items(_confShopCharge));
        UIHelper::SetText(_node, "BuyState/TotalDays",
                          Lang::Get("CommonShopCharge_Alert_ContMonthCardDay", {save::IapMonthItemInfo::kCardDays}));
        UIHelper::SetText(_node, "BuyState/GemPerDay", fmt::format("{}", _confShopCharge->RewardGem));
    } else {
        UIHelper::SetText(_node, "ClaimState/DaysRemain",
                          Lang::Get("CommonShopCharge_Alert_ContMonthCardLeft", {left}));
    }
    // One of three looks results: not bought shows BuyState with BuyButton, bought but unclaimed
    // shows ClaimState with ClaimButton, and bought and claimed shows ClaimState with
    // ClaimedButton.
    UIHelper::SetActive(_node, "BuyState", !_hasBought);
    UIHelper::SetActive(_node, "BuyButton", !_hasBought);
    UIHelper::SetActive(_node, "ClaimState", _hasBought);
    UIHelper::SetActive(_node, "ClaimButton", _hasBought && !_isClaim);
    UIHelper::SetActive(_node, "ClaimedButton", _hasBought && _isClaim);
    SetSprite(_node, "NameBg", _hasBought ? NameBgClaim : NameBgBuy);
}

// --- Advert reward -------------------------------------------------------------------------------

void IapAdItem::Init() {
    const Ref<Node> root = GetNodeRef();
    // Guards against a second click handler when Init runs again on the same component; the
    // refresh below still happens each time.
    if (!_bound) {
        _bound = true;
        UIHelper::AddClickEventToChild(root, "AdButton", this, [this] { OnAdClick(); }, &Configure::Audio::ClickUri);
        UIHelper::SetText(root, "TimeArea/Label", Lang::Get("ChargeShopAd_Alert_ContTimer"));
    }
    Refresh();
    SetAdState();
}

void IapAdItem::Refresh() {
    const Ref<Node> root = GetNodeRef();
    const auto rewards = IapDataHandler::GetAdRewards();
    // No rewards means nothing to offer, so the whole entry goes inactive and the parent's layout
    // is marked dirty to close the gap.
    if (!rewards) {
        root->SetActive(false);
        if (const Ref<Node> parent = root->GetParent()) LayoutRebuilder::MarkDirty(*parent);
        return;
    }
    root->SetActive(true);
    std::vector<std::pair<int, int>> items;
    for (const auto& r : *rewards) items.emplace_back(r.Id, r.Count);
    ShowRewardSlots(UIHelper::FindChild(root, "Rewards"), items);
    UIHelper::SetText(root, "AdButton/Text", Lang::Get("ChargeShopAd_Alert_BtnAd"));
}

// The button and the countdown area exclude each other, both driven by the same readiness answer.
void IapAdItem::SetAdState() {
    const bool ready = IapDataHandler::IsAdRewardReady();
    const Ref<Node> root = GetNodeRef();
    UIHelper::SetActive(root, "AdButton", ready);
    UIHelper::SetActive(root, "TimeArea", !ready);
}

void IapAdItem::Update(float) {
    // Once the wait is over this swaps the countdown for the button without outside help.
    if (IapDataHandler::IsAdRewardReady()) {
        SetAdState();
        return;
    }
    const std::int64_t left = IapDataHandler::GetAdRewardTimeStamp() - core::UserTimeStamp::currentTimeSeconds();
    // Clamped because the clock can pass the target between the readiness check and this line: a
    // target of 100 at second 101 gives -1, shown as 0.
    UIHelper::SetText(GetNodeRef(), "TimeArea/Text", ui::MiscHelper::FormatDate(std::max<std::int64_t>(0, left)));
}

void IapAdItem::OnAdClick() {
    // The result comes back through a callback after this method has returned, so the component is
    // held by reference and tested before use.
    const Ref<IapAdItem> self(this);
    ui::RewardAdHelper::ShowAdForIAPShopAdReward(
        [self](bool watched) {
            if (!self || !watched) return;
            // A watched advert changes both readiness and possibly the rewards, so both are read
            // again; an unwatched one leaves the entry as it was.
            self->SetAdState();
            self->Refresh();
        },
        [] {
            ui::MessageBoxHelper::ShowImageBox(
                Lang::Get("AdverseLoad_Alert_Title"), Lang::Get("AdverseLoad_Alert_ContNetError"),
                Lang::Get("AdverseLoad_Alert_BtnReloading"), {}, core::AssetUri("art/level", "ads_icon1"));
        });
}

}  // namespace torv::feature_screens
