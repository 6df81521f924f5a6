/*
 * Moves the puzzle event's record from state to state and turns claims into loot orbs, saves and
 * analytics events. A Finish step makes something claimable and a Done step claims it. Claiming a
 * piece can finish its row and its column; once no line is left in Progress, the picture's own
 * reward finishes; claiming that finishes the picture, and claiming the picture opens the next
 * one. The methods share the record handed out by `PuzzleEventManager`, and the queries answer
 * with a neutral value when the record or the picture is missing.
 */
#include "live_events/puzzle/puzzle_event_data_handler.h"

#include <fmt/format.h>
#include <algorithm>
#include <map>

#include "catalog/res_define.h"
#include "core/util/time_helper.h"
#include "design_data/tables/activity_tables.h"
#include "live_events/puzzle/puzzle_event_manager.h"
#include "live_events/puzzle/puzzle_mission_manager.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "save/records/player_info.h"
#include "save/storage/archive_system.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "world/records/item_from.h"

namespace torv::live_events {

namespace {

using design_data::ConfEventPuzzleGroup;
using design_data::ConfEventPuzzlePic;
using design_data::ConfigIdCount;
using Analytics = sdk::AnalyzerTD::Event;

constexpr std::int64_t kMillisecondsPerDay = 86'400'000;
constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::string_view kOrbName = "Element_LootOrb_EventReward";
/// The sprites of the pictures and their pieces.
constexpr std::string_view kPictureBundle = "art/puzzle";

using Grid = std::pair<int, int>;  // (columns, rows)

// Holds references, not copies, so whatever an entry is built from must outlive the static table.
struct GridAssets {
    const catalog::CatalogUri& board;
    const catalog::CatalogUri& claimEffect;
};

// Keyed by (columns, rows), the order `GetPuzzleSize` returns, so {2, 3} is two columns by three
// rows. A picture of a size not listed here gets null from both asset lookups; a new size needs a
// row with both assets.
const std::map<Grid, GridAssets>& GridTable() {
    using catalog::ResDefine;
    static const std::map<Grid, GridAssets> table = {
        {{2, 2}, {ResDefine::UiPuzzleevent::Puzzle2U2, ResDefine::SfxActivity::EffectPuzzParticle2U2}},
        {{2, 3}, {ResDefine::UiPuzzleevent::Puzzle2U3, ResDefine::SfxActivity::EffectPuzzParticle2U3}},
        {{3, 3}, {ResDefine::UiPuzzleevent::Puzzle3U3, ResDefine::SfxActivity::EffectPuzzParticle3U3}},
    };
    return table;
}

std::int64_t Now() {
    return core::TimeHelper::CurrentTimeStamp();
}

PuzzleInfo* Info() {
    return PuzzleEventManager::EditPuzzleInfo();
}

// Zero stands for no running event; the table lookups and analytics calls below pass it on as it
// is.
std::int32_t EventId() {
    const PuzzleInfo* info = Info();
    return info ? info->PuzzleEventId : 0;
}

PuzzlePicInfo* Pic(std::int32_t picId) {
    return PuzzleEventManager::GetPuzzlePicInfo(picId);
}

// Finds a picture by its position in the record, where `Pic` goes by id. Null for a position
// outside the list, which lets `OnPuzzlePicTaskDone` ask for the one after the last.
PuzzlePicInfo* PicAt(int index) {
    PuzzleInfo* info = Info();
    if (!info || index < 0 || index >= static_cast<int>(info->PuzzlePicInfos.size())) return nullptr;
    return info->PuzzlePicInfos[static_cast<std::size_t>(index)].get();
}

// A bounds-checked pointer into the list itself, so writing through it changes the record. It is
// null when the index is outside the list.
template <class T>
T* At(std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<std::size_t>(index)] : nullptr;
}

// Empty reward slots are skipped, so the result can be shorter than the table's list and its
// positions do not match the slots.
std::vector<int> IdsOf(std::span<const std::optional<ConfigIdCount>> rewards) {
    std::vector<int> ids;
    for (const auto& r : rewards)
        if (r) ids.push_back(r->Id);
    return ids;
}

// Finished and Done both count as past, so a line need not be claimed, only completed. A picture
// without any lines passes too, since `all_of` holds for an empty list.
bool AllRewardsPast(const PuzzlePicInfo& pic) {
    const auto past = [](PuzzleRewardState s) { return s != PuzzleRewardState::Progress; };
    return std::all_of(pic.RowRewardStates.begin(), pic.RowRewardStates.end(), past) &&
           std::all_of(pic.ColRewardStates.begin(), pic.ColRewardStates.end(), past);
}

// Pieces are stored row by row, so with 3 columns piece 5 lies in row 5 / 3 = 1 and column 5 % 3 =
// 2; row 1 is pieces 3 to 5 and column 2 is pieces 2, 5 and 8. A piece counts only once it is
// Done; Finished is not enough.
bool LineDone(const PuzzlePicInfo& pic, bool row, int line) {
    if (pic.ColCount <= 0) return false;
    // Without this flag a line number outside the picture would match no piece and pass as
    // complete.
    bool any = false;
    for (std::size_t i = 0; i < pic.PuzzleFragInfos.size(); ++i) {
        const int at = row ? static_cast<int>(i) / pic.ColCount : static_cast<int>(i) % pic.ColCount;
        if (at != line) continue;
        any = true;
        if (pic.PuzzleFragInfos[i].PuzzleFragState != PuzzleFragState::Done) return false;
    }
    return any;
}

}  // namespace

