#include "tutorial/steps/level_chest_steps.h"

#include <utility>

// TODO(tutorial): the step bodies; until they land every step ends at once.
namespace torv::tutorial {

ClickLevelChestInLevelMap::ClickLevelChestInLevelMap(int guideId) : HeldStep(guideId) {}
void ClickLevelChestInLevelMap::OnStart() {
    Finish();
}
void ClickLevelChestInLevelMap::OnFinish() {
    Release();
}

FocusOnLevelChestUIItem::FocusOnLevelChestUIItem(int guideId, int itemIndex)
    : HeldStep(guideId), _itemIndex(itemIndex) {}
void FocusOnLevelChestUIItem::OnStart() {
    static_cast<void>(_itemIndex);
    Finish();
}
void FocusOnLevelChestUIItem::OnFinish() {
    Release();
}

ClickUnlockLeveChestButton::ClickUnlockLeveChestButton(int guideId) : HeldStep(guideId) {}
void ClickUnlockLeveChestButton::OnStart() {
    Finish();
}
void ClickUnlockLeveChestButton::OnFinish() {
    Release();
}

ClickCloseLevelChest::ClickCloseLevelChest(int guideId) : HeldStep(guideId) {}
void ClickCloseLevelChest::OnStart() {
    Finish();
}
void ClickCloseLevelChest::OnFinish() {
    Release();
}

CloseLevelChestWeak::CloseLevelChestWeak(int guideId) : HeldStep(guideId) {}
void CloseLevelChestWeak::OnStart() {
    Finish();
}
void CloseLevelChestWeak::OnFinish() {
    Release();
}

}  // namespace torv::tutorial
