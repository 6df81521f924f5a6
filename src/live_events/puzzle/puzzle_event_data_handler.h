#pragma once
/// The rules of the picture puzzle over the record that the event manager holds: states, claims,
/// the rewards they pay into the camp, and the answers the screens and the navigation bar ask for.
/// A claim on anything that is not claimable changes nothing and pays nothing.
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/assets/asset_uri.h"
#include "design_data/tables/config_values.h"
#include "live_events/records/puzzle_info.h"

namespace torv::design_data {
struct ConfEventPuzzlePic;
}

namespace torv::live_events {

class PuzzleEventDataHandler {
public:
    /// Whole days after install on which the event opens; it warms up the day before.
    static constexpr int OpenDayCountFromInstallTime = 7;
    /// The origin detail of the puzzle's reward orbs.
    static constexpr std::string_view kRewardFrom = "puzzle";

    // --- The record and the event's clock -----------------------------------------------------
    /// The player's record of the event, made (and appended) from the group row when missing.
    static PuzzleInfo& GetPuzzleInfos(std::int32_t eventId);
    /// By whole 24-hour periods since install; `End` once the event reward is paid.
    static PuzzleEventState GetPuzzleEventState();
    /// The same from an install age in milliseconds.
    static PuzzleEventState StateForAge(std::int64_t ageMilliseconds, bool isDone);
    /// Seconds until the event opens, during the warm-up; 0 otherwise.
    static std::int64_t GetPuzzleEventOpenRemainTime();

    // --- Queries ------------------------------------------------------------------------------
    static std::vector<std::int32_t> GetPuzzlePicIds(std::int32_t eventId);
    /// The first picture in `Progress`, or 0.
    static std::int32_t GetProgressPuzzlePicId(std::int32_t eventId);
    static bool IsPuzzleFinish();
    static bool IsAllPuzzleDone();
    /// `Locked` for a picture the event does not hold.
    static PuzzlePicState GetPuzzlePicState(std::int32_t picId);
    /// Hours that picture `index` waits before it opens.
    static std::int32_t GetPuzzlePicOpenTime(int index);
    /// Seconds until the first ready picture opens: 0 or less once due, 0 when none waits.
    static std::int64_t GetPuzzleOpenRemainTime();
    /// (claimed fragments, all fragments).
    static std::pair<int, int> GetPuzzlePicProgress(std::int32_t picId);
    static int GetPuzzlePicColRewardCount(std::int32_t picId);
    static int GetPuzzlePicRowRewardCount(std::int32_t picId);
    /// One reward per column, one per row.
    static std::vector<std::optional<design_data::ConfigIdCount>> GetPuzzlePicColRewards(std::int32_t picId);
    static std::vector<std::optional<design_data::ConfigIdCount>> GetPuzzlePicRowRewards(std::int32_t picId);
    /// `Progress` for an index or picture the event does not hold.
    static PuzzleRewardState GetPuzzleColRewardState(std::int32_t picId, int index);
    static PuzzleRewardState GetPuzzleRowRewardState(std::int32_t picId, int index);
    static PuzzleRewardState GetPuzzleFinalRewardState(std::int32_t picId);
    static std::vector<std::int32_t> GetPuzzleFragIds(std::int32_t picId);
    static const design_data::ConfEventPuzzlePic* GetPuzzleConf(std::int32_t picId);
    static std::span<const PuzzleFragInfo> GetPuzzleFragInfos(std::int32_t picId);
    /// -1 when the picture or the fragment is absent.
    static int GetPuzzleFragIndex(std::int32_t picId, std::int32_t fragId);
    /// (columns, rows).
    static std::pair<int, int> GetPuzzleSize(std::int32_t picId);
    /// The board and the claim effect for the picture's grid; none outside 2 x 2, 2 x 3 and 3 x 3.
    static const core::AssetUri* GetPuzzleTemplateAssetUri(std::int32_t picId);
    static const core::AssetUri* GetPuzzleClickEffAssetUri(std::int32_t picId);
    /// The whole picture in colour and in grey.
    static std::pair<core::AssetUri, core::AssetUri> GetPuzzlePicResource(std::int32_t picId);
    /// Fragment `index`'s piece in colour and in grey.
    static std::pair<core::AssetUri, core::AssetUri> GetPuzzleFragIconUri(std::int32_t picId, int index);
    /// The fragment's row, and whether every fragment of it is claimed.
    static bool CheckRowRewardIsDone(std::int32_t picId, int fragIndex, int& index);
    static bool CheckColRewardIsDone(std::int32_t picId, int fragIndex, int& index);
    static bool CheckAllRewardsIsDoneOrFinishes(std::int32_t picId);
    /// Anything claimable: the red dot of the navigation bar's puzzle button.
    static bool CanClaimAnyPuzzle();

    // --- State changes ------------------------------------------------------------------------
    /// A fragment's mission is done: `Progress` to `Finished`.
    static void OnPuzzleFragFinish(std::int32_t picId, std::int32_t fragId);
    /// Claims a finished fragment; its row and column rewards and the picture reward may follow.
    static void OnPuzzleFragDone(std::int32_t picId, std::int32_t fragId);
    static void OnPuzzleColAndRowRewardFinish(std::int32_t picId, int index, bool isRowReward);
    static void OnPuzzleFinalRewardFinish(std::int32_t picId);
    /// Claims a finished row or column reward and pays it.
    static void OnPuzzleColAndRowRewardDone(std::int32_t picId, int index, bool isRowReward);
    /// Claims the finished picture reward, pays it, finishes the picture and pays any row or
    /// column reward still waiting.
    static void OnPuzzleFinalRewardDone(std::int32_t picId);
    static void OnPuzzlePicTaskSuccess(int index);
    /// Claims a finished picture and starts the next picture's wait.
    static void OnPuzzlePicTaskDone(int index);
    static void OnPuzzleComplete();
    /// Pays the event reward.
    static void SendPuzzleFinalReward(std::int32_t eventId);
    static void SendPuzzleBoxReward(const design_data::ConfigIdCount& reward);
    static void SendPuzzleBoxReward(std::span<const std::optional<design_data::ConfigIdCount>> rewards);
    static void CheckAllRewardsHasSendRewards(std::int32_t picId);
    /// The first ready picture opens at the next frame.
    static void SetPuzzlePicTimeOver();
};

}  // namespace torv::live_events
