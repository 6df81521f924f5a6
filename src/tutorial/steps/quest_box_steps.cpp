#include "tutorial/steps/quest_box_steps.h"

#include <fmt/format.h>

#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "engine/canvas/rect_transform.h"
#include "engine/input/input.h"
#include "screens/world/world_element_quest_upgrade_ui.h"
#include "screens/world/world_quest_box_ui.h"
#include "ui/core/ui_manager.h"
#include "world/element/entities/element_kind_entities.h"
#include "world/element/rules/element_up_data_handler.h"

namespace torv::tutorial {

namespace {

using screens::WorldElementQuestUpgradeUI;
using screens::WorldQuestBoxUI;
using ui::UIManager;

template <class T>
Ref<RectTransform> ChildOf(std::string_view path) {
    const auto screen = UIManager::FindUI<T>();
    return detail::RectOf(screen ? screen->FindChild(path) : Ref<Node>());
}

std::shared_ptr<world::ElementUpgradeEntity> UpgradeDialogItem() {
    const auto dialog = UIManager::FindUI<WorldElementQuestUpgradeUI>();
    return dialog ? dialog->GetItem() : nullptr;
}

std::string MissionItemPath(int index, std::string_view part) {
    return fmt::format("QuestUpgradeMissionItem{}/{}", index, part);
}

}  // namespace

int ClaimableQuestUpgradeMission() {
    const auto item = UpgradeDialogItem();
    return item ? world::ElementUpDataHandler::GetClaimableMissionIndex(*item) : -1;
}

// --- The quest box ---------------------------------------------------------------------------------

FocusOnQuestBoxQuestContent::FocusOnQuestBoxQuestContent(int guideId) : HeldStep(guideId) {}

void FocusOnQuestBoxQuestContent::OnStart() {
    ShowMask(ChildOf<WorldQuestBoxUI>("Dialog/Content/GuideAreaMission"), GuideArrowDirection::None, GuideId, false,
             GuideMaskShape::Rectangle, true);
    Finish();
}

// The mask stays up for the talk that follows.
void FocusOnQuestBoxQuestContent::OnFinish() {
    Release();
}

FocusOnQuestBoxRewardContent::FocusOnQuestBoxRewardContent(int guideId) : HeldStep(guideId) {}

void FocusOnQuestBoxRewardContent::OnStart() {
    ShowMask(ChildOf<WorldQuestBoxUI>("Dialog/Content/GuideAreaReward"), GuideArrowDirection::None, GuideId, false,
             GuideMaskShape::Rectangle, true);
    Run(WaitForTap());
}

Task<> FocusOnQuestBoxRewardContent::WaitForTap() {
    // A press in the frame the spotlight appears does not count.
    co_await NextFrame{};
    co_await Until([] { return Input::WasPointerPressed(); });
    Finish();
}

void FocusOnQuestBoxRewardContent::OnFinish() {
    HideMask();
    Release();
}

ClickUnlockQuestBox::ClickUnlockQuestBox(int guideId) : HeldStep(guideId) {}

void ClickUnlockQuestBox::OnStart() {
    ShowMask(ChildOf<WorldQuestBoxUI>(WorldQuestBoxUI::kUnlockPath), GuideArrowDirection::Up, GuideId, false,
             GuideMaskShape::Rectangle, true);
    Listen(&ClickUnlockQuestBox::OnCloseQuestBoxUI);
}

void ClickUnlockQuestBox::OnCloseQuestBoxUI(const core::CloseUIEvent& e) {
    if (IsScreen<WorldQuestBoxUI>(e.UIType)) Finish();
}

void ClickUnlockQuestBox::OnFinish() {
    HideMask();
    Release();
}

// --- The quest upgrade dialog ----------------------------------------------------------------------

FocusOnQuestUpgradeMissionItem::FocusOnQuestUpgradeMissionItem(int guideId, int itemIndex)
    : HeldStep(guideId), _itemIndex(itemIndex) {}

void FocusOnQuestUpgradeMissionItem::OnStart() {
    ShowMask(MissionItemPath(_itemIndex, "GuideRect"), GuideArrowDirection::None, GuideId, false,
             GuideMaskShape::Rectangle, true);
    Finish();
}

void FocusOnQuestUpgradeMissionItem::OnFinish() {
    Release();
}

FocusOnQuestUpgradeProgress::FocusOnQuestUpgradeProgress(int guideId, float duration)
    : HeldStep(guideId), _duration(duration) {}

void FocusOnQuestUpgradeProgress::OnStart() {
    ShowMask(ChildOf<WorldElementQuestUpgradeUI>("Dialog/Progress"), GuideArrowDirection::None, GuideId, false,
             GuideMaskShape::Rectangle, true);
    Run(WaitThenFinish());
}

Task<> FocusOnQuestUpgradeProgress::WaitThenFinish() {
    co_await Seconds(_duration);
    Finish();
}

void FocusOnQuestUpgradeProgress::OnFinish() {
    HideMask();
    Release();
}

CloseQuestUpgradeUIWeak::CloseQuestUpgradeUIWeak(int guideId) : HeldStep(guideId) {}

void CloseQuestUpgradeUIWeak::OnWeakStart() {
    ShowHand(ChildOf<WorldElementQuestUpgradeUI>("Dialog/CloseButton/Expand"), {0, 0}, false, false);
    Listen(&CloseQuestUpgradeUIWeak::OnCloseUI);
}

void CloseQuestUpgradeUIWeak::OnCloseUI(const core::CloseUIEvent& e) {
    if (IsScreen<WorldElementQuestUpgradeUI>(e.UIType)) Finish();
}

void CloseQuestUpgradeUIWeak::OnFinish() {
    HideHand();
    Release();
}

FocusOnQuestUpgradeFinishedMissionItem::FocusOnQuestUpgradeFinishedMissionItem(int guideId) : HeldStep(guideId) {}

void FocusOnQuestUpgradeFinishedMissionItem::OnStart() {
    const int index = ClaimableQuestUpgradeMission();
    if (index < 0) {
        Abort();
        return;
    }
    ShowMask(MissionItemPath(index, "GuideRect"), GuideArrowDirection::None, GuideId, false, GuideMaskShape::Rectangle,
             true);
    Finish();
}

void FocusOnQuestUpgradeFinishedMissionItem::OnFinish() {
    Release();
}

ClaimQuestUpgradeFinishedMission::ClaimQuestUpgradeFinishedMission(int guideId) : HeldStep(guideId) {}

void ClaimQuestUpgradeFinishedMission::OnStart() {
    const int index = ClaimableQuestUpgradeMission();
    if (index < 0) {
        Abort();
        return;
    }
    ShowMask(MissionItemPath(index, "ButtonClaim"), GuideArrowDirection::None, GuideId, false,
             GuideMaskShape::Rectangle, true);
    Listen(&ClaimQuestUpgradeFinishedMission::OnClaimMission);
}

void ClaimQuestUpgradeFinishedMission::OnClaimMission(const core::ClaimQuestUpgradeMissionEvent&) {
    Finish();
}

void ClaimQuestUpgradeFinishedMission::OnFinish() {
    HideMask();
    Release();
}

ClickQuestUpgradeUIUpgradeButton::ClickQuestUpgradeUIUpgradeButton(int guideId) : HeldStep(guideId) {}

void ClickQuestUpgradeUIUpgradeButton::OnStart() {
    const auto dialog = UIManager::FindUI<WorldElementQuestUpgradeUI>();
    const auto item = dialog ? dialog->GetItem() : nullptr;
    if (!item || !world::ElementUpDataHandler::CanUpgrade(*item)) {
        Abort();
        return;
    }
    dialog->SetShowUpgradeEffect(false);
    ShowMask(detail::RectOf(dialog->FindChild("Dialog/ButtonUpgrade")), GuideArrowDirection::None, GuideId, false,
             GuideMaskShape::Rectangle, true);
    Listen(&ClickQuestUpgradeUIUpgradeButton::OnStartUpgrade);
}

void ClickQuestUpgradeUIUpgradeButton::OnStartUpgrade(const core::StartUpgradeEffectEvent&) {
    Finish();
}

void ClickQuestUpgradeUIUpgradeButton::OnFinish() {
    HideMask();
    Release();
}

}  // namespace torv::tutorial
