/*
 * Runs both kinds of toast as sequences on their own root node. The small one pops, holds, then
 * rises while fading, and at its end opens the next from ToastHelper's queue before closing
 * itself. The big one fades in, holds, and hands over to FadeOutAndClose, which starts a second
 * sequence and closes the screen.
 */
#include "ui/toast/toast_ui.h"

#include <optional>

#include "catalog/res_define.h"
#include "core/assets/asset_uri.h"
#include "engine/anim/tween.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/ui_helper.h"
#include "ui/toast/toast_helper.h"

namespace torv::ui {

using core::AssetUri;

TORV_REGISTER_UI(ToastUI, UIRow::Top(catalog::ResDefine::UiToast::ToastUI, 20).OpenMore().Permanent())
TORV_REGISTER_UI(ToastBigUI, UIRow::Top(catalog::ResDefine::UiToast::ToastBigUI, 20).OpenMore().Permanent())

void ToastUI::OnOpen(const UIParams& paramsList) {
    UIHelper::SetText(GetUITransform(), "Value", params::Text(paramsList, 0));
    _callback = params::Action(paramsList, 1);
    // An absent or empty background leaves the template's sprite in place.
    if (const auto bg = params::Value<std::optional<AssetUri>>(paramsList, 2))
        UIHelper::ReplaceSprite(GetComponent<Image>(), false, &*bg);

    // Engine tweens keep the timing: the toast lives 1.6 s (and the frame a new tween waits).
    const Ref<Node> root = GetUITransform();
    const Ref<BaseUI> self(this);
    CanvasGroup& group = *root->GetOrAdd<CanvasGroup>();
    Sequence::Create(*root)
        .Append(Tween::Scale(root, glm::vec3(kPopScale, kPopScale, 1), kPopSeconds))
        .Append(Tween::Scale(root, glm::vec3(1), kSettleSeconds))
        .AppendInterval(kHoldSeconds)
        .Append(Tween::MoveLocal(root, glm::vec3(0, kRise, 0), kRiseSeconds).Relative())
        .Join(Tween::Fade(group, 0, kFadeSeconds))
        // The next toast takes over in the very frame this one goes.
        .AppendCallback([self] {
            // Must be ShowAtOnce and not Show, which would queue the toast again because this one
            // is still open. The close comes second, so this toast's own callback runs with the
            // next one already up.
            ToastHelper::ShowAtOnce();
            UIManager::CloseUI(self);
        });
}

void ToastUI::OnClose() {
    // The callback is moved out before it is called, so closing again from inside it cannot run it
    // twice.
    if (auto callback = std::exchange(_callback, {})) callback();
}

void ToastBigUI::OnOpen(const UIParams& paramsList) {
    UIHelper::SetText(GetUITransform(), "Text", params::Text(paramsList, 0));
    UIHelper::SetText(GetUITransform(), "SubText", params::Text(paramsList, 1));
    if (const auto rect = GetUIRectTransform())
        rect->SetAnchoredPosition(params::Value<glm::vec2>(paramsList, 2, rect->GetAnchoredPosition()));
    const float duration = params::Number<float>(paramsList, 3, ToastHelper::kBigDuration);
    _callback = params::Action(paramsList, 4);
    // These fallbacks apply when the opener gives no times; ToastHelper passes its own. With its
    // defaults the toast takes 2 s to fade in, holds 0.2 s and takes 1 s to fade out.
    _fadeInTime = params::Number<float>(paramsList, 5, kDefaultFade);
    _fadeOutTime = params::Number<float>(paramsList, 6, kDefaultFade);

    const Ref<Node> root = GetUITransform();
    CanvasGroup& group = *root->GetOrAdd<CanvasGroup>();
    // Hidden before the first tween step, so the fade starts from nothing.
    group.SetAlpha(0);
    Sequence::Create(*root).Append(Tween::Fade(group, 1, _fadeInTime)).AppendInterval(duration).AppendCallback([this] {
        FadeOutAndClose();
    });
}

void ToastBigUI::FadeOutAndClose() {
    // The exchange sets the flag and returns its old value, so a second call leaves before it can
    // start another fade and another close.
    if (std::exchange(_fadingOut, true)) return;
    const Ref<Node> root = GetUITransform();
    const Ref<BaseUI> self(this);
    Sequence::Create(*root)
        .Append(Tween::Fade(*root->GetOrAdd<CanvasGroup>(), 0, _fadeOutTime))
        .AppendInterval(kCloseWait)
        .AppendCallback([this, self] {
            UIManager::CloseUI(self);
            if (_callback) _callback();
        });
}

}  // namespace torv::ui