// --- The record and the event's clock -------------------------------------------------------------

PuzzleInfo& PuzzleEventDataHandler::GetPuzzleInfos(std::int32_t eventId) {
    auto& list = player::PlayerManager::GetInfo().PuzzleInfos;
    for (auto& info : list)
        if (info.PuzzleEventId == eventId) return info;
    const std::vector<std::int32_t> ids = GetPuzzlePicIds(eventId);
    list.emplace_back(eventId, ids);
    return list.back();
}

// With an opening day count of 3, days 0 and 1 give None, day 2 gives WarmUp, and from day 3 on
// the event is Open until it is done. An age of -1 ms has to be caught by hand, because integer
// division rounds toward zero and would make it day 0.
PuzzleEventState PuzzleEventDataHandler::StateForAge(std::int64_t ageMilliseconds, bool isDone) {
    // Whole 24-hour periods: an age below zero (a clock set back) is no day at all.
    const std::int64_t days = ageMilliseconds < 0 ? -1 : ageMilliseconds / kMillisecondsPerDay;
    if (days < OpenDayCountFromInstallTime - 1) return PuzzleEventState::None;
    if (days == OpenDayCountFromInstallTime - 1) return PuzzleEventState::WarmUp;
    return isDone ? PuzzleEventState::End : PuzzleEventState::Open;
}

// The age is in milliseconds, as is the install time. With no record yet the event counts as not
// done.
PuzzleEventState PuzzleEventDataHandler::GetPuzzleEventState() {
    if (!PuzzleEventManager::Exists()) return PuzzleEventState::None;
    const std::int64_t install = player::PlayerManager::GetVersionInfo().InstallTime;
    const PuzzleInfo* info = Info();
    return StateForAge(core::TimeHelper::CurrentTimeMilliseconds() - install, info && info->IsDone);
}

// Seconds until the warm-up day ends, zero in any other state. The install time is cut to seconds
// to match `Now`. With a day count of 3 and an install at second 1,000, the event opens at 1,000 +
// 259,200 = 260,200, so at second 200,000 there are 60,200 left.
std::int64_t PuzzleEventDataHandler::GetPuzzleEventOpenRemainTime() {
    if (PuzzleEventManager::GetState() != PuzzleEventState::WarmUp) return 0;
    const std::int64_t install = player::PlayerManager::GetVersionInfo().InstallTime;
    return install / 1000 + OpenDayCountFromInstallTime * kSecondsPerDay - Now();
}

// --- Queries ------------------------------------------------------------------------------------------

std::vector<std::int32_t> PuzzleEventDataHandler::GetPuzzlePicIds(std::int32_t eventId) {
    const auto* group = ConfEventPuzzleGroup::Get(eventId);
    return group ? group->PicID : std::vector<std::int32_t>{};
}

