#pragma once
/// The plain covers of a wait: the spinner over a network wait, the mask under an unlock
/// animation, and the cloud cover of a world change.
#include <memory>

#include "ui/core/base_ui.h"

namespace torv::core {
class ParticleSfx;
}

namespace torv::ui {

/// A soft dim with a turning star while the network answers; several may be open.
class LoadingUI final : public BaseUI {
public:
    LoadingUI() {
        SetDepthMode(UIDepthMode::Top);
        SetDepthIndex(50);
    }

    static void Show();
    /// Closes one open overlay.
    static void Close();

    float GetAutoCloseDelay() const { return _autoCloseDelay; }

protected:
    /// Empty, or the seconds after which it closes itself.
    void OnOpen(const UIParams& paramsList) override;
    void OnTick(float deltaTime) override;
    void OnClose() override;

private:
    std::shared_ptr<core::ParticleSfx> _loadingSfx;
    /// Keeps the clip bundle open while the screen lives.
    std::shared_ptr<const void> _clips;
    /// Never when 0 or less.
    float _autoCloseDelay = -1;
    float _timer = 0;
};

/// Dims the screen under something that plays above it.
class MaskUI final : public BaseUI {
public:
    /// The sorting order that content shown above the mask takes.
    static constexpr int UponThisUIPreferSortingOrder = 18000;

    MaskUI() {
        SetDepthMode(UIDepthMode::Top);
        SetDepthIndex(50);
    }
};

/// Stands over the screen while a world change is prepared.
class ReadyUI final : public BaseUI {
public:
    ReadyUI() {
        SetDepthMode(UIDepthMode::Top);
        SetDepthIndex(80);
    }
};

}  // namespace torv::ui
