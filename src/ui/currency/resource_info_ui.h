#pragma once
/// What wood or coin is for: the amount held against the storage limit, how to get it, where to
/// spend it, and a way into the shop's tab that sells it. The currency bar's counters open it.
#include <string>

#include "ui/core/dialog_ui.h"

namespace torv {
class Image;
class Scrollbar;
class Text;
}  // namespace torv

namespace torv::core {
enum class CurrencyType : int;
}

namespace torv::ui {

/// The parts of the dialog's template that the code fills.
struct ResourceInfoUIElements {
    explicit ResourceInfoUIElements(const Ref<Node>& root);

    Ref<Text> TitleText;
    Ref<Node> CloseButton;
    Ref<Image> HandleImage;
    Ref<Text> SaveText;
    Ref<Image> SandImage;
    Ref<Text> HowToGetText;
    Ref<Text> HowToGetInfoText;
    Ref<Text> WhereToSpendText;
    Ref<Text> WhereToSpendInfoText;
    Ref<Node> ShopButton;
    Ref<Text> BtnText;
    Ref<Scrollbar> SaveScrollbar;
};

class ResourceInfoUI final : public DialogUI {
public:
    /// The shop tabs that sell each currency.
    static constexpr int kWoodShopTab = 3;
    static constexpr int kCoinShopTab = 1;
    static constexpr std::string_view kShopLockedKey = "CommonToast_SmallNotify_ShopLocked";

    ResourceInfoUI() {
        SetDepthMode(UIDepthMode::Top);
        SetDepthIndex(10);
    }

    core::CurrencyType GetCurrencyType() const { return _currencyType; }
    void OnShopClick();

protected:
    /// ("Wood" or "Coin").
    void OnOpen(const UIParams& paramsList) override;

private:
    void RefreshAmounts();
    void OnCloseClick();

    std::unique_ptr<ResourceInfoUIElements> _elements;
    std::string _from;
    core::CurrencyType _currencyType{};
    int _currency = 0;
    int _currencyLimit = 0;
};

}  // namespace torv::ui
