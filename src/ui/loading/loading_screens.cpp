/*
 * Registers three cover screens and runs the spinner overlay, the only one with behaviour here.
 * Opening starts its effect and may set a delay, ticks count towards that delay, and closing stops
 * the effect.
 */
#include "ui/loading/loading_screens.h"

#include "catalog/res_define.h"
#include "core/audio/sfx_manager.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_clips.h"
#include "ui/dialogs/screen_params.h"

namespace torv::ui {

TORV_REGISTER_UI(LoadingUI, UIRow::Top(catalog::ResDefine::UiCommon::LoadingUI, 50).OpenMore().Permanent())
TORV_REGISTER_UI(MaskUI, UIRow::Top(catalog::ResDefine::UiCommon::MaskUI, 50).OpenMore().Permanent())
TORV_REGISTER_UI(ReadyUI, UIRow::Top(catalog::ResDefine::UiCommon::ReadyUI, 80).Permanent())

void LoadingUI::Show() {
    UIManager::OpenUI<LoadingUI>();
}

void LoadingUI::Close() {
    UIManager::CloseUI<LoadingUI>();
}

void LoadingUI::OnOpen(const UIParams& paramsList) {
    _clips = HoldScreenClips();
    // Without parameters the delay stays at -1 and the overlay waits for an explicit close.
    if (!paramsList.empty()) _autoCloseDelay = params::Number<float>(paramsList, 0, -1.0f);
    _loadingSfx =
        core::SfxManager::PlayParticleSfx(GetUITransform(), &catalog::ResDefine::SfxCommon::EffLoading.Uri(), true);
}

void LoadingUI::OnTick(float deltaTime) {
    // Once the timer has reached the delay this returns early, so the close is asked for a single
    // time.
    if (_autoCloseDelay <= 0 || _timer >= _autoCloseDelay) return;
    _timer += deltaTime;
    if (_autoCloseDelay <= _timer) UIManager::CloseUI(Ref<BaseUI>(this));
}

void LoadingUI::OnClose() {
    if (_loadingSfx) core::SfxManager::StopSfx(_loadingSfx, false);
    _loadingSfx.reset();
}

}  // namespace torv::ui
