#pragma once
/// An offer dialog that pages through four offers of a live event: page 0 a free bundle paid by
/// watching an advert, pages 1 to 3 the event's three bundles. The arrows move to the nearest offer
/// still available on their side; each page shows its title, value, price, contents, the time left
/// and its own title decoration and figure. The base holds the layout, the paging, the style and the
/// once-a-second countdown; each event says which offers exist, which are left and what they hold.
#include <array>
#include <string>
#include <vector>

#include "core/framework/events/subscriptions.h"
#include "design_data/tables/config_values.h"
#include "ui/core/dialog_ui.h"

namespace torv::core {
class IAPInitFinishEvent;
class IAPPurchasesEvent;
class WatchAdsEvent;
}  // namespace torv::core

namespace torv::feature_screens {

class Charge3BundleUI : public ui::DialogUI {
public:
    static constexpr float CountdownUpdateDelay = 1.0f;
    static constexpr int STYLE_COUNT = 4;
    static constexpr std::string_view ANIM_LEFT_SLID = "Charge3BundleUI_LeftSlide",
                                      ANIM_RIGHT_SLID = "Charge3BundleUI_RightSlide";
    static constexpr float ANIM_UI_UPDATE_TIMESTAMP = 0.09f;

    int CurrentChargeId() const { return _currentChargeId; }
    /// The page of a charge id, -1 when it is none of the four.
    int PageOf(int chargeId) const;
    void OnArrowLeft();
    void OnArrowRight();
    void OnBuy();

protected:
    Charge3BundleUI() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(10);
    }

    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnTick(float deltaTime) override;
    virtual void RefreshText(int chargeId);
    virtual bool IsBundleVisible(int index) const = 0;
    virtual void UpdateCountDownText() = 0;
    /// The ids of the four pages (-1 for the advert page) and what each holds.
    virtual std::array<int, 4> ChargeIds() const = 0;
    virtual std::vector<design_data::ConfigIdCount> Contents(int page) const = 0;
    virtual void ShowAd() = 0;
    /// The advert page's title and value label.
    virtual void RefreshAdText() = 0;

    void SetStyle(int index);
    void PlaySlideAnim(bool left, std::function<void()> updateView);
    void UpdateView(int chargeId);
    void SetTime(const std::string& text);
    void SetTitleAndValue(const std::string& title, const std::string& value);

    std::array<int, 4> _chargeIds{-1, 0, 0, 0};
    int _currentChargeId = -1;

private:
    void OnPurchase(const core::IAPPurchasesEvent& e);
    void OnAd(const core::WatchAdsEvent& e);
    void OnStoreReady(const core::IAPInitFinishEvent& e);
    void Move(int direction);
    void CloseThroughQueue();

    float _timer = 0;
    bool _closing = false;
    core::Subscriptions _subscriptions;
};

/// The board game's offers.
class Charge3BundleUIImplMonopoly final : public Charge3BundleUI {
protected:
    void OnTick(float deltaTime) override;
    bool IsBundleVisible(int index) const override;
    void UpdateCountDownText() override;
    std::array<int, 4> ChargeIds() const override;
    std::vector<design_data::ConfigIdCount> Contents(int page) const override;
    void ShowAd() override;
    void RefreshAdText() override;
};

/// The points activity's offers.
class Charge3BundleUIImplActivity final : public Charge3BundleUI {
protected:
    void OnTick(float deltaTime) override;
    bool IsBundleVisible(int index) const override;
    void UpdateCountDownText() override;
    std::array<int, 4> ChargeIds() const override;
    std::vector<design_data::ConfigIdCount> Contents(int page) const override;
    void ShowAd() override;
    void RefreshAdText() override;
};

}  // namespace torv::feature_screens
