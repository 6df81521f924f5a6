#pragma once
/// The screens of the bubbles' offers: the paid bundle of a bundle bubble, and the possible
/// rewards of an advert bubble with the button that starts the advert.
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "core/framework/events/subscriptions.h"
#include "ui/core/dialog_ui.h"

namespace torv::core {
class IAPInitFinishEvent;
class IAPPurchasesEvent;
}  // namespace torv::core

namespace torv::feature_screens {

/// Fills the slots under "Dialog/Rewards" in order with (id, count); slots past the rewards stay
/// as the template has them.
void FillOfferRewardSlots(const Ref<Node>& root, const std::vector<std::pair<int, int>>& rewards);

/// Where an offer dialog shows its charge's name, worth, undiscounted price and price.
struct ChargeTextPaths {
    std::string_view name, value, originPrice, price;
};
/// Fills them from the charge's row and the store's price texts.
void FillChargeTexts(const Ref<Node>& root, int chargeId, const ChargeTextPaths& paths);

class FloatingBundleUI : public ui::DialogUI {
protected:
    /// (charge id)
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;

private:
    void RefreshTexts();
    void OnCloseClick();
    void OnBuyClick();
    void OnIAPInitFinish(const core::IAPInitFinishEvent& e);
    void OnIAPPurchases(const core::IAPPurchasesEvent& e);

    int _chargeId = 0;
    core::Subscriptions _subscriptions;
};

class FloatingAdUI : public ui::DialogUI {
protected:
    /// (advert row id, the bubble's world position)
    void OnOpen(const ui::UIParams& paramsList) override;

private:
    void OnCloseClick();
    void OnWatchClick();

    int _configId = 0;
    glm::vec2 _rewardDispatchPosition{0};
};

}  // namespace torv::feature_screens
