#pragma once
/// The entries of the gem shop: a gem pack, a bundle, a month card and the free advert reward.
/// Each fills its own copy of its template; the first three report a buy click to the screen.
#include <string_view>

#include "engine/scene/node.h"

namespace torv::save {
class IapItemInfo;
class IapMonthItemInfo;
}  // namespace torv::save
namespace torv::design_data {
struct ConfShopCharge;
}

namespace torv::feature_screens {

/// Who hears an entry's buy click.
class IBuyButtonEventNotify {
public:
    virtual ~IBuyButtonEventNotify() = default;
    virtual void OnClickStart(int chargeId) = 0;
    virtual void OnClickEnd(int chargeId) = 0;
};

/// Shows up to three rewards in the slots "Reward0".."Reward2" under `rewards`; the rest hidden.
void ShowRewardSlots(const Ref<Node>& rewards, const std::vector<std::pair<int, int>>& items);

class IapGemItem {
public:
    IapGemItem(Ref<Node> node, int chargeId, IBuyButtonEventNotify* notify);
    void RefreshItem();
    const Ref<Node>& GetNode() const { return _node; }
    int ChargeId() const { return _shopChargeId; }

private:
    Ref<Node> _node;
    int _shopChargeId;
    const design_data::ConfShopCharge* _confShopCharge;
    IBuyButtonEventNotify* _notify;
};

class IapBundleItem {
public:
    IapBundleItem(Ref<Node> node, int chargeId, IBuyButtonEventNotify* notify);
    const Ref<Node>& GetNode() const { return _node; }
    int ChargeId() const { return _shopChargeId; }

private:
    Ref<Node> _node;
    int _shopChargeId;
    const design_data::ConfShopCharge* _confShopCharge;
    save::IapItemInfo* _itemInfo;
    IBuyButtonEventNotify* _notify;
};

class IapMonthCardItem {
public:
    static constexpr std::string_view NameBgBuy = "iap/card_title_buy";
    static constexpr std::string_view NameBgClaim = "iap/card_title_claim";

    IapMonthCardItem(Ref<Node> node, int chargeId, IBuyButtonEventNotify* notify);
    void RefreshItem();
    const Ref<Node>& GetNode() const { return _node; }
    int ChargeId() const { return _shopChargeId; }

private:
    void OnClaim();

    Ref<Node> _node;
    int _shopChargeId;
    const design_data::ConfShopCharge* _confShopCharge;
    save::IapMonthItemInfo* _monthItemInfo = nullptr;
    IBuyButtonEventNotify* _notify;
    bool _hasBought = false;
    bool _isClaim = false;
};

/// The free reward of a watched advert, with its countdown while it waits.
class IapAdItem final : public Component {
public:
    static void Describe(ComponentFields<IapAdItem>&) {}

    void Init();
    void Refresh();
    void SetAdState();
    void Update(float dt) override;

private:
    void OnAdClick();

    bool _bound = false;
};

}  // namespace torv::feature_screens
