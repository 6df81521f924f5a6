/*
 * Saves and loads the runtime missions as nested dictionaries: the player's record holds groups,
 * and a group holds missions. The silent missions form a separate dictionary of ordinary mission
 * records.
 */
#include "live_events/records/runtime_mission_info.h"

namespace torv::live_events {

void RuntimeMissionInfo::Encode(save::ArchiveEncoder& encoder) const {
    encoder.Write("RuntimeMissionId", RuntimeMissionId);
    encoder.Write("MissionState", MissionState);
}

void RuntimeMissionInfo::Decode(const save::ArchiveDecoder& decoder) {
    // An id or state the save lacks falls back to the value the record already holds.
    RuntimeMissionId = decoder.Read("RuntimeMissionId", RuntimeMissionId);
    MissionState = decoder.Read("MissionState", MissionState);
}

void RuntimeMissionGroupInfo::Encode(save::ArchiveEncoder& encoder) const {
    // An empty map is still written; an absent one leaves out the key. The difference between
    // empty and absent therefore survives a save and load.
    if (RuntimeMissionGroup)
        encoder.WriteSubDictionary<RuntimeMissionInfo>("RuntimeMissionGroup", *RuntimeMissionGroup);
}

void RuntimeMissionGroupInfo::Decode(const save::ArchiveDecoder& decoder) {
    // The optional is stored as it comes, without value_or, so a failed read replaces the initial
    // empty map with absence.
    RuntimeMissionGroup = decoder.ReadSubDictionary<RuntimeMissionInfo, Missions>("RuntimeMissionGroup");
}

void PlayerRuntimeMissionInfo::Encode(save::ArchiveEncoder& encoder) const {
    if (PlayerRuntimeMissionGroupInfos)
        encoder.WriteSubDictionary<RuntimeMissionGroupInfo>("PlayerRuntimeMissionGroupInfos",
                                                            *PlayerRuntimeMissionGroupInfos);
}

void PlayerRuntimeMissionInfo::Decode(const save::ArchiveDecoder& decoder) {
    PlayerRuntimeMissionGroupInfos =
        decoder.ReadSubDictionary<RuntimeMissionGroupInfo, Groups>("PlayerRuntimeMissionGroupInfos");
}

void SilentMissionInfo::Encode(save::ArchiveEncoder& encoder) const {
    if (SilentMissionInfos) encoder.WriteSubDictionary<world::MissionInfo>("SilentMissionInfos", *SilentMissionInfos);
}

void SilentMissionInfo::Decode(const save::ArchiveDecoder& decoder) {
    // Absence is kept here too, and Encode tests for it before dereferencing.
    SilentMissionInfos = decoder.ReadSubDictionary<world::MissionInfo, Missions>("SilentMissionInfos");
}

}  // namespace torv::live_events
