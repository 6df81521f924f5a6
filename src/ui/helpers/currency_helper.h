#pragma once
/// Shortcuts to the open currency bar for screens that spend, show or give a currency. Each does
/// nothing while the bar is not open.
#include <glm/vec2.hpp>

#include "ui/currency/currency_bar_mode.h"

namespace torv::core {
enum class CurrencyType : int;
}

namespace torv::ui {

class CurrencyHelper {
public:
    /// An icon flies from the world point `beginPos` into the counter, which then counts.
    static void PlayFlyAnimation(core::CurrencyType type, int value, glm::vec2 beginPos, int elementIdForIcon = 0);
    /// Slides the bar in and shows the counters of that mode.
    static void ShowCurrencyMode(CurrencyBarMode mode);
    /// The bar over the dialogs, showing the counters of that mode.
    static void ShowAsOverlay(CurrencyBarMode mode);
    /// Back under the dialogs; `force` puts it out of sight at once.
    static void HideOverlay(bool force);
    /// The counter's icon in the world; without a bar, the world point under the screen's centre.
    static glm::vec2 GetResIconWorldPosition(core::CurrencyType type);
    /// The level reward screen's gem amount, for the bar to count to.
    static void SetGemText(int gem);
};

}  // namespace torv::ui
