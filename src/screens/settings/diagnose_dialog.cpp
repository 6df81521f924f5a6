/*
 * Takes a typed line, trims it and hands it to the command parser, closing the dialog when the
 * parser reports success. OnOpen finds the input and the confirm button that the later handlers
 * use, and OnClose undoes the direct connection to that button.
 */
#include "screens/settings/diagnose_dialog.h"

#include <cctype>

#include "catalog/res_define.h"
#include "debug/diagnose/cmd_parser.h"
#include "design_data/constants/configure.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/selectable.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/ui_queue_helper.h"

namespace torv::screens {

TORV_REGISTER_UI(DiagnoseDialog, ui::UIRow::Top(catalog::ResDefine::UiDiagnose::DiagnoseDialog, 6))

void DiagnoseDialog::OnOpen(const ui::UIParams&) {
    _input = GetComponent<InputField>("Dialog/Content/InputField");
    _btnConfirm = GetComponent<Button>("Dialog/ConfirmButton");
    AddClickEventToChild("Dialog/CloseButton", &DiagnoseDialog::OnBtnCloseClick,
                         &design_data::Configure::Audio::ClickUri, core::EventSystemType::Click);
    _btnConfirm->onClick.Connect(this, &DiagnoseDialog::OnBtnConfirmClick);
}

// The button is checked because it is empty until OnOpen has found it.
void DiagnoseDialog::OnClose() {
    if (_btnConfirm) _btnConfirm->onClick.Disconnect(this, &DiagnoseDialog::OnBtnConfirmClick);
}

void DiagnoseDialog::OnBtnCloseClick() {
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

void DiagnoseDialog::OnBtnConfirmClick() {
    std::string_view line = _input->GetText();
    // The cast matters: isspace is undefined for negative values, which a plain char can hold for
    // bytes of non-ASCII text.
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!line.empty() && blank(line.front())) line.remove_prefix(1);
    while (!line.empty() && blank(line.back())) line.remove_suffix(1);
    // A blank or refused line leaves the dialog open, so the player can correct it.
    if (line.empty() || !debug::CmdParser::Execute(line)) return;
    ui::UIManager::CloseUI(Ref<ui::BaseUI>(this));
}

}  // namespace torv::screens
