#pragma once
/// The steps that teach the dice board event: a roll of the normal dice, the missions screen and
/// its claim, and the help screen.
#include "tutorial/core/guide_step.h"

namespace torv::tutorial {

/// What the board game's steps share until their screens are led: each ends its group at once.
class BoardGameGuideStep : public GuideStep {
public:
    explicit BoardGameGuideStep(int guideId) : GuideStep(guideId) {}

protected:
    void OnStart() override;
    void OnFinish() override {}
};

class FocusOnMonopolyNormalDiceButton final : public BoardGameGuideStep {
public:
    FocusOnMonopolyNormalDiceButton(int guideId, float duration) : BoardGameGuideStep(guideId), _duration(duration) {}

private:
    /// Seconds during which input stays blocked.
    [[maybe_unused]] float _duration;
};
class ClickPlayMonopolyNormalDice final : public BoardGameGuideStep {
public:
    using BoardGameGuideStep::BoardGameGuideStep;
};
class ClickMonopolyTaskButton final : public BoardGameGuideStep {
public:
    using BoardGameGuideStep::BoardGameGuideStep;
};
class FocusOnMonopolyClaimableTaskItem final : public BoardGameGuideStep {
public:
    using BoardGameGuideStep::BoardGameGuideStep;
};
class ClickMonopolyClaimableTaskItemClaim final : public BoardGameGuideStep {
public:
    using BoardGameGuideStep::BoardGameGuideStep;
};
class ClickCloseMonopolyTaskUI final : public BoardGameGuideStep {
public:
    using BoardGameGuideStep::BoardGameGuideStep;
};
class OpenMonopolyHelpUI final : public BoardGameGuideStep {
public:
    OpenMonopolyHelpUI(int guideId, float waitSec) : BoardGameGuideStep(guideId), _waitSec(waitSec) {}

private:
    /// Seconds before the help screen opens.
    [[maybe_unused]] float _waitSec;
};

}  // namespace torv::tutorial
