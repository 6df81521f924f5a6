/*
 * Leads the player from the level map's chest button to a slot, its unlock button and the way out
 * of the chest screen. Handlers are registered through Listen or MaskUntilOpened, and Release
 * drops them when a step finishes. Release leaves mask and hand alone, so each OnFinish decides
 * whether to hide them or pass them on.
 */
#include "tutorial/steps/level_chest_steps.h"

#include <fmt/format.h>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/ui_events.h"
#include "core/framework/events/world_events.h"
#include "engine/canvas/rect_transform.h"
#include "player/levels/level_chest_data_handler.h"
#include "screens/level_entry/level_chest_ui.h"
#include "screens/level_map/level_map_ui.h"
#include "ui/core/ui_manager.h"

namespace torv::tutorial {

namespace {

using screens::LevelChestUI;
using ui::UIManager;

/// The chest screen's close button, where the hand and the mask point.
constexpr std::string_view kChestClosePath = "Dialog/CloseButton/Expand";

// Gives no rectangle while the chest screen is not open.
Ref<RectTransform> ChestCloseButton() {
    const auto chest = UIManager::FindUI<LevelChestUI>();
    return detail::RectOf(chest ? chest->FindChild(kChestClosePath) : Ref<Node>());
}

}  // namespace

ClickLevelChestInLevelMap::ClickLevelChestInLevelMap(int guideId) : HeldStep(guideId) {}

void ClickLevelChestInLevelMap::OnStart() {
    // The button can be pointed at once the map is open; otherwise the mask waits for the map's
    // open event.
    _waitingForMap = !UIManager::FindUI<screens::LevelMapUi>();
    if (_waitingForMap)
        Listen(&ClickLevelChestInLevelMap::WaitOpenLevelMapUI);
    else
        ShowGuide();
    // Runs when the chest screen closes in the middle of its opening. While the map is still
    // awaited there is no button to point at, so nothing is shown.
    MaskUntilOpened(&IsScreen<LevelChestUI>, [this] {
        if (!_waitingForMap) ShowGuide();
    });
}

void ClickLevelChestInLevelMap::ShowGuide() {
    ShowMask("LevelChest", GuideArrowDirection::Up, GuideId, false, GuideMaskShape::Circle, true);
}

void ClickLevelChestInLevelMap::WaitOpenLevelMapUI(const core::OpenUIEvent& e) {
    if (!_waitingForMap || !IsScreen<screens::LevelMapUi>(e.UIType)) return;
    // Cleared so that later openings of the map do not show the mask again.
    _waitingForMap = false;
    ShowGuide();
}

void ClickLevelChestInLevelMap::OnFinish() {
    _waitingForMap = false;
    HideMask();
    Release();
}

FocusOnLevelChestUIItem::FocusOnLevelChestUIItem(int guideId, int itemIndex)
    : HeldStep(guideId), _itemIndex(itemIndex) {}

void FocusOnLevelChestUIItem::OnStart() {
    ShowMask(fmt::format("LevelChestItem{}", _itemIndex), GuideArrowDirection::None, GuideId, false,
             GuideMaskShape::Rectangle, true);
    // Nothing is awaited: the mask is up, and the step hands over at once.
    Finish();
}

// The mask stays up for the talk that follows.
void FocusOnLevelChestUIItem::OnFinish() {
    Release();
}

ClickUnlockLeveChestButton::ClickUnlockLeveChestButton(int guideId) : HeldStep(guideId) {}

void ClickUnlockLeveChestButton::OnStart() {
    // Slot 0 is the one the mask below points at, so without an unlockable chest there the player
    // could not go on.
    if (!player::LevelChestDataHandler::IsUnlockAble(0)) {
        Abort();
        return;
    }
    ShowMask("LevelChestItem0/Normal/UnlockButton", GuideArrowDirection::Up, GuideId, false, GuideMaskShape::Rectangle,
             true);
    Listen(&ClickUnlockLeveChestButton::OnUnlockChest);
}

// The event is not examined, so the unlock of any chest finishes the step.
void ClickUnlockLeveChestButton::OnUnlockChest(const core::UnlockLevelChestEvent&) {
    Finish();
}

void ClickUnlockLeveChestButton::OnFinish() {
    HideMask();
    Release();
}

ClickCloseLevelChest::ClickCloseLevelChest(int guideId) : HeldStep(guideId) {}

void ClickCloseLevelChest::OnStart() {
    ShowMask(ChestCloseButton(), GuideArrowDirection::Up, GuideId, false, GuideMaskShape::Circle, true);
    Listen(&ClickCloseLevelChest::OnCloseUI);
}

// Other screens may close meanwhile, and those do not count.
void ClickCloseLevelChest::OnCloseUI(const core::CloseUIEvent& e) {
    if (IsScreen<LevelChestUI>(e.UIType)) Finish();
}

void ClickCloseLevelChest::OnFinish() {
    HideMask();
    Release();
}

CloseLevelChestWeak::CloseLevelChestWeak(int guideId) : HeldStep(guideId) {}

void CloseLevelChestWeak::OnWeakStart() {
    ShowHand(ChestCloseButton(), {0, 0}, false, false);
    Listen(&CloseLevelChestWeak::OnCloseUI);
    Listen(&CloseLevelChestWeak::OnUnloadWorld);
}

void CloseLevelChestWeak::OnCloseUI(const core::CloseUIEvent& e) {
    if (IsScreen<LevelChestUI>(e.UIType)) Finish();
}

// With the world gone the step has nothing left to wait for, and it ends as it does on a close.
void CloseLevelChestWeak::OnUnloadWorld(const core::UnloadWorldEvent&) {
    Finish();
}

void CloseLevelChestWeak::OnFinish() {
    // Does nothing when no hand was shown, as when the close button was not found.
    HideHand();
    Release();
}

}  // namespace torv::tutorial
