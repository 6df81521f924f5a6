#pragma once
/// The steps that teach the points activity in its own world: its point elements, its point bar,
/// its mission rewards and its reward spin.
#include "tutorial/core/guide_step.h"

namespace torv::tutorial {

/// What the activity's steps share until their screens are led: each ends its group at once.
class ActivityGuideStep : public GuideStep {
public:
    explicit ActivityGuideStep(int guideId) : GuideStep(guideId) {}

protected:
    void OnStart() override;
    void OnFinish() override {}
};

class FocusOnActivityPointElement final : public ActivityGuideStep {
public:
    using ActivityGuideStep::ActivityGuideStep;
};
class WaitForClickActivityPointElement final : public ActivityGuideStep {
public:
    using ActivityGuideStep::ActivityGuideStep;
};
class FocusOnActivityPointProgressEntryUI final : public ActivityGuideStep {
public:
    using ActivityGuideStep::ActivityGuideStep;
};
class ClickActivityPointProgressUI final : public ActivityGuideStep {
public:
    using ActivityGuideStep::ActivityGuideStep;
};
class FocusOnActivityMissionRewardElement final : public ActivityGuideStep {
public:
    using ActivityGuideStep::ActivityGuideStep;
};
class ClickActivityMissionRewardEntryUIWeak final : public ActivityGuideStep {
public:
    using ActivityGuideStep::ActivityGuideStep;
};
class ClickActivityRewardSpinButtonWeak final : public ActivityGuideStep {
public:
    using ActivityGuideStep::ActivityGuideStep;
};

}  // namespace torv::tutorial
