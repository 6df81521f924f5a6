#include "tutorial/steps/shop_steps.h"

#include <utility>

// TODO(tutorial): the step bodies; until they land every step ends at once.
namespace torv::tutorial {

ClickShop::ClickShop(int guideId) : HeldStep(guideId) {}
void ClickShop::OnStart() {
    Finish();
}
void ClickShop::OnFinish() {
    Release();
}

BuyShopItemStep::BuyShopItemStep(int guideId, int shopTab, int shopId)
    : HeldStep(guideId), _shopTab(shopTab), _shopId(shopId) {}
void BuyShopItemStep::OnFinish() {
    Release();
}
void BuyShopItemStep::PointAtItem(feature_screens::ShopUI&) {}

BuyShopItemFreeWithShopId::BuyShopItemFreeWithShopId(int guideId, int shopTab, int shopId, bool isFree)
    : BuyShopItemStep(guideId, shopTab, shopId), _isFree(isFree) {}
void BuyShopItemFreeWithShopId::OnStart() {
    static_cast<void>(_isFree);
    Finish();
}

BuyShopItemWithShopId::BuyShopItemWithShopId(int guideId, int shopTab, int shopId)
    : BuyShopItemStep(guideId, shopTab, shopId) {}
void BuyShopItemWithShopId::OnStart() {
    Finish();
}

CloseShopWeak::CloseShopWeak(int guideId) : HeldStep(guideId) {}
void CloseShopWeak::OnStart() {
    Finish();
}
void CloseShopWeak::OnFinish() {
    Release();
}

}  // namespace torv::tutorial
