#include "ui/helpers/currency_helper.h"

namespace torv::ui {

// TODO(ui): the currency bar's overlay style and its sorting order above the dialogs.
void CurrencyHelper::ShowAsOverlay(core::CurrencyType) {}
void CurrencyHelper::HideOverlay(bool) {}

}  // namespace torv::ui
