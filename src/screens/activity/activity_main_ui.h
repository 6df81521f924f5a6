#pragma once
/// The activity world's HUD root: it opens the mission strip, the mission-reward entry and the
/// point bar, shows the chest button once enough dead land is healed, and slides it out and back
/// as dialogs hide and show the HUD.
#include "core/framework/events/subscriptions.h"
#include "engine/anim/tween.h"
#include "ui/core/base_ui.h"

namespace torv::core {
class OpenUIEvent;
class CloseUIEvent;
class UnlockStoneEvent;
}  // namespace torv::core

namespace torv::screens {

class ActivityMainUI final : public ui::BaseUI {
public:
    /// The chest button's x inside the HUD and outside it.
    static constexpr float kChestShownX = -74, kChestHiddenX = 77, kChestY = 400, kSlideSeconds = 0.3f;

    /// Enough dead land of the loaded world is healed for the chest.
    static bool IsChestUnlocked();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnShow(bool reset) override;
    void OnHide(bool reset) override;

private:
    void CheckChest();
    void Slide(bool reset, float from, float to);
    void OnUiOpen(const core::OpenUIEvent& e);
    void OnUiClose(const core::CloseUIEvent& e);
    void OnUnlockStone(const core::UnlockStoneEvent& e);

    int _activityId = 0;
    bool _isUnlockedChest = false;
    core::Subscriptions _subscriptions;
    Tween _slide;
};

}  // namespace torv::screens
