/*
 * Keeps the player's behaviour counters and moves them in and out of the save archive. Game code
 * raises counters through the Increment and Inc methods, which go through the Add helpers so that
 * they saturate, and the lookups return 0 for ids never counted. Each record lists its saved
 * fields once in a Keys template; Encode runs that list with a KeyWriter and Decode runs the same
 * list with a KeyReader, so both directions use the same names. BehaviorInfo holds the other
 * records as fields and passes them through its own list.
 */
#include "save/records/behavior_records.h"

#include <limits>

#include "design_data/tables/economy_tables.h"
#include "save/records/record_keys.h"

namespace torv::save {

namespace {

/// Counters stop at the largest int instead of wrapping.
void Add(int& counter, int n) {
    // The sum is made in the wider type, since adding two ints first could already overflow.
    // 2147483647 + 1 gives 2147483648 here and is clamped back to 2147483647. A negative `n`
    // lowers the counter and stops at the smallest int in the same way.
    const long long sum = static_cast<long long>(counter) + n;
    counter =
        static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// A key seen for the first time is created with 0 and then raised, so even an `n` of 0 leaves an
// entry behind. The explicit conversion lets a string_view serve as key for a map with string
// keys. The int overload has to stay above this template to be found.
template <class Map, class Key>
void Add(Map& map, const Key& key, int n) {
    Add(map[typename Map::key_type(key)], n);
}

// Looks up with find() instead of operator[], so asking about an unknown key inserts nothing and
// works on a const map.
template <class Map, class Key>
int Get(const Map& map, const Key& key) {
    auto it = map.find(key);
    return it == map.end() ? 0 : it->second;
}

}  // namespace

// Each method raises exactly one counter. The total, the camp figure and the figure per level are
// not derived from one another, so a caller that wants several of them raised has to call each
// method.
void CollectData::IncrementTotalCollectTime(int n) {
    Add(TotalCollectTime, n);
}
void CollectData::IncrementTotalBuildTime(int n) {
    Add(TotalBuildTime, n);
}
void CollectData::IncrementTotalForceCollectTime(int n) {
    Add(TotalForceCollectTime, n);
}
void CollectData::IncrementTotalForceBuildTime(int n) {
    Add(TotalForceBuildTime, n);
}
void CollectData::IncrementTotalForceCollectTimeInCamp(int n) {
    Add(TotalForceCollectTimeInCamp, n);
}
void CollectData::IncrementTotalForceBuildTimeInCamp(int n) {
    Add(TotalForceBuildTimeInCamp, n);
}
// Levels are counted apart by id: 2 and then 3 added for level 7 give 5 under key 7 and leave the
// other levels as they were.
void CollectData::IncrementTotalCollectTimeInLevel(int levelId, int n) {
    Add(TotalCollectTimeInLevel, levelId, n);
}
void CollectData::IncrementTotalBuildTimeInLevel(int levelId, int n) {
    Add(TotalBuildTimeInLevel, levelId, n);
}
void CollectData::IncrementTotalForceCollectTimeInLevel(int levelId, int n) {
    Add(TotalForceCollectTimeInLevel, levelId, n);
}
void CollectData::IncrementTotalForceBuildTimeInLevel(int levelId, int n) {
    Add(TotalForceBuildTimeInLevel, levelId, n);
}
// Counts per item id; the totals above are not touched.
void CollectData::IncrementItemCollectTime(int id, int n) {
    Add(ItemCollectTimeDic, id, n);
}
int CollectData::GetItemCollectTime(int id) const {
    return Get(ItemCollectTimeDic, id);
}

// Self is const when encoding and not const when decoding, which is why one list can serve both.
// The quoted names are what the archive stores, so renaming a member is harmless as long as its
// text here stays the same, while changing the text breaks the match with existing saves.
template <class Self, class K>
void CollectData::Keys(Self& self, const K& key) {
    key("TotalCollectTime", self.TotalCollectTime);
    key("TotalBuildTime", self.TotalBuildTime);
    key("TotalForceCollectTime", self.TotalForceCollectTime);
    key("TotalForceBuildTime", self.TotalForceBuildTime);
    key("TotalForceCollectTimeInCamp", self.TotalForceCollectTimeInCamp);
    key("TotalForceBuildTimeInCamp", self.TotalForceBuildTimeInCamp);
    key("TotalCollectTimeInLevel", self.TotalCollectTimeInLevel);
    key("TotalBuildTimeInLevel", self.TotalBuildTimeInLevel);
    key("TotalForceCollectTimeInLevel", self.TotalForceCollectTimeInLevel);
    key("TotalForceBuildTimeInLevel", self.TotalForceBuildTimeInLevel);
    key("ItemCollectTimeDic", self.ItemCollectTimeDic);
}
void CollectData::Encode(ArchiveEncoder& encoder) const {
    // The writer is a temporary that lives until Keys returns, which is enough because Keys does
    // not store it.
    Keys(*this, KeyWriter(encoder));
}
void CollectData::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader(decoder));
}

