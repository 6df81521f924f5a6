#pragma once
/// The level feature's entry point: entering and leaving levels, opening the level map, telling a
/// normal level from a challenge, recording passes and their repeat-pass rewards. Nothing of its own is
/// saved: what lasts lives in the level records of the player.
#include <cstdint>
#include <string>
#include <string_view>

#include "player/levels/level_types.h"

namespace torv::save {
class LevelInfo;
class LevelMapItemInfo;
class LevelProgressInfo;
}  // namespace torv::save

namespace torv::player {

class LevelController;

class LevelManager {
public:
    /// How a level is played; not the table's kind of level (main or side).
    enum class LevelType : std::uint8_t { None = 0, Common = 1, Challenge = 2 };

    static bool Startup();
    static void Tick(float deltaTime);
    static void Shutdown();

    /// Enters the level over its saved or a new world; the entry dialog has made the record and pays
    /// the power after this returns.
    static void EnterLevel(int levelId, int cost, bool isLaunch);
    static void LeaveLevel(LevelExitType exitType, bool openLevelMap);
    /// Opens the level map screen once; a second call while it is open does nothing.
    static void EnterLevelMap(std::string_view from, bool isFromLevel);
    /// Closes the level map screen.
    static void LeaveLevelMap();
    /// The open level map screen is up.
    static bool IsLevelMapOpen();

    /// The running level's controller, or null.
    static LevelController* GetLevelController();
    static LevelType GetLevelType(int levelId);
    static bool IsChallenge(int levelId) { return GetLevelType(levelId) == LevelType::Challenge; }
    static bool IsCommon(int levelId) { return GetLevelType(levelId) == LevelType::Common; }

    /// The level's record; null while the level was never started.
    static save::LevelMapItemInfo* GetMapItemInfoByLevelId(int levelId);
    static save::LevelMapItemInfo* GetCurrentMapItemInfo();
    static void AddLevelMapItemInfo(int levelId, const save::LevelMapItemInfo& info);
    static int GetLevelPassCount(int levelId);
    static int GetLevelSweepRewardUnClaimIndex(int levelId);
    static int GetCurrentPlayingLevelId();
    static int GetBiggestUnlockedMainLevelId();
    /// The level being played gives extra merge products.
    static bool IsCurrentLevelExtraProduct();
    static bool HasLevelProgress(int levelId);
    /// The start button's text, whether it continues saved progress, and the enter type for analytics
    /// ("play", "continue", "play_again").
    static std::string GetPlayString(int levelId, bool& isContinue, std::string& enterType);

    static void OnCommonLevelPass(int levelId);
    static void OnChallengeLevelPass(int levelId);
    static void ClaimSweepReward(int rewardId, int levelId);
    static void SetDisplaySweepReward(int levelId, int winCount, int rewardId);
    /// Claims the current level's challenge reward (see the overload).
    static bool ClaimChallengeLevelReward(bool isDouble);
    /// Sends the stage's reward to the camp as a loot orb, two when doubled for its gem price;
    /// false without a reward or when the gems do not cover the doubling. The record is unchanged.
    static bool ClaimChallengeLevelReward(const save::LevelMapItemInfo& item, bool isDouble);
    /// Restarts the level being played from a new world at its next entry.
    static void ResetCurrentLevel();
    /// Scatters the level's completion elements over the board during `totalTime` seconds.
    static void PushLevelSuccessElement(int levelId, float totalTime);
    static void SetNextLevelGoalIsControlByGuide();
    /// Takes the hand-over back before any level used it.
    static void ClearNextLevelGoalIsControlByGuide();
    static bool IsNextLevelGoalControlByGuide();
    static void SetLevelVictoryForDebug();

    static save::LevelInfo& Info();
    static save::LevelProgressInfo& LevelProgressInfo();

    /// The level the map moves to next, set when a pass unlocks levels.
    static int ShowNextLevelId;
    static bool IsLevelMapNeedShowNext;
};

}  // namespace torv::player
