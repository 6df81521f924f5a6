#include "world/records/world_info.h"

namespace torv::world {

void WorldInfo::Reset() {
    *this = WorldInfo();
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
