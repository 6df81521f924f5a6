#pragma once
/// Progress on the level map: one record per level entered, the unlocked level ids, the level
/// being played and the three level-chest slots; and, in a tree and file of its own, the saved
/// worlds of the levels entered and not yet finished.
#include <cstdint>
#include <map>
#include <vector>

#include "save/archive/archive_info.h"
#include "world/records/world_info.h"

namespace torv::save {

/// One level's scores, pass and play counts, best times, the counters of the run in progress and
/// the mission bit sets. Counters saturate rather than wrap.
class LevelMapItemInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Level.LevelMapItemInfo")

    static constexpr int kChallengeStages = 3;

    int Id = 0;
    int BestScore = 0;
    /// Passes; for a challenge level the stage reached (0..3).
    std::uint8_t PassCount = 0;
    std::uint8_t PlayCount = 0;
    bool ChallengeFinish = false;
    std::uint8_t SweepClaimIndex = 0;
    std::uint8_t BuyTimeCount = 0;
    std::uint8_t AdTimeCount = 0;
    /// Bit i: mission i completed in the current run.
    std::uint8_t MissionStatus = 0;
    /// Bit i: mission i completed in some passed run.
    std::uint8_t MissionHistory = 0;

    LevelMapItemInfo() { Init(); }
    /// Clears every count, time and mission bit; `Id` and `ChallengeFinish` stay.
    void Init();
    void SetLevelId(int levelId) { Id = levelId; }
    void AddPlayCount();
    void OnCommonLevelPass();
    void OnChallengeLevelPass();
    /// Clears the run in progress.
    void ResetLevel();
    void OnChallengeLevelFail() { ResetLevel(); }
    void ClaimSweepReward();
    /// The time limit of the current challenge stage.
    int GetChallengeTime() const;
    /// The run's whole seconds, the stage's reward element and the gem price of doubling it.
    void GetChallengePassInfo(int& time, int& rewardNpc, int& doublePrice) const;
    float GetElapseTime() const { return _elapsedTime; }
    void SetElapseTime(float seconds) { _elapsedTime = seconds; }
    /// Index 0: the normal or first stage's best; 1 and 2: the later stages' (0 once finished).
    int GetBestTime(int index) const;
    void AddBuyTimeCount();
    void AddAdTimeCount();
    int GetLevelBestScore() const { return BestScore; }
    /// Raises the best score to the given points when they are higher.
    void SetBestScore(int points);
    bool IsMissionCompleted(int index) const;
    bool IsMissionCompletedOnce(int index) const;
    void CompleteMission(int index);
    /// A debug operation: completes the mission for good.
    void ForceCompleteMission(int index);
    int MissionCompleteCount() const;
    /// Missions completed for the first time in this run, and their number.
    int NewMissionCompleteStatus(std::uint8_t& status) const;

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);

    void UpdatePlayTimeOnLevelPass();
    void ClearRun();

    float _elapsedTime = 0;
    std::vector<std::int32_t> _bestTime = std::vector<std::int32_t>(kChallengeStages, 0);
};

/// The per-level records as archives before the current layout kept them.
class LevelMapInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Level.LevelMapInfo")

    std::map<int, LevelMapItemInfo> LevelMapItemInfos;

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;
};

class LevelChestItemInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Level.LevelChestItemInfo")

    enum class LevelChestStatus : std::uint8_t { Locked = 0, InProgress = 1, Empty = 2 };

    LevelChestStatus Status = LevelChestStatus::Empty;
    /// When an opening chest is ready.
    std::int64_t TimeStamp = 0;
    int BoxId = 0;
    /// Not saved.
    int LevelId = 0;

    static LevelChestItemInfo NewEmpty() { return {}; }

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

class LevelChestInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Level.LevelChestInfo")

    static constexpr int kSlots = 3;

    std::vector<LevelChestItemInfo> ChestItems = std::vector<LevelChestItemInfo>(kSlots);

    void InitEmptyChests();
    /// Empties every slot whose box has left the tables.
    void CheckAndRemoveInvalidChest();

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;
};

/// The sweep reward a pass earned, for the level map to show. Not saved.
struct SweepRewardInfo {
    int Level = 0;
    int WinCount = 0;
    int RewardId = 0;
};

class LevelInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Base.LevelInfo")

    static constexpr int kFirstLevelId = 1000;

    std::map<int, LevelMapItemInfo> LevelMapItemInfos;
    std::vector<int> UnlockedLevelIds = {kFirstLevelId};
    int CurrentPlayingLevelId = 0;
    save::LevelChestInfo LevelChestInfo;

    /// Sorts the unlocked ids into descending order (kept so) and gives the first main level's id;
    /// 0 when there is none.
    int GetBiggestUnlockedMainLevelId();
    template <class T>
    static void AddToListIfNotExist(std::vector<T>& list, const T& item) {
        for (const T& x : list)
            if (x == item) return;
        list.push_back(item);
    }

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    /// Folds in the level data of the layout before 1.5.1.
    void Ver1_5_1FixLevelInfo(const ArchiveDecoder& decoder);
};

/// The root of the level-progress file.
class LevelProgressInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Base.LevelProgressInfo")

    std::map<int, world::WorldInfo> LevelWorldInfos;

    /// The saved world of that level, or null.
    world::WorldInfo* GetLevelWorldInfo(int levelId);
    bool HasLevelProgress(int levelId) const { return LevelWorldInfos.count(levelId) > 0; }
    /// Inserts or replaces.
    void AddLevelWorldInfo(int levelId, world::WorldInfo world) { LevelWorldInfos[levelId] = std::move(world); }
    void RemoveLevelWorldInfo(int levelId) { LevelWorldInfos.erase(levelId); }

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;
};

}  // namespace torv::save
