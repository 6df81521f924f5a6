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

/// What both presentations do: the world stands still and the mission banner steps aside while
/// they show, and a tap on "Content/Mask" is taken only after a short guard.
class NewShowBaseUI : public ui::BaseUI {
public:
    /// Seconds before a tap is taken.
    static constexpr float kTapGuardSeconds = 1.5f;

    /// The tap handler is installed.
    bool IsReady() const { return _ready; }
    virtual void OnClick() = 0;

protected:
    void BeginShow();
    void EndShow();

private:
    static Task<> Guard(Ref<NewShowBaseUI> self);
    void OnMaskClick() { OnClick(); }

    bool _paused = false;
    bool _ready = false;
};

class NewNpcShowUI : public NewShowBaseUI {
public:
    int NpcId() const { return _npcId; }
    void OnClick() override;

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    std::shared_ptr<core::ParticleSfx> _showSfx;
    int _npcId = 0;
    Ref<Node> _transNpcNameText, _transNpcLevelText, _continueText, _npcActor;
};

class NewResourceChestUI : public NewShowBaseUI {
public:
    static constexpr float kFillSeconds = 1.0f;

    /// The starter boxes found so far and in all, the bar's start value as outputs; its end value
    /// as the result.
    static float GetProgress(int& found, int& total, float& start);
    int ElementId() const { return _elementId; }
    void OnClick() override;

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    int _elementId = 0;
    Ref<Node> _transNameText, _transQualityText, _transDesText, _transCurText, _transMaxText, _continueText, _boxActor;
    Ref<Image> _slider;
};

}  // namespace torv::tutorial
