#pragma once
/// The energy dialogs: `GetUserPowerUi` refills the energy (every missing point for gems, or one
/// point for an advert) and counts down to the next point that comes back by itself;
/// `UserPowerFullUi` tells that the energy is full.
#include "ui/core/dialog_ui.h"

namespace torv::screens {

/// The dialog's children, looked up once when it opens.
struct GetUserPowerElements {
    explicit GetUserPowerElements(const Ref<Node>& transform);

    Ref<Node> _transform;
    Ref<Node> NameTextRichText;
    Ref<Node> CloseButtonTransform;
    Ref<Node> DesTextRichText;
    Ref<Node> PowerTextDiaRichText;
    Ref<Node> CountDownTextRichText;
    Ref<Node> BuyButtonTransform;
    Ref<Node> BuyTextRichText;
    Ref<Node> RefillTittleRichText;
    Ref<Node> SplitImageTransform;
    Ref<Node> RecoverEnergyByAdTransform;
    Ref<Node> PowerTextAdRichText;
    Ref<Node> AdButtonTransform;
    Ref<Node> AdTextRichText;
    Ref<Node> AdTittleRichText;
};

/// The gems one missing point of energy costs.
int UserPowerPointPrice();

class GetUserPowerUi final : public ui::DialogUI {
public:
    static constexpr float CountdownUpdateDelay = 1.0f;
    static constexpr int PowerAddCount = 1;
    /// Closing from the map's tip queues the way back to the camp only at this energy or less.
    static constexpr int kEnoughPowerToStay = 2;

    GetUserPowerUi() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(1);
    }

    void OnBuyBtnClick();
    void OnAdBtnClick();
    void OnCloseBtnClick();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnPlayOpenAnimation(std::function<void()> done) override;
    void OnClose() override;
    void OnTick(float deltaTime) override;

private:
    void Fill();
    void CloseUpOverTheAdvert();
    void UpdateCountDown();

    std::unique_ptr<GetUserPowerElements> _elements;
    bool _isFromLevelMapClick = false;
    /// Starts at the period, so the first tick writes the countdown.
    float _time = CountdownUpdateDelay;
};

class UserPowerFullUi final : public ui::DialogUI {
public:
    UserPowerFullUi() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(0);
    }

    void OnCloseClick();

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
};

}  // namespace torv::screens
