#pragma once
/// The level map as a whole: the overlay above the scrolling map, which it opens beneath itself
/// and closes with itself. It shows the energy tip (user power, its limit, the time to the next
/// point and an advert offer) and the star total, announces a sweep reward on arrival, hints at
/// the camp button when the player comes back from a level without energy, and slides its panels
/// out while dialogs hide the map's HUD.
#include <memory>
#include <optional>

#include <glm/vec2.hpp>

#include "save/records/level_records.h"
#include "ui/core/base_ui.h"

namespace torv::core {
class OpenUIEvent;
class CloseUIEvent;
}  // namespace torv::core

namespace torv::screens {

class LevelMapNewUI;

class LevelMapUi final : public ui::BaseUI {
public:
    static constexpr float CountdownUpdateDelay = 1.0f;
    /// Where the panels stand in place and hidden.
    static constexpr glm::vec2 kPowerTipShown{75, -125}, kPowerTipHidden{-192, -55};
    static constexpr float kStarShownX = 75, kStarHiddenX = -90;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kCampHintDelay = 30;
    /// Below this power the map hints at the camp button.
    static constexpr int kCampHintPower = 2;
    static constexpr int kCampHintMaxTimes = 2;
    static constexpr std::string_view kCampHintTimesKey = "CampShowGuideTimes";
    static constexpr std::string_view kCampArrowPath = "Content/NavCamp/Arrow";

    LevelMapUi() {
        SetDepthMode(ui::UIDepthMode::Top);
        SetDepthIndex(0);
    }

    /// Cleared by the entry dialogs while they play the power-spending animation.
    bool updatePowerText = true;

    Ref<Node> PowerTipTrans() const { return _powerTipTrans; }
    Ref<LevelMapNewUI> GetLevelMapNewUI() const { return _levelMapNewUI; }

    void UpdatePowerTipGraphic();
    void UpdateAdRewardPanel();
    void UpdateCountDownTime(float deltaTime);
    void ShowNewSweepRewardDlg();
    void OnPowerTipClick();
    void OnStarClick();
    /// The level manager's shutdown calls it; nothing to do.
    static void Shutdown() {}

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnShow(bool reset) override;
    void OnHide(bool reset) override;
    void OnTick(float deltaTime) override;

private:
    void OnOpenUIEvent(const core::OpenUIEvent& e);
    void OnCloseUIEvent(const core::CloseUIEvent& e);
    void SlidePanels(bool in, bool reset);

    Ref<Node> _powerTipTrans;
    std::optional<save::SweepRewardInfo> _newSweepRewardInfo;
    Ref<Node> _powerText;
    Ref<Node> _countDownText;
    float _time = CountdownUpdateDelay;
    /// Set while the camp hint waits; cleared at closing, which ends the wait for nothing.
    std::shared_ptr<bool> _campHint;
    Ref<LevelMapNewUI> _levelMapNewUI;
    Ref<Node> _adRewardPanel;
};

}  // namespace torv::screens
