/*
 * Binds the check mark node and keeps its visibility in step with the stored selected flag.
 */
#include "ui/layout/ui_tab.h"

#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"

namespace torv::ui {

void UITab::Describe(ComponentFields<UITab>& fields) {
    fields.Field("check", &UITab::_check);
}

void UITab::SetCheck(bool value) {
    _isCheckOn = value;
    if (_check) _check->SetActive(value);
}

}  // namespace torv::ui