// Zero when the running event is a different one or none of its pictures is in Progress; otherwise
// the first such picture in list order.
std::int32_t PuzzleEventDataHandler::GetProgressPuzzlePicId(std::int32_t eventId) {
    const PuzzleInfo* info = Info();
    if (!info || info->PuzzleEventId != eventId) return 0;
    for (const auto& pic : info->PuzzlePicInfos)
        if (pic && pic->PuzzlePicState == PuzzlePicState::Progress) return pic->PuzzlePicId;
    return 0;
}

// Tells whether the event as a whole was closed, which is separate from all its pictures being
// Done; between the two the event's own reward is still to be claimed, as `CanClaimAnyPuzzle`
// reports.
bool PuzzleEventDataHandler::IsPuzzleFinish() {
    const PuzzleInfo* info = Info();
    return info && info->IsDone;
}

bool PuzzleEventDataHandler::IsAllPuzzleDone() {
    const PuzzleInfo* info = Info();
    if (!info) return false;
    return std::all_of(info->PuzzlePicInfos.begin(), info->PuzzlePicInfos.end(),
                       [](const auto& pic) { return pic && pic->PuzzlePicState == PuzzlePicState::Done; });
}

PuzzlePicState PuzzleEventDataHandler::GetPuzzlePicState(std::int32_t picId) {
    const PuzzlePicInfo* pic = Pic(picId);
    return pic ? pic->PuzzlePicState : PuzzlePicState::Locked;
}

// The wait configured for the picture at this position, not a point in time;
// `GetPuzzleOpenRemainTime` works with the stored time stamp instead.
std::int32_t PuzzleEventDataHandler::GetPuzzlePicOpenTime(int index) {
    const auto* group = ConfEventPuzzleGroup::Get(EventId());
    return group && index >= 0 && index < static_cast<int>(group->WaitTime.size())
               ? group->WaitTime[static_cast<std::size_t>(index)]
               : 0;
}

// Counts down for the first picture in Ready. The result is not clamped, so it goes below zero
// once the opening time has passed, and zero also means that no picture is waiting.
std::int64_t PuzzleEventDataHandler::GetPuzzleOpenRemainTime() {
    const PuzzleInfo* info = Info();
    if (!info) return 0;
    for (const auto& pic : info->PuzzlePicInfos)
        if (pic && pic->PuzzlePicState == PuzzlePicState::Ready) return pic->OpenTimeStamp - Now();
    return 0;
}

// Returns (pieces Done, pieces in all). A piece that is Finished but not yet claimed is not
// counted.
std::pair<int, int> PuzzleEventDataHandler::GetPuzzlePicProgress(std::int32_t picId) {
    const PuzzlePicInfo* pic = Pic(picId);
    if (!pic) return {0, 0};
    const auto done = std::count_if(pic->PuzzleFragInfos.begin(), pic->PuzzleFragInfos.end(),
                                    [](const PuzzleFragInfo& f) { return f.PuzzleFragState == PuzzleFragState::Done; });
    return {static_cast<int>(done), static_cast<int>(pic->PuzzleFragInfos.size())};
}

int PuzzleEventDataHandler::GetPuzzlePicColRewardCount(std::int32_t picId) {
    const PuzzlePicInfo* pic = Pic(picId);
    return pic ? pic->ColCount : 0;
}

int PuzzleEventDataHandler::GetPuzzlePicRowRewardCount(std::int32_t picId) {
    const PuzzlePicInfo* pic = Pic(picId);
    return pic ? pic->RowCount : 0;
}

// The table's names are crossed, so `RewardRow` holds the columns' rewards, entry by entry.
// `OnPuzzleColAndRowRewardDone` pays through this method and the next, so matching the names up
// here would pay columns with the rows' rewards.
std::vector<std::optional<ConfigIdCount>> PuzzleEventDataHandler::GetPuzzlePicColRewards(std::int32_t picId) {
    const auto* row = GetPuzzleConf(picId);
    return row ? row->RewardRow : std::vector<std::optional<ConfigIdCount>>{};
}

std::vector<std::optional<ConfigIdCount>> PuzzleEventDataHandler::GetPuzzlePicRowRewards(std::int32_t picId) {
    const auto* row = GetPuzzleConf(picId);
    return row ? row->RewardCol : std::vector<std::optional<ConfigIdCount>>{};
}

