#pragma once
/// The saved records of the merge board: the board of one world and one record per element, with
/// a jar's and a house's own state.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "design_data/tables/config_values.h"
#include "save/archive/archive_decoder.h"
#include "world/records/insertion_map.h"
#include "world/records/item_from.h"
#include "world/records/mission_info.h"

namespace torv::world {

/// A jar's kind, its countdown and the gems it costs to open.
class ElementJarInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.World.ElementJarInfo")

    ElementJarInfo() = default;
    ElementJarInfo(std::int32_t jarId, float time, std::int32_t price) : JarId(jarId), Time(time), Price(price) {}

    std::int32_t JarId = 0;  ///< 0: not a jar
    float Time = 0;          ///< seconds left
    std::int32_t Price = 0;

    /// Counts down with no floor; the jar's owner stops at 0.
    void DecTime(float seconds) { Time -= seconds; }
    static ElementJarInfo Copy(const ElementJarInfo& source) { return source; }

    void Encode(save::ArchiveEncoder& encoder) const override;
    void Decode(const save::ArchiveDecoder& decoder) override;
};

/// A house's sleep timer and the unique ids of the creatures sleeping or resting in it.
class ElementHouseInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.World.ElementHouseInfo")

    float Time = 0;  ///< seconds slept so far
    std::vector<std::int32_t> SleepList;
    std::vector<std::int32_t> RestList;

    static ElementHouseInfo Copy(const ElementHouseInfo& source) { return source; }
    void AddTime(float seconds) { Time += seconds; }
    void SetTime(float seconds) { Time = seconds; }
    /// Each id is listed once.
    void AddSleepNpc(std::int32_t uniqueId);
    void AddRestNpc(std::int32_t uniqueId);
    /// Removes one occurrence.
    void RemoveSleepNpc(std::int32_t uniqueId);
    void RemoveRestNpc(std::int32_t uniqueId);
    void ClearSleepNpc() { SleepList.clear(); }
    void ClearRestNpc() { RestList.clear(); }

    void Encode(save::ArchiveEncoder& encoder) const override;
    void Decode(const save::ArchiveDecoder& decoder) override;
};

/// A blessing well newly placed, from a map or later, starts this share of its interval full.
inline constexpr float kNewWellTimerShare = 0.2f;

