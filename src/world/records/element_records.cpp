/*
 * Builds, copies, saves and loads the records behind the board's elements, and keeps them in a
 * list keyed by tile. A new record takes its values from the design tables: the constructor sets
 * the hit points, rolls production if asked and sets up upgrade missions, and SetBoxId then adds a
 * box. A loaded record skips all that, as Decode fills the fields from the archive. Encode and
 * Decode meet only through their key names, so a field added to one needs its twin in the other.
 * SetMapData replaces the whole list with new records for a map, while SetElementInfo changes one
 * tile.
 */
#include "world/records/element_records.h"

#include <algorithm>

#include "design_data/constants/configure.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/config_util.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/random.h"
#include "live_events/missions/mission_events_registry.h"
#include "world/map/map_data.h"
#include "world/map/map_data_define.h"

namespace torv::world {

namespace {

// The list keeps the order in which ids came, and adding one that is already there changes
// nothing.
void AddOnce(std::vector<std::int32_t>& list, std::int32_t id) {
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}
// Takes out the first match only, which is enough for a list filled through AddOnce. An id that is
// not there is ignored.
void RemoveOne(std::vector<std::int32_t>& list, std::int32_t id) {
    if (auto it = std::find(list.begin(), list.end(), id); it != list.end()) list.erase(it);
}

/// The first quest-upgrade row of the element's chain, in table order.
const design_data::ConfEventElementQuestUp* MatchedQuestUp(std::int32_t chain) {
    // The row is taken by reference because its address is handed back; a copy would be gone once
    // the loop ended.
    for (const auto& row : design_data::ConfEventElementQuestUp::Data)
        if (row.ElementChain == chain) return &row;
    return nullptr;
}

}  // namespace

void ElementJarInfo::Encode(save::ArchiveEncoder& encoder) const {
    encoder.Write("JarId", JarId);
    encoder.Write("Time", Time);
    encoder.Write("Price", Price);
}

void ElementJarInfo::Decode(const save::ArchiveDecoder& decoder) {
    // The second argument stands in when the key is absent, so an archive without jar data gives
    // JarId 0, which readers take as no jar.
    JarId = decoder.Read("JarId", std::int32_t{0});
    Time = decoder.Read("Time", 0.0f);
    Price = decoder.Read("Price", std::int32_t{0});
}

// The sleep and rest lists know nothing of each other: adding to one does not take the id out of
// the other, so a caller that moves a resident makes both calls.
void ElementHouseInfo::AddSleepNpc(std::int32_t uniqueId) {
    AddOnce(SleepList, uniqueId);
}
void ElementHouseInfo::AddRestNpc(std::int32_t uniqueId) {
    AddOnce(RestList, uniqueId);
}
void ElementHouseInfo::RemoveSleepNpc(std::int32_t uniqueId) {
    RemoveOne(SleepList, uniqueId);
}
void ElementHouseInfo::RemoveRestNpc(std::int32_t uniqueId) {
    RemoveOne(RestList, uniqueId);
}

void ElementHouseInfo::Encode(save::ArchiveEncoder& encoder) const {
    encoder.Write("Time", Time);
    encoder.WriteArray("SleepList", SleepList);
    encoder.WriteArray("RestList", RestList);
}

void ElementHouseInfo::Decode(const save::ArchiveDecoder& decoder) {
    Time = decoder.Read("Time", 0.0f);
    // The fallback is the list as it stands, so without the key the list keeps what it had,
    // whereas Time goes back to 0.
    SleepList = decoder.ReadArray("SleepList", SleepList);
    RestList = decoder.ReadArray("RestList", RestList);
}

// With `isNew` false only the id is stored, and the charge, the lock and the mission stay as they
// are. An id without a table row is stored too, but sets nothing else.
void ElementInfo::SetBoxId(std::int32_t boxId, bool isNew) {
    BoxId = boxId;
    if (!isNew) return;
    const auto* row = design_data::ConfElementBox::Get(boxId);
    if (!row) return;
    BoxDisappearTimeStamp = 0;
    IsDisappearTimeBegin = false;
    BoxChargeId = row->ChargeId;
    // Only a normal box starts out open; the other types start locked.
    BoxIsUnlock = row->Type == design_data::BoxType::Normal;
    if (row->Type != design_data::BoxType::Quest) return;
    // The mission has to be in place before the registry call, which works on this very record
    // through its address. Other box types return above and leave BoxMissionInfo alone.
    BoxMissionInfo = MissionInfo(row->Quest);
    // A mission about owning things starts from what the world holds.
    live_events::MissionEventsRegistry::HandleHaveTypeMission(&BoxMissionInfo);
}

// An element id without a table row still makes a record, with Hp left at its default and no
// production rolled. ContainRewards is made present but empty, which Encode tells apart from not
// set. Copy passes false for `rollProduction`, since it overwrites the production fields anyway
// and should not use up random numbers.
ElementInfo::ElementInfo(std::int32_t elementId, ItemFrom from, std::string fromDetail, bool rollProduction)
    : ElementId(elementId), From(from), FromDetail(std::move(fromDetail)) {
    if (const auto* row = design_data::ConfElement::Get(ElementId)) Hp = row->AttackNeedValue;
    ContainRewards.emplace();
    if (rollProduction) ResetProduceInfo();
    InitElementQuestUpInfo();
}

// Rolls the production fields afresh from the element's row and sets the progress counters to
// zero. The draws come from one shared source, so adding, dropping or reordering a draw changes
// what a seeded run gets from there on.
void ElementInfo::ResetProduceInfo() {
    const auto* row = design_data::ConfElement::Get(ElementId);
    if (!row) return;
    CollectProduceInterval = static_cast<float>(Random::Range(row->CollectTimeMin, row->CollectTimeMax));
    CollectProduceTimer = 0;
    CollectProduceCount = 0;
    CollectProgress = 0;
    // Replaces any earlier cache with an empty one, so products still waiting in it are dropped by
    // a reset.
    ClickProduceCache.emplace();
    // One draw fills both the limit and what is left, and ClickProduceCount goes to 0 below, so
    // the limit equals used plus left from the start. Counts pass their maximum plus one, times
    // their plain maximum: a row with 3 to 5 clicks calls Range(3, 6).
    ClickProduceRemainCount = ClickProduceLimit = Random::Range(row->ClickCountMin, row->ClickCountMax + 1);
    ClickExtraProduceRemainCount = Random::Range(row->ClickByProductCountMin, row->ClickByProductCountMax + 1);
    // The timer starts at the full interval, unlike the collect timer, which starts at 0. The two
    // share one draw; a draw for each would let them differ.
    ClickProduceInterval = ClickProduceTimer =
        static_cast<float>(Random::Range(row->ClickResumeTimeMin, row->ClickResumeTimeMax));
    ClickProduceCount = 0;
    ClickProduceChangeCount = Random::Range(row->ClickChangeCountMin, row->ClickChangeCountMax + 1);
    AutoProduceCount = 0;
    AutoProduceInterval = AutoProduceTimer =
        static_cast<float>(Random::Range(row->AutoProductTimeMin, row->AutoProductTimeMax));
    AutoChangeInterval = AutoChangeTimer =
        static_cast<float>(Random::Range(row->AutoChangeTimeMin, row->AutoChangeTimeMax));
}

void ElementInfo::InitElementQuestUpInfo() {
    UpgradePoint = 0;
    UpgradeMissionGroupId = 0;
    // Cleared before the checks, so an element that fails any of them ends up with no upgrade
    // missions.
    UpgradeMissionInfos.clear();
    const auto* element = design_data::ConfElement::Get(ElementId);
    if (!element || element->Type != design_data::ElementType::ElementUp) return;
    const auto* up = design_data::ConfElementUp::Get(ElementId);
    if (!up || up->Type != design_data::ElementUpType::Quest) return;
    // The way to the missions runs over four tables: the element must be of the upgrade type, its
    // upgrade row must ask for quests, its chain must have a quest row, and that row names the
    // first group. A break anywhere along it ends the setup without an error.
    const auto* questUp = MatchedQuestUp(element->Chain);
    if (!questUp) return;
    UpgradeMissionGroupId = questUp->FirstQuestGroup;
    const auto* group = design_data::ConfEventElementQuestGroup::Get(UpgradeMissionGroupId);
    if (!group) return;
    std::vector<std::int32_t> points;
    for (std::size_t i = 0; i < group->QuestGroup.size(); ++i) {
        UpgradeMissionInfos.push_back(std::make_shared<MissionInfo>(group->QuestGroup[i]));
        // Points run parallel to the missions, and a quest without its own entry gets 0: three
        // quests with points {5, 10} give {5, 10, 0}.
        points.push_back(i < group->QuestPoint.size() ? group->QuestPoint[i] : 0);
    }
    UpgradeMissionPoints = std::move(points);
}

void ElementInfo::DecHp(std::int32_t value) {
    // The result stays between 0 and the present Hp. With 5 left, a hit of 7 gives 0, and a value
    // of -2 leaves 5, so this cannot heal. Hp must not be negative on entry, because std::clamp
    // needs its low bound not to exceed the high one.
    Hp = std::clamp(Hp - value, 0, Hp);
}

std::shared_ptr<ElementInfo> ElementInfo::Copy(const ElementInfo& source) {
    // The constructor still looks up the hit points and the upgrade missions from the tables; the
    // lines below replace them with the source's own.
    auto copy = std::make_shared<ElementInfo>(source.ElementId, source.From, source.FromDetail, false);
    ElementInfo& c = *copy;
    c.Hp = source.Hp;
    c.UpgradePoint = source.UpgradePoint;
    c.UpgradeMissionGroupId = source.UpgradeMissionGroupId;
    // Copies the pointers, not the missions: both records share the same MissionInfo objects, so
    // progress made through one shows in the other.
    c.UpgradeMissionInfos = source.UpgradeMissionInfos;
    // Rebuilt to the length of the mission list: points the source lacks become 0, and any beyond
    // the last mission are dropped.
    c.UpgradeMissionPoints.emplace();
    for (std::size_t i = 0; i < source.UpgradeMissionInfos.size(); ++i)
        c.UpgradeMissionPoints->push_back(source.UpgradeMissionPoints && i < source.UpgradeMissionPoints->size()
                                              ? (*source.UpgradeMissionPoints)[i]
                                              : 0);
    c.FloatingX = source.FloatingX;
    c.FloatingY = source.FloatingY;
    c.BoxId = source.BoxId;
    c.BoxChargeId = source.BoxChargeId;
    c.BoxDisappearTimeStamp = source.BoxDisappearTimeStamp;
    c.IsDisappearTimeBegin = source.IsDisappearTimeBegin;
    c.BoxIsUnlock = source.BoxIsUnlock;
    // Unlike the upgrade missions, the box mission is made anew from its id and then given the
    // source's count, so the two records count separately afterwards.
    c.BoxMissionInfo = MissionInfo(source.BoxMissionInfo.ID);
    c.BoxMissionInfo.Count = source.BoxMissionInfo.Count;
    // A source without rewards gives the copy an empty list rather than none, so the copy writes
    // the key when it is saved.
    c.ContainRewards = source.ContainRewards.value_or(std::vector<design_data::ConfigIdCount>{});
    c.PileValue = source.PileValue;
    c.CollectProduceInterval = source.CollectProduceInterval;
    c.CollectProduceTimer = source.CollectProduceTimer;
    c.CollectProduceCount = source.CollectProduceCount;
    c.CollectProgress = source.CollectProgress;
    c.ClickProduceCache = source.ClickProduceCache;
    c.ClickProduceRemainCount = source.ClickProduceRemainCount;
    c.ClickProduceInterval = source.ClickProduceInterval;
    c.ClickProduceTimer = source.ClickProduceTimer;
    c.ClickProduceCount = source.ClickProduceCount;
    c.ClickProduceChangeCount = source.ClickProduceChangeCount;
    c.ClickProduceLimit = source.ClickProduceLimit;
    c.AutoProduceCount = source.AutoProduceCount;
    c.AutoProduceInterval = source.AutoProduceInterval;
    c.AutoProduceTimer = source.AutoProduceTimer;
    c.AutoChangeInterval = source.AutoChangeInterval;
    c.AutoChangeTimer = source.AutoChangeTimer;
    c.JarInfo = ElementJarInfo::Copy(source.JarInfo);
    c.HouseInfo = ElementHouseInfo::Copy(source.HouseInfo);
    return copy;
}

void ElementInfo::Encode(save::ArchiveEncoder& encoder) const {
    encoder.Write("ElementId", ElementId);
    encoder.Write("Hp", Hp);
    encoder.Write("From", From);
    encoder.Write("FromDetail", FromDetail);
    encoder.Write("UpgradePoint", UpgradePoint);
    encoder.Write("UpgradeMissionGroupId", UpgradeMissionGroupId);
    encoder.WriteSubArray("UpgradeMissionInfos", UpgradeMissionInfos);
    encoder.WriteArray("UpgradeMissionPoints", UpgradeMissionPoints);
    encoder.Write("FloatingX", FloatingX);
    encoder.Write("FloatingY", FloatingY);
    encoder.Write("BoxId", BoxId);
    encoder.Write("BoxChargeId", BoxChargeId);
    encoder.Write("BoxDisappearTimeStamp", BoxDisappearTimeStamp);
    encoder.Write("IsDisappearTimeBegin", IsDisappearTimeBegin);
    encoder.Write("BoxIsUnlock", BoxIsUnlock);
    encoder.WriteSub("BoxMissionInfo", BoxMissionInfo);
    // The key is left out when no list is set, and that absence is how Decode restores the
    // difference between no list and an empty one. The pairs are written as a flat run of ints.
    if (ContainRewards)
        encoder.WriteArray("ContainRewards", design_data::ConfigUtil::IdCountListToIntArray(*ContainRewards));
    encoder.Write("PileValue", PileValue);
    encoder.Write("CollectProduceInterval", CollectProduceInterval);
    encoder.Write("CollectProduceTimer", CollectProduceTimer);
    encoder.Write("CollectProduceCount", CollectProduceCount);
    encoder.Write("CollectProgress", CollectProgress);
    encoder.WriteArray("ClickProduceCache", ClickProduceCache);
    encoder.Write("ClickProduceLimit", ClickProduceLimit);
    encoder.Write("ClickProduceRemainCount", ClickProduceRemainCount);
    encoder.Write("ClickProduceInterval", ClickProduceInterval);
    encoder.Write("ClickProduceTimer", ClickProduceTimer);
    encoder.Write("ClickProduceCount", ClickProduceCount);
    encoder.Write("ClickProduceChangeCount", ClickProduceChangeCount);
    encoder.Write("AutoProduceInterval", AutoProduceInterval);
    encoder.Write("AutoProduceCount", AutoProduceCount);
    encoder.Write("AutoProduceTimer", AutoProduceTimer);
    encoder.Write("AutoChangeInterval", AutoChangeInterval);
    encoder.Write("AutoChangeTimer", AutoChangeTimer);
    encoder.WriteSub("JarInfo", JarInfo);
    encoder.WriteSub("HouseInfo", HouseInfo);
}

void ElementInfo::Decode(const save::ArchiveDecoder& decoder) {
    ElementId = decoder.Read("ElementId", std::int32_t{0});
    Hp = decoder.Read("Hp", std::int32_t{0});
    From = decoder.Read("From", ItemFrom::None);
    FromDetail = decoder.Read("FromDetail", "");
    UpgradePoint = decoder.Read("UpgradePoint", std::int32_t{0});
    UpgradeMissionGroupId = decoder.Read("UpgradeMissionGroupId", std::int32_t{0});
    UpgradeMissionInfos =
        decoder.ReadSubArray<MissionInfo>("UpgradeMissionInfos", std::vector<std::shared_ptr<MissionInfo>>{});
    UpgradeMissionPoints = decoder.ReadArray<std::int32_t>("UpgradeMissionPoints", {});
    FloatingX = decoder.Read("FloatingX", 0.0f);
    FloatingY = decoder.Read("FloatingY", 0.0f);
    BoxId = decoder.Read("BoxId", std::int32_t{0});
    BoxChargeId = decoder.Read("BoxChargeId", std::int32_t{0});
    BoxDisappearTimeStamp = decoder.Read("BoxDisappearTimeStamp", std::int64_t{0});
    IsDisappearTimeBegin = decoder.Read("IsDisappearTimeBegin", false);
    BoxIsUnlock = decoder.Read("BoxIsUnlock", false);
    BoxMissionInfo = decoder.ReadSub<MissionInfo>("BoxMissionInfo");
    // Reset first, so that a record decoded over an older one does not keep its rewards when the
    // key is absent.
    ContainRewards.reset();
    if (decoder.Has("ContainRewards")) {
        const auto pairs = decoder.ReadArray<std::int32_t>("ContainRewards", {});
        ContainRewards = design_data::ConfigUtil::IntArrayToIdCounts(pairs);
    }
    PileValue = decoder.Read("PileValue", std::int32_t{0});
    CollectProduceInterval = decoder.Read("CollectProduceInterval", 0.0f);
    CollectProduceTimer = decoder.Read("CollectProduceTimer", 0.0f);
    CollectProduceCount = decoder.Read("CollectProduceCount", std::int32_t{0});
    CollectProgress = decoder.Read("CollectProgress", 0.0f);
    ClickProduceCache = decoder.ReadArray<std::int32_t>("ClickProduceCache", {});
    // Together with ClickProduceCount this yields the limit at the end: 4 used and 6 left make 10,
    // whatever the ClickProduceLimit key holds.
    ClickProduceRemainCount = decoder.Read("ClickProduceRemainCount", std::int32_t{0});
    ClickProduceInterval = decoder.Read("ClickProduceInterval", 0.0f);
    ClickProduceTimer = decoder.Read("ClickProduceTimer", 0.0f);
    ClickProduceCount = decoder.Read("ClickProduceCount", std::int32_t{0});
    ClickProduceChangeCount = decoder.Read("ClickProduceChangeCount", std::int32_t{0});
    AutoProduceInterval = decoder.Read("AutoProduceInterval", 0.0f);
    AutoProduceCount = decoder.Read("AutoProduceCount", std::int32_t{0});
    AutoProduceTimer = decoder.Read("AutoProduceTimer", 0.0f);
    AutoChangeInterval = decoder.Read("AutoChangeInterval", 0.0f);
    AutoChangeTimer = decoder.Read("AutoChangeTimer", 0.0f);
    JarInfo = decoder.ReadSub<ElementJarInfo>("JarInfo");
    HouseInfo = decoder.ReadSub<ElementHouseInfo>("HouseInfo");
    // Encode writes no key for this count, so a loaded record has no extra products left.
    ClickExtraProduceRemainCount = 0;
    // The stored limit is not trusted: the life of a producer is what it has used plus what is left.
    ClickProduceLimit = ClickProduceCount + ClickProduceRemainCount;
}

// A null record clears the tile, and clearing a tile that has none does nothing. A record already
// on the tile is replaced.
void ElementLayerInfo::SetElementInfo(int x, int y, std::shared_ptr<ElementInfo> info) {
    ElementMap& list = GetElementInfoList();
    if (info)
        list.insert_or_assign(TileKey(x, y), std::move(info));
    else
        list.erase(TileKey(x, y));
}

// Makes the list on first use, so even a mere look through here leaves an empty list that Encode
// will then write. The const lookups below test for the list instead. Do not hold the reference
// across Decode, which destroys the list.
ElementLayerInfo::ElementMap& ElementLayerInfo::GetElementInfoList() {
    if (!ElementInfoList) ElementInfoList.emplace();
    return *ElementInfoList;
}

std::shared_ptr<ElementInfo> ElementLayerInfo::GetElementInfo(int x, int y) const {
    if (!ElementInfoList) return nullptr;
    // The map's find gives a pointer to the stored value, null when the tile has no record.
    const auto* found = ElementInfoList->find(TileKey(x, y));
    return found ? *found : nullptr;
}

std::shared_ptr<ElementInfo> ElementLayerInfo::GetElementInfoByID(std::int32_t elementId) const {
    glm::ivec2 tile;
    if (!GetElementInfoByID(elementId, tile)) return nullptr;
    return GetElementInfo(tile.x, tile.y);
}

bool ElementLayerInfo::GetElementInfoByID(std::int32_t elementId, glm::ivec2& tile) const {
    // The tile is (0,0) when nothing is found, which is also a possible tile, so callers must go
    // by the returned bool. With several matches the first in the list's own order wins.
    tile = {0, 0};
    if (!ElementInfoList) return false;
    for (const auto& [key, info] : *ElementInfoList)
        if (info && info->ElementId == elementId) {
            tile = TileOfKey(key);
            return true;
        }
    return false;
}

std::vector<std::shared_ptr<ElementInfo>> ElementLayerInfo::GetAllElementInfosByID(
    std::int32_t elementId, std::vector<glm::ivec2>& tiles) const {
    // Only a guess at the size to spare regrowth; more matches than this are returned just the
    // same.
    constexpr std::size_t kTypicalCount = 50;
    std::vector<std::shared_ptr<ElementInfo>> found;
    found.reserve(kTypicalCount);
    // Whatever the caller had in `tiles` is dropped. Afterwards tiles[i] is where found[i] stands.
    tiles.clear();
    tiles.reserve(kTypicalCount);
    if (!ElementInfoList) return found;
    for (const auto& [key, info] : *ElementInfoList)
        if (info && info->ElementId == elementId) {
            found.push_back(info);
            tiles.push_back(TileOfKey(key));
        }
    return found;
}

void ElementLayerInfo::Encode(save::ArchiveEncoder& encoder) const {
    encoder.Write("MapSize", MapSize);
    if (ElementInfoList) encoder.WriteSubDictionary<ElementInfo>("ElementInfoList", *ElementInfoList);
}

void ElementLayerInfo::Decode(const save::ArchiveDecoder& decoder) {
    MapSize = decoder.Read("MapSize", glm::ivec2{0, 0});
    // Dropped before reading, so an archive without the dictionary leaves the layer with no list
    // at all rather than the old one.
    ElementInfoList.reset();
    // The archive gives the records by value; each is then moved into a shared pointer, as the
    // lookups hand out shared ownership.
    auto read = decoder.ReadSubDictionary<ElementInfo, InsertionMap<std::int32_t, ElementInfo>>("ElementInfoList");
    if (!read) return;
    ElementInfoList.emplace();
    for (auto& [key, info] : *read)
        ElementInfoList->insert_or_assign(key, std::make_shared<ElementInfo>(std::move(info)));
}

}  // namespace torv::world

