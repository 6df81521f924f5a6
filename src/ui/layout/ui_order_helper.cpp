/*
 * Bases the tree's sorting order on its parent at each enable, so lifts don't accumulate.
 */
#include "ui/layout/ui_order_helper.h"

#include "ui/helpers/engine_helper.h"

namespace torv::ui {

void UIOrderHelper::OnEnable() {
    const int base = EngineHelper::GetSortingOrderUpper(GetNode().GetParent());
    EngineHelper::ChangeSortingOrder(GetNodeRef(), base + kAboveParent);
}

}  // namespace torv::ui
