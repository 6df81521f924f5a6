#pragma once
/// The continuous bundle's dialog: before the purchase the offer with its price; after it the
/// three day rewards, a claim button on the day that can be claimed, and the time until the next
/// day opens. It redraws every frame, so a day opens on screen the moment its time passes.
#include <array>

#include "core/framework/events/subscriptions.h"
#include "ui/core/dialog_ui.h"

namespace torv::core {
class IAPPurchasesEvent;
class IAPInitFinishEvent;
}  // namespace torv::core
namespace torv::ui {
class RewardOrbOverlayUI;
}

namespace torv::feature_screens {

/// One day's panel: its label, its state, three reward slots and its claim button.
class DayReward final : public Component {
public:
    static constexpr int RewardCount = 3;
    static constexpr std::string_view RewardStr = "Reward";

    static void Describe(ComponentFields<DayReward>&) {}

    void Init(int dayIndex, Ref<ui::RewardOrbOverlayUI> rewardOrbOverlayUi);
    void Refresh();

private:
    void OnClaim();

    int _index = 0;
    bool _bound = false;
    Ref<ui::RewardOrbOverlayUI> _rewardOrbOverlayUi;
};

class ContinuousBundleUI : public ui::DialogUI {
public:
    void Refresh();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnTick(float deltaTime) override { Refresh(); }

private:
    void OnCloseClick();
    void OnBuyClick();
    void OnIAPPurchases(const core::IAPPurchasesEvent& e);
    void OnIAPInitFinish(const core::IAPInitFinishEvent& e);

    Ref<ui::RewardOrbOverlayUI> _rewardOrbOverlayUi;
    std::array<Ref<DayReward>, 3> _dayRewards;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::feature_screens
