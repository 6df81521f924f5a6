/*
 * Steps whose start leads straight to their end: OnStart calls Finish, and OnFinish calls Release
 * to hand back what the HeldStep base keeps for the step. None of them puts up a mask, listens for
 * an event or starts a timer, so a group passes through without waiting for the player. The item
 * index and the duration that two of the constructors store do not change this path.
 */
#include "tutorial/steps/quest_box_steps.h"

#include <utility>

// TODO(tutorial): the step bodies; until they land every step ends at once.
namespace torv::tutorial {

FocusOnQuestBoxQuestContent::FocusOnQuestBoxQuestContent(int guideId) : HeldStep(guideId) {}
void FocusOnQuestBoxQuestContent::OnStart() {
    // The step may already be over when this call returns, so code added after it must check
    // IsGuiding first.
    Finish();
}
void FocusOnQuestBoxQuestContent::OnFinish() {
    Release();
}

FocusOnQuestBoxRewardContent::FocusOnQuestBoxRewardContent(int guideId) : HeldStep(guideId) {}
void FocusOnQuestBoxRewardContent::OnStart() {
    Finish();
}
void FocusOnQuestBoxRewardContent::OnFinish() {
    Release();
}

ClickUnlockQuestBox::ClickUnlockQuestBox(int guideId) : HeldStep(guideId) {}
void ClickUnlockQuestBox::OnStart() {
    Finish();
}
void ClickUnlockQuestBox::OnFinish() {
    Release();
}

FocusOnQuestUpgradeMissionItem::FocusOnQuestUpgradeMissionItem(int guideId, int itemIndex)
    : HeldStep(guideId), _itemIndex(itemIndex) {}
void FocusOnQuestUpgradeMissionItem::OnStart() {
    // Only marks the field as used; it has no effect at run time.
    static_cast<void>(_itemIndex);
    Finish();
}
void FocusOnQuestUpgradeMissionItem::OnFinish() {
    Release();
}

FocusOnQuestUpgradeProgress::FocusOnQuestUpgradeProgress(int guideId, float duration)
    : HeldStep(guideId), _duration(duration) {}
void FocusOnQuestUpgradeProgress::OnStart() {
    Finish();
}
void FocusOnQuestUpgradeProgress::OnFinish() {
    Release();
}

CloseQuestUpgradeUIWeak::CloseQuestUpgradeUIWeak(int guideId) : HeldStep(guideId) {}
void CloseQuestUpgradeUIWeak::OnStart() {
    Finish();
}
void CloseQuestUpgradeUIWeak::OnFinish() {
    Release();
}

FocusOnQuestUpgradeFinishedMissionItem::FocusOnQuestUpgradeFinishedMissionItem(int guideId) : HeldStep(guideId) {}
void FocusOnQuestUpgradeFinishedMissionItem::OnStart() {
    Finish();
}
void FocusOnQuestUpgradeFinishedMissionItem::OnFinish() {
    Release();
}

ClaimQuestUpgradeFinishedMission::ClaimQuestUpgradeFinishedMission(int guideId) : HeldStep(guideId) {}
void ClaimQuestUpgradeFinishedMission::OnStart() {
    Finish();
}
void ClaimQuestUpgradeFinishedMission::OnFinish() {
    Release();
}

ClickQuestUpgradeUIUpgradeButton::ClickQuestUpgradeUIUpgradeButton(int guideId) : HeldStep(guideId) {}
void ClickQuestUpgradeUIUpgradeButton::OnStart() {
    Finish();
}
void ClickQuestUpgradeUIUpgradeButton::OnFinish() {
    Release();
}

// Callers must test for the negative value before using the result as an index.
int ClaimableQuestUpgradeMission() {
    return -1;
}

}  // namespace torv::tutorial
