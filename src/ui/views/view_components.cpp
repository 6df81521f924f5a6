/*
 * Ties component names to the view classes behind them, so that templates can ask for a view by
 * name. Each string must match the spelling used in the templates: renaming one here alone would
 * leave those templates without their view.
 */
#include "ui/views/view_components.h"

#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"
#include "ui/views/list_view.h"
#include "ui/views/torv_page_view.h"
#include "ui/views/views_demo.h"

namespace torv::ui {

void RegisterViewComponents() {
    ComponentTypes::Register<ListView>("ListView");
    ComponentTypes::Register<ListItemView>("ListItemView");
    ComponentTypes::Register<ListDynamicItemContent>("ListDynamicItemContent");
    ComponentTypes::Register<TorvHorizontalLoopView>("TorvHorizontalLoopView");
    ComponentTypes::Register<TorvVerticalLoopView>("TorvVerticalLoopView");
    ComponentTypes::Register<TorvHorizontalPageView>("TorvHorizontalPageView");
    ComponentTypes::Register<TorvVerticalPageView>("TorvVerticalPageView");
    ComponentTypes::Register<ViewsDemo>("ViewsDemo");
}

}  // namespace torv::ui