// The total, the camp count and the count per level are separate here as well; merging in a level
// raises the total only if the caller asks for both.
void MergeData::IncrementTotalMergeTime(int n) {
    Add(TotalMergeTime, n);
}
void MergeData::IncrementTotalMergeTimeInCamp(int n) {
    Add(TotalMergeTimeInCamp, n);
}
void MergeData::IncrementTotalMergeTimeInLevel(int levelId, int n) {
    Add(TotalMergeTimeInLevel, levelId, n);
}
int MergeData::GetTotalMergeTimeInLevel(int levelId) const {
    return Get(TotalMergeTimeInLevel, levelId);
}
void MergeData::IncrementItemMergeTime(int id, int n) {
    Add(ItemMergeTimeDic, id, n);
}
int MergeData::GetItemMergeTime(int id) const {
    return Get(ItemMergeTimeDic, id);
}
// Dispatches are counted in a map of their own and do not change ItemMergeTimeDic for the same id.
void MergeData::IncrementJarItemDispatchTime(int id, int n) {
    Add(JarItemDispatchTimeDic, id, n);
}
int MergeData::GetJarItemDispatchTime(int id) const {
    return Get(JarItemDispatchTimeDic, id);
}

// A new merge counter has to be added to this list to be written and read back; the methods above
// change only the object in memory.
template <class Self, class K>
void MergeData::Keys(Self& self, const K& key) {
    key("TotalMergeTime", self.TotalMergeTime);
    key("TotalMergeTimeInCamp", self.TotalMergeTimeInCamp);
    key("TotalMergeTimeInLevel", self.TotalMergeTimeInLevel);
    key("ItemMergeTimeDic", self.ItemMergeTimeDic);
    key("JarItemDispatchTimeDic", self.JarItemDispatchTimeDic);
}
void MergeData::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter(encoder));
}
void MergeData::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader(decoder));
}

void UiData::IncrementUiOpenTime(std::string_view screen, int n) {
    // An empty screen name is ignored, so it does not create an entry under an empty key.
    if (!screen.empty()) Add(UiOpenTimeDic, screen, n);
}
int UiData::GetUiOpenTime(std::string_view screen) const {
    // The name is copied into a std::string for the lookup, and a screen never counted gives 0
    // without being inserted.
    auto it = UiOpenTimeDic.find(std::string(screen));
    return it == UiOpenTimeDic.end() ? 0 : it->second;
}
// Opens and closes are counted in separate maps, and nothing here makes them match.
void UiData::IncrementUiCloseTime(std::string_view screen, int n) {
    if (!screen.empty()) Add(UiCloseTimeDic, screen, n);
}
int UiData::GetUiCloseTime(std::string_view screen) const {
    auto it = UiCloseTimeDic.find(std::string(screen));
    return it == UiCloseTimeDic.end() ? 0 : it->second;
}
template <class Self, class K>
void UiData::Keys(Self& self, const K& key) {
    key("UiOpenTimeDic", self.UiOpenTimeDic);
    key("UiCloseTimeDic", self.UiCloseTimeDic);
}

void UiData::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void UiData::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

// Entering and completing are independent: three entries and one completion of level 4 give 3 and
// 1 under the same key. Nothing here requires a level to be entered before its completion is
// counted.
void LevelData::IncrementLevelEnterTime(int levelId, int n) {
    Add(LevelEnterTimeDic, levelId, n);
}
int LevelData::GetLevelEnterTime(int levelId) const {
    return Get(LevelEnterTimeDic, levelId);
}
void LevelData::IncrementLevelCompleteTime(int levelId, int n) {
    Add(LevelCompleteTimeDic, levelId, n);
}
int LevelData::GetLevelCompleteTime(int levelId) const {
    return Get(LevelCompleteTimeDic, levelId);
}
template <class Self, class K>
void LevelData::Keys(Self& self, const K& key) {
    key("LevelEnterTimeDic", self.LevelEnterTimeDic);
    key("LevelCompleteTimeDic", self.LevelCompleteTimeDic);
}

void LevelData::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void LevelData::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

// The methods of this record always count in steps of one, unlike the records above, where the
// caller passes the amount.
void ActiveElementData::IncActiveTime(int id) {
    Add(ElementActiveTimeDic, id, 1);
}
int ActiveElementData::GetActiveTime(int id) const {
    return Get(ElementActiveTimeDic, id);
}
// Fills its own map and leaves ElementActiveTimeDic alone, so an activation meant for both counts
// needs both calls.
void ActiveElementData::IncActiveTimeWithoutIsNew(int id) {
    Add(ElementActiveTimeDicWithoutIsNew, id, 1);
}
int ActiveElementData::GetActiveTimeWithoutIsNew(int id) const {
    return Get(ElementActiveTimeDicWithoutIsNew, id);
}
void ActiveElementData::IncClickTime(int id) {
    Add(ElementClickTimeDic, id, 1);
}
int ActiveElementData::GetClickTime(int id) const {
    return Get(ElementClickTimeDic, id);
}
// A double click is not added to the single clicks here; the caller decides whether it counts as
// those too.
void ActiveElementData::IncDoubleClickTime(int id) {
    Add(ElementDoubleClickTimeDic, id, 1);
}
int ActiveElementData::GetDoubleClickTime(int id) const {
    return Get(ElementDoubleClickTimeDic, id);
}
// One counter for everything, with no id.
void ActiveElementData::IncCreateFloatingTimes() {
    Add(CreateFloatingTimes, 1);
}
template <class Self, class K>
void ActiveElementData::Keys(Self& self, const K& key) {
    key("ElementActiveTimeDicWithoutIsNew", self.ElementActiveTimeDicWithoutIsNew);
    key("ElementActiveTimeDic", self.ElementActiveTimeDic);
    key("ElementClickTimeDic", self.ElementClickTimeDic);
    key("ElementDoubleClickTimeDic", self.ElementDoubleClickTimeDic);
    key("CreateFloatingTimes", self.CreateFloatingTimes);
}

