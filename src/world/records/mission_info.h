#pragma once
/// The progress record of one mission, shared by world missions, the battle pass, live events and
/// the board game, and a world's set of three sub-missions and one main mission.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "design_data/tables/config_values.h"
#include "design_data/tables/table_enums.h"
#include "save/archive/archive_decoder.h"

namespace torv::world {

class MissionInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.World.MissionInfo")

    /// `MaxCount` of a mission whose id has no quest row: it is never done.
    static constexpr std::int32_t kUnreachableCount = 2147483647;

    /// Every field zero, false or empty; the decoder fills it.
    MissionInfo() = default;
    /// A mission at the start, its table fields filled from the quest table unless `temp`.
    explicit MissionInfo(std::int32_t id, bool temp = false);

    // Saved progress.
    std::int32_t ID = 0;
    std::int32_t Count = 0;
    bool IsReviewed = false;
    bool IsRewarded = false;
    std::int32_t ExtraValueInt = 0;
    std::int64_t ExtraValueLong = 0;

    // Copied from the quest table row `ID`; never saved.
    std::string Name;
    std::string Icon;
    std::string Des;
    design_data::QuestType Type{};
    std::vector<std::int32_t> CertainIDs;
    std::vector<std::int32_t> ChainIDs;
    std::int32_t RewardDisplay = 0;
    std::vector<std::optional<design_data::ConfigIdCount>> RewardProb;
    std::int32_t Skip = 0;
    std::int32_t NextId = 0;
    std::int32_t MaxCount = 0;
    std::int32_t Param = 0;
    std::vector<std::int32_t> GuideParam;
    design_data::QuestGuideType GuideType{};

    /// Fills the table fields from the quest row `ID`; without a row only `MaxCount` changes.
    void InitPropertiesWithConfig();
    /// A new record of `other`'s mission with fresh table fields and `other`'s progress.
    static MissionInfo Copy(const MissionInfo& other);

    bool IsEmpty() const { return ID < 1; }
    bool IsDone() const { return Count >= MaxCount; }
    bool HasNext() const;
    /// Adds progress, clamped to 0..MaxCount; false (and no change) once the mission is done.
    bool AddProgress(std::int32_t count);
    void Reviewed() { IsReviewed = true; }

    void Encode(save::ArchiveEncoder& encoder) const override;
    /// Reads the progress, then refills the table fields from the current quest table.
    void Decode(const save::ArchiveDecoder& decoder) override;
};

/// A world's missions. A place holds no mission until the world is made from its map.
class MissionSystemInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.Data.Info.World.MissionSystemInfo")

    static constexpr int SubMissionCount = 3;

    std::optional<MissionInfo> MainMission;
    std::array<std::optional<MissionInfo>, SubMissionCount> SubMissions;

    /// Sub-missions 1 to 3, then the main one, each filled from the quest table; an id of 0 gives
    /// an empty mission. Needs at least four ids.
    void SetMissions(std::span<const std::int32_t> missionIds);

    void Encode(save::ArchiveEncoder& encoder) const override;
    void Decode(const save::ArchiveDecoder& decoder) override;
};

}  // namespace torv::world
