#pragma once
/// The controllers that run one level from entry to exit: `NormalLevel` and `ChallengeLevel` over the
/// shared steps of `LevelController`.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/task/task_fwd.h"
#include "player/levels/level_types.h"

namespace torv::core {
class ActiveElementEvent;
class NpcPolluteStoneEvent;
class WorldMainMissionCompleteEvent;
class WorldSubMissionCompleteEvent;
}  // namespace torv::core
namespace torv::save {
class LevelMapItemInfo;
}
namespace torv::world {
class WorldInfo;
}

namespace torv::player {

/// An `Object` so that its event handlers and callbacks end with it.
class LevelController : public Object {
public:
    using ExitType = LevelExitType;

    ~LevelController() override;

    int LevelId() const { return _levelId; }
    bool IsOver() const { return _isOver; }
    bool IsChallenge() const { return _isChallenge; }
    float ElapseTime() const { return _elapseTime; }

    virtual void Enter(int cost, bool isLaunch, bool goalControlledByGuide);
    virtual void Tick(float deltaTime);
    virtual void Victory();
    virtual void Defeat();
    /// The back key and the navigation bar's back button inside the level.
    virtual void OnBackClick();
    virtual void Exit(ExitType exitType);

    /// Marks the level over so that its handlers no longer act.
    void PrepareLeave() { _isOver = true; }
    void SetVictory() { Victory(); }
    /// Keeps the record of the loaded world alive after it left the saved progress (a pass or a
    /// failure drops it while the world still stands), until the world is unloaded.
    void HoldDroppedWorld(std::shared_ptr<void> record) { _droppedWorld = std::move(record); }
    world::WorldInfo* GetWorldInfo() const { return _worldInfo; }

protected:
    LevelController(int levelId, world::WorldInfo* worldInfo);

    /// Loads the world, marks the goal elements, opens the HUD and starts listening.
    void EnterLevelWorld(int cost, bool isLaunch);
    /// Plays the level's own music, if it has one.
    void PlayLevelMusic() const;
    /// Shows the goal panel with `start` as its close callback, or hands it to the tutorial.
    void ShowGoalThenStart(bool goalControlledByGuide, std::function<void()> start);
    /// The world's pause held from the entry until play starts, and from a defeat until the exit.
    static void ForcePause(bool pause);
    /// The victory's waits, the toast and the result screen; `kept` is the run's time for a challenge.
    void StartVictorySequence(float keptTime);
    /// The result screen at the end of the victory sequence.
    virtual void QueueVictoryScreen(float keptTime) = 0;
    /// The big toast of a lost level, then `after`.
    void ShowDefeatToast(std::string_view textKey, std::function<void()> after);
    /// `fn` bound to the pending steps: it does nothing once the level has been left.
    std::function<void()> Guarded(std::function<void()> fn);
    /// Runs a routine among the pending steps.
    void StartStep(Task<> task);
    /// Ends every pending step (victory waits, count-down, toasts' callbacks).
    void CancelPendingSteps();
    /// The tiles that were not healthy when the map was made and are healthy now.
    int CountHealedLand() const;

    void OnActiveElement(const core::ActiveElementEvent& e);
    void OnSubMissionComplete(const core::WorldSubMissionCompleteEvent& e);
    void OnMainMissionComplete(const core::WorldMainMissionCompleteEvent& e);
    void OnNpcPolluteStone(const core::NpcPolluteStoneEvent& e);

    int _levelId = 0;
    world::WorldInfo* _worldInfo = nullptr;
    save::LevelMapItemInfo* _info = nullptr;
    bool _isOver = false;
    std::vector<int> _levelGoalElementIds;
    float _elapseTime = 0;
    bool _isChallenge = false;
    std::string _levelEnterTypeAna;

private:
    /// The owner of the steps that wait on the frame loop; replaced to cancel them.
    std::unique_ptr<Object> _steps = std::make_unique<Object>();
    /// The chain record is switched off while a victory's steps are pending.
    bool _victoryPending = false;
    bool _handlersRegistered = false;
    std::shared_ptr<void> _droppedWorld;

    static Task<> VictorySequence(LevelController* self, float keptTime);
};

class NormalLevel : public LevelController {
public:
    NormalLevel(int levelId, world::WorldInfo* worldInfo);
    void Enter(int cost, bool isLaunch, bool goalControlledByGuide) override;
    void Tick(float deltaTime) override;
    void Victory() override;
    void Defeat() override;
    void OnBackClick() override;
    void Exit(ExitType exitType) override;

private:
    void StartLevel();
    void QueueVictoryScreen(float keptTime) override;
    void AfterDefeatToast();

    /// Kept at the victory for the result screen.
    int _previousBest = 0;
    std::uint8_t _missionStatus = 0;
};

class ChallengeLevel : public LevelController {
public:
    static constexpr float TimeElapse70Percent = 0.7f;

    ChallengeLevel(int levelId, world::WorldInfo* worldInfo);
    void Enter(int cost, bool isLaunch, bool goalControlledByGuide) override;
    void Tick(float deltaTime) override;
    void Victory() override;
    void Defeat() override;
    void OnBackClick() override;
    void Exit(ExitType exitType) override;

    /// Gives `seconds` back to the clock.
    void AddTime(int seconds);
    /// The add-time dialog closed: the level is lost when the time is up.
    void CancelAddTime();
    /// The clock's add-time button.
    void OnBtnAddTimeClick();
    /// Queues the add-time dialog; `from` is "add", "fail" or "back".
    void ShowAddChallengeTimeDlg(std::string_view from);
    /// The limit less the time played, in seconds.
    float GetRemainTime() const;
    int ChallengeTime() const { return _challengeTime; }

private:
    /// The run's time as the record keeps it.
    float Elapsed() const;
    void StartLevel();
    void StartPlay();
    void QueueVictoryScreen(float keptTime) override;
    void AfterDefeatToast();
    static Task<> CountDownAfterPause(ChallengeLevel* self);

    int _challengeTime = 0;
};

}  // namespace torv::player
