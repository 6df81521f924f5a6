#pragma once
/// The banner at the top of the screen that holds a tutorial mission: its target, its progress and,
/// once done, a check mark and a word of praise before it fades out.
#include <functional>

#include "ui/core/base_ui.h"

namespace torv::tutorial {

class GuideHeadUpUI : public ui::BaseUI {
public:
    GuideHeadUpUI();
    ~GuideHeadUpUI() override;

    /// Starts the finish once: check mark, praise, fade-out, close, then the callback.
    void Finish(std::function<void()> callback);
    bool IsFinish() const { return _isFinish; }
    /// Marks a mission's target on dead land ahead of time.
    static void PlayTargetEffectOnElementInDead(int missionId);

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

    bool _isFinish = false;
};

}  // namespace torv::tutorial