// An unknown picture or line reads as Progress, so it never looks claimable.
PuzzleRewardState PuzzleEventDataHandler::GetPuzzleColRewardState(std::int32_t picId, int index) {
    PuzzlePicInfo* pic = Pic(picId);
    const PuzzleRewardState* state = pic ? At(pic->ColRewardStates, index) : nullptr;
    return state ? *state : PuzzleRewardState::Progress;
}

PuzzleRewardState PuzzleEventDataHandler::GetPuzzleRowRewardState(std::int32_t picId, int index) {
    PuzzlePicInfo* pic = Pic(picId);
    const PuzzleRewardState* state = pic ? At(pic->RowRewardStates, index) : nullptr;
    return state ? *state : PuzzleRewardState::Progress;
}

PuzzleRewardState PuzzleEventDataHandler::GetPuzzleFinalRewardState(std::int32_t picId) {
    const PuzzlePicInfo* pic = Pic(picId);
    return pic ? pic->FinalRewardState : PuzzleRewardState::Progress;
}

std::vector<std::int32_t> PuzzleEventDataHandler::GetPuzzleFragIds(std::int32_t picId) {
    const auto* row = GetPuzzleConf(picId);
    return row ? row->FragmentID : std::vector<std::int32_t>{};
}

const ConfEventPuzzlePic* PuzzleEventDataHandler::GetPuzzleConf(std::int32_t picId) {
    return ConfEventPuzzlePic::Get(picId);
}

// A view into the record, not a copy: later state changes show through it, and it must not be kept
// once the picture's piece list could have changed.
std::span<const PuzzleFragInfo> PuzzleEventDataHandler::GetPuzzleFragInfos(std::int32_t picId) {
    const PuzzlePicInfo* pic = Pic(picId);
    return pic ? std::span<const PuzzleFragInfo>(pic->PuzzleFragInfos) : std::span<const PuzzleFragInfo>{};
}

// The position also fixes the piece's row and column, so callers hand it on to the line checks; -1
// means the piece is not in this picture.
int PuzzleEventDataHandler::GetPuzzleFragIndex(std::int32_t picId, std::int32_t fragId) {
    const PuzzlePicInfo* pic = Pic(picId);
    if (!pic) return -1;
    for (std::size_t i = 0; i < pic->PuzzleFragInfos.size(); ++i)
        if (pic->PuzzleFragInfos[i].PuzzleFragId == fragId) return static_cast<int>(i);
    return -1;
}

std::pair<int, int> PuzzleEventDataHandler::GetPuzzleSize(std::int32_t picId) {
    const PuzzlePicInfo* pic = Pic(picId);
    return pic ? std::pair{pic->ColCount, pic->RowCount} : std::pair{0, 0};
}

const core::AssetUri* PuzzleEventDataHandler::GetPuzzleTemplateAssetUri(std::int32_t picId) {
    const auto it = GridTable().find(GetPuzzleSize(picId));
    return it == GridTable().end() ? nullptr : &it->second.board.Uri();
}

const core::AssetUri* PuzzleEventDataHandler::GetPuzzleClickEffAssetUri(std::int32_t picId) {
    const auto it = GridTable().find(GetPuzzleSize(picId));
    return it == GridTable().end() ? nullptr : &it->second.claimEffect.Uri();
}

// The coloured sprite and its grey twin, which has the same name with "grey" added. Without a
// table row the names are built from an empty string, so the caller gets addresses rather than an
// error.
std::pair<core::AssetUri, core::AssetUri> PuzzleEventDataHandler::GetPuzzlePicResource(std::int32_t picId) {
    const auto* row = GetPuzzleConf(picId);
    const std::string name = row ? row->PicResource : std::string();
    return {core::AssetUri(kPictureBundle, name), core::AssetUri(kPictureBundle, name + "grey")};
}

// Positions count from 0 but sprite names count from 1: with a `PicShowResource` of "cat", index 0
// gives "cat_1" and "cat_1grey".
std::pair<core::AssetUri, core::AssetUri> PuzzleEventDataHandler::GetPuzzleFragIconUri(std::int32_t picId, int index) {
    const auto* row = GetPuzzleConf(picId);
    const std::string name = fmt::format("{}_{}", row ? row->PicShowResource : std::string(), index + 1);
    return {core::AssetUri(kPictureBundle, name), core::AssetUri(kPictureBundle, name + "grey")};
}

