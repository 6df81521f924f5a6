#pragma once
/// The goal panel of the level HUD: it opens over the board with a clip to tell the level's main
/// goal, and its sub-missions (normal level) or its time left (challenge level), and closes with a
/// clip when tapped or when the HUD's delay runs out. Closing runs the close action that the level
/// gave (it stays stored, so a later show and hide runs it again), brings the HUD back and announces
/// `LevelGoalCloseEvent`. In a challenge level the close hands the clock from the panel to its place.
///
/// A plain object owned by `LevelMainUI`; the panel finds its parts by path under its node:
/// "TopBackGround/NameText", "DesText", "Target/BgImage/CountText", "Target/BgImage/Graphic/Actor",
/// "SubMission" (rows "Mission{0}" with "StarBg/Star" and "Des"), "Time" (with "Text"), and the
/// backgrounds "BackGround/NormalLevel" and "BackGround/ChallengeLevel".
#include <functional>
#include <string>
#include <string_view>

#include "engine/anim/tween.h"
#include "engine/scene/node.h"

namespace torv {
class ClipPlayer;
}
namespace torv::save {
class LevelMapItemInfo;
}
namespace torv::world {
class MissionInfo;
}

namespace torv::screens {

class LevelMainUI;

/// A sub-mission's row on a goal panel: its description and " x" with its count, joined by a
/// space that never breaks, so that a wrapped description keeps the count on its last line.
std::string GoalMissionRowText(const world::MissionInfo& mission);

class LevelGoal {
public:
    static constexpr std::string_view OpenAnimationName = "OpenGoalUI";
    static constexpr std::string_view CloseAnimationName = "CloseGoalUI";
    static constexpr std::string_view CloseAnimationNameInChallenge = "CloseGoalUI_With_Time";
    /// Real seconds after a show during which a tap does not close the panel.
    static constexpr double kTapGuardSeconds = 1.2;
    static constexpr int kSubMissionSlots = 3;

    LevelGoal(Ref<Node> rootTrans, int levelId, Ref<ClipPlayer> animation, Ref<LevelMainUI> levelMainUI);
    ~LevelGoal() { hideAnimRoutine.Kill(); }
    LevelGoal(const LevelGoal&) = delete;
    LevelGoal& operator=(const LevelGoal&) = delete;

    /// Fills the main goal, then the time left (challenge) or the sub-mission rows.
    void Refresh();
    /// Shows the panel and keeps `closeCallback`; nothing while it is open.
    void Show(std::function<void()> closeCallback);
    /// Shows the panel with the close action it already holds.
    void ShowWithOriginCallback() { Show(_closeCallback); }
    void SetCloseCallback(std::function<void()> callback) { _closeCallback = std::move(callback); }
    /// Plays the closing clip; at its end hides the panel, runs the close action, brings the HUD
    /// back and sends `LevelGoalCloseEvent`. Nothing while the panel is not open.
    void Hide();
    /// Any sub-mission slot holds a valid mission.
    static bool HasSubMission();

    bool IsOpen() const { return _isOpen; }
    /// The panel's tap.
    void OnClick();

private:
    bool IsChallenge() const;
    void SetMissionTexts();
    void RefreshTime();
    void RefreshSubMissions();
    void OnHideAnimEnd();

    /// The level's record, looked up at each use: the entry dialog may make it after the panel.
    save::LevelMapItemInfo* LevelInfo() const;

    Ref<Node> _rootTrans;
    int _levelId = 0;
    Ref<ClipPlayer> _animation;
    Ref<LevelMainUI> _levelMainUI;
    Ref<Node> _transNameText, _transDesText, _transCountText, _mainTargetActor, _submissionTrans, _clockTrans, _longBg,
        _shortBg;
    bool _isOpen = false;
    double _openTime = 0;
    std::function<void()> _closeCallback;
    /// The pending wait for the end of the closing clip.
    Sequence hideAnimRoutine;
};

}  // namespace torv::screens
