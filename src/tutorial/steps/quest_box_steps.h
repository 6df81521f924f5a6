#pragma once
/// Steps that explain the quest box dialog (its quest, its reward, its unlock button) and the
/// quest upgrade dialog of an element (a mission, the progress bar, a claim and the upgrade).
#include <string>

#include "engine/task/task.h"
#include "tutorial/steps/held_step.h"

namespace torv::core {
class CloseUIEvent;
class ClaimQuestUpgradeMissionEvent;
class StartUpgradeEffectEvent;
}  // namespace torv::core

namespace torv::tutorial {

/// The index of the first done and unclaimed mission of the open upgrade dialog's element; -1
/// when there is none or the dialog is not open.
int ClaimableQuestUpgradeMission();

/// Spotlights the quest box's quest area and goes on at once, leaving the mask to the next step.
class FocusOnQuestBoxQuestContent final : public HeldStep<GuideStep> {
public:
    explicit FocusOnQuestBoxQuestContent(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;
};

/// Spotlights the reward area until the next tap anywhere.
class FocusOnQuestBoxRewardContent final : public HeldStep<GuideStep> {
public:
    explicit FocusOnQuestBoxRewardContent(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    Task<> WaitForTap();
};

/// Masks the quest box's unlock button until the dialog closes, however it closes.
class ClickUnlockQuestBox final : public HeldStep<GuideStep> {
public:
    explicit ClickUnlockQuestBox(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnCloseQuestBoxUI(const core::CloseUIEvent& e);
};

/// Spotlights one upgrade mission and goes on at once.
class FocusOnQuestUpgradeMissionItem final : public HeldStep<GuideStep> {
public:
    FocusOnQuestUpgradeMissionItem(int guideId, int itemIndex);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    int _itemIndex;
};

/// Spotlights the upgrade progress bar for a while.
class FocusOnQuestUpgradeProgress final : public HeldStep<GuideStep> {
public:
    FocusOnQuestUpgradeProgress(int guideId, float duration);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    Task<> WaitThenFinish();

    float _duration;
};

/// Points at the upgrade dialog's close button until it closes.
class CloseQuestUpgradeUIWeak final : public HeldStep<GuideStep> {
public:
    explicit CloseQuestUpgradeUIWeak(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnCloseUI(const core::CloseUIEvent& e);
};

/// Spotlights the first mission with a reward to claim and goes on at once; with none the group ends.
class FocusOnQuestUpgradeFinishedMissionItem final : public HeldStep<GuideStep> {
public:
    explicit FocusOnQuestUpgradeFinishedMissionItem(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;
};

/// Masks that mission's claim button until its reward is claimed.
class ClaimQuestUpgradeFinishedMission final : public HeldStep<GuideStep> {
public:
    explicit ClaimQuestUpgradeFinishedMission(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnClaimMission(const core::ClaimQuestUpgradeMissionEvent& e);
};

/// Masks the upgrade button until the upgrade starts; an element that cannot upgrade yet ends the group.
class ClickQuestUpgradeUIUpgradeButton final : public HeldStep<GuideStep> {
public:
    explicit ClickQuestUpgradeUIUpgradeButton(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnStartUpgrade(const core::StartUpgradeEffectEvent& e);
};

}  // namespace torv::tutorial
