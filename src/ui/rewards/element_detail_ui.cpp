/*
 * Shows one element or creature in a dialog, chosen by the id it is opened with. OnOpen hides the
 * views, sorts the id by kind and lets ShowElement or ShowNpc fill the matching one from its table
 * row. Only a filled view is switched on, and _view records which; an id without a kind or row
 * leaves View::None.
 */
#include "ui/rewards/element_detail_ui.h"

#include <string>

#include "catalog/item_ids.h"
#include "catalog/res_define.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"

namespace torv::ui {

TORV_REGISTER_UI(ElementDetailUI, UIRow::Top(catalog::ResDefine::UiCommon::ElementDetailUI, 20))

using design_data::Configure;
using design_data::Lang;

void ElementDetailUI::OnOpen(const UIParams& paramsList) {
    // Hidden first, as the code below only switches groups on.
    for (const char* group : {"Dialog/Element", "Dialog/Npc", "Dialog/Talent"}) SetActive(group, false);
    const int* id = GetParam<int>(paramsList, 0);
    _view = View::None;
    if (id) {
        if (catalog::ItemIds::IsElement(*id)) {
            if (ShowElement(*id)) _view = View::Element;
        } else if (catalog::ItemIds::IsNpc(*id)) {
            if (ShowNpc(*id)) _view = View::Npc;
        } else if (catalog::ItemIds::IsBox(*id)) {
            // A box has no view of its own: its row's ElementID is shown as an element, so _view
            // becomes Element.
            const auto* box = design_data::ConfElementBox::Get(*id);
            if (box && ShowElement(box->ElementID)) _view = View::Element;
        }
    }
    if (_view == View::Element) SetActive("Dialog/Element", true);
    if (_view == View::Npc) SetActive("Dialog/Npc", true);
    AddClickEventToChild("Dialog/CloseButton", &ElementDetailUI::OnCloseClick, &Configure::Audio::ClickUri);
}

// Returns false before touching a text when the table has no row, which keeps the view hidden.
bool ElementDetailUI::ShowElement(int elementId) {
    const auto* row = design_data::ConfElement::Get(elementId);
    if (!row) return false;
    const Ref<Node> root = GetUITransform();
    UIHelper::SetElementUIElement(*row, FindChild("Dialog/Element/UIActor"), {});
    UIHelper::SetText(root, "Dialog/Text", Lang::Get(row->Name));
    UIHelper::SetText(root, "Dialog/Element/LevelText", Lang::Get(row->Level));
    UIHelper::SetText(root, "Dialog/Element/DescriptionText", Lang::Get(row->Des));
    return true;
}

bool ElementDetailUI::ShowNpc(int npcId) {
    const auto* row = design_data::ConfNpc::Get(npcId);
    if (!row) return false;
    const Ref<Node> root = GetUITransform();
    UIHelper::SetNpcActorUIElement(*row, FindChild("Dialog/Npc/UIActor"), {});
    UIHelper::SetText(root, "Dialog/Text", Lang::Get(row->Name));
    UIHelper::SetText(root, "Dialog/Npc/LevelText", Lang::Get(row->Level));
    // Power is printed as the number itself, whereas Name and Level are looked up through Lang.
    UIHelper::SetText(root, "Dialog/Npc/PowerText", std::to_string(row->Power));
    return true;
}

void ElementDetailUI::OnCloseClick() {
    UIManager::CloseUI(Ref<BaseUI>(this));
}

}  // namespace torv::ui
