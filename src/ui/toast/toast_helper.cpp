/*
 * Decides whether a small toast opens now or waits, and passes big toasts straight to UIManager.
 * The queue moves on when a ToastUI reaches the end of its animation and calls ShowAtOnce, so Show
 * only has to append while one is on screen. The queue is static and shared by all callers.
 */
#include "ui/toast/toast_helper.h"

#include "core/audio/audio_manager.h"
#include "design_data/constants/configure.h"
#include "ui/core/ui_manager.h"
#include "ui/toast/toast_ui.h"

namespace torv::ui {

using design_data::Configure;

namespace {

void OpenToast(std::string msg, std::function<void()> callback, std::optional<core::AssetUri> bgImg) {
    // The order and types of these arguments are what ToastUI::OnOpen reads by position: text 0,
    // callback 1, background 2. The optional is passed whole, even when empty.
    UIManager::OpenUI<ToastUI>(std::move(msg), std::move(callback), std::move(bgImg));
}

}  // namespace

void ToastHelper::Show(std::string_view msg, std::function<void()> callback, std::optional<core::AssetUri> bgImg,
                       bool immediately) {
    if (immediately) {
        Clear();
        OpenToast(std::string(msg), std::move(callback), std::move(bgImg));
        return;
    }
    const Ref<ToastUI> showing = UIManager::FindUI<ToastUI>();
    if (showing && !showing->IsClosed()) {
        // Only the head is compared: the toast on screen may come again after it.
        if (!_toastList.empty() && _toastList.front().Msg() == msg) return;
        // With A and B waiting, another A is dropped but another B is appended, leaving A, B, B.
        _toastList.emplace_back(std::string(msg), std::move(callback), std::move(bgImg));
        return;
    }
    OpenToast(std::string(msg), std::move(callback), std::move(bgImg));
}

void ToastHelper::ShowSuccess(std::string_view msg, std::function<void()> callback, std::optional<core::AssetUri> bgImg,
                              bool immediately) {
    Show(msg, std::move(callback), std::move(bgImg), immediately);
    // Plays on every call, also when the toast was only queued or was dropped as a repeat.
    core::AudioManager::PlaySound(&Configure::Audio::SuccessToast);
}

void ToastHelper::ShowWarning(std::string_view msg, std::function<void()> callback, std::optional<core::AssetUri> bgImg,
                              bool immediately) {
    Show(msg, std::move(callback), std::move(bgImg), immediately);
    core::AudioManager::PlaySound(&Configure::Audio::WarningToast);
}

void ToastHelper::ShowBig(std::string_view msg, glm::vec2 pos, float duration, std::function<void()> callback,
                          float fadeInTime, float fadeOutTime) {
    ShowBigWithSubText(msg, {}, pos, duration, std::move(callback), fadeInTime, fadeOutTime);
}

void ToastHelper::ShowBigWithSubText(std::string_view msg, std::string_view subMsg, glm::vec2 pos, float duration,
                                     std::function<void()> callback, float fadeInTime, float fadeOutTime) {
    // ToastBigUI::OnOpen reads these seven by position, 0 to 6; a change of order here needs the
    // same change there.
    UIManager::OpenUI<ToastBigUI>(std::string(msg), std::string(subMsg), pos, duration, std::move(callback), fadeInTime,
                                  fadeOutTime);
}

void ToastHelper::ShowAtOnce() {
    if (_toastList.empty()) return;
    // Taken off the queue before it opens, so the queue has already moved on when the new screen
    // starts.
    ToastInfo head = std::move(_toastList.front());
    _toastList.pop_front();
    OpenToast(head.Msg(), head.Callback(), head.BgImage());
}

void ToastHelper::Clear() {
    // Emptied before the closing, so no toast that was waiting at this point can follow the one
    // being closed.
    _toastList.clear();
    UIManager::CloseUI<ToastUI>();
    UIManager::CloseAllUI<ToastBigUI>();
}

}  // namespace torv::ui
