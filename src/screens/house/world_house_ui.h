#pragma once
/// The popup over a house while creatures sleep in it: how many sleep, the time left for the one
/// whose sleep is counting, as text and as a bar, and one button: speed up for gems, or watch an
/// advert when the house offers one.
#include <memory>

#include "core/framework/events/subscriptions.h"
#include "world/build/house_popup.h"

namespace torv::core {
class AdRewardStateChangeEvent;
class MapScaleChangedEvent;
}  // namespace torv::core
namespace torv::world {
class BuildHouseEntity;
}

namespace torv::screens {

class WorldHouseUi final : public world::HousePopup {
public:
    static constexpr std::string_view kTipsPath = "TipsText";
    static constexpr std::string_view kTimePath = "TimeText";
    static constexpr std::string_view kBarPath = "Slider/Mask";
    static constexpr std::string_view kSpeedButton = "ButtonSpeed";
    static constexpr std::string_view kAdButton = "ButtonAdReward";
    static constexpr std::string_view kSpeedArea = "ButtonSpeed/ClickArea";
    static constexpr std::string_view kAdArea = "ButtonAdReward/ClickArea";
    static constexpr const char* kTipsKey = "Interact_ProgressSleep";
    /// The tap areas follow the camera's height: height x 1.6 + 35.
    static constexpr float kAreaPerCameraHeight = 1.6f;
    static constexpr float kAreaBase = 35;

    /// Called by the house: whether it offers the advert.
    void SetAdShow(bool isShow) override;
    bool IsShowAd() const { return _isShowAd; }
    std::shared_ptr<world::BuildHouseEntity> GetHouse() const { return _house.lock(); }

    void OnBtnSpeedClick();
    void OnBtnAdRewardClick();
    void RefreshInfo();
    void RefreshClickArea(float size);

protected:
    /// (the house).
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnTick(float deltaTime) override;

private:
    void UpdateAwakeNpcButton(bool isAdAvailable);
    void CheckShowAdRewardButton(const core::AdRewardStateChangeEvent& e);
    void OnMapScaleChange(const core::MapScaleChangedEvent& e);

    std::weak_ptr<world::BuildHouseEntity> _house;
    float _time = 0;
    bool _isShowAd = false;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::screens
