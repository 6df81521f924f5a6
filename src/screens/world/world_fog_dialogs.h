#pragma once
/// The dialogs that fog chunks lead to: the offer of a paid valley, and the explanation of what
/// breaks a mask chunk's seal.
#include "core/framework/events/subscriptions.h"
#include "ui/core/dialog_ui.h"

namespace torv::core {
class IAPInitFinishEvent;
class IAPPurchasesEvent;
}  // namespace torv::core
namespace torv::world {
class FogChunk;
}

namespace torv::screens {

class WorldFogPaidUi final : public ui::DialogUI {
public:
    WorldFogPaidUi() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(2);
    }

    void OnBtnCloseClick();
    void OnBtnUnlockClick();
    int GetChargeId() const { return _chargeId; }
    /// Pictures of what the valley holds that the content slot shows.
    static constexpr int kHeldSlots = 3;

protected:
    /// (the chunk's fog index).
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    /// The chunk on sale, while the loaded world still has it closed: it can open, or the world
    /// go, while the dialog waits in the queue or stands open.
    world::FogChunk* Chunk() const;
    void OnIAPPurchasesEvent(const core::IAPPurchasesEvent& e);
    void OnIAPInitFinished(const core::IAPInitFinishEvent& e);
    void LocalizePrice();
    /// The pieces the valley's land holds, each kind once with its count, in the content slot.
    void ShowHeldPieces();
    void CheckPaid();
    void UnlockChunk();

    int _fogIndex = 0;
    int _chargeId = 0;
    core::Subscriptions _subscriptions;
};

class WorldFogMaskGuideUI final : public ui::DialogUI {
public:
    WorldFogMaskGuideUI() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(2);
    }

    void OnBtnCloseClick();

protected:
    /// (the fog index, the element that breaks the seal).
    void OnOpen(const ui::UIParams& paramsList) override;
};

}  // namespace torv::screens
