/*
 * Exposes the touch area's fields by handing them all to DescribeGraphic.
 */
#include "ui/layout/ui_raycast.h"

#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"

namespace torv::ui {

void UIRaycast::Describe(ComponentFields<UIRaycast>& fields) {
    DescribeGraphic(fields);
}

}  // namespace torv::ui
