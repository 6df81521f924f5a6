#pragma once
/// Steps that walk the player through a purchase in the shop: its entry in the navigation bar,
/// one given item (free for the tutorial or not), and the way out again.
#include "tutorial/steps/held_step.h"

namespace torv::core {
class OpenUIEvent;
class OpenUIAnimEndEvent;
class CloseUIEvent;
class UnloadWorldEvent;
class ShopBuyItemSuccessEvent;
}  // namespace torv::core
namespace torv::feature_screens {
class ShopUI;
}

namespace torv::tutorial {

/// Masks the shop entry, the world paused, until the camp's or the level's shop has finished
/// opening. Without the entry on screen the group ends.
class ClickShop final : public HeldStep<GuideStep> {
public:
    explicit ClickShop(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnUIOpen(const core::OpenUIEvent& e);
    void OnUIOpenAnimEnd(const core::OpenUIAnimEndEvent& e);
};

/// What both buying steps share: the item brought into view on its tab, the tab held still and
/// the item masked until it is bought.
class BuyShopItemStep : public HeldStep<GuideStep> {
public:
    BuyShopItemStep(int guideId, int shopTab, int shopId);

protected:
    void OnFinish() override;
    /// Focuses and masks the item on the open shop.
    void PointAtItem(feature_screens::ShopUI& shop);

    int _shopTab;
    int _shopId;

private:
    void OnBuyShopItem(const core::ShopBuyItemSuccessEvent& e);
};

/// Buys an item of the camp shop, made free for the tutorial when asked.
class BuyShopItemFreeWithShopId final : public BuyShopItemStep {
public:
    BuyShopItemFreeWithShopId(int guideId, int shopTab, int shopId, bool isFree);

protected:
    void OnStart() override;

private:
    bool _isFree;
};

/// Buys an item at its price; a player who cannot pay or place it ends the group.
class BuyShopItemWithShopId final : public BuyShopItemStep {
public:
    BuyShopItemWithShopId(int guideId, int shopTab, int shopId);

protected:
    void OnStart() override;
};

/// Points at the shop's close button until the shop closes or the world unloads.
class CloseShopWeak final : public HeldStep<GuideStep> {
public:
    explicit CloseShopWeak(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnUnloadWorld(const core::UnloadWorldEvent& e);
    void OnCloseShop(const core::CloseUIEvent& e);
};

}  // namespace torv::tutorial