/// One element of a board or of the air: identity, origin, health, quest upgrade, box state,
/// held rewards and the counters and timers of each kind of production.
class ElementInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.World.ElementInfo")

    /// An empty record, for the decoder.
    ElementInfo() = default;
    /// A new element entering a world: health from its table row, production rolled when asked,
    /// and the quest upgrade started.
    ElementInfo(std::int32_t elementId, ItemFrom from, std::string fromDetail, bool rollProduction);

    std::int32_t ElementId = 0;
    std::int32_t Hp = 0;
    ItemFrom From = ItemFrom::None;
    std::string FromDetail;
    std::int32_t UpgradePoint = 0;
    std::int32_t UpgradeMissionGroupId = 0;
    /// The current quest group's missions; a copied record shares them with its source.
    std::vector<std::shared_ptr<MissionInfo>> UpgradeMissionInfos;
    /// The points each of those missions grants; absent until a quest group starts.
    std::optional<std::vector<std::int32_t>> UpgradeMissionPoints;
    float FloatingX = 0;
    float FloatingY = 0;
    std::int32_t BoxId = 0;
    std::int32_t BoxChargeId = 0;
    std::int64_t BoxDisappearTimeStamp = 0;  ///< wall-clock second the box's countdown ends
    bool IsDisappearTimeBegin = false;
    bool BoxIsUnlock = false;
    MissionInfo BoxMissionInfo;
    /// Rewards a loot element holds; absent means none and writes nothing.
    std::optional<std::vector<design_data::ConfigIdCount>> ContainRewards;
    std::int32_t PileValue = 0;
    float CollectProduceInterval = 0;
    float CollectProduceTimer = 0;
    std::int32_t CollectProduceCount = 0;
    float CollectProgress = 0;
    /// Products of a tap that found no room, delivered first on the next tap; absent until the
    /// production is rolled.
    std::optional<std::vector<std::int32_t>> ClickProduceCache;
    std::int32_t ClickExtraProduceRemainCount = 0;  ///< not saved
    std::int32_t ClickProduceRemainCount = 0;
    float ClickProduceInterval = 0;  ///< negative: no recovery
    float ClickProduceTimer = 0;
    std::int32_t ClickProduceCount = 0;
    std::int32_t ClickProduceChangeCount = 0;
    std::int32_t ClickProduceLimit = 0;  ///< count + remaining count once read back
    std::int32_t AutoProduceCount = 0;
    float AutoProduceInterval = 0;
    float AutoProduceTimer = 0;
    float AutoChangeInterval = 0;
    float AutoChangeTimer = 0;
    ElementJarInfo JarInfo;
    ElementHouseInfo HouseInfo;

    /// Rolls the production values from the element's table row.
    void ResetProduceInfo();
    /// Starts the quest group of a quest-upgrade element; any other element gets group 0.
    void InitElementQuestUpInfo();
    void SetJarInfo(ElementJarInfo jar) { JarInfo = std::move(jar); }
    /// Makes the record a box of `boxId`; a new box also gets its charge, unlock state, a fresh
    /// countdown and, for a quest box, its mission.
    void SetBoxId(std::int32_t boxId, bool isNew);
    /// Health drops by `value`, never below 0 and never up.
    void DecHp(std::int32_t value);
    /// A new record of the same element with the source's state, for an element a loot orb
    /// releases. The upgrade missions are shared; the box mission restarts with the source's count.
    static std::shared_ptr<ElementInfo> Copy(const ElementInfo& source);

    void Encode(save::ArchiveEncoder& encoder) const override;
    void Decode(const save::ArchiveDecoder& decoder) override;
};

/// The packed key of a tile: x in the high 16 bits, y in the low 16.
constexpr std::int32_t TileKey(std::int32_t x, std::int32_t y) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(x) << 16) | (static_cast<std::uint32_t>(y) & 0xFFFFu));
}
constexpr glm::ivec2 TileOfKey(std::int32_t key) {
    return {key >> 16, static_cast<std::int16_t>(key & 0xFFFF)};
}

class MapData;

/// The board of one world: its size and one element record per occupied anchor tile.
class ElementLayerInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.World.ElementLayerInfo")

    using ElementMap = InsertionMap<std::int32_t, std::shared_ptr<ElementInfo>>;

    /// Seeds the board of a new world with the map's elements; those under fog come with their fog.
    void SetMapData(const MapData& data);

    glm::ivec2 MapSize{0, 0};
    /// By the tile key of the element's anchor tile. Absent after reading a damaged board.
    std::optional<ElementMap> ElementInfoList = ElementMap{};

    /// Stores the record under the tile, replacing what was there; null removes the tile.
    void SetElementInfo(int x, int y, std::shared_ptr<ElementInfo> info);
    /// The dictionary itself; an empty one stands in for a damaged board.
    ElementMap& GetElementInfoList();
    /// The record on the tile, or null.
    std::shared_ptr<ElementInfo> GetElementInfo(int x, int y) const;
    /// The first record of the element, in enumeration order, or null.
    std::shared_ptr<ElementInfo> GetElementInfoByID(std::int32_t elementId) const;
    /// True and the tile of the first such record; false and (0, 0) when there is none.
    bool GetElementInfoByID(std::int32_t elementId, glm::ivec2& tile) const;
    /// Every record of the element and, at the same index, its tile.
    std::vector<std::shared_ptr<ElementInfo>> GetAllElementInfosByID(std::int32_t elementId,
                                                                     std::vector<glm::ivec2>& tiles) const;

    void Encode(save::ArchiveEncoder& encoder) const override;
    void Decode(const save::ArchiveDecoder& decoder) override;
};

}  // namespace torv::world
