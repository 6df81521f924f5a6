/*
 * Shows a countdown that `OnTick` runs down and `ShowTime` writes, with a looping effect held from
 * `OnOpen` to `OnClose`.
 */
#include "feature_screens/ad/ad_loading_ui.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "catalog/res_define.h"
#include "core/audio/sfx_manager.h"
#include "design_data/localisation/lang.h"
#include "ui/core/ui_configure.h"
#include "ui/dialogs/screen_clips.h"
#include "ui/dialogs/screen_params.h"

namespace torv::feature_screens {

namespace {
constexpr std::string_view kTime = "Panel/Time";
constexpr std::string_view kTipText = "Panel/TipText";
constexpr std::string_view kSpinner = "Panel/Spinner";
}  // namespace

TORV_REGISTER_UI(AdLoadingUI, ui::UIRow::Top(catalog::ResDefine::UiAd::AdLoadingUI, 100))

void AdLoadingUI::OnOpen(const ui::UIParams& paramsList) {
    _clips = ui::HoldScreenClips();
    _timeLeft = ui::params::Number<float>(paramsList, 0, 0.0f);
    // No count from the clamped time is -1, so a wait of 0 is written too.
    _shown = -1;
    // The sparkles ring the turning star rather than the middle of the dim.
    _loadingSfx =
        core::SfxManager::PlayParticleSfx(FindChild(kSpinner), &catalog::ResDefine::SfxCommon::EffLoading.Uri(), true);
    ui::UIHelper::SetText(FindChild(kTipText), design_data::Lang::Get("AdverseLoad_UI_AdLoading"));
    ShowTime();
}

void AdLoadingUI::OnTick(float deltaTime) {
    // Stops at 0 and leaves the screen open; closing is up to the caller.
    _timeLeft = std::max(0.0f, _timeLeft - deltaTime);
    ShowTime();
}

void AdLoadingUI::OnClose() {
    // The exchange empties the handle first, so a second close stops nothing twice.
    if (_loadingSfx) core::SfxManager::StopSfx(std::exchange(_loadingSfx, {}));
}

void AdLoadingUI::ShowTime() {
    // Rounded up: 4.2 seconds show as 5, and 0 appears only when no time is left. The text is set
    // only when the whole second changes.
    const int seconds = static_cast<int>(std::ceil(_timeLeft));
    if (seconds == _shown) return;
    _shown = seconds;
    ui::UIHelper::SetText(FindChild(kTime), std::to_string(seconds));
}

}  // namespace torv::feature_screens
