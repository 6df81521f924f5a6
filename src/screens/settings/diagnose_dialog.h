#pragma once
/// The hidden command line behind the settings title: a typed line goes to the diagnose console,
/// and the dialog closes once the console has carried it out.
#include "ui/core/dialog_ui.h"

namespace torv {
class Button;
class InputField;
}  // namespace torv

namespace torv::screens {

class DiagnoseDialog final : public ui::DialogUI {
public:
    DiagnoseDialog() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(6);
    }

    void OnBtnConfirmClick();
    void OnBtnCloseClick();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    Ref<InputField> _input;
    Ref<Button> _btnConfirm;
};

}  // namespace torv::screens
