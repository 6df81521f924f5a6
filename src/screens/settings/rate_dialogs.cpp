/*
 * Fills two rating dialogs that share a layout and differ in their text prefix and in what their
 * yes button does. The first one's yes closes it and queues the second with the same stage. The
 * second one's yes tries to open the store link, stores the rated mark and closes.
 */
#include "screens/settings/rate_dialogs.h"

#include <string>

#include "catalog/res_define.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "engine/core/log.h"
#include "engine/net/open_link.h"
#include "engine/storage/preferences.h"
#include "save/storage/preference_key.h"
#include "ui/core/ui_configure.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/toast/toast_helper.h"

namespace torv::screens {

// The 2 in both rows matches the depth index that the shared constructor sets.
TORV_REGISTER_UI(RatePreUI, ui::UIRow::Top(catalog::ResDefine::UiHomeRate::RatePreUI, 2))
TORV_REGISTER_UI(RateCheckUI, ui::UIRow::Top(catalog::ResDefine::UiHomeRate::RateCheckUI, 2))

using design_data::Lang;

// Text keys are the prefix plus a fixed ending, so "CommonRate" gives "CommonRate_Alert_Title". A
// new prefix needs all four endings in the language data.
void RateDialogBase::OpenWithTexts(const ui::UIParams& paramsList, std::string_view prefix) {
    // The stage is optional: without an int as the first parameter it becomes 0.
    const int* stage = ui::GetParam<int>(paramsList, 0);
    _stage = stage ? *stage : 0;
    const Ref<Node> root = GetUITransform();
    const std::string key(prefix);
    ui::UIHelper::SetText(root, "Dialog/NameBg/Name", Lang::Get(key + "_Alert_Title"));
    ui::UIHelper::SetText(root, "Dialog/Content/Des", Lang::Get(key + "_Alert_ContIntro"));
    ui::UIHelper::SetText(root, "Dialog/NoButton/Text", Lang::Get(key + "_Alert_BtnCancel"));
    ui::UIHelper::SetText(root, "Dialog/YesButton/Text", Lang::Get(key + "_Alert_BtnConfirm"));
    AddClickEventToChild("Dialog/NoButton", &RateDialogBase::OnButtonCloseClick);
    AddClickEventToChild("Dialog/CloseButton", &RateDialogBase::OnButtonCloseClick);
    // Binding the base method is enough, since a call through a pointer to a virtual method
    // reaches the override of the open dialog.
    AddClickEventToChild("Dialog/YesButton", &RateDialogBase::OnButtonYesClick);
}

void RateDialogBase::OnButtonCloseClick() {
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

// The stage travels as the first parameter, which is where OpenWithTexts reads it in the next
// dialog.
void RatePreUI::OnButtonYesClick() {
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
    ui::UIQueueHelper::Enqueue<RateCheckUI>(_stage);
}

void RateCheckUI::OnButtonYesClick() {
    std::string error;
    if (!Links::Open(design_data::Configure::ID::AppUrl, error)) {
        Log::Warning("the store page did not open: {}", error);
        // Without a viewer the dialog would only close; the player is told why nothing opened.
        ui::ToastHelper::ShowWarning(Lang::Get("CommonRate_Toast_NoStorePage"), {}, std::nullopt, true);
    }
    Preferences::Main().SetInt(save::PreferenceKey::IsRated, 1);
    ui::UIQueueHelper::Close(Ref<ui::BaseUI>(this));
}

}  // namespace torv::screens
