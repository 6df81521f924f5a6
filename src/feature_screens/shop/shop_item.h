#pragma once
/// One entry of a shop tab: the picture, name, description and level of what is for sale, its
/// price in the currency's look, the purchases left, and its lock. A controller chosen at each
/// refresh decides what the entry shows and what a tap does: one for rows of the shop table, one
/// for the daily shop's slots.
#include <array>
#include <memory>

#include "core/framework/events/subscriptions.h"
#include "engine/scene/node.h"
#include "player/shop/shop_types.h"

namespace torv {
class Text;
class Image;
}  // namespace torv
namespace torv::core {
class PlayerCurrencyChangedEvent;
class ShopBuyItemSuccessEvent;
}  // namespace torv::core
namespace torv::design_data {
enum class ShopPriceType : int;
}

namespace torv::feature_screens {

class ShopItem;

class ShopItemControllerAbstract {
public:
    ShopItemControllerAbstract(ShopItem& ui, int shopId, int itemIndex, player::ShopScene scene)
        : _ui(ui), _shopId(shopId), _itemIndex(itemIndex), _shopScene(scene) {}
    virtual ~ShopItemControllerAbstract() = default;

    enum class Status : int {
        LackOfCurrency = 0,
        LackOfSpace = 1,
        ReadyToUnlock = 2,
        Locked = 3,
        OutOfLimit = 4,
        ReadyToBuy = 5
    };

    virtual void HandleBuy(int tabIndex) = 0;
    virtual void HandleUnlock() = 0;
    virtual void HandleLackOfCurrency() = 0;
    virtual Status GetCurrentStatus() const = 0;
    virtual void Refresh() = 0;
    virtual bool IsDaily() const = 0;

protected:
    ShopItem& _ui;
    int _shopId;
    int _itemIndex;
    player::ShopScene _shopScene;
};

/// A row of the shop table in the camp, level or activity shop.
class ShopItemNormalController final : public ShopItemControllerAbstract {
public:
    using ShopItemControllerAbstract::ShopItemControllerAbstract;
    void HandleBuy(int tabIndex) override;
    void HandleUnlock() override;
    void HandleLackOfCurrency() override;
    Status GetCurrentStatus() const override;
    void Refresh() override;
    bool IsDaily() const override { return false; }

private:
    void Purchase();
};

/// A slot of the daily shop; slot 3 is the final one.
class ShopItemDailyController final : public ShopItemControllerAbstract {
public:
    using ShopItemControllerAbstract::ShopItemControllerAbstract;
    void HandleBuy(int tabIndex) override;
    void HandleUnlock() override;
    void HandleLackOfCurrency() override;
    Status GetCurrentStatus() const override;
    void Refresh() override;
    bool IsDaily() const override { return true; }

private:
    void Purchase();
};

class ShopItem final : public Component {
public:
    using Status = ShopItemControllerAbstract::Status;
    /// Labels telling that 1, 2 or 3 purchases are left.
    static constexpr int kRemainLabelCount = 3;
    static constexpr int kDailyMarkCount = 3;

    static void Describe(ComponentFields<ShopItem>&) {}

    /// Finds the entry's parts by name and binds its tap; once, when the entry is made.
    void Setup();
    void Refresh(int shopId, bool isDaily, int dailyIndex, player::ShopScene scene, int tabIndex);
    int ShopID() const { return _shopId; }
    /// Again with the stored values: prices recolour and statuses change.
    void RefreshAgain();
    Status GetCurrentStatus() const;
    /// Stands at full size at once, as the entry animation ends.
    void FinishEntryAnim();
    void PlayEntryAnim();
    void PlayLockShakeAnim();

    // Display operations for the controllers.
    void ClearGraphicActiveStatus();
    void UpdateIcon(int id);
    void UpdateButtonStyle(design_data::ShopPriceType priceType);
    void UpdatePriceColor(bool available);
    /// Below 0 nothing; 0 the sold-out mark; 1 to 3 that label; more than 3 nothing.
    void UpdateLimitStyle(int remainCount);
    void UpdateQualityImage(int quality);
    void UpdateNameMaterial(int quality);
    void SetPrice(int price);
    void SetTexts(std::string_view name, std::string_view des, std::string_view level);

    Ref<Node> normalGraphicGo, dailyLockGraphicGo, buyButtonGo, soldOutGo, lockedGo, readyUnlockGo, readyUnlockDailyGo,
        labelsGo;
    Ref<Text> nameText, desText, levelText, priceGemText, priceCoinText, priceWoodText, lockedText, readyUnlockText,
        readyUnlockDailyText, nameTextDailyLocked, desTextDailyLocked;
    Ref<Node> buyButtonGemStyle, buyButtonCoinStyle, buyButtonWoodStyle, uiActorNode;
    Ref<Image> qualityImage;
    std::array<Ref<Node>, kRemainLabelCount> remainCountLabels;
    std::array<Ref<Node>, kDailyMarkCount> dailyCheckLockedGos, dailyCheckMarkedGos;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClick();
    void OnCurrencyChanged(const core::PlayerCurrencyChangedEvent&);
    void OnBuySuccess(const core::ShopBuyItemSuccessEvent&);

    std::shared_ptr<ShopItemControllerAbstract> _controller;
    int _shopId = 0;
    bool _isDaily = false;
    int _dailyIndex = 0;
    player::ShopScene _shopScene = player::ShopScene::Camp;
    int _tabIndex = 0;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::feature_screens
