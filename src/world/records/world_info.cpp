/*
 * Ties the layer records of one world into a single archive entry, which is filled in one of two
 * ways. A new world goes through InitWithMapData, which builds fog, elements, land and missions
 * from the map. A saved one goes through Decode and then needs SetMapData to attach the map, since
 * the archive does not hold it.
 */
#include "world/records/world_info.h"

#include "world/map/map_data.h"

namespace torv::world {

void WorldInfo::Reset() {
    // Moved out first because the assignment below replaces every field, mapData included, with
    // its default.
    std::shared_ptr<const MapData> keep = std::move(mapData);
    *this = WorldInfo();
    mapData = std::move(keep);
}

void WorldInfo::SetMapData(std::shared_ptr<const MapData> data) {
    mapData = std::move(data);
    if (mapData) WorldName = mapData->MapName;
}

void WorldInfo::InitWithMapData(std::shared_ptr<const MapData> data, std::span<const std::int32_t> missions) {
    SetMapData(std::move(data));
    // `data` has been moved from by now, so the member is tested and used instead. With a null map
    // the layers and missions stay as they were.
    if (!mapData) return;
    FogInfo.SetMapData(*mapData);
    ElementInfo.SetMapData(*mapData);
    UnlockSysInfo.SetMapData(*mapData);
    MissionSysInfo.SetMissions(missions);
}

void WorldInfo::Encode(save::ArchiveEncoder& encoder) const {
    encoder.Write("WorldName", WorldName);
    encoder.Write("Point", Point);
    encoder.WriteSub("MapInfo", MapInfo);
    encoder.WriteSub("FogInfo", FogInfo);
    encoder.WriteSub("ElementInfo", ElementInfo);
    encoder.WriteSub("NpcInfo", NpcInfo);
    encoder.WriteSub("LootOrbInfo", LootOrbInfo);
    encoder.WriteSub("ElementFloatingInfo", ElementFloatingInfo);
    encoder.WriteSub("UnlockSysInfo", UnlockSysInfo);
    encoder.WriteSub("MissionSysInfo", MissionSysInfo);
}

void WorldInfo::Decode(const save::ArchiveDecoder& decoder) {
    WorldName = decoder.Read("WorldName", WorldName);
    Point = decoder.Read("Point", Point);
    // Each layer is replaced whole, so nothing it held before the load remains in it.
    MapInfo = decoder.ReadSub<MapLayerInfo>("MapInfo");
    FogInfo = decoder.ReadSub<FogLayerInfo>("FogInfo");
    ElementInfo = decoder.ReadSub<world::ElementLayerInfo>("ElementInfo");
    NpcInfo = decoder.ReadSub<NpcLayerInfo>("NpcInfo");
    LootOrbInfo = decoder.ReadSub<world::LootOrbLayerInfo>("LootOrbInfo");
    ElementFloatingInfo = decoder.ReadSub<ElementFloatingLayerInfo>("ElementFloatingInfo");
    UnlockSysInfo = decoder.ReadSub<UnlockSystemInfo>("UnlockSysInfo");
    MissionSysInfo = decoder.ReadSub<MissionSystemInfo>("MissionSysInfo");
}

}  // namespace torv::world
