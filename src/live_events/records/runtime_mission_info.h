#pragma once
/// The saved runtime missions and the silent missions.
#include "save/archive/archive_decoder.h"

namespace torv::live_events {

class PlayerRuntimeMissionInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Mission.RuntimeMission.PlayerRuntimeMissionInfo")
    // TODO(live_events): the fields and their keys.
    void Encode(save::ArchiveEncoder&) const override {}
    void Decode(const save::ArchiveDecoder&) override {}
};

class SilentMissionInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Mission.RuntimeMission.SilentMissionInfo")
    // TODO(live_events): the fields and their keys.
    void Encode(save::ArchiveEncoder&) const override {}
    void Decode(const save::ArchiveDecoder&) override {}
};

}  // namespace torv::live_events
