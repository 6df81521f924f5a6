/*
 * Tracks progress per level, the level chests, the unlocked levels and the saved worlds of
 * unfinished levels. During a run `LevelMapItemInfo` gathers time, bought time and missions; a
 * pass moves what should last into the best times, pass count and mission history and then clears
 * the run, so the order of those steps matters. Loading goes through `LevelInfo::Decode`, which
 * reads the current layout first and then folds in the older one. Several methods look up the
 * design tables, which therefore have to be loaded before a save is decoded.
 */
#include "save/records/level_records.h"

#include <algorithm>
#include <bit>
#include <functional>

#include "design_data/tables/activity_tables.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "save/records/record_enums.h"
#include "save/records/record_keys.h"

namespace torv::save {

namespace {

/// A byte counter that stops at 255 rather than wrapping.
void Bump(std::uint8_t& counter) {
    if (counter < 255) ++counter;
}

bool IsCommonLevel(int levelId) {
    const auto* row = design_data::ConfLevel::Get(levelId);
    // A level without a table row counts as common.
    return !row || !row->Challenge;
}

}  // namespace

// --- One level -----------------------------------------------------------------------------------

void LevelMapItemInfo::Init() {
    BestScore = 0;
    PassCount = 0;
    PlayCount = 0;
    _elapsedTime = 0;
    SweepClaimIndex = 0;
    // `GetBestTime` indexes this list without a size check, so it has to hold one entry per stage;
    // 0 stands for no time yet.
    _bestTime.assign(kChallengeStages, 0);
    BuyTimeCount = 0;
    AdTimeCount = 0;
    MissionStatus = 0;
    MissionHistory = 0;
}

void LevelMapItemInfo::AddPlayCount() {
    Bump(PlayCount);
}

void LevelMapItemInfo::ClearRun() {
    // Pass count, best times and `MissionHistory` are left alone, because they outlast the run.
    _elapsedTime = 0;
    BuyTimeCount = 0;
    AdTimeCount = 0;
    MissionStatus = 0;
}

void LevelMapItemInfo::ResetLevel() {
    ClearRun();
}

void LevelMapItemInfo::UpdatePlayTimeOnLevelPass() {
    const int t = static_cast<int>(_elapsedTime);
    // The time is cut to whole seconds, so a run of 0.9 s gives 0 and is not recorded; 0 would
    // read as "no time yet".
    if (t < 1) return;
    // A common level uses entry 0 alone. A challenge level uses the stage just passed, so
    // `PassCount` must already include this pass: 1 gives entry 0 and 3 gives entry 2.
    const int entry = IsCommonLevel(Id) ? 0 : PassCount - 1;
    // Passes beyond the third stage have no entry and leave the times unchanged.
    if (entry < 0 || entry >= static_cast<int>(_bestTime.size())) return;
    std::int32_t& best = _bestTime[static_cast<std::size_t>(entry)];
    if (best == 0 || t < best) best = t;
}

void LevelMapItemInfo::OnCommonLevelPass() {
    // The run's missions must be merged before `ClearRun` wipes `MissionStatus`, or they would be
    // lost.
    MissionHistory |= MissionStatus;
    Bump(PassCount);
    UpdatePlayTimeOnLevelPass();
    ClearRun();
}

void LevelMapItemInfo::OnChallengeLevelPass() {
    Bump(PassCount);
    // Runs after the count is raised, which selects the stage's entry, and before `ClearRun`
    // zeroes the time it reads.
    UpdatePlayTimeOnLevelPass();
    ClearRun();
    if (PassCount == kChallengeStages) {
        // Passing the last stage drops the stage times and counters. `Init` also zeroes
        // `PassCount`, so the 3 is put back afterwards, and `ChallengeFinish` records the
        // completion.
        Init();
        PassCount = kChallengeStages;
        ChallengeFinish = true;
    }
}

void LevelMapItemInfo::ClaimSweepReward() {
    Bump(SweepClaimIndex);
}

int LevelMapItemInfo::GetChallengeTime() const {
    const auto* row = design_data::ConfLevel::Get(Id);
    // The passes made are the index of the next stage: 0, 1 and 2 select those entries, and higher
    // counts stay on the last.
    const std::size_t i = std::min<std::size_t>(PassCount, 2);
    return row && i < row->ChallengeTime.size() ? row->ChallengeTime[i] : 0;
}

void LevelMapItemInfo::GetChallengePassInfo(int& time, int& rewardNpc, int& doublePrice) const {
    // Here the index is that of the stage last passed: a count of 0 or 1 gives 0, 2 gives 1 and 3
    // gives 2. A finished challenge stays on 2.
    const std::size_t k = ChallengeFinish ? 2 : PassCount < 2 ? 0 : PassCount - 1;
    time = static_cast<int>(_elapsedTime);
    // Zeroed before the lookups, so a missing row or a stage without a reward reports 0 for both.
    rewardNpc = 0;
    doublePrice = 0;
    const auto* row = design_data::ConfLevel::Get(Id);
    if (!row || k >= row->ChallengeReward.size()) return;
    if (const auto& reward = row->ChallengeReward[k]) {
        rewardNpc = reward->Id;
        doublePrice = reward->Count;
    }
}

int LevelMapItemInfo::GetBestTime(int index) const {
    if (index == 0) return _bestTime[0];
    if (index == 1 || index == 2) return ChallengeFinish ? 0 : _bestTime[static_cast<std::size_t>(index)];
    return 0;
}

void LevelMapItemInfo::AddBuyTimeCount() {
    Bump(BuyTimeCount);
}
void LevelMapItemInfo::AddAdTimeCount() {
    Bump(AdTimeCount);
}

void LevelMapItemInfo::SetBestScore(int points) {
    BestScore = std::max(BestScore, points);
}

bool LevelMapItemInfo::IsMissionCompleted(int index) const {
    // The set is one byte, hence the range 0 to 7. The shift binds tighter than `&`: a status of 5
    // means missions 0 and 2 are done.
    return index >= 0 && index < 8 && (MissionStatus >> index & 1) != 0;
}

bool LevelMapItemInfo::IsMissionCompletedOnce(int index) const {
    return index >= 0 && index < 8 && (MissionHistory >> index & 1) != 0;
}

void LevelMapItemInfo::CompleteMission(int index) {
    if (index >= 0 && index < 8) MissionStatus = static_cast<std::uint8_t>(MissionStatus | 1u << index);
}

void LevelMapItemInfo::ForceCompleteMission(int index) {
    CompleteMission(index);
    MissionHistory = MissionStatus;
    // Raises the pass count to at least `index + 1`, so index 2 turns a count of 1 into 3; a
    // higher count is kept. The cap at 255 keeps the value within the byte.
    if (index >= 0 && PassCount < index + 1) PassCount = static_cast<std::uint8_t>(std::min(index + 1, 255));
}

int LevelMapItemInfo::MissionCompleteCount() const {
    return std::popcount(MissionHistory);
}

int LevelMapItemInfo::NewMissionCompleteStatus(std::uint8_t& status) const {
    // Keeps the bits set in this run but not in history: status 6 with history 2 gives 4, one new
    // mission. Ask before `OnCommonLevelPass`, which merges the bits and clears the run.
    status = static_cast<std::uint8_t>(MissionStatus & ~MissionHistory);
    return std::popcount(status);
}

template <class Self, class K>
void LevelMapItemInfo::Keys(Self& self, const K& key) {
    key("Id", self.Id);
    // The fallback holds three zeros, so a record without saved times still has an entry for each
    // stage.
    key("_bestTime", self._bestTime, std::vector<std::int32_t>(kChallengeStages, 0));
    key("BestScore", self.BestScore);
    key("PassCount", self.PassCount);
    key("PlayCount", self.PlayCount);
    key("ChallengeFinish", self.ChallengeFinish);
    key("SweepClaimIndex", self.SweepClaimIndex, std::uint8_t{0});
    key("_elapsedTime", self._elapsedTime, 0.0f);
    key("BuyTimeCount", self.BuyTimeCount, std::uint8_t{0});
    key("AdTimeCount", self.AdTimeCount, std::uint8_t{0});
    key("MissionStatus", self.MissionStatus, std::uint8_t{0});
    key("MissionHistory", self.MissionHistory, std::uint8_t{0});
}

void LevelMapItemInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void LevelMapItemInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

// --- Older layout --------------------------------------------------------------------------------

namespace {
constexpr char kOldKeys[] = "LevelMapItemInfoKeys";
constexpr char kOldValues[] = "LevelMapItemInfoValues";
}  // namespace

void LevelMapInfo::Encode(ArchiveEncoder& encoder) const {
    std::vector<int> keys;
    std::vector<LevelMapItemInfo> values;
    for (const auto& [id, item] : LevelMapItemInfos) {
        keys.push_back(id);
        values.push_back(item);
    }
    encoder.WriteArray(kOldKeys, keys);
    encoder.WriteSubArray(kOldValues, values);
}

void LevelMapInfo::Decode(const ArchiveDecoder& decoder) {
    if (!decoder.Has(kOldKeys) || !decoder.Has(kOldValues)) return;
    const auto keys = decoder.ReadArray<int>(kOldKeys, {});
    auto values = decoder.ReadSubArray<LevelMapItemInfo>(kOldValues, std::vector<LevelMapItemInfo>{});
    // Ids and records belong together by position, so lists of different length cannot be paired
    // and nothing is taken from them.
    if (keys.empty() || keys.size() != values.size()) return;
    for (std::size_t i = 0; i < keys.size(); ++i) LevelMapItemInfos.insert_or_assign(keys[i], std::move(values[i]));
}

// --- Chests --------------------------------------------------------------------------------------

template <class Self, class K>
void LevelChestItemInfo::Keys(Self& self, const K& key) {
    key("Status", self.Status, LevelChestStatus::Empty);
    key("TimeStamp", self.TimeStamp, std::int64_t{0});
    key("BoxId", self.BoxId, 0);
}

void LevelChestItemInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void LevelChestItemInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

void LevelChestInfo::InitEmptyChests() {
    ChestItems.assign(kSlots, LevelChestItemInfo::NewEmpty());
}

void LevelChestInfo::CheckAndRemoveInvalidChest() {
    for (auto& slot : ChestItems) {
        if (slot.Status == LevelChestItemInfo::LevelChestStatus::Empty) continue;
        const auto* box = design_data::ConfElementBox::Get(slot.BoxId);
        // A chest needs its level-box rule, its box row and the element that the box names. `box`
        // is tested before `box->ElementID` reads through it.
        const bool valid =
            design_data::ConfRuleLevelBox::Get(slot.BoxId) && box && design_data::ConfElement::Get(box->ElementID);
        // Only the status changes; the slot itself stays, so the number and positions of the slots
        // are kept.
        if (!valid) slot.Status = LevelChestItemInfo::LevelChestStatus::Empty;
    }
}

void LevelChestInfo::Encode(ArchiveEncoder& encoder) const {
    KeyWriter{encoder}("ChestItems", ChestItems);
}

void LevelChestInfo::Decode(const ArchiveDecoder& decoder) {
    KeyReader{decoder}("ChestItems", AsList(ChestItems));
    // Runs on each load, because the tables may have changed since the save was written.
    CheckAndRemoveInvalidChest();
}

// --- Level map -----------------------------------------------------------------------------------

int LevelInfo::GetBiggestUnlockedMainLevelId() {
    if (UnlockedLevelIds.empty()) return 0;
    // With the highest id in front, the first main level found is the biggest. Levels of other
    // types are passed over, and so are ids without a row.
    std::sort(UnlockedLevelIds.begin(), UnlockedLevelIds.end(), std::greater<>());
    for (int id : UnlockedLevelIds) {
        const auto* row = design_data::ConfLevel::Get(id);
        if (row && row->LevelType == design_data::LevelType::Main) return id;
    }
    return 0;
}

void LevelInfo::Encode(ArchiveEncoder& encoder) const {
    const KeyWriter key(encoder);
    key("LevelMapItemInfos", LevelMapItemInfos);
    key("UnlockedLevelIds", UnlockedLevelIds);
    key("CurrentPlayingLevelId", CurrentPlayingLevelId);
    key("LevelChestInfo", LevelChestInfo);
}

void LevelInfo::Decode(const ArchiveDecoder& decoder) {
    const KeyReader key(decoder);
    key("LevelMapItemInfos", LevelMapItemInfos);
    key("UnlockedLevelIds", AsList(UnlockedLevelIds));
    key("CurrentPlayingLevelId", CurrentPlayingLevelId, 0);
    key("LevelChestInfo", LevelChestInfo);
    // Comes last, because it adds to the lists and records read above.
    Ver1_5_1FixLevelInfo(decoder);
}

void LevelInfo::Ver1_5_1FixLevelInfo(const ArchiveDecoder& decoder) {
    const int latest = decoder.Read("LatestLevelIndex", -1);
    const LevelMapInfo old = decoder.ReadSub<LevelMapInfo>("MapInfo");
    // A save without the old index reads -1 and skips this step, as does an index of 0.
    if (latest >= 1) {
        int index = 0;
        for (const auto& row : design_data::ConfLevel::Data) {
            AddToListIfNotExist(UnlockedLevelIds, row.ID);
            // Rows before `latest` count as passed, so what they unlock is added too; the row at
            // `latest` is only unlocked itself. With 2, rows 0, 1 and 2 are added, plus the
            // unlocks of rows 0 and 1, and the loop ends.
            if (index < latest)
                for (int unlock : row.Unlock) AddToListIfNotExist(UnlockedLevelIds, unlock);
            if (index++ >= latest) break;
        }
    }
    // `try_emplace` leaves an existing record as it is, so the current layout wins and the old one
    // fills gaps.
    for (const auto& [id, item] : old.LevelMapItemInfos) LevelMapItemInfos.try_emplace(id, item);
}

// --- Level progress ------------------------------------------------------------------------------

world::WorldInfo* LevelProgressInfo::GetLevelWorldInfo(int levelId) {
    auto it = LevelWorldInfos.find(levelId);
    // The pointer leads into the map. It stays valid while other levels are added or removed, but
    // not after this level is removed or the record is decoded again.
    return it == LevelWorldInfos.end() ? nullptr : &it->second;
}

void LevelProgressInfo::Encode(ArchiveEncoder& encoder) const {
    KeyWriter{encoder}("LevelWorldInfos", LevelWorldInfos);
}

void LevelProgressInfo::Decode(const ArchiveDecoder& decoder) {
    // Emptied first, so no world from an earlier load remains beside the ones read now.
    LevelWorldInfos.clear();
    KeyReader{decoder}("LevelWorldInfos", LevelWorldInfos);
}

}  // namespace torv::save
