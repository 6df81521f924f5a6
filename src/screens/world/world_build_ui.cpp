/*
 * Drives a build site's bar through its image's fill amount, from the opening parameters and then
 * from `RefreshInfo`.
 */
#include "screens/world/world_build_ui.h"

#include <algorithm>

#include "engine/canvas/image.h"
#include "ui/dialogs/screen_params.h"

namespace torv::screens {

TORV_REGISTER_UI(WorldBuildUI)

void WorldBuildUI::OnOpen(const ui::UIParams& paramsList) {
    RefreshInfo(ui::params::Value<float>(paramsList, 0), ui::params::Value<float>(paramsList, 1));
}

void WorldBuildUI::RefreshInfo(float current, float max) {
    // A need of 0 or less gives an empty bar.
    const float fill = max > 0 ? std::clamp(current / max, 0.0f, 1.0f) : 0.0f;
    if (const auto bar = GetComponent<Image>(kBarPath)) bar->SetFillAmount(fill);
}

}  // namespace torv::screens
