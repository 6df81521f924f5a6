#pragma once
/// The saved state of one world: its name, points, view and one record per layer.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "save/archive/archive_decoder.h"
#include "world/records/element_records.h"
#include "world/records/floating_records.h"
#include "world/records/fog_records.h"
#include "world/records/loot_orb_records.h"
#include "world/records/map_layer_info.h"
#include "world/records/mission_info.h"
#include "world/records/npc_records.h"
#include "world/records/unlock_records.h"

namespace torv::world {

class MapData;

/// The layers hold the records of elements, creatures and orbs by shared pointer, since the
/// world's entities write into them in place: a copy of a world shares those records.
class WorldInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.World.WorldInfo")

    WorldInfo() = default;
    explicit WorldInfo(std::string name) : WorldName(std::move(name)) {}

    std::string WorldName;  ///< empty: the record belongs to no world yet
    std::int32_t Point = 0;
    MapLayerInfo MapInfo;
    FogLayerInfo FogInfo;
    ElementLayerInfo ElementInfo;
    NpcLayerInfo NpcInfo;
    LootOrbLayerInfo LootOrbInfo;
    ElementFloatingLayerInfo ElementFloatingInfo;
    UnlockSystemInfo UnlockSysInfo;
    MissionSystemInfo MissionSysInfo;
    /// The map's static data, attached when the world loads; never saved.
    std::shared_ptr<const MapData> mapData;

    /// No name, no points and a fresh record for every layer; the map data stays.
    void Reset();
    /// Accepts the record as saved for the map.
    void SetMapData(std::shared_ptr<const MapData> data);
    /// Makes the record new from the map: fog, board and land from its file, and the missions.
    void InitWithMapData(std::shared_ptr<const MapData> data, std::span<const std::int32_t> missions);
    void AddPoint(std::int32_t value) { Point += value; }

    void Encode(save::ArchiveEncoder& encoder) const override;
    void Decode(const save::ArchiveDecoder& decoder) override;
};

}  // namespace torv::world
