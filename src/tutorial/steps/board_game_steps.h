#pragma once
/// The steps that teach the dice board event: the normal die framed, one roll watched to its end,
/// the missions button, the first claimable mission framed and claimed, the missions closed, and
/// the help screen opened.
#include "tutorial/steps/held_step.h"

namespace torv::core {
class CloseUIEvent;
class MonopolyResourceChangeEvent;
class MonopolyUIGoRoundEndEvent;
class OpenUIEvent;
}  // namespace torv::core

namespace torv::tutorial {

/// Frames the normal die with input held for a moment; the mask stays up for the talk after it.
class FocusOnMonopolyNormalDiceButton final : public HeldStep<GuideStep> {
public:
    FocusOnMonopolyNormalDiceButton(int guideId, float duration) : HeldStep(guideId), _duration(duration) {}

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    Task<> Hold(float seconds);
    /// Seconds during which input stays blocked.
    float _duration;
};

/// Masks the normal die until it is spent, lets the round play uncovered, then holds input a second.
class ClickPlayMonopolyNormalDice final : public HeldStep<GuideStep> {
public:
    static constexpr float kAfterRoundSeconds = 1.0f;
    explicit ClickPlayMonopolyNormalDice(int guideId) : HeldStep(guideId) {}

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnDice(const core::MonopolyResourceChangeEvent&);
    void OnRoundEnd(const core::MonopolyUIGoRoundEndEvent&);
    Task<> AfterRound();
    bool _roundEnded = false;
};

/// Masks the missions button until the missions open.
class ClickMonopolyTaskButton final : public HeldStep<GuideStep> {
public:
    explicit ClickMonopolyTaskButton(int guideId) : HeldStep(guideId) {}

protected:
    void OnStart() override;
    void OnFinish() override;
    void OnClear() override;

private:
    void OnOpen(const core::OpenUIEvent& e);

    /// The board's reward tray, drawn above the shade, is put away while this step points.
    bool _trayHidden = false;
};

/// Frames the first claimable mission row and ends at once, the mask left for the talk.
class FocusOnMonopolyClaimableTaskItem final : public HeldStep<GuideStep> {
public:
    explicit FocusOnMonopolyClaimableTaskItem(int guideId) : HeldStep(guideId) {}

protected:
    void OnStart() override;
    /// Gives back its holds and leaves its frame up for the talk that follows.
    void OnFinish() override { Release(); }
};

/// Masks the row's claim button until the claimed mission pays its dice.
class ClickMonopolyClaimableTaskItemClaim final : public HeldStep<GuideStep> {
public:
    explicit ClickMonopolyClaimableTaskItemClaim(int guideId) : HeldStep(guideId) {}

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnDice(const core::MonopolyResourceChangeEvent&);
};

/// Masks the missions' close button until they close.
class ClickCloseMonopolyTaskUI final : public HeldStep<GuideStep> {
public:
    explicit ClickCloseMonopolyTaskUI(int guideId) : HeldStep(guideId) {}

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnClose(const core::CloseUIEvent& e);
};

/// Holds input a moment, then opens the help screen and ends the group.
class OpenMonopolyHelpUI final : public HeldStep<GuideStep> {
public:
    OpenMonopolyHelpUI(int guideId, float waitSec) : HeldStep(guideId), _waitSec(waitSec) {}

protected:
    void OnStart() override;
    void OnFinish() override {}

private:
    Task<> WaitThenOpen(float seconds);
    /// Seconds before the help screen opens.
    float _waitSec;
};

}  // namespace torv::tutorial
