#pragma once
/// The battle pass's two small dialogs: the gold pass offer, which lists every gold reward of the
/// season and hands the season's charge to the store, and the purchase of the next tier for gems.
#include <functional>

#include "core/framework/events/subscriptions.h"
#include "ui/core/dialog_ui.h"

namespace torv::core {
class CloseUIAnimEndEvent;
class IAPPurchasesEvent;
class PlayerCurrencyChangedEvent;
}  // namespace torv::core

namespace torv::screens {

class BattlePassPurchaseUI final : public ui::DialogUI {
public:
    BattlePassPurchaseUI();
    /// The gold rewards of the season, equal elements counted together at their first place.
    static std::vector<std::pair<int, int>> PassRewardList();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnTick(float deltaTime) override;

private:
    void OnPurchase(const core::IAPPurchasesEvent& evt);

    int _chargeId = 0;
    core::Subscriptions _subscriptions;
};

class BattlePassSkipLevelUI final : public ui::DialogUI {
public:
    BattlePassSkipLevelUI();

protected:
    /// (tier before, tier after, price in gems, confirm callback).
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnPlayOpenAnimation(std::function<void()> done) override;
    void OnTick(float deltaTime) override;

private:
    void ColourPrice();
    void OnConfirm();
    void OnCurrencyChanged(const core::PlayerCurrencyChangedEvent& evt);
    void OnCloseUIAnimEnd(const core::CloseUIAnimEndEvent& evt);

    int _price = 0;
    std::function<void()> _onSkipCallback;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::screens
