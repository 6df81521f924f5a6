#pragma once
/// The two toast screens: a small one-line notice that pops, floats up and fades; a big title
/// with a line under it that fades in, holds and fades out.
#include <functional>

#include "ui/core/base_ui.h"

namespace torv::ui {

class ToastUI final : public BaseUI {
public:
    static constexpr float kPopScale = 1.2f;
    static constexpr float kPopSeconds = 0.1f;
    static constexpr float kSettleSeconds = 0.15f;
    static constexpr float kHoldSeconds = 1.0f;
    static constexpr float kRise = 50.0f;
    static constexpr float kRiseSeconds = 0.35f;
    static constexpr float kFadeSeconds = 0.25f;

    ToastUI() {
        SetDepthMode(UIDepthMode::Top);
        SetDepthIndex(20);
    }

protected:
    /// (msg, callback, bgImg); missing ones are none.
    void OnOpen(const UIParams& paramsList) override;
    void OnClose() override;

private:
    std::function<void()> _callback;
};

class ToastBigUI final : public BaseUI {
public:
    static constexpr float kCloseWait = 0.15f;
    static constexpr float kDefaultFade = 2.0f;

    ToastBigUI() {
        SetDepthMode(UIDepthMode::Top);
        SetDepthIndex(20);
    }

protected:
    /// (msg, subMsg, pos, duration, callback, fadeInTime, fadeOutTime); the first four are needed.
    void OnOpen(const UIParams& paramsList) override;

private:
    /// Fades out, then closes through the manager and calls back. A close from outside skips
    /// this: the toast goes at the end of that frame and its callback is not called.
    void FadeOutAndClose();

    std::function<void()> _callback;
    float _fadeInTime = kDefaultFade;
    float _fadeOutTime = kDefaultFade;
    bool _fadingOut = false;
};

}  // namespace torv::ui
