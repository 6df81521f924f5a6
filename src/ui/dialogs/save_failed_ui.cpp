/*
 * Registers the save-failure banner with the UI system and fills its title and text from the
 * localisation table when it opens.
 */
#include "ui/dialogs/save_failed_ui.h"

#include "catalog/res_define.h"
#include "design_data/localisation/lang.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/helpers/ui_helper.h"

namespace torv::ui {

// Top and 15 repeat what the constructor sets, so change both places together.
TORV_REGISTER_UI(SaveFailedUI, UIRow::Top(catalog::ResDefine::UiCommon::SaveFailedUI, 15).Permanent())

void SaveFailedUI::OnOpen(const UIParams&) {
    using design_data::Lang;
    const Ref<Node> root = GetUITransform();
    UIHelper::SetText(root, "Banner/Title", Lang::Get("GameProgressSaveError_Banner_Title"));
    UIHelper::SetText(root, "Banner/Text", Lang::Get("GameProgressSaveError_Banner_ContIntro"));
}

}  // namespace torv::ui
