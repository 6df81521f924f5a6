/*
 * Runs one shop entry: it draws what a controller decides for the row or slot it is given, and
 * routes a tap by that controller's status. Refresh stores its arguments and builds a new
 * controller, whose own Refresh clears the entry's graphics and then switches on those that fit.
 * RefreshAgain repeats this with the stored arguments, and is how currency changes, purchases and
 * unlocks reach the screen. Controllers keep no state of a sale but ask the shop data handlers
 * anew. Setup has to run before the first Refresh, since the controllers draw through the parts it
 * finds.
 */
#include "feature_screens/shop/shop_item.h"

#include <algorithm>
#include <limits>
#include <string>

#include <fmt/format.h>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/tween.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "feature_screens/gem_shop/iap_shop_ui.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "player/shop/shop_daily_data_handler.h"
#include "player/shop/shop_data_handler.h"
#include "save/records/home_records.h"
#include "save/records/record_enums.h"
#include "sdk/events/common_event.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_helper.h"
#include "ui/message_box/message_box_helper.h"
#include "ui/toast/toast_helper.h"
#include "world/query/world_helper.h"

namespace torv::feature_screens {

using design_data::Configure;
using design_data::Lang;
using player::ShopDailyDataHandler;
using player::ShopDataHandlerProxy;
using Status = ShopItemControllerAbstract::Status;

namespace {

/// The gem shop's parameter for a visit from this shop.
constexpr int kGemShopFromCommonShop = 1;
constexpr float kEntryStartScale = 0.6f, kEntrySeconds = 0.18f;
constexpr float kShakeDegrees = 8, kShakeStepSeconds = 0.05f;
/// A creature's model is drawn taller than an element's picture; this fits it to the slot.
constexpr float kCreatureScale = 0.6f, kCreatureLift = 14;

Color ToColor(const glm::vec4& c) {
    return {c.r, c.g, c.b, c.a};
}

void OpenGemShop() {
    ui::UIManager::OpenUI<IapShopUi>(kGemShopFromCommonShop);
}

// Both controllers call this after the unlock and before the entry is drawn again. The effect gets
// the entry's root node, not the lock graphic, which the following refresh switches off.
void PlayUnlockEffect(ShopItem& item) {
    core::SfxManager::PlayParticleSfx(item.GetNodeRef(), &catalog::ResDefine::SfxHome::EffUnlockShop.Uri());
    core::AudioManager::PlaySound(&Configure::Audio::ShopUnlock);
}

/// What the daily shop shows of an element or a creature.
struct ItemInfo {
    std::string name, des, level;
    int quality = 0;
};

// Elements are looked up first, so an id found in both tables is shown as an element. A creature's
// description is one shared text filled with its power and endurance. An id in neither table gives
// empty texts and quality 0, which hides the glow.
ItemInfo GetElementOrNpcInfo(int id) {
    if (const auto* element = design_data::ConfElement::Get(id))
        return {Lang::Get(element->Name), Lang::Get(element->Des), Lang::Get(element->Level), element->QualityID};
    if (const auto* npc = design_data::ConfNpc::Get(id))
        return {Lang::Get(npc->Name), Lang::Get("Npc_UniversalChainDes", {npc->Power, npc->Endurance}),
                Lang::Get(npc->Level), npc->QualityID};
    return {};
}

}  // namespace

// --- The entry ----------------------------------------------------------------------------------

void ShopItem::Setup() {
    // Fills the fields the controllers draw through. The paths follow the child names of the
    // entry's template, so renaming a child there means changing the path here.
    const Ref<Node> root = GetNodeRef();
    const auto node = [&root](std::string_view path) { return ui::UIHelper::FindChild(root, path); };
    const auto text = [&root](std::string_view path) { return ui::UIHelper::GetComponent<Text>(root, path); };
    normalGraphicGo = node("Normal");
    dailyLockGraphicGo = node("DailyLock");
    buyButtonGo = node("BuyButton");
    soldOutGo = node("SoldOut");
    lockedGo = node("Locked");
    readyUnlockGo = node("ReadyUnlock");
    readyUnlockDailyGo = node("ReadyUnlockDaily");
    labelsGo = node("Labels");
    nameText = text("Normal/Name");
    desText = text("Normal/Des");
    levelText = text("Normal/LevelBg/Level");
    priceGemText = text("BuyButton/Gem/Price");
    priceCoinText = text("BuyButton/Coin/Price");
    priceWoodText = text("BuyButton/Wood/Price");
    lockedText = text("Locked/Text");
    readyUnlockText = text("ReadyUnlock/Text");
    readyUnlockDailyText = text("ReadyUnlockDaily/Text");
    nameTextDailyLocked = text("DailyLock/Name");
    desTextDailyLocked = text("DailyLock/Des");
    buyButtonGemStyle = node("BuyButton/Gem");
    buyButtonCoinStyle = node("BuyButton/Coin");
    buyButtonWoodStyle = node("BuyButton/Wood");
    uiActorNode = node("Normal/Actor");
    qualityImage = ui::UIHelper::GetComponent<Image>(root, "Normal/Glow");
    // The label names count from 1 and the array from 0: remainCountLabels[0] is "Left1", shown
    // when one purchase is left.
    for (int i = 0; i < kRemainLabelCount; ++i) remainCountLabels[i] = node(fmt::format("Labels/Left{}", i + 1));
    // The marks count from 0 in both name and array, because mark i stands for daily slot i.
    for (int i = 0; i < kDailyMarkCount; ++i) {
        dailyCheckLockedGos[i] = node(fmt::format("DailyLock/Marks/Mark{}/Open", i));
        dailyCheckMarkedGos[i] = node(fmt::format("DailyLock/Marks/Mark{}/Done", i));
    }
    // The sound is the controllers' own: a locked entry shakes instead of clicking.
    ui::UIHelper::AddClickEvent(root, this, [this] { OnClick(); }, nullptr);
}

// The arguments are kept so that RefreshAgain can repeat the call without its caller knowing them.
// An entry taken from the list's cache comes through here too, so whatever it showed before has to
// be replaced.
void ShopItem::Refresh(int shopId, bool isDaily, int dailyIndex, player::ShopScene scene, int tabIndex) {
    _shopId = shopId;
    _isDaily = isDaily;
    _dailyIndex = dailyIndex;
    _shopScene = scene;
    _tabIndex = tabIndex;
    // Named after what it sells, so that guides and scripts find it.
    GetNode().SetName(isDaily ? fmt::format("Daily{}", dailyIndex) : fmt::format("Item{}", shopId));
    // A new controller is made on every refresh, even for the same item. Assigning it drops the
    // entry's hold on the old one, which may be the very controller whose method asked for the
    // refresh; OnClick's copy keeps that one alive until it returns. A table row has no slot, so
    // its index is 0.
    if (isDaily)
        _controller = std::make_shared<ShopItemDailyController>(*this, shopId, dailyIndex, scene);
    else
        _controller = std::make_shared<ShopItemNormalController>(*this, shopId, 0, scene);
    _controller->Refresh();
}

// Before the first Refresh there is no controller and nothing stored worth drawing, so an early
// event passes without effect.
void ShopItem::RefreshAgain() {
    if (_controller) Refresh(_shopId, _isDaily, _dailyIndex, _shopScene, _tabIndex);
}

// Without a controller the entry reads as out of limit, the one status for which OnClick does
// nothing.
Status ShopItem::GetCurrentStatus() const {
    return _controller ? _controller->GetCurrentStatus() : Status::OutOfLimit;
}

void ShopItem::OnClick() {
    if (!_controller) return;
    // The controller stays alive through its dialogs even when a refresh replaces it.
    const auto controller = _controller;
    // The status is worked out at the moment of the tap, not taken from the last drawing, so a
    // balance or limit changed since then still leads to the right branch.
    switch (controller->GetCurrentStatus()) {
        case Status::LackOfCurrency:
            controller->HandleLackOfCurrency();
            break;
        case Status::LackOfSpace:
            ui::MessageBoxHelper::ShowImageBox(Lang::Get("CommonShopBuildWarn_Alert_Title"),
                                               Lang::Get("CommonShopBuildWarn_Alert_ContInfo"),
                                               Lang::Get("CommonShopBuildWarn_Alert_BtnConfirm"));
            break;
        case Status::ReadyToUnlock:
            controller->HandleUnlock();
            break;
        case Status::Locked:
            PlayLockShakeAnim();
            // A locked daily slot only shakes: its lock graphic already explains the condition and
            // shows which of the other slots are sold out.
            if (!controller->IsDaily())
                ui::ToastHelper::ShowWarning(Lang::Get("CommonToast_SmallNotify_ShopItemLocked"), {}, std::nullopt,
                                             true);
            break;
        case Status::OutOfLimit:
            break;
        case Status::ReadyToBuy:
            controller->HandleBuy(_tabIndex);
            break;
    }
}

void ShopItem::OnEnable() {
    // Enabling twice without a disable between must not subscribe twice, or one event would
    // refresh the entry twice.
    if (_subscriptions.Active()) return;
    _subscriptions.Add(this, &ShopItem::OnCurrencyChanged);
    _subscriptions.Add(this, &ShopItem::OnBuySuccess);
}

void ShopItem::OnDisable() {
    _subscriptions.End();
}

// A changed balance can alter both the price colour and the tap's outcome, for rows and daily
// slots alike.
void ShopItem::OnCurrencyChanged(const core::PlayerCurrencyChangedEvent&) {
    RefreshAgain();
}

// Daily slots depend on one another: buying out one of the first three changes a mark on the final
// slot's lock, or makes that slot ready to unlock. Table rows don't react here; the bought row is
// refreshed by its own Purchase.
void ShopItem::OnBuySuccess(const core::ShopBuyItemSuccessEvent&) {
    if (_isDaily) RefreshAgain();
}

// Running tweens on the root are stopped first, so that two of them don't drive its scale at once.
// The entry then grows from 0.6 to full size in 0.18 seconds, overshooting slightly at the end
// through the OutBack ease.
void ShopItem::PlayEntryAnim() {
    const Ref<Node> root = GetNodeRef();
    Tweens::Kill(*root);
    root->SetLocalScale(kEntryStartScale);
    Tween::Scale(root, 1.0f, kEntrySeconds).Ease(Ease::OutBack);
}

// Stopping the tween alone would leave the entry at whatever scale it had reached, so the full
// scale is set by hand.
void ShopItem::FinishEntryAnim() {
    const Ref<Node> root = GetNodeRef();
    Tweens::Kill(*root);
    root->SetLocalScale(1.0f);
}

void ShopItem::PlayLockShakeAnim() {
    const Ref<Node> root = GetNodeRef();
    Tweens::Kill(*root);
    // A shake cut short by another tap leaves the entry tilted; it is set upright before the new
    // one starts.
    root->SetLocalRotation(glm::quat(1, 0, 0, 0));
    // The swings go to 8, -8, 4 and back to 0 degrees. The middle two take double steps because
    // they cross from one side to the other, so the whole shake lasts 0.05 + 0.1 + 0.1 + 0.05 =
    // 0.3 seconds.
    Sequence::Create(*root)
        .Append(Tween::Rotate(root, kShakeDegrees, kShakeStepSeconds))
        .Append(Tween::Rotate(root, -kShakeDegrees, kShakeStepSeconds * 2))
        .Append(Tween::Rotate(root, kShakeDegrees / 2, kShakeStepSeconds * 2))
        .Append(Tween::Rotate(root, 0.0f, kShakeStepSeconds));
}

// Both controllers start their refresh with this, so they need only switch on what their state
// shows, and nothing of an earlier state or item stays visible.
void ShopItem::ClearGraphicActiveStatus() {
    for (const auto& go : {normalGraphicGo, labelsGo, dailyLockGraphicGo, buyButtonGo, soldOutGo, lockedGo,
                           readyUnlockGo, readyUnlockDailyGo})
        ui::UIHelper::SetActive(go, false);
}

void ShopItem::UpdateIcon(int id) {
    // An id that counts as both creature and element is treated as an element, in the same order
    // of preference as GetElementOrNpcInfo.
    const bool isCreature = world::WorldHelper::IsNpc(id) && !world::WorldHelper::IsElement(id);
    const Ref<Node> actor = ui::UIHelper::SetAnyActorUIElement(id, uiActorNode, "", isCreature ? kCreatureScale : 1,
                                                               ui::UIHelper::UIActorAnchorType::Normal);
    // A creature's model stands on its feet: they go to the foot of the slot.
    if (isCreature && actor)
        if (const auto* slot = uiActorNode->TryGet<RectTransform>())
            actor->SetLocalPosition(glm::vec3(0, -slot->GetSize().y / 2 + kCreatureLift, 0));
    // A creature's skeleton learns that it stands on a canvas when it is switched on, and it was
    // made before it was moved into the slot.
    if (uiActorNode && uiActorNode->IsActiveSelf()) {
        // Off and on again within the same call, so the new picture gets its enable step inside
        // the slot. A slot that is switched off is left so.
        uiActorNode->SetActive(false);
        uiActorNode->SetActive(true);
    }
}

void ShopItem::UpdateButtonStyle(design_data::ShopPriceType priceType) {
    using design_data::ShopPriceType;
    // For a price type without a look of its own, the button keeps the style it had.
    if (priceType != ShopPriceType::Wood && priceType != ShopPriceType::Coin && priceType != ShopPriceType::Gem) return;
    ui::UIHelper::SetActive(buyButtonWoodStyle, priceType == ShopPriceType::Wood);
    ui::UIHelper::SetActive(buyButtonCoinStyle, priceType == ShopPriceType::Coin);
    ui::UIHelper::SetActive(buyButtonGemStyle, priceType == ShopPriceType::Gem);
}

// All three price labels are coloured, whichever style is visible, so this and UpdateButtonStyle
// may be called in either order.
void ShopItem::UpdatePriceColor(bool available) {
    const Color color =
        ToColor(available ? Configure::Common::CurrencyEnoughColor : Configure::Common::CurrencyNotEnoughColor);
    for (const auto& label : {priceGemText, priceCoinText, priceWoodText})
        if (label) label->SetColor(color);
}

// Call this after the buy button has been switched on, since at 0 it switches the button off
// again.
void ShopItem::UpdateLimitStyle(int remainCount) {
    ui::UIHelper::SetActive(soldOutGo, remainCount == 0);
    // The plaque takes the button's place.
    if (remainCount == 0) ui::UIHelper::SetActive(buyButtonGo, false);
    const bool labelled = remainCount >= 1 && remainCount <= kRemainLabelCount;
    ui::UIHelper::SetActive(labelsGo, labelled);
    // The label for n purchases has index n - 1: with 2 left, index 1 ("Left2") is on and the
    // others are off. With -1 or 5 no index matches, and the labels' parent is off as well.
    for (int i = 0; i < kRemainLabelCount; ++i) ui::UIHelper::SetActive(remainCountLabels[i], i == remainCount - 1);
}

// Qualities 4, 5 and 6 have a glow; any other value, including the 0 of an unknown item, hides it.
// The tint's channels run from 0 to 255 and are divided down to the 0 to 1 that the image takes.
void ShopItem::UpdateQualityImage(int quality) {
    if (!qualityImage) return;
    const design_data::Color32* tint = quality == 4   ? &Configure::Common::QualityEffectColor4
                                       : quality == 5 ? &Configure::Common::QualityEffectColor5
                                       : quality == 6 ? &Configure::Common::QualityEffectColor6
                                                      : nullptr;
    qualityImage->GetNode().SetActive(tint != nullptr);
    if (tint) qualityImage->SetColor(Color{tint->r / 255.0f, tint->g / 255.0f, tint->b / 255.0f, tint->a / 255.0f});
}

void ShopItem::UpdateNameMaterial(int quality) {
    ui::UIHelper::SetTextColorByQuality(nameText, quality, false);
}

// The same number goes to all three labels, since only the button style decides which one is seen.
void ShopItem::SetPrice(int price) {
    const std::string shown = ui::MiscHelper::FormatNumber(price);
    for (const auto& label : {priceGemText, priceCoinText, priceWoodText})
        if (label) label->SetText(shown);
}

// Rich text tags are taken out of the description alone; name and level are shown as they come.
void ShopItem::SetTexts(std::string_view name, std::string_view des, std::string_view level) {
    if (nameText) nameText->SetText(std::string(name));
    if (desText) desText->SetText(ui::UIHelper::RemoveRichTextTag(des));
    if (levelText) levelText->SetText(std::string(level));
}

// --- Rows of the shop table ---------------------------------------------------------------------

Status ShopItemNormalController::GetCurrentStatus() const {
    // The order decides what a tap does when several things are wrong. The lock comes first, then
    // the limit, so a sold-out row never sends the player for currency. Currency comes before
    // space: a player short of both first hears about the price.
    if (!ShopDataHandlerProxy::IsUnlocked(_shopId, _shopScene))
        return ShopDataHandlerProxy::IsUnlockAble(_shopId, _shopScene) ? Status::ReadyToUnlock : Status::Locked;
    if (ShopDataHandlerProxy::IsOutOfLimit(_shopId, _shopScene)) return Status::OutOfLimit;
    if (!ShopDataHandlerProxy::IsCurrencyEnough(_shopId, _shopScene)) return Status::LackOfCurrency;
    if (!ShopDataHandlerProxy::IsPlaceEnough(_shopId, _shopScene)) return Status::LackOfSpace;
    return Status::ReadyToBuy;
}

// Draws one of three states: unlocked with price and limit, ready to unlock, or locked. The first
// returns early, so the star count below it is written for the two locked states alone.
void ShopItemNormalController::Refresh() {
    _ui.ClearGraphicActiveStatus();
    const auto& row = design_data::ConfShop::Data[_shopId];
    const int stars = player::HomeManager::GetHomeInfo().StarCount;
    if (ShopDataHandlerProxy::IsUnlocked(_shopId, _shopScene)) {
        ui::UIHelper::SetActive(_ui.normalGraphicGo, true);
        ui::UIHelper::SetActive(_ui.buyButtonGo, true);
        const auto* element = design_data::ConfElement::Get(row.ItemShow);
        if (element) _ui.SetTexts(Lang::Get(element->Name), Lang::Get(element->Des), Lang::Get(element->Level));
        _ui.SetPrice(ShopDataHandlerProxy::GetPrice(_shopId, _shopScene));
        _ui.UpdateIcon(row.ItemShow);
        _ui.UpdateButtonStyle(row.PriceType);
        // -1 stands for a row without a limit, which shows neither label nor plaque. A row out of
        // limit is given as 0 outright, and the remaining count is asked for only when there is
        // some left.
        const int remain = !ShopDataHandlerProxy::IsLimited(_shopId, _shopScene) ? -1
                           : ShopDataHandlerProxy::IsOutOfLimit(_shopId, _shopScene)
                               ? 0
                               : ShopDataHandlerProxy::GetRemainCount(_shopId, _shopScene);
        _ui.UpdateLimitStyle(remain);
        _ui.UpdatePriceColor(ShopDataHandlerProxy::IsCurrencyEnough(_shopId, _shopScene));
        // A row whose shown item is not an element gets quality 0 and so no glow.
        const int quality = element ? element->QualityID : 0;
        _ui.UpdateQualityImage(quality);
        _ui.UpdateNameMaterial(quality);
        return;
    }
    const bool unlockable = ShopDataHandlerProxy::IsUnlockAble(_shopId, _shopScene);
    ui::UIHelper::SetActive(unlockable ? _ui.readyUnlockGo : _ui.lockedGo, true);
    // An entry ready to unlock reads as met ("3/3"), not as more stars than it asks for beside
    // its button ("17/3"); a locked one counts the stars had towards those needed.
    if (const auto label = unlockable ? _ui.readyUnlockText : _ui.lockedText)
        label->SetText(fmt::format("{}/{}", unlockable ? std::min(stars, row.ItemUnlock) : stars, row.ItemUnlock));
}

// Gem purchases ask for confirmation first; other currencies are spent at once. The tab index
// isn't needed for either.
void ShopItemNormalController::HandleBuy(int) {
    const auto& row = design_data::ConfShop::Data[_shopId];
    core::AudioManager::PlaySound(&Configure::Audio::ClickUri);
    if (row.PriceType != design_data::ShopPriceType::Gem) {
        Purchase();
        return;
    }
    // The box may outlive the entry, so it holds the entry by its handle only.
    Ref<ShopItem> entry(&_ui);
    // Copied out because this controller may be gone by the time the box is answered, for instance
    // after a currency change has refreshed the entry.
    const int shopId = _shopId;
    const player::ShopScene scene = _shopScene;
    ui::MessageBoxHelper::ShowPurchaseConfirmBoxGem(
        row.ItemShow, ShopDataHandlerProxy::GetPrice(_shopId, _shopScene),
        [entry, shopId, scene](ui::MessageBoxButton button) {
            if (button != ui::MessageBoxButton::First) return;
            // The purchase runs on a fresh controller of its own, which the refresh inside
            // Purchase can't destroy. If the entry no longer exists, nothing is bought.
            if (entry) ShopItemNormalController(*entry.Get(), shopId, 0, scene).Purchase();
        });
}

// Price and balance are read before Buy, because both may differ afterwards and the analytics need
// the values the purchase was made at.
void ShopItemNormalController::Purchase() {
    const auto& row = design_data::ConfShop::Data[_shopId];
    const auto currency = player::CurrencyTypeConvertHelper::PriceTypeToCurrencyType(row.PriceType);
    const int price = ShopDataHandlerProxy::GetPrice(_shopId, _shopScene);
    const int before = player::PlayerManager::GetCurrency(currency);
    const player::BuyResult result = ShopDataHandlerProxy::Buy(_shopId, _shopScene);
    // Space is checked again here although the tap's status covered it: a gem purchase waits on
    // its box, and things can change meanwhile. Other failures end without a message.
    if (result == player::BuyResult::FailSpace) {
        ui::MessageBoxHelper::ShowImageBox(Lang::Get("CommonShopBuildWarn_Alert_Title"),
                                           Lang::Get("CommonShopBuildWarn_Alert_ContInfo"),
                                           Lang::Get("CommonShopBuildWarn_Alert_BtnConfirm"));
        return;
    }
    if (result != player::BuyResult::Success) return;
    const int shopId = _shopId;
    const player::ShopScene scene = _shopScene;
    // The refresh replaces this controller; what follows reads only copies.
    _ui.RefreshAgain();
    if (scene == player::ShopScene::Camp) {
        const auto* element = design_data::ConfElement::Get(row.ItemShow);
        ui::ToastHelper::Show(
            Lang::Get("CommonToast_SmallNotify_PurchaseItem", {element ? Lang::Get(element->Name) : ""}), {},
            Configure::Home::ToastBackground, true);
    }
    // The balance after the purchase is calculated, not read back: 100 coins less a price of 30
    // gives 70. The subtraction is done in 64 bits and then held between 0 and the largest int, so
    // it can't wrap around.
    const int after =
        static_cast<int>(std::clamp<std::int64_t>(std::int64_t{before} - price, 0, std::numeric_limits<int>::max()));
    constexpr std::string_view kReason = "shop_purchase";
    const std::vector<std::string> detail{std::to_string(row.ItemGain)};
    if (row.PriceType == design_data::ShopPriceType::Gem)
        sdk::AnalyzerTD::Event::DiamondCost(price, after, before, kReason, detail);
    else
        sdk::AnalyzerTD::Event::ResourceCost(price, after, before, kReason, detail, currency);
    sdk::CommonEvent::PropResource::Use(shopId, player::CurrencySourceType::Use_BuyShopItem, currency, before - after,
                                        after);
}

// The unlock must come before the refresh, which reads the lock state again. The refresh stands
// last because it replaces the controller this runs on.
void ShopItemNormalController::HandleUnlock() {
    ShopDataHandlerProxy::Unlock(_shopId, _shopScene);
    PlayUnlockEffect(_ui);
    _ui.RefreshAgain();
}

// Only gems can be bought from here, so a tap on a row priced in another currency the player lacks
// does nothing; the price colour alone tells of it.
void ShopItemNormalController::HandleLackOfCurrency() {
    const auto& row = design_data::ConfShop::Data[_shopId];
    if (row.PriceType != design_data::ShopPriceType::Gem) return;
    ui::MessageBoxHelper::ShowPurchaseLackOfGemBox(row.ItemGain, [](ui::MessageBoxButton) { OpenGemShop(); });
}

// --- Slots of the daily shop --------------------------------------------------------------------

Status ShopItemDailyController::GetCurrentStatus() const {
    // Only the final slot has a lock; the others go straight to limit and currency. LackOfSpace is
    // not a status a daily slot can have.
    if (_itemIndex == ShopDailyDataHandler::kFinalSlot && !ShopDailyDataHandler::IsFinalItemUnlocked())
        return ShopDailyDataHandler::IsFinalItemUnlockAble() ? Status::ReadyToUnlock : Status::Locked;
    if (ShopDailyDataHandler::IsOutOfLimit(_itemIndex)) return Status::OutOfLimit;
    if (ShopDailyDataHandler::IsCurrencyEnough(_itemIndex)) return Status::ReadyToBuy;
    return Status::LackOfCurrency;
}

void ShopItemDailyController::Refresh() {
    _ui.ClearGraphicActiveStatus();
    const auto* row = design_data::ConfShopTrade::Get(_shopId);
    const bool isFinal = _itemIndex == ShopDailyDataHandler::kFinalSlot;
    // The first three slots always take this branch, and the final one joins them once it is
    // unlocked.
    if (!isFinal || ShopDailyDataHandler::IsFinalItemUnlocked()) {
        ui::UIHelper::SetActive(_ui.normalGraphicGo, true);
        ui::UIHelper::SetActive(_ui.buyButtonGo, true);
        const ItemInfo info = GetElementOrNpcInfo(row ? row->Item : 0);
        _ui.SetTexts(info.name, info.des, info.level);
        _ui.SetPrice(ShopDailyDataHandler::GetPrice(_itemIndex));
        if (row) _ui.UpdateIcon(row->Item);
        _ui.UpdateButtonStyle(design_data::ShopPriceType::Gem);
        // The remaining count is passed on as it is, so a slot with 0 left gets the sold-out
        // plaque in place of its button.
        _ui.UpdateLimitStyle(ShopDailyDataHandler::GetRemainCount(_itemIndex));
        _ui.UpdatePriceColor(ShopDailyDataHandler::IsCurrencyEnough(_itemIndex));
        _ui.UpdateQualityImage(info.quality);
        _ui.UpdateNameMaterial(info.quality);
        return;
    }
    // Ready to unlock is tested before the lock is drawn, so the marks below are seen only while
    // the final slot can't be unlocked yet.
    if (ShopDailyDataHandler::IsFinalItemUnlockAble()) {
        ui::UIHelper::SetActive(_ui.readyUnlockDailyGo, true);
        if (_ui.readyUnlockDailyText) _ui.readyUnlockDailyText->SetText(Lang::Get("CommonShopTrade_Alert_UnlockInfo"));
        return;
    }
    ui::UIHelper::SetActive(_ui.dailyLockGraphicGo, true);
    if (_ui.nameTextDailyLocked) _ui.nameTextDailyLocked->SetText(Lang::Get("CommonShopTrade_Alert_LockName"));
    if (_ui.desTextDailyLocked) _ui.desTextDailyLocked->SetText(Lang::Get("CommonShopTrade_Alert_LockIntro"));
    // Mark by mark, the final slot shows which of slots 0 to 2 are bought out: a sold-out slot has
    // its "Done" part on and its "Open" part off.
    for (int slot = 0; slot < ShopItem::kDailyMarkCount; ++slot) {
        const bool soldOut = ShopDailyDataHandler::IsOutOfLimit(slot);
        ui::UIHelper::SetActive(_ui.dailyCheckLockedGos[slot], !soldOut);
        ui::UIHelper::SetActive(_ui.dailyCheckMarkedGos[slot], soldOut);
    }
}

// Every daily slot is priced in gems, so the confirmation box is always shown. As with table rows,
// its callback holds a handle and copies, never this controller.
void ShopItemDailyController::HandleBuy(int) {
    const auto* row = design_data::ConfShopTrade::Get(_shopId);
    if (!row) return;
    core::AudioManager::PlaySound(&Configure::Audio::ClickUri);
    Ref<ShopItem> entry(&_ui);
    const int shopId = _shopId, slot = _itemIndex;
    const player::ShopScene scene = _shopScene;
    ui::MessageBoxHelper::ShowPurchaseConfirmBoxGem(
        row->Item, ShopDailyDataHandler::GetPrice(_itemIndex),
        [entry, shopId, slot, scene](ui::MessageBoxButton button) {
            if (button != ui::MessageBoxButton::First) return;
            if (entry) ShopItemDailyController(*entry.Get(), shopId, slot, scene).Purchase();
        });
}

// Unlike a table row, the cost is measured as the gem balance before Buy less the balance right
// after it. Both are read before the refresh and the toast, so nothing those set off can alter the
// reported sum.
void ShopItemDailyController::Purchase() {
    const auto* row = design_data::ConfShopTrade::Get(_shopId);
    if (!row) return;
    const int item = row->Item;
    const int before = player::PlayerManager::GetCurrency(core::CurrencyType::Gem);
    const player::BuyResult result = ShopDailyDataHandler::Buy(_itemIndex);
    const int after = player::PlayerManager::GetCurrency(core::CurrencyType::Gem);
    if (result != player::BuyResult::Success) return;
    _ui.RefreshAgain();
    ui::ToastHelper::Show(Lang::Get("CommonToast_SmallNotify_PurchaseItem", {GetElementOrNpcInfo(item).name}), {},
                          Configure::Home::ToastBackground, true);
    sdk::AnalyzerTD::Event::DiamondCost(before - after, after, before, "trade_shop", {std::to_string(item)});
    sdk::CommonEvent::PropResource::Use(item, player::CurrencySourceType::Use_BuyDailyTradeItem,
                                        core::CurrencyType::Gem, before - after, after);
}

// The same order as for table rows: unlock, effect, then the refresh that swaps the controller.
// Only the final slot reports ReadyToUnlock, so no slot index is passed.
void ShopItemDailyController::HandleUnlock() {
    ShopDailyDataHandler::UnlockFinalItem();
    PlayUnlockEffect(_ui);
    _ui.RefreshAgain();
}

// A slot whose trade row is not found still offers the way to the gem shop, with 0 as the item.
void ShopItemDailyController::HandleLackOfCurrency() {
    const auto* row = design_data::ConfShopTrade::Get(_shopId);
    ui::MessageBoxHelper::ShowPurchaseLackOfGemBox(row ? row->Item : 0, [](ui::MessageBoxButton) { OpenGemShop(); });
}

}  // namespace torv::feature_screens
