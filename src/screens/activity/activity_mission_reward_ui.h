#pragma once
/// The activity's mission reward: a small HUD panel with the progress over its three quest chains,
/// and the dialog that shows the reward and pays it once every quest is done.
#include "core/framework/events/subscriptions.h"
#include "engine/anim/tween.h"
#include "ui/core/base_ui.h"
#include "ui/core/dialog_ui.h"

namespace torv::core {
class WorldSubMissionCompleteEvent;
}

namespace torv::screens {

class ActivityMissionRewardEntryUI final : public ui::BaseUI {
public:
    static constexpr float kHiddenX = -120, kSlideSeconds = 0.3f;

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnShow(bool reset) override;
    void OnHide(bool reset) override;

private:
    void UpdateProgress();
    void Slide(bool reset, float from, float to);
    void OnSubMissionComplete(const core::WorldSubMissionCompleteEvent& e);

    int _activityId = 0;
    core::Subscriptions _subscriptions;
    Tween _slide;
};

class ActivityMissionRewardUI final : public ui::DialogUI {
protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    void UpdateProgress();
    void OnClaim();

    int _activityId = 0;
};

}  // namespace torv::screens