// Returns through `index` the row the piece lies in, even when that row is not complete; `index`
// stays untouched only if the picture is missing or has no columns. `CheckColRewardIsDone` does
// the same for the column.
bool PuzzleEventDataHandler::CheckRowRewardIsDone(std::int32_t picId, int fragIndex, int& index) {
    const PuzzlePicInfo* pic = Pic(picId);
    if (!pic || pic->ColCount <= 0) return false;
    index = fragIndex / pic->ColCount;
    return LineDone(*pic, true, index);
}

bool PuzzleEventDataHandler::CheckColRewardIsDone(std::int32_t picId, int fragIndex, int& index) {
    const PuzzlePicInfo* pic = Pic(picId);
    if (!pic || pic->ColCount <= 0) return false;
    index = fragIndex % pic->ColCount;
    return LineDone(*pic, false, index);
}

bool PuzzleEventDataHandler::CheckAllRewardsIsDoneOrFinishes(std::int32_t picId) {
    const PuzzlePicInfo* pic = Pic(picId);
    return pic && AllRewardsPast(*pic);
}

// True as soon as one thing waits for a claim, at any level: the event's reward, a picture, a
// picture's reward, a piece or a line.
bool PuzzleEventDataHandler::CanClaimAnyPuzzle() {
    const PuzzleInfo* info = Info();
    if (!info) return false;
    if (IsAllPuzzleDone() && !info->IsDone) return true;
    // Works for piece states and reward states alike, as each enum has its own Finished. The
    // argument is taken by value because `decltype` of a reference could not name the enumerator.
    const auto finished = [](auto s) { return s == decltype(s)::Finished; };
    for (const auto& pic : info->PuzzlePicInfos) {
        if (!pic) continue;
        if (pic->PuzzlePicState == PuzzlePicState::Finished || pic->FinalRewardState == PuzzleRewardState::Finished)
            return true;
        if (std::any_of(pic->PuzzleFragInfos.begin(), pic->PuzzleFragInfos.end(),
                        [&](const PuzzleFragInfo& f) { return finished(f.PuzzleFragState); }) ||
            std::any_of(pic->RowRewardStates.begin(), pic->RowRewardStates.end(), finished) ||
            std::any_of(pic->ColRewardStates.begin(), pic->ColRewardStates.end(), finished))
            return true;
    }
    return false;
}

// --- State changes ---------------------------------------------------------------------------------

void PuzzleEventDataHandler::OnPuzzleFragFinish(std::int32_t picId, std::int32_t fragId) {
    PuzzlePicInfo* pic = Pic(picId);
    const int index = GetPuzzleFragIndex(picId, fragId);
    if (!pic || index < 0) return;
    PuzzleFragInfo& frag = pic->PuzzleFragInfos[static_cast<std::size_t>(index)];
    if (frag.PuzzleFragState == PuzzleFragState::Progress) frag.PuzzleFragState = PuzzleFragState::Finished;
}

// Claims a Finished piece and passes the effect upward. Any other state returns early, so a second
// call neither reports nor finishes anything again.
void PuzzleEventDataHandler::OnPuzzleFragDone(std::int32_t picId, std::int32_t fragId) {
    PuzzlePicInfo* pic = Pic(picId);
    const int index = GetPuzzleFragIndex(picId, fragId);
    if (!pic || index < 0) return;
    PuzzleFragInfo& frag = pic->PuzzleFragInfos[static_cast<std::size_t>(index)];
    if (frag.PuzzleFragState != PuzzleFragState::Finished) return;
    frag.PuzzleFragState = PuzzleFragState::Done;
    // The last three arguments name what was collected, event, picture or piece, with zero in the
    // other two; the calls for a picture and for the whole event fill the other slots.
    Analytics::EventPuzzleCollect(EventId(), 0, 0, fragId);
    // Both lines are tested before either reward changes.
    int row = 0, col = 0;
    const bool rowDone = CheckRowRewardIsDone(picId, index, row);
    const bool colDone = CheckColRewardIsDone(picId, index, col);
    if (rowDone) OnPuzzleColAndRowRewardFinish(picId, row, true);
    if (colDone) OnPuzzleColAndRowRewardFinish(picId, col, false);
    // Runs after the two lines have been moved, because they may be the last ones in Progress. In
    // a 3 by 3 picture where only piece 4 is open, claiming it finishes row 1, column 1 and the
    // picture's reward in one call.
    if (AllRewardsPast(*pic)) OnPuzzleFinalRewardFinish(picId);
}

