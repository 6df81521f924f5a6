/*
 * Builds missions from their quest rows, counts their progress and saves them. A save holds just
 * the ID and the progress; names, limits and rewards are looked up again by ID after reading, so a
 * changed table also reaches old saves. The system record keeps one main mission and a fixed row
 * of sub missions, whose places may be empty and keep their index through a save.
 */
#include "world/records/mission_info.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "design_data/tables/activity_tables.h"

namespace torv::world {

namespace {

/// Lets a list of optional records go through the record-array writer: an empty place is stored
/// absent.
struct OptionalPlace {
    // Not owned: it points into the MissionSystemInfo being encoded.
    const MissionInfo* record;
    const save::IArchiveInfo* get() const { return record; }
};

}  // namespace

MissionInfo::MissionInfo(std::int32_t id, bool temp) : ID(id) {
    if (!temp) InitPropertiesWithConfig();
}

void MissionInfo::InitPropertiesWithConfig() {
    const design_data::ConfQuest* row = design_data::ConfQuest::Get(ID);
    if (!row) {
        // An ID without a row still makes a mission; the other fields keep the values they had.
        MaxCount = kUnreachableCount;
        return;
    }
    Name = row->Name;
    Des = row->Des;
    Icon = row->Icon;
    Type = row->Type;
    CertainIDs = row->CertainID;
    ChainIDs = row->ChainID;
    MaxCount = row->RequireCount;
    RewardDisplay = row->RewardShow;
    RewardProb = row->RewardGainProb;
    Skip = row->Skip;
    NextId = row->NextID;
    Param = row->Param;
    GuideType = row->GuideType;
    GuideParam = row->GuideParam;
}

MissionInfo MissionInfo::Copy(const MissionInfo& other) {
    // Table fields are not taken from `other`; only the ID and the progress carry over.
    MissionInfo copy(other.ID);
    copy.Count = other.Count;
    copy.IsReviewed = other.IsReviewed;
    copy.IsRewarded = other.IsRewarded;
    copy.ExtraValueInt = other.ExtraValueInt;
    copy.ExtraValueLong = other.ExtraValueLong;
    return copy;
}

bool MissionInfo::HasNext() const {
    return NextId >= 1 && design_data::ConfQuest::Data.Contains(NextId);
}

bool MissionInfo::AddProgress(std::int32_t count) {
    if (Count >= MaxCount) return false;
    const std::int64_t sum = std::int64_t{Count} + count;
    // The sum is 64-bit so a large `count` cannot overflow. With Count 3 and MaxCount 5, adding 4
    // gives 7, stored as 5, and the next call returns false. A negative count lowers progress to 0
    // at most. The inner max keeps the upper bound from falling below 0, which std::clamp does not
    // allow.
    Count = static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, 0, std::max(MaxCount, 0)));
    return true;
}

void MissionInfo::Encode(save::ArchiveEncoder& encoder) const {
    encoder.Write("IsRewarded", IsRewarded);
    encoder.Write("IsReviewed", IsReviewed);
    encoder.Write("ID", ID);
    encoder.Write("Count", Count);
    encoder.Write("ExtraValueInt", ExtraValueInt);
    encoder.Write("ExtraValueLong", ExtraValueLong);
}

void MissionInfo::Decode(const save::ArchiveDecoder& decoder) {
    ID = decoder.Read("ID", ID);
    Count = decoder.Read("Count", Count);
    IsReviewed = decoder.Read("IsReviewed", IsReviewed);
    IsRewarded = decoder.Read("IsRewarded", IsRewarded);
    ExtraValueInt = decoder.Read("ExtraValueInt", ExtraValueInt);
    ExtraValueLong = decoder.Read("ExtraValueLong", ExtraValueLong);
    // Must follow the read of ID, which selects the row.
    InitPropertiesWithConfig();
}

void MissionSystemInfo::SetMissions(std::span<const std::int32_t> missionIds) {
    // Checked before anything is assigned, so a throw leaves the current missions as they were.
    // The first ids fill the sub missions and the next one is the main mission; further ids are
    // ignored.
    if (missionIds.size() < SubMissionCount + 1) throw std::invalid_argument("a world needs four mission ids");
    for (int i = 0; i < SubMissionCount; ++i) SubMissions[i].emplace(missionIds[i]);
    MainMission.emplace(missionIds[SubMissionCount]);
}

void MissionSystemInfo::Encode(save::ArchiveEncoder& encoder) const {
    encoder.WriteSub("MainMission", MainMission ? &*MainMission : nullptr);
    std::vector<OptionalPlace> places;
    places.reserve(SubMissions.size());
    for (const auto& place : SubMissions) places.push_back({place ? &*place : nullptr});
    encoder.WriteSubArray<MissionInfo>("SubMissions", places);
}

void MissionSystemInfo::Decode(const save::ArchiveDecoder& decoder) {
    MainMission = decoder.ReadSub<MissionInfo>("MainMission");
    std::vector<std::shared_ptr<MissionInfo>> current;
    current.reserve(SubMissions.size());
    for (const auto& place : SubMissions) current.push_back(place ? std::make_shared<MissionInfo>(*place) : nullptr);
    const auto read = decoder.ReadSubArray<MissionInfo>("SubMissions", std::move(current));
    // Places are matched by index: a null or missing entry empties its place, and surplus entries
    // are dropped.
    for (std::size_t i = 0; i < SubMissions.size(); ++i)
        SubMissions[i] = i < read.size() && read[i] ? std::optional<MissionInfo>(*read[i]) : std::nullopt;
}

}  // namespace torv::world
