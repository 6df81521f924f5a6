/*
 * Builds a puzzle event's record from the design tables and carries it through saving and loading.
 * PuzzleInfo's constructor makes a picture and a mission record for each picture id it takes,
 * pairing them by index, then starts the first picture's timer. Grid sizes are not saved, so a
 * picture looks them up again after decoding. Decoding falls back to fixed defaults for most
 * fields, not to what the object held before.
 */
#include "live_events/records/puzzle_info.h"

#include "core/util/time_helper.h"
#include "design_data/tables/activity_tables.h"

namespace torv::live_events {

namespace {

constexpr std::int64_t kSecondsPerHour = 3600;

}  // namespace

void PuzzleFragInfo::Encode(save::ArchiveEncoder& encoder) const {
    encoder.Write("PuzzleFragId", PuzzleFragId);
    encoder.Write("PuzzleFragState", PuzzleFragState);
}

void PuzzleFragInfo::Decode(const save::ArchiveDecoder& decoder) {
    PuzzleFragId = decoder.Read("PuzzleFragId", std::int32_t{0});
    // The enum is written with its namespace because the member of the same name hides the type
    // inside this class.
    PuzzleFragState = decoder.Read("PuzzleFragState", live_events::PuzzleFragState::Done);
}

PuzzlePicInfo::PuzzlePicInfo(std::int32_t index, std::int32_t picId) : Index(index), PuzzlePicId(picId) {
    // This has to run first, since the reward lists below take their lengths from RowCount and
    // ColCount.
    ReadGridSize();
    // A negative count cast to size_t would ask for an enormous vector, so it is raised to 0
    // beforehand.
    RowRewardStates.assign(static_cast<std::size_t>(std::max(RowCount, 0)), PuzzleRewardState::Progress);
    ColRewardStates.assign(static_cast<std::size_t>(std::max(ColCount, 0)), PuzzleRewardState::Progress);
    if (const auto* row = design_data::ConfEventPuzzlePic::Get(PuzzlePicId))
        for (std::int32_t id : row->FragmentID)
            PuzzleFragInfos.emplace_back(id, live_events::PuzzleFragState::Progress);
}

void PuzzlePicInfo::ReadGridSize() {
    // The table counts the pieces along a row in PicSplitRow: that is the number of columns.
    const auto* row = design_data::ConfEventPuzzlePic::Get(PuzzlePicId);
    // With PicSplitRow 4 and PicSplitCol 3 the grid has 4 columns and 3 rows, and fragment 5 lies
    // in row 5 / 4 = 1, column 5 % 4 = 1. A picture without a table row gets a 0 by 0 grid.
    ColCount = row ? row->PicSplitRow : 0;
    RowCount = row ? row->PicSplitCol : 0;
}

void PuzzlePicInfo::OnGenerateOpenTime(std::int32_t hours) {
    // The hours are widened to 64 bits before multiplying, so a large wait cannot overflow 32
    // bits. A wait of 2 adds 7200 seconds; a wait of 0 gives the present moment.
    OpenTimeStamp = core::TimeHelper::CurrentTimeStamp() + std::int64_t{hours} * kSecondsPerHour;
    PuzzlePicState = live_events::PuzzlePicState::Ready;
}

void PuzzlePicInfo::Encode(save::ArchiveEncoder& encoder) const {
    encoder.Write("Index", Index);
    encoder.Write("PuzzlePicId", PuzzlePicId);
    encoder.Write("PuzzlePicState", PuzzlePicState);
    encoder.Write("OpenTimeStamp", OpenTimeStamp);
    encoder.WriteSubArray("PuzzleFragInfos", PuzzleFragInfos);
    encoder.WriteArray("RowRewardStates", RowRewardStates);
    encoder.WriteArray("ColRewardStates", ColRewardStates);
    encoder.Write("FinalRewardState", FinalRewardState);
}

void PuzzlePicInfo::Decode(const save::ArchiveDecoder& decoder) {
    Index = decoder.Read("Index", std::int32_t{-1});
    PuzzlePicId = decoder.Read("PuzzlePicId", std::int32_t{-1});
    PuzzlePicState = decoder.Read("PuzzlePicState", live_events::PuzzlePicState::Locked);
    OpenTimeStamp = decoder.Read("OpenTimeStamp", std::int64_t{-1});
    PuzzleFragInfos = decoder.ReadSubArray<PuzzleFragInfo>("PuzzleFragInfos", std::vector<PuzzleFragInfo>{});
    RowRewardStates = decoder.ReadArray<PuzzleRewardState>("RowRewardStates", {});
    ColRewardStates = decoder.ReadArray<PuzzleRewardState>("ColRewardStates", {});
    FinalRewardState = decoder.Read("FinalRewardState", PuzzleRewardState::Progress);
    // PuzzlePicId must already be decoded here, because it is the key of the table lookup.
    ReadGridSize();
}

void PuzzleMissionInfo::SetMissions(std::span<const std::int32_t> fragmentIds) {
    SubMissions.clear();
    for (std::int32_t id : fragmentIds) {
        if (SubMissions.contains(id)) continue;
        const auto* fragment = design_data::ConfEventPuzzleFragement::Get(id);
        // A fragment without a table row still gets an entry, with quest 0, so the map holds a
        // mission for each distinct id passed in.
        SubMissions.insert_or_assign(id, world::MissionInfo(fragment ? fragment->Quest : 0));
    }
}

void PuzzleMissionInfo::Encode(save::ArchiveEncoder& encoder) const {
    encoder.Write("PuzzleMissionPicId", PuzzleMissionPicId);
    encoder.WriteSubDictionary<world::MissionInfo>("SubMissions", SubMissions);
}

void PuzzleMissionInfo::Decode(const save::ArchiveDecoder& decoder) {
    PuzzleMissionPicId = decoder.Read("PuzzleMissionPicId", PuzzleMissionPicId);
    // A dictionary that cannot be read becomes an empty map, so SubMissions can be used without a
    // test for absence.
    SubMissions = decoder.ReadSubDictionary<world::MissionInfo, Missions>("SubMissions").value_or(Missions{});
}

// The parentheses make these lists of PuzzleCount elements: four null picture pointers and four
// default mission records.
PuzzleInfo::PuzzleInfo() : PuzzlePicInfos(PuzzleCount), PuzzleMissionInfos(PuzzleCount) {}

PuzzleInfo::PuzzleInfo(std::int32_t eventId, std::span<const std::int32_t> puzzleIds) : PuzzleInfo() {
    PuzzleEventId = eventId;
    // Both bounds matter: ids beyond the fourth are ignored, and with three ids place 3 keeps its
    // null picture and empty mission record.
    for (int i = 0; i < PuzzleCount && i < static_cast<int>(puzzleIds.size()); ++i) {
        PuzzlePicInfos[static_cast<std::size_t>(i)] = std::make_shared<PuzzlePicInfo>(i, puzzleIds[i]);
        PuzzleMissionInfo& missions = PuzzleMissionInfos[static_cast<std::size_t>(i)];
        missions.SetPicId(puzzleIds[i]);
        if (const auto* pic = design_data::ConfEventPuzzlePic::Get(puzzleIds[i])) missions.SetMissions(pic->FragmentID);
    }
    // This comes last because OpenPuzzlePic needs PuzzleEventId for the wait time and the picture
    // already in place 0.
    OpenPuzzlePic(0);
}

void PuzzleInfo::OpenPuzzlePic(int index) {
    if (index < 0 || index >= static_cast<int>(PuzzlePicInfos.size())) return;
    const auto& pic = PuzzlePicInfos[static_cast<std::size_t>(index)];
    if (!pic) return;
    const auto* group = design_data::ConfEventPuzzleGroup::Get(PuzzleEventId);
    // A missing group row or a WaitTime list too short for this index means no wait: the picture
    // becomes Ready with the current time as its opening time.
    const std::int32_t hours = group && index < static_cast<int>(group->WaitTime.size())
                                   ? group->WaitTime[static_cast<std::size_t>(index)]
                                   : 0;
    pic->OnGenerateOpenTime(hours);
}

void PuzzleInfo::Encode(save::ArchiveEncoder& encoder) const {
    encoder.Write("PuzzleEventId", PuzzleEventId);
    encoder.WriteSubArray("PuzzlePicInfos", PuzzlePicInfos);
    encoder.Write("IsDone", IsDone);
    encoder.Write("HasShowWarmUpUi", HasShowWarmUpUi);
    encoder.Write("HasShowOpenUi", HasShowOpenUi);
    encoder.WriteSubArray("PuzzleMissionInfos", PuzzleMissionInfos);
}

void PuzzleInfo::Decode(const save::ArchiveDecoder& decoder) {
    PuzzleEventId = decoder.Read("PuzzleEventId", std::int32_t{0});
    // The fallback holds four null pointers, which keeps the list at its usual length; code that
    // reads a place has to test it for null, as OpenPuzzlePic does.
    PuzzlePicInfos =
        decoder.ReadSubArray<PuzzlePicInfo>("PuzzlePicInfos", std::vector<std::shared_ptr<PuzzlePicInfo>>(PuzzleCount));
    IsDone = decoder.Read("IsDone", false);
    HasShowWarmUpUi = decoder.Read("HasShowWarmUpUi", false);
    HasShowOpenUi = decoder.Read("HasShowOpenUi", false);
    PuzzleMissionInfos =
        decoder.ReadSubArray<PuzzleMissionInfo>("PuzzleMissionInfos", std::vector<PuzzleMissionInfo>(PuzzleCount));
}

}  // namespace torv::live_events