// Makes a line claimable but pays nothing; the orb comes from `OnPuzzleColAndRowRewardDone`. The
// check for Progress keeps a paid line from being offered again.
void PuzzleEventDataHandler::OnPuzzleColAndRowRewardFinish(std::int32_t picId, int index, bool isRowReward) {
    PuzzlePicInfo* pic = Pic(picId);
    if (!pic) return;
    PuzzleRewardState* state = At(isRowReward ? pic->RowRewardStates : pic->ColRewardStates, index);
    if (state && *state == PuzzleRewardState::Progress) *state = PuzzleRewardState::Finished;
}

void PuzzleEventDataHandler::OnPuzzleFinalRewardFinish(std::int32_t picId) {
    PuzzlePicInfo* pic = Pic(picId);
    if (pic && pic->FinalRewardState == PuzzleRewardState::Progress)
        pic->FinalRewardState = PuzzleRewardState::Finished;
}

// Claims one line and pays its reward once, as only Finished leads to the payment.
void PuzzleEventDataHandler::OnPuzzleColAndRowRewardDone(std::int32_t picId, int index, bool isRowReward) {
    PuzzlePicInfo* pic = Pic(picId);
    if (!pic) return;
    PuzzleRewardState* state = At(isRowReward ? pic->RowRewardStates : pic->ColRewardStates, index);
    if (state && *state == PuzzleRewardState::Finished) {
        *state = PuzzleRewardState::Done;
        // A row's reward is listed in the column list of the table, and a column's in the row list.
        const auto rewards = isRowReward ? GetPuzzlePicRowRewards(picId) : GetPuzzlePicColRewards(picId);
        // Only the upper end is checked, since a non-null state already proves that the index is
        // not negative. The table may list fewer rewards than the picture has lines; such a line,
        // like one with an empty slot, becomes Done without an orb.
        const auto* reward =
            index < static_cast<int>(rewards.size()) ? &rewards[static_cast<std::size_t>(index)] : nullptr;
        if (reward && *reward) {
            SendPuzzleBoxReward(**reward);
            Analytics::EventPuzzleReward(EventId(), picId, isRowReward ? "row" : "col", {(*reward)->Id});
        }
    }
    if (AllRewardsPast(*pic)) OnPuzzleFinalRewardFinish(picId);
}

// Claims the picture's reward, then pays every line that was completed but not claimed, so none is
// left behind when the player moves on.
void PuzzleEventDataHandler::OnPuzzleFinalRewardDone(std::int32_t picId) {
    PuzzlePicInfo* pic = Pic(picId);
    if (!pic) return;
    if (pic->FinalRewardState == PuzzleRewardState::Finished) {
        pic->FinalRewardState = PuzzleRewardState::Done;
        const auto* row = GetPuzzleConf(picId);
        if (row) SendPuzzleBoxReward(row->RewardFinish);
        // `PicAt` reads this as a position, so a picture's `Index` has to match its place in the
        // list.
        OnPuzzlePicTaskSuccess(pic->Index);
        Analytics::EventPuzzleReward(EventId(), picId, "pic", row ? IdsOf(row->RewardFinish) : std::vector<int>{});
    }
    // Outside the check above, so lines left at Finished are paid even if the picture's reward was
    // claimed earlier.
    CheckAllRewardsHasSendRewards(picId);
}

// Columns are paid before rows, each line with its own orb and save. The calls cannot loop back
// here: a line's claim may finish the picture's reward but does not claim it.
void PuzzleEventDataHandler::CheckAllRewardsHasSendRewards(std::int32_t picId) {
    PuzzlePicInfo* pic = Pic(picId);
    if (!pic) return;
    for (int c = 0; c < static_cast<int>(pic->ColRewardStates.size()); ++c)
        if (pic->ColRewardStates[static_cast<std::size_t>(c)] == PuzzleRewardState::Finished)
            OnPuzzleColAndRowRewardDone(picId, c, false);
    for (int r = 0; r < static_cast<int>(pic->RowRewardStates.size()); ++r)
        if (pic->RowRewardStates[static_cast<std::size_t>(r)] == PuzzleRewardState::Finished)
            OnPuzzleColAndRowRewardDone(picId, r, true);
}

