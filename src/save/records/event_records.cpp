/*
 * Saves and loads the state of timed live events and answers which pass levels have had their
 * rewards claimed. Each record names its fields once in Keys; Encode walks that list with a writer
 * and Decode with a reader, so the two can't drift apart. The two pass records empty their mission
 * or task lists before decoding, while the others decode over what they hold. PassInfo's claim
 * masks are stored as signed 64-bit numbers but tested and changed as unsigned ones.
 */
#include "save/records/event_records.h"

#include "save/records/record_keys.h"

namespace torv::save {

// The third argument is what a missing key reads as. Here it repeats the member's own starting
// value, so a save that lacks the key and a fresh record agree; the two have to be changed
// together.
template <class Self, class K>
void BattlePassInfo::Keys(Self& self, const K& key) {
    key("ID", self.ID, std::string());
    key("BattlePassId", self.BattlePassId, -1);
    key("StartTimeStamp", self.StartTimeStamp, std::int64_t{0});
    key("EndTimeStamp", self.EndTimeStamp, std::int64_t{0});
    key("HasTicket", self.HasTicket, false);
    key("Points", self.Points, 0);
    key("ClaimedStateFree", self.ClaimedStateFree, std::int64_t{0});
    key("ClaimedStatePass", self.ClaimedStatePass, std::int64_t{0});
    key("ClaimedExtraRewardCount", self.ClaimedExtraRewardCount, 0);
    key("DailyMissionCompleteCount", self.DailyMissionCompleteCount, 0);
    key("WeekMissionCompleteCount", self.WeekMissionCompleteCount, 0);
    key("SeasonMissionCompleteCount", self.SeasonMissionCompleteCount, 0);
    key("DailyMissions", AsList(self.DailyMissions));
    key("WeekMissions", AsList(self.WeekMissions));
    key("SeasonMissions", AsList(self.SeasonMissions));
    key("LastDailyMissionUpdateTimeStamp", self.LastDailyMissionUpdateTimeStamp, std::int64_t{0});
    key("LastWeekMissionUpdateTimeStamp", self.LastWeekMissionUpdateTimeStamp, std::int64_t{0});
    key("IsDisplayedMainUI", self.IsDisplayedMainUI, false);
}

void BattlePassInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter(encoder));
}

void BattlePassInfo::Decode(const ArchiveDecoder& decoder) {
    // Earlier contents go first, so missions from a previous load can't mix with the stored ones.
    Reset();
    Keys(*this, KeyReader(decoder));
}

// A field added to the class must be added here too, or its value is lost between saving and
// loading. WorldInfo is a whole record nested under its own key.
template <class Self, class K>
void ActivityInfo::Keys(Self& self, const K& key) {
    key("ID", self.ID);
    key("ActivityId", self.ActivityId);
    key("WorldInfo", self.WorldInfo);
    key("Point", self.Point);
    key("IsClaimedPointReward", self.IsClaimedPointReward);
    key("IsClaimedMissionReward", self.IsClaimedMissionReward);
    key("FreeChestTimeStamp", self.FreeChestTimeStamp);
    key("ActivityEndTimeStamp", self.ActivityEndTimeStamp);
    key("IsClaimedAdBundle", self.IsClaimedAdBundle);
    key("IsPurchasedBundle1", self.IsPurchasedBundle1);
    key("IsPurchasedBundle2", self.IsPurchasedBundle2);
    key("IsPurchasedBundle3", self.IsPurchasedBundle3);
    key("IsAttendActivity", self.IsAttendActivity);
    key("CurrentActivityEnterCount", self.CurrentActivityEnterCount);
    key("MergeCount", self.MergeCount);
    key("ForceWorkCount", self.ForceWorkCount);
    key("HealedLandCount", self.HealedLandCount);
    key("TimeSpend", self.TimeSpend);
    key("ShopItemBuyCounts", self.ShopItemBuyCounts);
}

void ActivityInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter(encoder));
}
void ActivityInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader(decoder));
}

template <class Self, class K>
void FireDragonInfo::Keys(Self& self, const K& key) {
    key("IsTriggered", self.IsTriggered);
    key("IsEventOpenAnimPlayed", self.IsEventOpenAnimPlayed);
    key("EventOpenTimeStamp", self.EventOpenTimeStamp);
}

void FireDragonInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void FireDragonInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

namespace {
// The level is wrapped to 0 .. 63 because shifting a 64-bit value by 64 or more is undefined.
// Level 5 gives 32, level 64 shares bit 0 with level 0, and -1 becomes a large unsigned number
// that lands on bit 63.
std::uint64_t Bit(int level) {
    return std::uint64_t{1} << (static_cast<unsigned>(level) % 64u);
}
}  // namespace

bool PassInfo::IsClaimedFree(int level) const {
    return (static_cast<std::uint64_t>(FreeClaimedState) & Bit(level)) != 0;
}
bool PassInfo::IsClaimedPass(int level) const {
    return (static_cast<std::uint64_t>(PassClaimedState) & Bit(level)) != 0;
}
void PassInfo::SetClaimFree(int level) {
    // The OR runs unsigned so that bit 63 is a bit like the others; stored back, it makes the
    // field negative. Claiming a level twice changes nothing.
    FreeClaimedState = static_cast<std::int64_t>(static_cast<std::uint64_t>(FreeClaimedState) | Bit(level));
}
void PassInfo::SetClaimPass(int level) {
    PassClaimedState = static_cast<std::int64_t>(static_cast<std::uint64_t>(PassClaimedState) | Bit(level));
}

template <class Self, class K>
void PassInfo::Keys(Self& self, const K& key) {
    // The defaults are fixed values, not the reset ones: a missing "Points" reads as -1.
    key("PassId", self.PassId, -1);
    key("HasTicket", self.HasTicket, false);
    key("IsSupper", self.IsSupper, false);
    key("Points", self.Points, -1);
    key("FreeClaimedState", self.FreeClaimedState, std::int64_t{0});
    key("PassClaimedState", self.PassClaimedState, std::int64_t{0});
    key("StartTime", self.StartTime, std::int64_t{0});
    key("EndTime", self.EndTime, std::int64_t{0});
    key("DailyTasks", AsList(self.DailyTasks));
    key("SeasonTasks", AsList(self.SeasonTasks));
    key("LastDailyTasksUpdateTimeStamp", self.LastDailyTasksUpdateTimeStamp, std::int64_t{0});
    key("SeasonTaskUnlockCount", self.SeasonTaskUnlockCount, 0);
    key("AppliedTalent", self.AppliedTalent, false);
}

void PassInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

// There is no Reset as in BattlePassInfo::Decode: the single fields rely on the defaults in Keys,
// so just the lists need emptying.
void PassInfo::Decode(const ArchiveDecoder& decoder) {
    // The task lists hold only what is stored.
    DailyTasks.clear();
    SeasonTasks.clear();
    Keys(*this, KeyReader{decoder});
}

}  // namespace torv::save
