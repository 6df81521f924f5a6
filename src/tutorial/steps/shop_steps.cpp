/*
 * Leads the player into the shop, through one purchase and out again, each stage ending on a game
 * event instead of a timer. The entry step masks the navigation button until a shop screen has
 * opened. Both buying steps check their own conditions in OnStart, then share PointAtItem to lock
 * the tab, mask the item and listen for the purchase; the shared OnFinish undoes the lock and the
 * mask. A condition that fails aborts instead of finishing.
 */
#include "tutorial/steps/shop_steps.h"

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/ui_events.h"
#include "core/framework/events/world_events.h"
#include "design_data/tables/economy_tables.h"
#include "engine/canvas/rect_transform.h"
#include "feature_screens/shop/shop_ui.h"
#include "player/shop/shop_data_handler.h"
#include "ui/core/ui_manager.h"

namespace torv::tutorial {

namespace {
using feature_screens::ShopLevelUI;
using feature_screens::ShopUI;
using player::ShopDataHandler;
using ui::UIManager;

// Either shop screen ends the wait in ClickShop, since the entry can lead to one or the other.
bool IsShop(const ui::ScreenType* type) {
    return IsScreen<ShopUI>(type) || IsScreen<ShopLevelUI>(type);
}

/// The shop's rules ask for the item's row, which a wrong id does not have.
bool HasRow(int shopId) {
    return design_data::ConfShop::Get(shopId) != nullptr;
}
}  // namespace

ClickShop::ClickShop(int guideId) : HeldStep(guideId) {}

void ClickShop::OnStart() {
    const Ref<RectTransform> entry = detail::FindRect("NavShop");
    if (!entry) {
        Abort();
        return;
    }
    // The hole rounds the button and the word under it, which some languages write wider than the
    // button: the dark would otherwise cut the word's ends off.
    const Ref<RectTransform> face = detail::RectOf(Ref<Node>(entry->GetNode().TryFind("Face")));
    const Ref<RectTransform> caption = detail::RectOf(Ref<Node>(entry->GetNode().TryFind("Caption")));
    // The rectangles are captured by value because the lambda is also handed to MaskUntilOpened
    // and may run after OnStart has returned.
    auto pointAtEntry = [this, entry, face, caption] {
        // An entry without a Face child gets the hole around its whole rectangle.
        ShowMask(face ? face : entry, caption, GuideArrowDirection::Down, GuideId, false, GuideMaskShape::Circle, true);
    };
    pointAtEntry();
    MaskUntilOpened(&IsShop, pointAtEntry);
    PauseWorld(true);
}

void ClickShop::OnFinish() {
    HideMask();
    Release();
}

// --- Buying ----------------------------------------------------------------------------------------

BuyShopItemStep::BuyShopItemStep(int guideId, int shopTab, int shopId)
    : HeldStep(guideId), _shopTab(shopTab), _shopId(shopId) {}

// On false no scroll lock, mask or listener has been set up, so the caller can abort with none of
// them to undo.
bool BuyShopItemStep::PointAtItem(ShopUI& shop) {
    const Ref<RectTransform> item = shop.FocusOn(_shopTab, _shopId, true);
    if (!item) return false;
    // A scrolling tab would slide the item out from under the hole; OnFinish turns scrolling back
    // on.
    shop.SetScrollRectEnable(_shopTab, false);
    ShowMask(item, GuideArrowDirection::Up, GuideId, false, GuideMaskShape::Circle, true);
    Listen(&BuyShopItemStep::OnBuyShopItem);
    return true;
}

void BuyShopItemStep::OnBuyShopItem(const core::ShopBuyItemSuccessEvent& e) {
    // Other purchases are ignored: with _shopId 12, an event for 15 leaves the mask up.
    if (e.ShopID == _shopId) Finish();
}

void BuyShopItemStep::OnFinish() {
    // Looked up again because the shop may have closed since the item was masked.
    if (const auto shop = UIManager::FindUI<ShopUI>()) shop->SetScrollRectEnable(_shopTab, true);
    HideMask();
    Release();
}

BuyShopItemFreeWithShopId::BuyShopItemFreeWithShopId(int guideId, int shopTab, int shopId, bool isFree)
    : BuyShopItemStep(guideId, shopTab, shopId), _isFree(isFree) {}

void BuyShopItemFreeWithShopId::OnStart() {
    const auto shop = UIManager::FindUI<ShopUI>();
    // The order matters: HasRow must pass before the currency rule reads the row, and a free item
    // skips the currency rule altogether.
    if (!shop || !HasRow(_shopId) || (!_isFree && !ShopDataHandler::IsCurrencyEnough(_shopId))) {
        Abort();
        return;
    }
    // Set before Refresh and PointAtItem, so that both run with the free price in place.
    if (_isFree) ShopDataHandler::SetGuideItemFree(_shopId);
    shop->Refresh();
    if (PointAtItem(*shop)) return;
    // Nothing to buy: the free price must not wait for an item the shop does not offer.
    if (_isFree) ShopDataHandler::SetGuideItemFree(0);
    Abort();
}

BuyShopItemWithShopId::BuyShopItemWithShopId(int guideId, int shopTab, int shopId)
    : BuyShopItemStep(guideId, shopTab, shopId) {}

void BuyShopItemWithShopId::OnStart() {
    const auto shop = UIManager::FindUI<ShopUI>();
    // PointAtItem stands last because it changes the screen; a failed check before it leaves the
    // shop untouched.
    if (!shop || !HasRow(_shopId) || !ShopDataHandler::IsCurrencyEnough(_shopId) ||
        !ShopDataHandler::IsPlaceEnough(_shopId) || !PointAtItem(*shop))
        Abort();
}

// --- Leaving the shop ------------------------------------------------------------------------------

CloseShopWeak::CloseShopWeak(int guideId) : HeldStep(guideId) {}

void CloseShopWeak::OnWeakStart() {
    const auto shop = UIManager::FindUI<ShopUI>();
    // A shop already shut leaves nothing to wait for.
    if (!shop || shop->IsClosed()) {
        Finish();
        return;
    }
    ShowHand(detail::RectOf(shop ? shop->FindChild("Content/CloseButton") : Ref<Node>()), {0, 0}, false, false);
    Listen(&CloseShopWeak::OnUnloadWorld);
    Listen(&CloseShopWeak::OnCloseShop);
}

void CloseShopWeak::OnUnloadWorld(const core::UnloadWorldEvent&) {
    Finish();
}

void CloseShopWeak::OnCloseShop(const core::CloseUIEvent& e) {
    // Other dialogs closing over the shop do not end the step.
    if (IsScreen<ShopUI>(e.UIType)) Finish();
}

void CloseShopWeak::OnFinish() {
    HideHand();
    Release();
}

}  // namespace torv::tutorial
