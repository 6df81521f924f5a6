#pragma once
/// The steps that teach the points activity in its own world: they frame a point element and the
/// reward element of a finished quest, wait for a point element to be tapped, and point at the
/// point bar's reward, the mission-reward entry and the reward screen's spin button. The end of
/// the activity or the unloading of its world gives each of them up.
#include <glm/vec2.hpp>

#include "tutorial/core/guide_step.h"
#include "tutorial/steps/held_step.h"

namespace torv::core {
class ActivityEndEvent;
class ActivityRewardSpinEvent;
class ClickElementEvent;
class CloseUIEvent;
class OpenUIEvent;
class UnloadWorldEvent;
}  // namespace torv::core

namespace torv::tutorial {

/// What the activity's steps share: the watch on the activity's end and its world's unloading.
class ActivityGuideStep : public HeldStep<GuideStep> {
public:
    explicit ActivityGuideStep(int guideId) : HeldStep(guideId) {}

protected:
    void OnFinish() override;
    /// From now until the step ends, the end of the activity or of its world aborts it.
    void WatchActivityEnd();
    /// Moves the camera to frame `target`, then puts a round mask over it and finishes; a step
    /// given up meanwhile shows nothing.
    void FrameOnBoard(glm::vec2 target);

private:
    void OnActivityEnd(const core::ActivityEndEvent& e);
    void OnUnloadWorld(const core::UnloadWorldEvent& e);
};

class FocusOnActivityPointElement final : public ActivityGuideStep {
public:
    using ActivityGuideStep::ActivityGuideStep;

protected:
    void OnStart() override;
};

class WaitForClickActivityPointElement final : public ActivityGuideStep {
public:
    using ActivityGuideStep::ActivityGuideStep;

protected:
    void OnStart() override;

private:
    void OnClickElement(const core::ClickElementEvent& e);
};

class FocusOnActivityPointProgressEntryUI final : public ActivityGuideStep {
public:
    using ActivityGuideStep::ActivityGuideStep;

protected:
    void OnStart() override;
    /// The mask stays up for the next talk to close.
    void OnFinish() override {}
};

class ClickActivityPointProgressUI final : public ActivityGuideStep {
public:
    using ActivityGuideStep::ActivityGuideStep;

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnOpenUI(const core::OpenUIEvent& e);
};

class FocusOnActivityMissionRewardElement final : public ActivityGuideStep {
public:
    using ActivityGuideStep::ActivityGuideStep;

    /// Seconds before the camera sets off, so that the finished quest's reward has landed.
    static constexpr float kWaitBeforeMove = 0.6f;

protected:
    void OnStart() override;

private:
    Task<> WaitThenFrame(int rewardId);
};

class ClickActivityMissionRewardEntryUIWeak final : public ActivityGuideStep {
public:
    using ActivityGuideStep::ActivityGuideStep;

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnOpenUI(const core::OpenUIEvent& e);
};

class ClickActivityRewardSpinButtonWeak final : public ActivityGuideStep {
public:
    using ActivityGuideStep::ActivityGuideStep;

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnOpenUI(const core::OpenUIEvent& e);
    void OnCloseUI(const core::CloseUIEvent& e);
    void OnSpin(const core::ActivityRewardSpinEvent& e);
};

}  // namespace torv::tutorial
