#pragma once
/// The dialog shown when a camp feature needs more creature power than the camp has: the need,
/// the camp's power against it on a bar, and a way to the shop's creatures.
#include <cstdint>
#include <string>

#include "ui/core/dialog_ui.h"

namespace torv::screens {

class DragonPowerNotEnoughUi final : public ui::DialogUI {
public:
    DragonPowerNotEnoughUi() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(2);
    }

    void OnBtnShopClick();
    void OnBtnCloseClick();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;

private:
    /// The bar and its count; read once, at opening.
    void RefreshInfo();

    std::int32_t _dragon = 0;
    std::int32_t _nowDragon = 0;
    std::string _titleText, _tipText, _desText, _progress, _button;
};

}  // namespace torv::screens
