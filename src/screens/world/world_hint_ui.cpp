/*
 * Shows two small popups over board elements. Opening the confirm popup stores the caller's action
 * and starts listening for a pointer press anywhere; a click on its root runs the action, a press
 * closes it, and closing ends the listening. The arrow popup just writes the text passed as its
 * first parameter.
 */
#include "screens/world/world_hint_ui.h"

#include "catalog/res_define.h"
#include "core/input/touch_system.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "ui/core/ui_configure.h"
#include "ui/dialogs/screen_params.h"
#include "ui/scene/scene_helper.h"

namespace torv::screens {

using design_data::Lang;

TORV_REGISTER_UI(WorldTapConfirmUI, ui::UIRow::Bottom(catalog::ResDefine::UiWorld::WorldTapConfirmUI, 0).OpenMore())
TORV_REGISTER_UI(WorldWorkArrowUI, ui::UIRow::Bottom(catalog::ResDefine::UiWorld::WorldWorkArrowUI, 0))

void WorldTapConfirmUI::OnOpen(const ui::UIParams& paramsList) {
    _action = ui::params::Action(paramsList, 0);
    ui::UIHelper::SetText(GetUITransform(), "Root/Text", Lang::Get("Element_ConfirmUse"));
    AddClickEventToChild("Root", &WorldTapConfirmUI::OnConfirm, &design_data::Configure::Audio::ClickUri,
                         core::EventSystemType::ClickAnim);
    // Paired with the Disconnect in OnClose, so the touch system does not keep calling a popup
    // that has closed.
    core::TouchSystem::Instance().GlobalPointerDown.Connect(this, &WorldTapConfirmUI::OnGlobalPointerDown);
}

void WorldTapConfirmUI::OnClose() {
    core::TouchSystem::Instance().GlobalPointerDown.Disconnect(this, &WorldTapConfirmUI::OnGlobalPointerDown);
}

void WorldTapConfirmUI::OnConfirm() {
    // Calling an empty std::function throws, so a popup opened without an action does nothing
    // here.
    if (_action) _action();
}

void WorldTapConfirmUI::OnGlobalPointerDown(const core::EventSystemData&) {
    ui::SceneHelper::CloseUI(Ref<ui::SceneUI>(this));
}

void WorldWorkArrowUI::OnOpen(const ui::UIParams& paramsList) {
    ui::UIHelper::SetText(GetUITransform(), "Text", ui::params::Text(paramsList, 0));
}

}  // namespace torv::screens
