#pragma once
/// The controllers that run one level from entry to exit: `NormalLevel` and `ChallengeLevel` over the
/// shared steps of `LevelController`.
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ref.h"
#include "player/levels/level_types.h"

namespace torv::save {
class LevelMapItemInfo;
}
namespace torv::world {
class WorldInfo;
}

namespace torv::player {

class LevelController {
public:
    using ExitType = LevelExitType;

    virtual ~LevelController() = default;
    LevelController(const LevelController&) = delete;
    LevelController& operator=(const LevelController&) = delete;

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

protected:
    LevelController(int levelId, world::WorldInfo* worldInfo);

    int _levelId = 0;
    world::WorldInfo* _worldInfo = nullptr;
    save::LevelMapItemInfo* _info = nullptr;
    bool _isOver = false;
    std::vector<int> _levelGoalElementIds;
    float _elapseTime = 0;
    bool _isChallenge = false;
    std::string _levelEnterTypeAna;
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
    int _challengeTime = 0;
};

}  // namespace torv::player
