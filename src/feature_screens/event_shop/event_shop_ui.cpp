/*
 * Shows the board game's event shop and sells its items for gems. Opening the screen builds one
 * item object per id that the event's data handler returns, and an item redraws itself from the
 * shop rules and its table row whenever it is refreshed. Buying goes through the data handler; a
 * player short of gems is sent to the gem shop instead. Gem and board game resource changes redraw
 * the whole list, so an item never tracks balances itself. The gem bar appears after the slide in
 * and goes away before the slide out.
 */
#include "feature_screens/event_shop/event_shop_ui.h"

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/assets/old_asset_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/ui_events.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/economy_tables.h"
#include "engine/anim/tween.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "feature_screens/gem_shop/iap_shop_ui.h"
#include "live_events/rich_man/event_rich_man_manager.h"
#include "live_events/rich_man/event_shop_data_handler.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "screens/rich_man/rich_man_view_helpers.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/currency_helper.h"

namespace torv::feature_screens {

TORV_REGISTER_UI(EventShopUI, ui::UIRow::Top(catalog::ResDefine::UiShop::EventShopUI, 10))

namespace {

using design_data::Lang;
using live_events::EventShopDataHandler;
using ui::UIHelper;

/// The gem shop's opening reason "other".
constexpr int kGemShopFromOther = 10;
// Compared with the UI type name in OnCloseAnimEnd, so it must stay equal to the name the gem
// shop's closing event carries; otherwise the gem bar would not be shown again after a visit
// there.
constexpr std::string_view kGemShop = "IapShopUi";

}  // namespace

// --- An item ------------------------------------------------------------------------------------------

EventShopItem::EventShopItem(ui::BaseUI& screen, Ref<Node> root) : _root(std::move(root)) {
    // The handler captures this, so the item must stay at the same address for as long as its
    // button can be tapped. The shop therefore keeps items behind unique_ptr, and growth of its
    // vector doesn't move them.
    UIHelper::AddClickEventToChild(
        _root, "BuyButton", &screen, [this] { OnBuy(); }, ui::DefaultClickSound(), ui::EventSystemType::ClickAnim);
}

// Stores the id before drawing, because Refresh looks everything up by _shopItemId, which is 0
// until this call.
void EventShopItem::Init(int eventShopItemId) {
    _shopItemId = eventShopItemId;
    Refresh();
}

void EventShopItem::Refresh() {
    const int id = _shopItemId;
    // The remaining count matters only for items with a limit. An unlimited item hides both count
    // texts and is never greyed out, whatever GetRemainCount returns for it.
    const bool limited = EventShopDataHandler::HasLimit(id);
    const int left = EventShopDataHandler::GetRemainCount(id);
    UIHelper::SetActive(_root, "RemainText", limited);
    UIHelper::SetActive(_root, "RemainCountText", limited);
    UIHelper::SetActive(_root, "GrayMask", limited && left == 0);
    if (limited) {
        UIHelper::SetText(_root, "RemainText", Lang::Get("EventBoardShop_Alert_Limit"));
        UIHelper::SetText(_root, "RemainCountText", fmt::format("{}", left));
    }
    UIHelper::SetText(_root, "TitleText", EventShopDataHandler::GetEventShopItemTitle(id));
    UIHelper::SetText(_root, "DescriptionText", EventShopDataHandler::GetEventShopItemDescription(id));
    // Set by GetFakePrice through its second argument; when it stays false the returned number is
    // ignored and the label is hidden.
    bool showFake = false;
    const int fake = EventShopDataHandler::GetFakePrice(id, showFake);
    UIHelper::SetActive(_root, "FakePriceText", showFake);
    if (showFake) UIHelper::SetText(_root, "FakePriceText", fmt::format("{}", fake));
    const auto* row = design_data::ConfShopEvent::Get(id);
    UIHelper::SetText(_root, "BuyButton/PriceText", fmt::format("{}", row ? row->Price : 0));
    // A sold-out item counts as white even if the player can't afford it, so the shortage
    // colouring is kept for items that can still be bought. With a limit and 0 left, a price of
    // 500 against 100 gems gives true; with 2 left it gives false.
    const bool white = (limited && left == 0) || EventShopDataHandler::IsCurrencyEnough(id);
    screens::PaintPrice(UIHelper::FindChild(_root, "FakePriceText"), white);
    screens::PaintPrice(UIHelper::FindChild(_root, "BuyButton/PriceText"), white);
    bool showValue = false;
    const std::string value = EventShopDataHandler::GetValueText(id, showValue);
    UIHelper::SetActive(_root, "Value", showValue);
    if (showValue) UIHelper::SetText(_root, "Value/Text", value);
    EventShopDataHandler::SetEventShopItemUiActor(id, UIHelper::FindChild(_root, "UIActor"));
}

// Affordability is checked again at the tap, not taken from the last drawing. The Refresh
// afterwards updates this item's remaining count and mask; the other items are redrawn by the
// shop's event handlers.
void EventShopItem::OnBuy() {
    if (EventShopDataHandler::IsCurrencyEnough(_shopItemId)) {
        EventShopDataHandler::Buy(_shopItemId);
        Refresh();
    } else {
        ui::UIManager::OpenUI<IapShopUi>(kGemShopFromOther);
    }
}

// --- The shop ------------------------------------------------------------------------------------------

void EventShopUI::OnOpen(const ui::UIParams& params) {
    _eventId = ui::params::Number<int>(params, 0, 0);
    _itemsContent = FindChild("Content/View/Viewport/Content");
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Content/Title/Text", Lang::Get("EventBoardShop_Alert_Title"));
    UIHelper::SetText(root, "Content/Bg/Description", Lang::Get("EventBoardShop_Alert_Cont"));
    AddClickEventToChild("Content/CloseButton", [this] { ui::UIManager::CloseUI(Ref<BaseUI>(this)); });
    _items.clear();
    for (const int id : live_events::EventRichManDataHandler::GetRichManEventShopItemIds(_eventId)) {
        const Ref<Node> node = core::OldAssetManager::CreateTemplateSync(catalog::ResDefine::UiShop::EventShopItem);
        // An item whose template can't be created is skipped, so _items can be shorter than the id
        // list.
        if (!node) continue;
        node->SetParent(_itemsContent, false);
        node->SetLocalScale(1.0f);
        auto item = std::make_unique<EventShopItem>(*this, node);
        item->Init(id);
        _items.push_back(std::move(item));
    }
    // Hidden for as long as the shop is open; OnClose shows it again, so the two calls must stay
    // paired.
    screens::ShowRewardTray(false);
    // Subscribed after the list is built, so a change event finds items that already have their
    // ids.
    _subscriptions.Add(this, &EventShopUI::OnCurrency);
    _subscriptions.Add(this, &EventShopUI::OnResource);
    _subscriptions.Add(this, &EventShopUI::OnCloseAnimEnd);
}

void EventShopUI::OnClose() {
    screens::ShowRewardTray(true);
    _subscriptions.End();
}

void EventShopUI::OnPlayOpenAnimation(std::function<void()> done) {
    const Ref<RectTransform> content = GetComponent<RectTransform>("Content");
    // Without the content node there is nothing to slide, but done must still run so that the
    // opening can finish.
    if (!content) {
        if (done) done();
        return;
    }
    // Puts the panel at its start before the tween runs, so it isn't seen at its resting place
    // first. It then climbs from -1500 to -51, 1449 units in 0.2 seconds.
    content->SetAnchoredPosition({0, kHiddenY});
    Tween::Value(*this, kHiddenY, kShownY, kSlideSeconds,
                 std::function<void(const float&)>([target = content](const float& y) {
                     if (target) target->SetAnchoredPosition({0, y});
                 }))
        .OnComplete(*this, [done = std::move(done)] {
            ui::CurrencyHelper::ShowAsOverlay(ui::CurrencyBarMode::Gem);
            if (done) done();
        });
}

void EventShopUI::OnPlayCloseAnimation(std::function<void()> done) {
    ui::CurrencyHelper::HideOverlay(false);
    const Ref<RectTransform> content = GetComponent<RectTransform>("Content");
    if (!content) {
        if (done) done();
        return;
    }
    // Starts from the present height rather than kShownY, so closing during the opening slide
    // doesn't make the panel jump: from -700 it goes straight down to -1500.
    Tween::Value(*this, content->GetAnchoredPosition().y, kHiddenY, kSlideSeconds,
                 std::function<void(const float&)>([target = content](const float& y) {
                     if (target) target->SetAnchoredPosition({0, y});
                 }))
        .OnComplete(*this, [done = std::move(done)] {
            if (done) done();
        });
}

void EventShopUI::RefreshAll() {
    for (const auto& item : _items) item->Refresh();
}

// Prices are in gems, so changes to other currencies don't trigger a redraw.
void EventShopUI::OnCurrency(const core::PlayerCurrencyChangedEvent& e) {
    if (e.CurType == core::CurrencyType::Gem) RefreshAll();
}

void EventShopUI::OnResource(const core::MonopolyResourceChangeEvent&) {
    RefreshAll();
}

// Brings the gem bar back once the gem shop has finished its closing animation; the closing of
// other screens is ignored, as is an event without a UI type.
void EventShopUI::OnCloseAnimEnd(const core::CloseUIAnimEndEvent& e) {
    if (e.UIType && e.UIType->name == kGemShop) ui::CurrencyHelper::ShowAsOverlay(ui::CurrencyBarMode::Gem);
}

}  // namespace torv::feature_screens