void ActiveElementData::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter{encoder});
}

void ActiveElementData::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader{decoder});
}

// Separate from RecordCharge, so recording a charge does not raise the success count by itself.
void PurchaseData::IncrementPurchaseSuccessCount() {
    Add(_purchaseSuccessCount, 1);
}

// The price is added as given, with no currency conversion, so _totalCharge is a plain sum of what
// callers pass. The id replaces the previous one, also when the table does not know it.
void PurchaseData::RecordCharge(int chargeId, double price) {
    _currentChargeId = chargeId;
    _totalCharge += price;
    // The second total comes from the table row and not from `price`. Without a row it stays
    // unchanged: two charges of 6 with only the first id known raise _totalCharge by 12 but add a
    // single AccumValue here.
    if (const auto* row = design_data::ConfShopCharge::Get(chargeId)) _totalChargeInUSD += row->AccumValue;
}

// The leading underscores are part of the stored names and have to stay.
template <class Self, class K>
void PurchaseData::Keys(Self& self, const K& key) {
    key("_purchaseSuccessCount", self._purchaseSuccessCount);
    key("_totalCharge", self._totalCharge);
    key("_totalChargeInUSD", self._totalChargeInUSD);
    key("_currentChargeId", self._currentChargeId);
}
void PurchaseData::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter(encoder));
}
void PurchaseData::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader(decoder));
}

// These counters belong to BehaviorInfo itself; the nested records are raised through their own
// methods.
void BehaviorInfo::IncrementClaimDailyRewardTime(int n) {
    Add(ClaimDailyRewardTime, n);
}
void BehaviorInfo::IncrementDailyChestCollectTime(int n) {
    Add(DailyChestCollectTime, n);
}
void BehaviorInfo::IncrementChallengeAddTimeCount(int n) {
    Add(ChallengeAddTimeCount, n);
}
void BehaviorInfo::IncrementReleaseBlessTime(int n) {
    Add(ReleaseBlessTime, n);
}
void BehaviorInfo::IncrementReleaseBlessValue(int n) {
    Add(ReleaseBlessValue, n);
}
void BehaviorInfo::IncrementStarCountInCamp(int n) {
    Add(StarCountInCamp, n);
}

void BehaviorInfo::SetCurrentSceneType(SceneType scene) {
    // The old scene has to be saved before it is overwritten, or both fields would hold the new
    // one. Going from scene A to B leaves A as last and B as current; setting B again makes both
    // B, as repeats are not filtered out.
    LastSceneType = CurrentSceneType;
    CurrentSceneType = scene;
}

// Simple flags, counters and whole nested records go through the same `key` call, each under its
// own name. Both scene fields are listed, so the previous scene is stored along with the current
// one.
template <class Self, class K>
void BehaviorInfo::Keys(Self& self, const K& key) {
    key("IsFirstStartUp", self.IsFirstStartUp);
    key("ClaimDailyRewardTime", self.ClaimDailyRewardTime);
    key("DailyChestCollectTime", self.DailyChestCollectTime);
    key("ChallengeAddTimeCount", self.ChallengeAddTimeCount);
    key("AwakeNpcForCoinBuild", self.AwakeNpcForCoinBuild);
    key("GoToLevelWeakGuided", self.GoToLevelWeakGuided);
    key("GoToShopWeakGuided", self.GoToShopWeakGuided);
    key("GoToLevelShopGuided", self.GoToLevelShopGuided);
    key("ReleaseBlessTime", self.ReleaseBlessTime);
    key("NpcFirstRest", self.NpcFirstRest);
    key("CollectData", self.CollectData);
    key("MergeData", self.MergeData);
    key("UiData", self.UiData);
    key("LevelData", self.LevelData);
    key("ActiveElementData", self.ActiveElementData);
    key("PurchaseData", self.PurchaseData);
    key("LastSceneType", self.LastSceneType);
    key("CurrentSceneType", self.CurrentSceneType);
}
void BehaviorInfo::Encode(ArchiveEncoder& encoder) const {
    Keys(*this, KeyWriter(encoder));
}
void BehaviorInfo::Decode(const ArchiveDecoder& decoder) {
    Keys(*this, KeyReader(decoder));
}

}  // namespace torv::save