namespace torv::world {

// Starts from an empty list, so no record of an earlier map survives. The records are rolled as
// new, which means two calls with the same map can give different production values.
void ElementLayerInfo::SetMapData(const MapData& data) {
    ElementInfoList = ElementMap{};
    MapSize = {data.Width, data.Height};
    for (const MapElementData& entry : data.ElementDatas) {
        const int x = entry.GetPosX(), y = entry.GetPosY();
        const MapTileData* tile = data.GetTile(x, y);
        // Tiles under fog get no record here. A position for which the map has no tile data is not
        // held back by this test.
        if (tile && tile->FogIndex > 0) continue;
        if (entry.Type == MapElementType::Mask) continue;
        std::shared_ptr<ElementInfo> info;
        if (entry.Type == MapElementType::Orb) {
            info = std::make_shared<ElementInfo>(design_data::Configure::World::ElementOrbId, ItemFrom::LandGain,
                                                 data.MapName, true);
            // The entry's weighted item list is turned into weights, from which OrbItemCount sets
            // how much is drawn. The result takes the place of the empty list the constructor
            // made.
            const auto weights = MapDataDefine::MapWeightItemListToProbCountArray(entry.ItemListMsg);
            info->ContainRewards = design_data::ConfigUtil::GetIdCountArrayNoRepeat(weights, entry.OrbItemCount);
        } else {
            info = std::make_shared<ElementInfo>(entry.ElementId, ItemFrom::LandGain, data.MapName, true);
            // A seeded box is new: its charge, its free opening and a quest box's mission are set
            // here, since the board places a saved box as it stands.
            if (entry.Type == MapElementType::Box) info->SetBoxId(entry.BoxId, true);
            const auto* row = design_data::ConfElement::Get(entry.ElementId);
            // The constructor has just set this timer to the full interval; a well placed by the
            // map gets a share of it instead. It must come after construction, as the interval is
            // rolled there.
            if (row && row->Type == design_data::ElementType::BlessingWell)
                info->AutoProduceTimer = info->AutoProduceInterval * kNewWellTimerShare;
        }
        // If two entries name the same tile, the later one stays. The record is moved into the
        // list, so `info` is empty after this.
        SetElementInfo(x, y, std::move(info));
    }
}

}  // namespace torv::world
