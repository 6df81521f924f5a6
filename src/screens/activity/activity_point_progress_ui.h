#pragma once
/// The point bar of the activity HUD: the points into the current reward stage and that stage's
/// reward, a bar that runs towards new points stage by stage, point icons flying in from the
/// board, the time left, and the reward screen on a tap.
#include <cstdint>

#include "core/framework/events/subscriptions.h"
#include "engine/anim/tween.h"
#include "engine/task/task.h"
#include "ui/core/base_ui.h"

namespace torv::core {
class ActivityPointChangeEvent;
class ActivityPointElementClaimEvent;
}  // namespace torv::core

namespace torv::screens {

class ActivityPointProgressUI final : public ui::BaseUI {
public:
    /// The prize panel's place from the right edge when shown (where its template puts it, in line
    /// with the time under it and clear of the edge) and when slid out.
    static constexpr float kShownX = -86, kHiddenX = 100, kSlideSeconds = 0.3f;
    /// The last fifth of a stage is covered in this many seconds.
    static constexpr float kTailSeconds = 0.2f;

    /// Points per second of the bar at `shown` towards `target`: a stage a second while stages lie
    /// between them, then the tail of the last one in 0.2 s.
    static float BarSpeed(float shown, int target);
    /// Icons that fly in for a delivery of `value` points.
    static int FlyCount(int value) { return value < 8 ? value : 10; }

    float ShownPoints() const { return _currentAnimPoint; }
    int TargetPoints() const { return _targetAnimPoint; }
    /// Stage effects played: one at each stage boundary the bar crosses.
    int StageEffects() const { return _stageEffects; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnTick(float deltaTime) override;
    void OnShow(bool reset) override;
    void OnHide(bool reset) override;

private:
    void ShowBar(int points, float fraction);
    void ShowStageReward(int stage);
    void ShowParts();
    void PlayStageEffect();
    int CanvasOrder();
    static Task<> LayerAtEndOfFrame(Ref<ActivityPointProgressUI> self);
    void OnPointChange(const core::ActivityPointChangeEvent& e);
    void OnPointClaim(const core::ActivityPointElementClaimEvent& e);

    int _activityId = 0;
    int _currentStageReward = -1;
    float _currentAnimPoint = 0;
    int _targetAnimPoint = 0;
    std::uint32_t _progressAudio = 0;
    int _lastAnimStage = 0;
    int _stageEffects = 0;
    float _timeCount = 0;
    core::Subscriptions _subscriptions;
    Tween _slide;
};

}  // namespace torv::screens
