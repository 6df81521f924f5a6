#pragma once
/// The wait for a rewarded advert that is not ready yet: a dim that holds the taps, a turning
/// star ringed by the loading sparkles, and the seconds the wait has left. The ad front counts the
/// wait and closes the screen.
#include <memory>

#include "ui/core/base_ui.h"

namespace torv::core {
class ParticleSfx;
}

namespace torv::feature_screens {

class AdLoadingUI final : public ui::BaseUI {
public:
    /// Seconds the wait has left, as the screen shows them.
    float GetTimeLeft() const { return _timeLeft; }

protected:
    /// (wait in seconds).
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnTick(float deltaTime) override;
    void OnClose() override;
    /// The back key waits with the advert: the wait ends by itself.
    bool OnBackKey() override { return true; }

private:
    void ShowTime();

    float _timeLeft = 0;
    int _shown = -1;
    std::shared_ptr<core::ParticleSfx> _loadingSfx;
    /// Keeps the clip bundle open while the screen lives.
    std::shared_ptr<const void> _clips;
};

}  // namespace torv::feature_screens