void PuzzleEventDataHandler::OnPuzzlePicTaskSuccess(int index) {
    PuzzlePicInfo* pic = PicAt(index);
    if (pic && pic->PuzzlePicState == PuzzlePicState::Progress) pic->PuzzlePicState = PuzzlePicState::Finished;
}

// Claims the picture at this position and opens the one after it if that is still Locked.
void PuzzleEventDataHandler::OnPuzzlePicTaskDone(int index) {
    PuzzlePicInfo* pic = PicAt(index);
    if (!pic) return;
    if (pic->PuzzlePicState == PuzzlePicState::Finished) {
        pic->PuzzlePicState = PuzzlePicState::Done;
        Analytics::EventPuzzleCollect(EventId(), 0, pic->PuzzlePicId, 0);
    }
    PuzzlePicInfo* next = PicAt(index + 1);
    // The step needs a next picture within both the fixed count and the actual list, so the last
    // one opens nothing. A non-null `next` also shows that there is a record, which is why
    // `Info()` is used unchecked below.
    if (index + 1 < PuzzleInfo::PuzzleCount && next && next->PuzzlePicState == PuzzlePicState::Locked)
        Info()->OpenPuzzlePic(index + 1);
}

// Closes the event without paying; its reward goes out separately through `SendPuzzleFinalReward`.
void PuzzleEventDataHandler::OnPuzzleComplete() {
    PuzzleInfo* info = Info();
    if (!info) return;
    info->FinishPuzzle();
    Analytics::EventPuzzleCollect(info->PuzzleEventId, info->PuzzleEventId, 0, 0);
}

// Keeps no state of its own, so each call pays again; the caller has to make sure it happens once.
void PuzzleEventDataHandler::SendPuzzleFinalReward(std::int32_t eventId) {
    const auto* group = ConfEventPuzzleGroup::Get(eventId);
    if (!group) return;
    SendPuzzleBoxReward(group->Reward);
    Analytics::EventPuzzleReward(eventId, 0, "event", IdsOf(group->Reward));
}

// Pays a single item as one orb and saves straight away. Without an archive system the orb is
// still pushed, only the save is skipped.
void PuzzleEventDataHandler::SendPuzzleBoxReward(const ConfigIdCount& reward) {
    const ConfigIdCount one[] = {reward};
    player::HomeManager::PushOrb(std::span<const ConfigIdCount>(one), kOrbName, world::ItemFrom::EventReward,
                                 kRewardFrom, true);
    if (auto* archive = player::PlayerManager::ArchiveSys()) archive->SaveArchive();
}

// Puts all filled slots into one orb, so a reward of three items gives one orb and one save. With
// no filled slot it returns before pushing or saving anything.
void PuzzleEventDataHandler::SendPuzzleBoxReward(std::span<const std::optional<ConfigIdCount>> rewards) {
    std::vector<ConfigIdCount> items;
    for (const auto& r : rewards)
        if (r) items.push_back(*r);
    if (items.empty()) return;
    player::HomeManager::PushOrb(std::span<const ConfigIdCount>(items), kOrbName, world::ItemFrom::EventReward,
                                 kRewardFrom, true);
    if (auto* archive = player::PlayerManager::ArchiveSys()) archive->SaveArchive();
}

// Ends the wait of the first Ready picture by moving its opening time to now, after which
// `GetPuzzleOpenRemainTime` counts from zero. The picture stays Ready; its state does not change
// here.
void PuzzleEventDataHandler::SetPuzzlePicTimeOver() {
    PuzzleInfo* info = Info();
    if (!info) return;
    for (const auto& pic : info->PuzzlePicInfos)
        if (pic && pic->PuzzlePicState == PuzzlePicState::Ready) {
            pic->OpenTimeStamp = Now();
            return;
        }
}

}  // namespace torv::live_events
