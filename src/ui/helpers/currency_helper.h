#pragma once
/// Shortcuts to the currency bar for screens that spend or show a currency.
namespace torv::core {
enum class CurrencyType : int;
}

namespace torv::ui {

class CurrencyHelper {
public:
    /// The currency bar over the dialogs, showing that currency.
    static void ShowAsOverlay(core::CurrencyType type);
    /// Back under the dialogs; `force` also when another screen asked for the overlay.
    static void HideOverlay(bool force);
};

}  // namespace torv::ui
