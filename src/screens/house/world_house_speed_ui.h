#pragma once
/// The dialog that wakes a house's sleepers early: all of them for gems, or, when the house offers
/// the advert, the best one for watching it.
#include <memory>

#include "ui/core/dialog_ui.h"

namespace torv::world {
class BuildHouseEntity;
}

namespace torv::screens {

class WorldHouseSpeedUi final : public ui::DialogUI {
public:
    static constexpr std::string_view kPricePath = "Dialog/Content/RecoverAll/BuyButton/BuyText";
    static constexpr std::string_view kAdSection = "Dialog/Content/RecoverFirst";
    static constexpr const char* kCostReason = "recall_npc";
    static constexpr int kSecondsPerGem = 60;
    /// The panel's height with and without the advert section.
    static constexpr float kHeightWithAd = 780;
    static constexpr float kHeightWithoutAd = 560;

    WorldHouseSpeedUi() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(2);
    }

    /// A gem for each started minute until every sleeper would be awake.
    static int CalculatePrice(int remainSeconds);
    int CalculatePrice() const;
    bool IsAdSectionShown() const { return _isShow; }

    void OnBtnWakeAllClick();
    void OnBtnWakeBestClick();
    void OnBtnCloseClick();

protected:
    /// (the house, whether to show the advert section).
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnPlayOpenAnimation(std::function<void()> done) override;

private:
    void InitView();
    void RefreshRecoverAll();
    void RefreshRecoverBest();
    /// False when nothing is left to wake, which closes the dialog.
    bool RefreshPriceInfo();
    void CloseDialog();

    std::weak_ptr<world::BuildHouseEntity> _house;
    bool _isShow = false;
    bool _isClose = false;
    bool _overlayShown = false;
};

}  // namespace torv::screens
