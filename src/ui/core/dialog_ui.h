#pragma once
/// Base of modal dialogs: a panel named "Dialog" under the root pops in from the centre with the
/// open sound and shrinks away with the close sound, over the shared backdrop.
#include "ui/core/base_ui.h"

namespace torv::core {
class IAssetUri;
}

namespace torv::ui {

class DialogUI : public BaseUI {
public:
    /// The pop-in: at once to this scale, then up to the overshoot, then to rest.
    static constexpr float kOpenStartScale = 0.65f;
    static constexpr float kOpenOvershootScale = 1.07f;
    static constexpr float kOpenOvershootSeconds = 0.12f;
    static constexpr float kOpenSettleSeconds = 0.23f;
    /// The pop-out, from the current scale to this one.
    static constexpr float kCloseEndScale = 0.1f;
    static constexpr float kCloseSeconds = 0.26f;
    /// The name of the panel that pops.
    static constexpr std::string_view kDialogChildName = "Dialog";

    /// Scales `root` as the pop-in, then calls `done`.
    static void PlayDialogOpenAnimation(const Ref<Node>& root, std::function<void()> done);
    static void PlayDialogCloseAnimation(const Ref<Node>& root, std::function<void()> done);

protected:
    DialogUI() = default;

    /// The "Dialog" child directly under the root, found on first use.
    Ref<Node> GetDialogTrans();
    virtual const core::IAssetUri* OpenAudio() const;
    virtual const core::IAssetUri* CloseAudio() const;

    void OnPlayOpenAnimation(std::function<void()> done) override;
    void OnPlayCloseAnimation(std::function<void()> done) override;

private:
    Ref<Node> _dialogTrans;
};

}  // namespace torv::ui
