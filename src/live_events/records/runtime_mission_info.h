#pragma once
/// The saved runtime missions, grouped by kind, and the silent one-step missions that mark early
/// moments of play. Nothing advances them: the behaviour tracker announces those moments with
/// `SilentMissionEvent`, which no one counts, and the records are kept as loaded and saved again.
#include <cstdint>
#include <optional>

#include "save/archive/archive_decoder.h"
#include "world/records/insertion_map.h"
#include "world/records/mission_info.h"

namespace torv::live_events {

enum class RuntimeMissionState : std::uint8_t { Sleep = 0, Active = 1, Complete = 2, Finish = 3 };

enum class RuntimeMissionGroupType : std::int32_t {
    EmptyGroup = 0,
    ElementMissionGroup = 1,
    PlayerCampMissionGroup = 2,
    LevelWorldMissionGroup = 3,
    ActivityWorldMissionGroup = 4,
    SilentLogicMissionGroup = 5,
};

class RuntimeMissionInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Mission.RuntimeMission.RuntimeMissionInfo")

    RuntimeMissionInfo() = default;
    explicit RuntimeMissionInfo(std::int32_t id) : RuntimeMissionId(id) {}

    std::int32_t RuntimeMissionId = 0;
    RuntimeMissionState MissionState = RuntimeMissionState::Sleep;

    void Encode(save::ArchiveEncoder& encoder) const override;
    void Decode(const save::ArchiveDecoder& decoder) override;
};

// Each dictionary below is absent after reading a damaged one (its key and value arrays missing
// or of different lengths); an absent dictionary is not saved.

class RuntimeMissionGroupInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Mission.RuntimeMission.RuntimeMissionGroupInfo")

    using Missions = world::InsertionMap<std::int32_t, RuntimeMissionInfo>;
    std::optional<Missions> RuntimeMissionGroup = Missions{};

    void Encode(save::ArchiveEncoder& encoder) const override;
    void Decode(const save::ArchiveDecoder& decoder) override;
};

class PlayerRuntimeMissionInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Mission.RuntimeMission.PlayerRuntimeMissionInfo")

    using Groups = world::InsertionMap<RuntimeMissionGroupType, RuntimeMissionGroupInfo>;
    std::optional<Groups> PlayerRuntimeMissionGroupInfos = Groups{};

    void Encode(save::ArchiveEncoder& encoder) const override;
    void Decode(const save::ArchiveDecoder& decoder) override;
};

class SilentMissionInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Mission.RuntimeMission.SilentMissionInfo")

    using Missions = world::InsertionMap<std::int32_t, world::MissionInfo>;
    std::optional<Missions> SilentMissionInfos = Missions{};

    void Encode(save::ArchiveEncoder& encoder) const override;
    void Decode(const save::ArchiveDecoder& decoder) override;
};

}  // namespace torv::live_events
