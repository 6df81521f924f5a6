#pragma once
/// The gem shop: one scrolling list of the free advert reward, the month cards, the bundles and
/// the gem packs, every price the store's. A buy hands the charge to the store; the screen only
/// listens for what comes back, and closes after a purchase.
#include <memory>
#include <vector>

#include "core/framework/events/subscriptions.h"
#include "feature_screens/gem_shop/iap_shop_items.h"
#include "ui/core/base_ui.h"

namespace torv::core {
class IAPInitFinishEvent;
class IAPPurchasesEvent;
}  // namespace torv::core

namespace torv::feature_screens {

class IapShopUi : public ui::BaseUI, public IBuyButtonEventNotify {
public:
    /// Where the player came from.
    static constexpr int UIFromType_Currency = 0;
    static constexpr int UIFromType_CommonShop = 1;
    static constexpr int UIFromType_Other = 10;
    static constexpr float kSlideSeconds = 0.3f;

    void OnClickStart(int chargeId) override;
    void OnClickEnd(int chargeId) override {}

    /// The entries as built so far (the build adds one a frame).
    std::size_t MonthCardCount() const { return _monthCardItems.size(); }
    std::size_t BundleCount() const { return _bagItems.size(); }
    std::size_t GemCount() const { return _gemItems.size(); }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnPlayOpenAnimation(std::function<void()> done) override;
    void OnPlayCloseAnimation(std::function<void()> done) override;

private:
    void LoadShopItems();
    Task<> BuildItems(std::shared_ptr<int> generation, int mine);
    void OnCloseClick();
    void OnIAPInitFinish(const core::IAPInitFinishEvent& e);
    void OnIAPPurchases(const core::IAPPurchasesEvent& e);

    int _uiFromType = UIFromType_Other;
    std::vector<std::unique_ptr<IapMonthCardItem>> _monthCardItems;
    std::vector<std::unique_ptr<IapBundleItem>> _bagItems;
    std::vector<std::unique_ptr<IapGemItem>> _gemItems;
    Ref<Node> _bagContentTrans, _gemContentTrans, _adContentTrans;
    /// A new build stops the one before it.
    std::shared_ptr<int> _buildGeneration = std::make_shared<int>(0);
    core::Subscriptions _subscriptions;
};

}  // namespace torv::feature_screens
