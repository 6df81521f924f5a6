#pragma once
/// The offer of a cash box on the board: its name, worth, undiscounted and current price, up to
/// four of its element rewards and the time left before it turns. Its price button hands the
/// box's charge to the store; the box opens itself when the purchase comes back, and the dialog
/// closes then.
#include <memory>

#include "core/framework/events/subscriptions.h"
#include "ui/core/dialog_ui.h"

namespace torv::core {
class IAPInitFinishEvent;
class IAPPurchasesEvent;
}  // namespace torv::core
namespace torv::world {
class ElementBoxEntity;
}

namespace torv::feature_screens {

class CashBoxUi : public ui::DialogUI {
public:
    static constexpr float CountdownUpdateDelay = 1.0f;
    /// The dialog shows at most this many rewards.
    static constexpr int kRewardSlots = 4;

    /// The slots filled, in slot order (element ids).
    const std::vector<int>& ShownRewards() const { return _shownRewards; }

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnTick(float deltaTime) override;

private:
    void RefreshText();
    void RefreshCountdown();
    void RefreshRewards();
    std::int64_t SecondsLeft() const;
    void SetPriceButtonInteractable(bool on);
    void OnPriceClick();
    void OnCloseClick();
    void OnIAPPurchases(const core::IAPPurchasesEvent& e);
    void OnIAPInitFinish(const core::IAPInitFinishEvent& e);

    std::shared_ptr<world::ElementBoxEntity> _entity;
    int _chargeId = 0;
    float _time = 0;
    bool _closing = false;
    core::Subscriptions _subscriptions;
    std::vector<int> _shownRewards;
};

}  // namespace torv::feature_screens
