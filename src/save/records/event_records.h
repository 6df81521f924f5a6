#pragma once
/// Three timed live events kept directly under the player: the battle pass season, the points
/// activity with its own world, and the fire dragon. Their managers change the fields directly.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "save/archive/archive_info.h"
#include "world/records/mission_info.h"
#include "world/records/world_info.h"

namespace torv::save {

/// Claim bit sets: bit n set = the reward of pass level n was taken (levels 0 to 63).
class BattlePassInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.BattlePass.BattlePassInfo")

    /// The server's season instance.
    std::string ID;
    int BattlePassId = -1;
    std::int64_t StartTimeStamp = 0;
    std::int64_t EndTimeStamp = 0;
    bool HasTicket = false;
    int Points = 0;
    std::int64_t ClaimedStateFree = 0;
    std::int64_t ClaimedStatePass = 0;
    int ClaimedExtraRewardCount = 0;
    int DailyMissionCompleteCount = 0;
    int WeekMissionCompleteCount = 0;
    int SeasonMissionCompleteCount = 0;
    std::vector<world::MissionInfo> DailyMissions;
    std::vector<world::MissionInfo> WeekMissions;
    std::vector<world::MissionInfo> SeasonMissions;
    std::int64_t LastDailyMissionUpdateTimeStamp = 0;
    std::int64_t LastWeekMissionUpdateTimeStamp = 0;
    bool IsDisplayedMainUI = false;

    /// The member values above are the reset state.
    void Reset() { *this = BattlePassInfo(); }

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

class ActivityInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Activity.ActivityInfo")

    std::string ID;
    int ActivityId = -1;
    world::WorldInfo WorldInfo;
    int Point = 0;
    bool IsClaimedPointReward = false;
    bool IsClaimedMissionReward = false;
    std::int64_t FreeChestTimeStamp = 0;
    std::int64_t ActivityEndTimeStamp = 0;
    bool IsClaimedAdBundle = false;
    bool IsPurchasedBundle1 = false;
    bool IsPurchasedBundle2 = false;
    bool IsPurchasedBundle3 = false;
    bool IsAttendActivity = false;
    int CurrentActivityEnterCount = 0;
    int MergeCount = 0;
    int ForceWorkCount = 0;
    int HealedLandCount = 0;
    int TimeSpend = 0;
    /// Shop item id -> times bought.
    std::map<int, int> ShopItemBuyCounts;

    /// The member values above are the reset state.
    void Reset() { *this = ActivityInfo(); }

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

class FireDragonInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.FireDragon.FireDragonInfo")

    bool IsTriggered = false;
    bool IsEventOpenAnimPlayed = false;
    std::int64_t EventOpenTimeStamp = 0;

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

/// A season pass with a free and a paid track; no record of the tree holds one in this version.
class PassInfo : public IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.Base.PassInfo")

    int PassId = -1;
    std::int64_t StartTime = 0;
    std::int64_t EndTime = 0;
    bool HasTicket = false;
    bool IsSupper = false;
    int Points = 0;
    std::int64_t FreeClaimedState = 0;
    std::int64_t PassClaimedState = 0;
    std::vector<world::MissionInfo> DailyTasks;
    std::vector<world::MissionInfo> SeasonTasks;
    std::int64_t LastDailyTasksUpdateTimeStamp = 0;
    int SeasonTaskUnlockCount = 0;
    bool AppliedTalent = false;

    /// The member values above are the reset state.
    void Reset() { *this = PassInfo(); }
    /// Bit (level mod 64) of the free or the paid mask.
    bool IsClaimedFree(int level) const;
    bool IsClaimedPass(int level) const;
    void SetClaimFree(int level);
    void SetClaimPass(int level);

    void Encode(ArchiveEncoder& encoder) const override;
    void Decode(const ArchiveDecoder& decoder) override;

private:
    template <class Self, class K>
    static void Keys(Self& self, const K& key);
};

}  // namespace torv::save
