/*
 * Opens as one dialog template that serves both wood and coin. A name passed as the first
 * parameter picks a column of text keys, a bar sprite, a shop tab and a report name, and OnOpen
 * fills the template from that column. The held amount and the limit are then read from
 * PlayerManager and shown as text and as a bar. The chosen currency is shared state: it must be
 * set before the column is looked up and the amounts are read, and the shop click uses it again to
 * pick the tab.
 */
#include "ui/currency/resource_info_ui.h"

#include <algorithm>
#include <cctype>

#include "catalog/res_define.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/canvas/image.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "feature_screens/shop/shop_ui.h"
#include "live_events/features/feature_open_manager.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "sdk/events/common_event.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/toast/toast_helper.h"
#include "world/query/world_helper.h"

namespace torv::ui {

// The constructor sets the same Top mode and index 10, so the depth is written in two places.
TORV_REGISTER_UI(ResourceInfoUI, UIRow::Top(catalog::ResDefine::UiCommon::ResourceInfoUI, 10))

using core::CurrencyType;
using design_data::Configure;
using design_data::Lang;

namespace {

/// The texts and looks of one currency's dialog.
struct ResourceColumn {
    // These are keys for Lang::Get, not finished texts. The two tables below fill the struct by
    // position, and since all six keys have the same type, a swapped pair still compiles and shows
    // up only as wrong text on screen.
    std::string_view title, gain, gainIntro, cost, costIntro, shopButton;
    const core::AssetUri* barFill;
    int shopTab;
    // The name under which the opening is reported to the SDK; the player does not see it.
    std::string_view dialogName;
};

// Only Coin has a branch of its own; every other type gets the wood column. Both columns are
// function statics, so the returned reference stays valid after the call.
const ResourceColumn& ColumnOf(CurrencyType type) {
    static const ResourceColumn wood{
        "CommonWood_Alert_Title",       "CommonWood_Alert_ContGain",      "CommonWood_Alert_ContGainIntro",
        "CommonWood_Alert_ContCost",    "CommonWood_Alert_ContCostIntro", "CommonWood_Alert_BtnShopTreasure",
        &Configure::Common::MainBar1U2, ResourceInfoUI::kWoodShopTab,     sdk::CommonEvent::Dialog::Type_ViewWood};
    static const ResourceColumn coin{
        "CommonCoin_Alert_Title",       "CommonCoin_Alert_ContGain",      "CommonCoin_Alert_ContGainIntro",
        "CommonCoin_Alert_ContCost",    "CommonCoin_Alert_ContCostIntro", "CommonCoin_Alert_BtnShopEgg",
        &Configure::Common::MainBar1U1, ResourceInfoUI::kCoinShopTab,     sdk::CommonEvent::Dialog::Type_ViewCoin};
    return type == CurrencyType::Coin ? coin : wood;
}

// A null label is skipped, so one missing text does not stop the others from being filled.
void SetLabel(const Ref<Text>& label, std::string_view key) {
    if (label) label->SetText(Lang::Get(key));
}

}  // namespace

// Each part is looked up once by its path below the root. The strings must match the template's
// node names letter for letter, spaces included, because the compiler cannot check them.
ResourceInfoUIElements::ResourceInfoUIElements(const Ref<Node>& root)
    : TitleText(UIHelper::GetComponent<Text>(root, "Dialog/Title/TitleText")),
      CloseButton(UIHelper::FindChild(root, "Dialog/CloseButton")),
      HandleImage(UIHelper::GetComponent<Image>(root, "Dialog/SaveScrollbar/Sliding Area/Handle")),
      SaveText(UIHelper::GetComponent<Text>(root, "Dialog/SaveScrollbar/Save")),
      SandImage(UIHelper::GetComponent<Image>(root, "Dialog/SaveScrollbar/SandImage")),
      HowToGetText(UIHelper::GetComponent<Text>(root, "Dialog/HowToGetBg/HowToGet")),
      HowToGetInfoText(UIHelper::GetComponent<Text>(root, "Dialog/HowToGetBg/HowToGetInfo")),
      WhereToSpendText(UIHelper::GetComponent<Text>(root, "Dialog/WhereToSpend")),
      WhereToSpendInfoText(UIHelper::GetComponent<Text>(root, "Dialog/WhereToSpend/WhereToSpendnfo")),
      ShopButton(UIHelper::FindChild(root, "Dialog/ShopButton")),
      BtnText(UIHelper::GetComponent<Text>(root, "Dialog/ShopButton/BtnText")),
      SaveScrollbar(UIHelper::GetComponent<Scrollbar>(root, "Dialog/SaveScrollbar")) {}

// The name is matched exactly, including its capital. It is kept unchanged in _from, because the
// shop click later builds its own argument from it.
void ResourceInfoUI::OnOpen(const UIParams& paramsList) {
    const auto* from = GetParam<std::string>(paramsList, 0);
    _from = from ? *from : std::string();
    _elements = std::make_unique<ResourceInfoUIElements>(GetUITransform());
    // Wood is the starting value, so a currency from an earlier opening does not linger and the
    // report at the end has a column to read.
    _currencyType = CurrencyType::Wood;
    const bool known = _from == "Wood" || _from == "Coin";
    if (known) {
        _currencyType = _from == "Coin" ? CurrencyType::Coin : CurrencyType::Wood;
        const ResourceColumn& column = ColumnOf(_currencyType);
        SetLabel(_elements->TitleText, column.title);
        SetLabel(_elements->HowToGetText, column.gain);
        SetLabel(_elements->HowToGetInfoText, column.gainIntro);
        SetLabel(_elements->WhereToSpendText, column.cost);
        SetLabel(_elements->WhereToSpendInfoText, column.costIntro);
        SetLabel(_elements->BtnText, column.shopButton);
        UIHelper::ReplaceSprite(_elements->HandleImage, false, column.barFill);
        // Needs both _elements and _currencyType, which are set above.
        RefreshAmounts();
    }
    AddClickEventToChild("Dialog/CloseButton", &ResourceInfoUI::OnCloseClick, &Configure::Audio::ClickUri);
    sdk::CommonEvent::Dialog::Show(ColumnOf(_currencyType).dialogName, true, 0);
}

// Takes a snapshot: the amounts are read once per opening, and nothing in this class updates them
// while the dialog stands.
void ResourceInfoUI::RefreshAmounts() {
    _currency = player::PlayerManager::GetCurrency(_currencyType);
    _currencyLimit = player::PlayerManager::GetCurrencyLimit(_currencyType);
    // The shop sells only in the camp.
    if (!world::WorldHelper::IsCampWorld()) SetActive(_elements->ShopButton, false);
    if (_elements->SaveText)
        _elements->SaveText->SetText(MiscHelper::FormatNumber(_currency) + "/" +
                                     MiscHelper::FormatNumber(_currencyLimit));
    // The check on the limit prevents a division by zero. The casts matter too: 50 of 200 gives
    // 0.25 as floats, but 0 as an integer division.
    if (_elements->SaveScrollbar && _currencyLimit > 0)
        _elements->SaveScrollbar->SetSize(static_cast<float>(_currency) / static_cast<float>(_currencyLimit));
    UIHelper::ReplaceSprite(_elements->SandImage, false, MiscHelper::GetCurrencyUri(_currencyType));
    AddClickEventToChild("Dialog/ShopButton", &ResourceInfoUI::OnShopClick, &Configure::Audio::ClickUri);
}

void ResourceInfoUI::OnCloseClick() {
    UIQueueHelper::Close(Ref<BaseUI>(this));
}

// The dialog closes in either case, before the check, so both the toast and the shop appear
// without it.
void ResourceInfoUI::OnShopClick() {
    UIQueueHelper::Close(Ref<BaseUI>(this));
    if (!live_events::FeatureOpenManager::IsShopOpen()) {
        ToastHelper::ShowWarning(Lang::Get(kShopLockedKey));
        return;
    }
    // Works on a copy, so "Wood" becomes "wood" for the shop while _from keeps its capital. The
    // lambda takes unsigned char because std::tolower is undefined for negative values other than
    // EOF.
    std::string from = _from;
    std::transform(from.begin(), from.end(), from.begin(), [](unsigned char c) { return std::tolower(c); });
    // The tab can be switched only on a shop that did open, hence the test. Coin leads to tab 1
    // and wood to tab 3.
    if (const auto shop = UIManager::OpenUI<feature_screens::ShopUI>(from))
        shop->SwitchToTab(ColumnOf(_currencyType).shopTab);
}

}  // namespace torv::ui
