#include "ui/toast/toast_ui.h"

#include <optional>

#include "core/assets/asset_uri.h"
#include "core/framework/motion/motion_manager.h"
#include "core/framework/motion/motions.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/screen_params.h"
#include "ui/helpers/ui_helper.h"
#include "ui/toast/toast_helper.h"

namespace torv::ui {

using namespace core;

namespace {

template <class T, class... A>
MotionPtr Make(A&&... args) {
    return std::make_shared<T>(std::forward<A>(args)...);
}

MotionPtr Sequence(std::vector<MotionPtr> motions) {
    return std::make_shared<SequenceMotion>(std::move(motions));
}

}  // namespace

TORV_REGISTER_UI(ToastUI)
TORV_REGISTER_UI(ToastBigUI)

void ToastUI::OnOpen(const UIParams& paramsList) {
    UIHelper::SetText(GetUITransform(), "Value", params::Text(paramsList, 0));
    _callback = params::Action(paramsList, 1);
    if (const auto bg = params::Value<std::optional<AssetUri>>(paramsList, 2))
        UIHelper::ReplaceSprite(GetComponent<Image>(), false, &*bg);

    const Ref<BaseUI> self(this);
    MotionManager::Execute(
        GetUITransform(),
        Sequence({Make<ScaleMotion>(kPopSeconds, glm::vec3(kPopScale, kPopScale, 1), false),
                  Make<ScaleMotion>(kSettleSeconds, glm::vec3(1), false), Make<WaitTimeMotion>(kHoldSeconds),
                  std::make_shared<ParallelMotion>(std::vector<MotionPtr>{
                      Make<MoveMotion>(kRiseSeconds, glm::vec3(0, kRise, 0), true), Make<FadeOutMotion>(kFadeSeconds),
                      Sequence({Make<WaitTimeMotion>(kNextAfter),
                                Make<CallbackMotion>([] { ToastHelper::ShowAtOnce(); })})}),
                  Make<CallbackMotion>([self] { UIManager::CloseUI(self); })}));
}

void ToastUI::OnClose() {
    if (auto callback = std::exchange(_callback, {})) callback();
}

void ToastBigUI::OnOpen(const UIParams& paramsList) {
    UIHelper::SetText(GetUITransform(), "Text", params::Text(paramsList, 0));
    UIHelper::SetText(GetUITransform(), "SubText", params::Text(paramsList, 1));
    if (const auto rect = GetUIRectTransform())
        rect->SetAnchoredPosition(params::Value<glm::vec2>(paramsList, 2, rect->GetAnchoredPosition()));
    const float duration = params::Number<float>(paramsList, 3, ToastHelper::kBigDuration);
    _callback = params::Action(paramsList, 4);
    _fadeInTime = params::Number<float>(paramsList, 5, kDefaultFade);
    _fadeOutTime = params::Number<float>(paramsList, 6, kDefaultFade);

    MotionManager::Execute(GetUITransform(),
                           Sequence({Make<FadeInMotion>(_fadeInTime), Make<WaitTimeMotion>(duration),
                                     Make<CallbackMotion>([this] { FadeOutAndClose(); })}));
}

void ToastBigUI::FadeOutAndClose() {
    if (std::exchange(_fadingOut, true)) return;
    const Ref<BaseUI> self(this);
    MotionManager::Execute(GetUITransform(), Sequence({Make<FadeOutMotion>(_fadeOutTime), Make<WaitTimeMotion>(kCloseWait),
                                                       Make<CallbackMotion>([this, self] {
                                                           UIManager::CloseUI(self);
                                                           if (_callback) _callback();
                                                       })}));
}

}  // namespace torv::ui
