#pragma once
/// The saved progress of a puzzle event: four pictures, each cut into fragments earned by
/// missions, with row, column and picture rewards.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "save/archive/archive_decoder.h"
#include "world/records/insertion_map.h"
#include "world/records/mission_info.h"

namespace torv::live_events {

enum class PuzzleEventState : std::int32_t { None = 0, WarmUp = 1, Open = 2, End = 3 };
enum class PuzzlePicState : std::uint8_t { Done = 0, Finished = 1, Progress = 2, Ready = 3, Locked = 4 };
enum class PuzzleFragState : std::uint8_t { Done = 0, Finished = 1, Progress = 2 };
enum class PuzzleRewardState : std::int32_t { Done = 0, Finished = 1, Progress = 2 };

class PuzzleFragInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.PuzzleEvent.PuzzleFragInfo")

    PuzzleFragInfo() = default;
    PuzzleFragInfo(std::int32_t id, PuzzleFragState state) : PuzzleFragId(id), PuzzleFragState(state) {}

    std::int32_t PuzzleFragId = 0;
    live_events::PuzzleFragState PuzzleFragState = PuzzleFragState::Done;

    void Encode(save::ArchiveEncoder& encoder) const override;
    void Decode(const save::ArchiveDecoder& decoder) override;
};

class PuzzlePicInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.PuzzleEvent.PuzzlePicInfo")

    /// An empty record, for the decoder.
    PuzzlePicInfo() = default;
    /// A locked picture with every fragment and reward in progress, from its table row.
    PuzzlePicInfo(std::int32_t index, std::int32_t picId);

    // The grid's size, from the picture's table row; not saved.
    std::int32_t RowCount = 0;
    std::int32_t ColCount = 0;

    std::int32_t Index = -1;
    std::int32_t PuzzlePicId = -1;
    std::int64_t OpenTimeStamp = -1;  ///< UTC seconds at which a ready picture opens
    live_events::PuzzlePicState PuzzlePicState = PuzzlePicState::Locked;
    /// Row by row: fragment i lies in row i / ColCount, column i % ColCount.
    std::vector<PuzzleFragInfo> PuzzleFragInfos;
    std::vector<PuzzleRewardState> RowRewardStates;
    std::vector<PuzzleRewardState> ColRewardStates;
    PuzzleRewardState FinalRewardState = PuzzleRewardState::Progress;

    /// Starts the picture's timer: it opens `hours` from now.
    void OnGenerateOpenTime(std::int32_t hours);

    void Encode(save::ArchiveEncoder& encoder) const override;
    /// Reads the saved state, then takes the grid's size from the current table row.
    void Decode(const save::ArchiveDecoder& decoder) override;

private:
    void ReadGridSize();
};

/// The fragment missions of one picture, by fragment id.
class PuzzleMissionInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.PuzzleEvent.PuzzleMissionInfo")

    using Missions = world::InsertionMap<std::int32_t, world::MissionInfo>;

    std::int32_t PuzzleMissionPicId = 0;
    Missions SubMissions;

    void SetPicId(std::int32_t picId) { PuzzleMissionPicId = picId; }
    /// One mission per fragment, from the fragment's quest; a repeated fragment keeps its first.
    void SetMissions(std::span<const std::int32_t> fragmentIds);

    void Encode(save::ArchiveEncoder& encoder) const override;
    void Decode(const save::ArchiveDecoder& decoder) override;
};

class PuzzleInfo : public save::IArchiveInfo {
public:
    TORV_ARCHIVE_TYPE("Game.PuzzleEvent.PuzzleInfo")

    static constexpr int PuzzleCount = 4;

    /// An empty record, for the decoder: four empty picture places and four empty mission records.
    PuzzleInfo();
    /// A fresh event over four pictures; the first picture's timer starts at once.
    PuzzleInfo(std::int32_t eventId, std::span<const std::int32_t> puzzleIds);

    std::int32_t PuzzleEventId = 0;
    /// In the order of the group row's pictures; a place may be empty in a damaged save.
    std::vector<std::shared_ptr<PuzzlePicInfo>> PuzzlePicInfos;
    bool IsDone = false;
    bool HasShowWarmUpUi = false;
    bool HasShowOpenUi = false;
    std::vector<PuzzleMissionInfo> PuzzleMissionInfos;

    /// Picture `index` opens after its wait time of the event's group row.
    void OpenPuzzlePic(int index);
    void RecordShowWarmUpUi() { HasShowWarmUpUi = true; }
    void RecordShowOpenUi() { HasShowOpenUi = true; }
    void FinishPuzzle() { IsDone = true; }

    void Encode(save::ArchiveEncoder& encoder) const override;
    void Decode(const save::ArchiveDecoder& decoder) override;
};

}  // namespace torv::live_events
