#pragma once
/// Steps that introduce the level chests: the chest button on the level map, a chest slot, its
/// unlock button, and the way out of the chest screen.
#include "tutorial/steps/held_step.h"

namespace torv::core {
class OpenUIEvent;
class OpenUIAnimEndEvent;
class CloseUIEvent;
class UnloadWorldEvent;
class UnlockLevelChestEvent;
}  // namespace torv::core

namespace torv::tutorial {

/// Masks the level chest button once the level map overlay is up, until the chest screen has
/// finished opening.
class ClickLevelChestInLevelMap final : public HeldStep<GuideStep> {
public:
    explicit ClickLevelChestInLevelMap(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void ShowGuide();
    void WaitOpenLevelMapUI(const core::OpenUIEvent& e);
    void OnOpenUI(const core::OpenUIEvent& e);
    void OnOpenUIAnimEnd(const core::OpenUIAnimEndEvent& e);

    bool _waitingForMap = false;
};

/// Frames one chest slot and goes on at once, leaving the mask to the next step.
class FocusOnLevelChestUIItem final : public HeldStep<GuideStep> {
public:
    FocusOnLevelChestUIItem(int guideId, int itemIndex);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    int _itemIndex;
};

/// Masks the first slot's unlock button until a chest starts unlocking; with nothing to unlock
/// there the group ends.
class ClickUnlockLeveChestButton final : public HeldStep<GuideStep> {
public:
    explicit ClickUnlockLeveChestButton(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnUnlockChest(const core::UnlockLevelChestEvent& e);
};

/// Masks the chest screen's close button until the screen closes.
class ClickCloseLevelChest final : public HeldStep<GuideStep> {
public:
    explicit ClickCloseLevelChest(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnCloseUI(const core::CloseUIEvent& e);
};

/// Points at the chest screen's close button until it closes or the world unloads.
class CloseLevelChestWeak final : public HeldStep<GuideStep> {
public:
    explicit CloseLevelChestWeak(int guideId);

protected:
    void OnStart() override;
    void OnFinish() override;

private:
    void OnCloseUI(const core::CloseUIEvent& e);
    void OnUnloadWorld(const core::UnloadWorldEvent& e);
};

}  // namespace torv::tutorial
