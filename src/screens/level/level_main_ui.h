#pragma once
/// The head-up display of a running level: the main goal's button and the three sub-mission stars
/// that fill with their progress (the star bar, which slides away while a dialog covers the level),
/// the score counting up, the mission card a tap on the goal or a star opens, and the goal panel
/// that tells the goal when the level starts. The level's controller opens it on entry and closes
/// it on exit, and drives the goal panel through the operations below; while it is open it feeds
/// every screen's opening and closing to the level's HUD controller.
#include <array>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/anim/tween.h"
#include "engine/task/task.h"
#include "ui/core/base_ui.h"

namespace torv {
class Text;
}
namespace torv::core {
class CloseUIEvent;
class OpenUIEvent;
class WorldPointChangedEvent;
class WorldSubMissionInProgressEvent;
}  // namespace torv::core

namespace torv::screens {

class LevelGoal;
class MissionDetailPanel;

class LevelMainUI final : public ui::BaseUI {
public:
    static constexpr int kSlots = 3;
    /// The star bar's anchored x when it is out of sight.
    static constexpr float kHiddenX = -120, kSlideSeconds = 0.3f;
    static constexpr float kToastFadeSeconds = 0.5f, kToastHoldSeconds = 5;
    static constexpr float kPointCountSeconds = 0.5f;
    /// How long the goal panel stays after `ShowGoal` and after `ShowGoalWithOriginCallback`.
    static constexpr float kGoalAutoCloseSeconds = 5, kGoalAgainAutoCloseSeconds = 2;
    /// After the goal panel of a challenge level hides, the clock waits this long on it.
    static constexpr float kClockReturnDelay = 1.2f;
    /// The filled stars sit this far above the HUD.
    static constexpr int kFillOrderGap = 5;

    LevelMainUI();
    ~LevelMainUI() override;

    /// The world point where the challenge clock sits on the goal panel.
    glm::vec3 ClockPos() const;
    void ShowGoal(bool autoClose, std::function<void()> onGoalClose);
    /// Shows the goal again; hiding it runs the close action it already holds.
    void ShowGoalWithOriginCallback(bool autoClose);
    /// Replaces the goal panel's close action without showing it.
    void SetGoalCloseCallback(std::function<void()> callback);
    /// Hides the goal panel after `duration` seconds of game time; nothing cancels it.
    void ScheduleAutoClose(float duration);
    /// Shows or hides the full-screen blocker.
    void SetRayCastMask(bool active);
    /// The won level's look: the star bar back, the goal glowing, the HUD no longer touchable.
    void ShowGoalEffect();
    void RefreshAllMissionUi();

    /// The clock flies from the goal panel to its place after a short wait.
    void StartDelayedClockReturn();
    LevelGoal* GetLevelGoal() const { return _levelGoal.get(); }
    int GetLevelId() const { return _levelId; }
    /// The score on display.
    int GetShownPoint() const { return _curAnimPoint; }
    Ref<MissionDetailPanel> GetDetailPanel() const { return _detailPanel; }

    void OnBtnGoalClick();
    void ShowMissionDetail(int index);

protected:
    void OnOpen(const ui::UIParams& paramsList) override;
    void OnClose() override;
    void OnShow(bool reset) override;
    void OnHide(bool resetPosition) override;

private:
    void RefreshMissionUi(int index);
    void RefreshPoint(bool anim);
    void ShowMainMissionDetail();
    void ShowMissionState(int index);
    void MoveDetailTo(std::string_view path);
    void SlideStars(bool reset, float resetX, float to);

    static Task<> SlideAtEndOfFrame(Ref<LevelMainUI> self, bool reset, float resetX, float to);
    static Task<> HideGoalAfter(Ref<LevelMainUI> self, float seconds);
    static Task<> ReturnClockAfter(float seconds);

    void OnWorldSubMissionInProgress(const core::WorldSubMissionInProgressEvent& e);
    void OnUIOpen(const core::OpenUIEvent& e);
    void OnUIClose(const core::CloseUIEvent& e);
    void OnPointChange(const core::WorldPointChangedEvent& e);

    Ref<MissionDetailPanel> _detailPanel;
    std::array<Sequence, kSlots> _sequences;
    Ref<Text> _pointText;
    Tween _pointTextTween;
    int _curAnimPoint = 0;
    int _levelId = 0;
    std::unique_ptr<LevelGoal> _levelGoal;
    Sequence _starsSlide;
    /// Keeps the clip bundle open while the HUD lives.
    std::shared_ptr<const void> _clips;
};

}  // namespace torv::screens
