#pragma once
/// The rules of levels: which are unlocked, what a pass or a failure records, buying challenge time
/// and power, and the reward offer after a normal level is won.
#include <vector>

namespace torv::player {

class ChallengeLevel;

/// One item of the reward offer after a normal level.
struct LevelRewardItemData {
    enum class Type : int { LevelChest = 0, CoreItem = 1, NormalFree = 2, NormalPay = 3 };

    LevelRewardItemData() = default;
    LevelRewardItemData(Type type, int id, int count, int cost) : type(type), id(id), count(count), cost(cost) {}

    Type type = Type::NormalFree;
    int id = 0;
    int count = 0;
    /// The gem price of choosing it; 0 is free.
    int cost = 0;
};

class LevelDataHandler {
public:
    static bool IsLevelUnlocked(int levelId);
    static void UnlockNewLevelFrom(int levelId);
    static void PassNormalLevel(int levelId);
    static void PassChallengeLevel(int levelId);
    static void FailCommonLevel(int levelId);
    static void FailChallengeLevel(int levelId);
    /// Sets the mission's bit in the run; always false.
    static bool HandleLevelSubMissionComplete(int levelId, int missionIndex);
    static void AddChallengeTimeFromAd(ChallengeLevel& level);
    /// False when the gems are short.
    static bool BuyChallengeTime(ChallengeLevel& level, int gemPrice);
    /// Fills power to its limit for gems; false when there is nothing to fill or the gems are short.
    static bool BuyUserPowersByGem();

    static std::vector<LevelRewardItemData> GetRandomCommonLevelRewards(int levelId);
    static std::vector<LevelRewardItemData> GetBoxReward(int levelId);
    static std::vector<LevelRewardItemData> GetCoreReward(int levelId);
    static std::vector<LevelRewardItemData> GetFreeReward(int levelId);
    static std::vector<LevelRewardItemData> GetPayReward(int levelId);
    /// The gem price of `count` pieces of `id`.
    static int GetItemPrice(int id, int count);
    static void ClaimCommonLevelRewards(const std::vector<LevelRewardItemData>& chosen, int levelId);
};

}  // namespace torv::player
