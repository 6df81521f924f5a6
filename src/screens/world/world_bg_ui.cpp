/*
 * Puts the world's backdrop at sorting order -100 when it opens and scales its root with 1.625 as
 * the reference aspect.
 */
#include "catalog/res_define.h"
#include "engine/canvas/canvas.h"
#include "screens/world/world_bars_ui.h"
#include "ui/core/ui_configure.h"
#include "ui/helpers/misc_helper.h"

namespace torv::screens {

TORV_REGISTER_UI(WorldBgUI, ui::UIRow::Bottom(catalog::ResDefine::UiWorld::WorldBgUI, -10).Permanent())

void WorldBgUI::OnOpen(const ui::UIParams&) {
    GetUICanvas()->SetSortingOrder(kBackgroundOrder);
    ui::MiscHelper::FixedBackgroundScale(GetUITransform(), kReferenceAspect);
}

}  // namespace torv::screens
