/*
 * Runs a screen's life cycle: each step calls the subclass hook first and then announces itself on
 * the event bus. Open and Close also hand the animation hook a callback that reports its end.
 * _isClosed is what ties the steps together, set at the start of Close and cleared by Open, so a
 * screen object can be opened again.
 */
#include "ui/core/base_ui.h"

#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "ui/core/ui_manager.h"

namespace torv::ui {

namespace {
/// The class of a screen made outside the manager.
const ScreenType kUnregisteredScreen{"BaseUI", nullptr, false, false};
}  // namespace

const ScreenType& BaseUI::GetScreenType() const {
    return _type ? *_type : kUnregisteredScreen;
}

Ref<RectTransform> BaseUI::GetUIRectTransform() const {
    return UIHelper::GetComponent<RectTransform>(GetUITransform());
}

Ref<Canvas> BaseUI::GetUICanvas() {
    if (_uiCanvas) return _uiCanvas;
    _uiCanvas = GetNode().GetOrAdd<Canvas>();
    _uiCanvas->SetOverrideSorting(true);
    GetNode().GetOrAdd<GraphicRaycaster>();
    return _uiCanvas;
}

Ref<GraphicRaycaster> BaseUI::GetGraphicRaycaster() {
    if (!_graphicRaycaster) _graphicRaycaster = GetNode().GetOrAdd<GraphicRaycaster>();
    return _graphicRaycaster;
}

Ref<Image> BaseUI::GetMaskImage() const {
    return UIHelper::GetComponent<Image>(GetUITransform());
}

void BaseUI::Open(const UIParams& paramsList) {
    _isClosed = false;
    OnOpen(paramsList);
    const ScreenType* type = &GetScreenType();
    // The default hook calls back at once, so without an animation OpenUIAnimEndEvent goes out
    // before OpenUIEvent. The event's second value is true if the screen closed or vanished
    // meanwhile.
    OnPlayOpenAnimation([type, self = Ref<BaseUI>(this)] {
        core::EventManager::Send(core::OpenUIAnimEndEvent(type, !self || self->IsClosed()));
    });
    core::EventManager::Send(core::OpenUIEvent(type));
}

void BaseUI::Close(std::function<void()> onClosed) {
    _isClosed = true;
    UIHelper::RemoveAllEvent(GetUITransform(), true);
    OnClose();
    const ScreenType* type = &GetScreenType();
    // Captures the type and not the screen, since the screen may be gone by the time the animation
    // ends or once onClosed has run.
    OnPlayCloseAnimation([type, onClosed = std::move(onClosed)] {
        if (onClosed) onClosed();
        core::EventManager::Send(core::CloseUIAnimEndEvent(type));
    });
    core::EventManager::Send(core::CloseUIEvent(type));
}

void BaseUI::Show(bool resetPosition) {
    OnShow(resetPosition);
    core::EventManager::Send(core::ShowUIEvent(&GetScreenType()));
}

void BaseUI::Hide(bool resetPosition) {
    OnHide(resetPosition);
    core::EventManager::Send(core::HideUIEvent(&GetScreenType()));
}

void BaseUI::ReplaceSprite(std::string_view childPath, bool isNativeSize, const core::IAssetUri* sprite) {
    UIHelper::ReplaceSprite(GetComponent<Image>(childPath), isNativeSize, sprite);
}

void BaseUI::OnDestroy() {
    // A screen that went through Close has sent its events already and must not be reported again.
    if (_listed && !_isClosed) UIManager::OnScreenDestroyed(*this);
}

}  // namespace torv::ui
