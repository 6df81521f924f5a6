#pragma once
/// The full-screen presentations of something new: a creature gained for the first time, and a
/// starter box that has just turned up on the board with how many of them the player has found.
/// Both pause the world and wait a moment before a tap may dismiss them.
#include <memory>

#include "engine/task/task.h"
#include "ui/core/base_ui.h"

namespace torv {
class Image;
}
namespace torv::core {
class ParticleSfx;
}

namespace torv::tutorial {

class NewNpcShowUI : public ui::BaseUI {
public:
    /// Seconds before a tap is taken.
    static constexpr float kTapGuardSeconds = 1.5f;

    int NpcId() const { return _npcId; }
    /// The tap handler is installed.
    bool IsReady() const { return _ready; }
    void OnClick();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    static Task<> Present(Ref<NewNpcShowUI> self);

    std::shared_ptr<core::ParticleSfx> _showSfx;
    int _npcId = 0;
    Ref<Node> _transNpcNameText, _transNpcLevelText, _continueText, _npcActor;
    bool _paused = false;
    bool _ready = false;
};

class NewResourceChestUI : public ui::BaseUI {
public:
    static constexpr float kTapGuardSeconds = 1.5f, kFillSeconds = 1.0f;

    /// The starter boxes found so far and in all, the bar's start value as outputs; its end value
    /// as the result.
    static float GetProgress(int& found, int& total, float& start);
    int ElementId() const { return _elementId; }
    bool IsReady() const { return _ready; }
    void OnClick();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    static Task<> Present(Ref<NewResourceChestUI> self);

    int _elementId = 0;
    Ref<Node> _transNameText, _transQualityText, _transDesText, _transCurText, _transMaxText, _continueText, _boxActor;
    Ref<Image> _slider;
    bool _paused = false;
    bool _ready = false;
};

}  // namespace torv::tutorial
