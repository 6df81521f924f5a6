/*
 * Plays the scale pop of a dialog's panel and its sounds when the base screen asks for the open or
 * close animation. The overridden hooks find the panel, start a tween sequence on it and pass
 * `done` along as the sequence's last step. The two static players hold no screen state, so they
 * work on any node.
 */
#include "ui/core/dialog_ui.h"

#include "core/audio/audio_manager.h"
#include "design_data/constants/configure.h"
#include "engine/anim/tween.h"

namespace torv::ui {

using design_data::Configure;

void DialogUI::PlayDialogOpenAnimation(const Ref<Node>& root, std::function<void()> done) {
    // Without a panel there is nothing to animate, but `done` still runs, at once, so that a
    // caller waiting for it is not left hanging.
    if (!root) {
        if (done) done();
        return;
    }
    root->SetLocalScale(glm::vec3(kOpenStartScale, kOpenStartScale, 1));
    auto sequence = Sequence::Create(*root);
    // `OutBack` runs past its target, so the settle from 1.07 dips slightly below 1 before it
    // rests there.
    sequence
        .Append(Tween::Scale(root, glm::vec3(kOpenOvershootScale, kOpenOvershootScale, 1), kOpenOvershootSeconds)
                    .Ease(Ease::OutCubic))
        .Append(Tween::Scale(root, glm::vec3(1, 1, 1), kOpenSettleSeconds).Ease(Ease::OutBack));
    if (done) sequence.AppendCallback(std::move(done));
}

void DialogUI::PlayDialogCloseAnimation(const Ref<Node>& root, std::function<void()> done) {
    if (!root) {
        if (done) done();
        return;
    }
    // A pop-in still running finishes at once, so that its end is still announced.
    Tweens::Kill(*root, true);
    auto sequence = Sequence::Create(*root);
    sequence.Append(Tween::Scale(root, glm::vec3(kCloseEndScale, kCloseEndScale, 1), kCloseSeconds).Ease(Ease::InBack));
    if (done) sequence.AppendCallback(std::move(done));
}

Ref<Node> DialogUI::GetDialogTrans() {
    // Looked up again while the reference is empty; a root without such a child yields an empty
    // reference, which both players accept.
    if (!_dialogTrans) {
        for (const auto& child : GetNode().Children())
            if (child->IsAlive() && child->GetName() == kDialogChildName) {
                _dialogTrans = child->Self();
                break;
            }
    }
    return _dialogTrans;
}

const core::IAssetUri* DialogUI::OpenAudio() const {
    return &Configure::Audio::DialogOpenCommonUri;
}

const core::IAssetUri* DialogUI::CloseAudio() const {
    return &Configure::Audio::DialogCloseCommonUri;
}

void DialogUI::OnPlayOpenAnimation(std::function<void()> done) {
    PlayDialogOpenAnimation(GetDialogTrans(), std::move(done));
    core::AudioManager::PlaySound(OpenAudio(), false, 1);
}

void DialogUI::OnPlayCloseAnimation(std::function<void()> done) {
    PlayDialogCloseAnimation(GetDialogTrans(), std::move(done));
    core::AudioManager::PlaySound(CloseAudio(), false, 1);
}

}  // namespace torv::ui
