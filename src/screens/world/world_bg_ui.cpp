#include "engine/canvas/canvas.h"
#include "screens/world/world_bars_ui.h"
#include "ui/helpers/misc_helper.h"

namespace torv::screens {

TORV_REGISTER_UI(WorldBgUI)

void WorldBgUI::OnOpen(const ui::UIParams&) {
    GetUICanvas()->SetSortingOrder(kBackgroundOrder);
    ui::MiscHelper::FixedBackgroundScale(GetUITransform(), kReferenceAspect);
}

}  // namespace torv::screens
