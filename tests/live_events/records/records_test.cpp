/*
 * Checks how the live event records are saved and loaded: no field may get lost, keys and type
 * names must stay as stored, and missing or damaged data must fall back to known values. The
 * fixture installs small design tables and pins the clock before a test body runs, because a
 * puzzle takes its layout, missions and timers from them. Two helpers build filled records, which
 * the save tests encode, decode and encode again to compare the bytes. The last tests leave the
 * archive aside and cover the records' own rules: building a puzzle, the shop's reset hour and the
 * bundle chain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design_data/tables/activity_tables.h"
#include "design_data/tables/economy_tables.h"
#include "engine/core/clock.h"
#include "live_events/records/continuous_charge_info.h"
#include "live_events/records/event_rich_man_info.h"
#include "live_events/records/puzzle_info.h"
#include "live_events/records/runtime_mission_info.h"
#include "world/records/records_archive.h"

namespace torv::live_events {
namespace {

using records_test::DecodeRecord;
using records_test::EncodeRecord;
using records_test::EncodeWith;
using records_test::KeysInOrder;
using records_test::RoundTrip;
using records_test::ScopedRows;

design_data::ConfQuest Quest(std::int32_t id, std::int32_t require) {
    design_data::ConfQuest row;
    row.ID = id;
    row.RequireCount = require;
    row.Skip = 30;
    return row;
}

/// Tables of one puzzle event: group 1 over pictures 11..14 of 2 x 3 fragments each.
class PuzzleTables {
public:
    PuzzleTables()
        : _quests({Quest(700001, 4), Quest(700002, 6)}),
          _fragments(Fragments()),
          _pictures(Pictures()),
          _groups(Groups()) {}

private:
    static std::vector<design_data::ConfEventPuzzleFragement> Fragments() {
        std::vector<design_data::ConfEventPuzzleFragement> rows;
        for (std::int32_t id = 1; id <= 6; ++id) {
            design_data::ConfEventPuzzleFragement row;
            row.ID = id;
            // Odd fragments use quest 700001, which requires 4, and even ones 700002, which
            // requires 6; fragment 1 thus gives a mission with MaxCount 4.
            row.Quest = id % 2 ? 700001 : 700002;
            rows.push_back(row);
        }
        return rows;
    }
    static std::vector<design_data::ConfEventPuzzlePic> Pictures() {
        std::vector<design_data::ConfEventPuzzlePic> rows;
        for (std::int32_t id = 11; id <= 14; ++id) {
            design_data::ConfEventPuzzlePic row;
            row.ID = id;
            // Seven entries although the picture has 2 x 3 = 6 pieces. The list starts with 6
            // instead of 1, so that sorting it would break the expected orders.
            row.FragmentID = {6, 1, 2, 3, 4, 5, 2};  // a repeated fragment counts once in the missions
            // The names cross over: PicSplitRow 3 ends up as ColCount and PicSplitCol 2 as
            // RowCount. The numbers differ, so exchanging them fails the tests.
            row.PicSplitRow = 3;                     // pieces along a row: the columns
            row.PicSplitCol = 2;
            rows.push_back(row);
        }
        return rows;
    }
    static std::vector<design_data::ConfEventPuzzleGroup> Groups() {
        design_data::ConfEventPuzzleGroup row;
        row.ID = 1;
        row.PicID = {11, 12, 13, 14};
        // Hours, one entry per picture in the order of PicID.
        row.WaitTime = {2, 24, 24, 24};
        return {row};
    }

    ScopedRows<design_data::ConfQuest> _quests;
    ScopedRows<design_data::ConfEventPuzzleFragement> _fragments;
    ScopedRows<design_data::ConfEventPuzzlePic> _pictures;
    ScopedRows<design_data::ConfEventPuzzleGroup> _groups;
};

// Builds two groups of three completed missions. The group's enum value is added to each mission
// id to tell the groups apart: for the silent group, whose value is 5, the ids 30, 10 and 20
// become 35, 15 and 25.
PlayerRuntimeMissionInfo FilledRuntimeMissions() {
    PlayerRuntimeMissionInfo player;
    // Keys out of numeric order: a load and a save must keep the stored order.
    for (auto type : {RuntimeMissionGroupType::SilentLogicMissionGroup, RuntimeMissionGroupType::ElementMissionGroup}) {
        RuntimeMissionGroupInfo group;
        for (std::int32_t id : {30, 10, 20}) {
            RuntimeMissionInfo mission(id + static_cast<std::int32_t>(type));
            mission.MissionState = RuntimeMissionState::Complete;
            // Dereferenced without a check, so a newly built group has to start with an empty
            // dictionary rather than none.
            group.RuntimeMissionGroup->insert_or_assign(mission.RuntimeMissionId, mission);
        }
        player.PlayerRuntimeMissionGroupInfos->insert_or_assign(type, group);
    }
    return player;
}

// Moves fields away from their defaults, since a dropped field only shows when its saved value
// differs from the default. The tables have to be installed first: the constructor builds from
// them the pictures and missions that are reached into below without checks.
PuzzleInfo FilledPuzzle() {
    const std::int32_t pictures[] = {11, 12, 13, 14};
    PuzzleInfo puzzle(1, pictures);
    puzzle.IsDone = true;
    puzzle.RecordShowWarmUpUi();
    puzzle.RecordShowOpenUi();
    PuzzlePicInfo& pic = *puzzle.PuzzlePicInfos[1];
    pic.PuzzlePicState = PuzzlePicState::Finished;
    pic.OpenTimeStamp = 1'800'000'000;
    pic.PuzzleFragInfos[2].PuzzleFragState = PuzzleFragState::Finished;
    // The last of the 2 rows and the last of the 3 columns get different states, so a shortened or
    // exchanged list would change the bytes.
    pic.RowRewardStates[1] = PuzzleRewardState::Done;
    pic.ColRewardStates[2] = PuzzleRewardState::Finished;
    pic.FinalRewardState = PuzzleRewardState::Done;
    // Position 3 is picture 14, whereas 4 is a fragment id and not a position.
    puzzle.PuzzleMissionInfos[3].SubMissions.find(4)->AddProgress(2);
    return puzzle;
}

constexpr double kNow = 1'700'000'000;

class LiveEventRecords : public ::testing::Test {
protected:
    void SetUp() override { Clock::Reset(kNow, 0); }
    // GoogleTest builds a new fixture for each test, members before SetUp, so the rows are in
    // place before a body builds a puzzle.
    PuzzleTables tables;
};

// Compares whole records as bytes: the reloaded record must encode like its source. Both sides
// would still agree on anything the encoder itself left out, so the second half reads chosen
// values directly.
TEST_F(LiveEventRecords, EveryRecordSurvivesASaveAndALoad) {
    EventRichManInfo richMan;
    // Reset comes first, because it sets the shop time to 0 and clears the opening flag; run later
    // it would undo the values given below.
    richMan.Reset("65f0c1d2e3a4b5c6d7e8f901", 4);
    richMan.EventShopResetTime = 1'750'000'000;
    richMan.RecordShowWarmUpUi();
    richMan.RecordShowOpenUi();

    ContinuousChargeInfo charge;
    charge.ContinuousBundleId = 3;
    charge.PurchaseTimeStamp = 1'700'000'100;
    charge.IsRewardClaimed = {true, false, true};
    charge.Claim0TimeStamp = 1'700'000'200;
    charge.Claim1TimeStamp = 1'700'000'300;
    charge.FinishTimeStamp = 1'700'000'400;

    SilentMissionInfo silent;
    for (std::int32_t id : {4, 0, 2}) {
        world::MissionInfo mission(700001);
        mission.Count = id + 1;
        silent.SilentMissionInfos->insert_or_assign(id, mission);
    }

    const PlayerRuntimeMissionInfo runtime = FilledRuntimeMissions();
    const PuzzleInfo puzzle = FilledPuzzle();

    // A field the load dropped would be saved again at its default, and the bytes would differ.
    EXPECT_EQ(EncodeRecord(RoundTrip(richMan)), EncodeRecord(richMan));
    EXPECT_EQ(EncodeRecord(RoundTrip(charge)), EncodeRecord(charge));
    EXPECT_EQ(EncodeRecord(RoundTrip(silent)), EncodeRecord(silent));
    EXPECT_EQ(EncodeRecord(RoundTrip(runtime)), EncodeRecord(runtime));
    EXPECT_EQ(EncodeRecord(RoundTrip(puzzle)), EncodeRecord(puzzle));

    const auto groups = RoundTrip(runtime).PlayerRuntimeMissionGroupInfos;
    ASSERT_TRUE(groups.has_value());
    ASSERT_EQ(groups->size(), 2u);
    EXPECT_EQ(groups->begin()->first, RuntimeMissionGroupType::SilentLogicMissionGroup);
    const auto& missions = *groups->begin()->second.RuntimeMissionGroup;
    std::vector<std::int32_t> ids;
    for (const auto& [id, mission] : missions) ids.push_back(id);
    // The order of insertion, 30, 10 and 20, each plus 5; a sorted map would give 15, 25, 35.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{35, 15, 25}));

    const auto back = RoundTrip(puzzle);
    // The two counts are not among the keys the next test expects of a picture, yet a loaded
    // picture must know them.
    EXPECT_EQ(back.PuzzlePicInfos[1]->RowCount, 2);
    EXPECT_EQ(back.PuzzlePicInfos[1]->ColCount, 3);
    EXPECT_EQ(back.PuzzleMissionInfos[3].SubMissions.find(4)->Count, 2);
}

// The strings are the contract with existing saves: a member may be renamed in the code, but its
// key may not. A dictionary takes two keys, one for the list of its keys and one for the list of
// its values.
TEST_F(LiveEventRecords, KeysAreStoredUnderTheirNamesInOrder) {
    const EventRichManInfo richMan;
    const ContinuousChargeInfo charge;
    const RuntimeMissionInfo mission(5);
    const PlayerRuntimeMissionInfo runtime = FilledRuntimeMissions();
    const RuntimeMissionGroupInfo group = runtime.PlayerRuntimeMissionGroupInfos->begin()->second;
    SilentMissionInfo silent;
    silent.SilentMissionInfos->insert_or_assign(0, world::MissionInfo(700001));
    const PuzzleInfo puzzle = FilledPuzzle();
    const PuzzleFragInfo fragment(3, PuzzleFragState::Progress);

    const records_test::KeyCase cases[] = {
        {richMan, {"UniqueId", "EventId", "EventShopResetTime", "IsEventWarmUpAnimPlayed", "IsEventOpenAnimPlayed"}},
        {charge,
         {"ContinuousBundleId", "PurchaseTimeStamp", "IsRewardClaimed", "Claim0TimeStamp", "Claim1TimeStamp",
          "FinishTimeStamp"}},
        {mission, {"RuntimeMissionId", "MissionState"}},
        {group, {"RuntimeMissionGroup_key", "RuntimeMissionGroup_value"}},
        {runtime, {"PlayerRuntimeMissionGroupInfos_key", "PlayerRuntimeMissionGroupInfos_value"}},
        {silent, {"SilentMissionInfos_key", "SilentMissionInfos_value"}},
        {puzzle,
         {"PuzzleEventId", "PuzzlePicInfos", "IsDone", "HasShowWarmUpUi", "HasShowOpenUi", "PuzzleMissionInfos"}},
        {*puzzle.PuzzlePicInfos[0],
         {"Index", "PuzzlePicId", "PuzzlePicState", "OpenTimeStamp", "PuzzleFragInfos", "RowRewardStates",
          "ColRewardStates", "FinalRewardState"}},
        {fragment, {"PuzzleFragId", "PuzzleFragState"}},
        {puzzle.PuzzleMissionInfos[0], {"PuzzleMissionPicId", "SubMissions_key", "SubMissions_value"}},
    };
    records_test::ExpectKeysInOrder(cases);
}

// Needs neither tables nor clock, hence no fixture. The stored names are independent of the C++
// namespace, so moving a class must leave them as they are.
TEST(LiveEventRecordNames, AreTheStoredClassNames) {
    const std::pair<std::string_view, std::string_view> names[] = {
        {PlayerRuntimeMissionInfo::kArchiveType, "Game.Mission.RuntimeMission.PlayerRuntimeMissionInfo"},
        {RuntimeMissionGroupInfo::kArchiveType, "Game.Mission.RuntimeMission.RuntimeMissionGroupInfo"},
        {RuntimeMissionInfo::kArchiveType, "Game.Mission.RuntimeMission.RuntimeMissionInfo"},
        {SilentMissionInfo::kArchiveType, "Game.Mission.RuntimeMission.SilentMissionInfo"},
        {EventRichManInfo::kArchiveType, "Game.EventRichMan.EventRichManInfo"},
        {ContinuousChargeInfo::kArchiveType, "Game.Charge.ContinuousChargeInfo"},
        {PuzzleInfo::kArchiveType, "Game.PuzzleEvent.PuzzleInfo"},
        {PuzzlePicInfo::kArchiveType, "Game.PuzzleEvent.PuzzlePicInfo"},
        {PuzzleFragInfo::kArchiveType, "Game.PuzzleEvent.PuzzleFragInfo"},
        {PuzzleMissionInfo::kArchiveType, "Game.PuzzleEvent.PuzzleMissionInfo"},
    };
    for (const auto& [stored, expected] : names) EXPECT_EQ(stored, expected);
}

TEST_F(LiveEventRecords, MissingKeysReadAsTheDefaults) {
    const save::ArchiveBytes nothing;
    const auto richMan = DecodeRecord<EventRichManInfo>(nothing);
    EXPECT_EQ(richMan.UniqueId, "");
    EXPECT_EQ(richMan.EventId, -1);
    EXPECT_EQ(richMan.EventShopResetTime, -1);
    EXPECT_FALSE(richMan.IsEventOpenAnimPlayed);

    const auto charge = DecodeRecord<ContinuousChargeInfo>(nothing);
    EXPECT_EQ(charge.ContinuousBundleId, -1);
    EXPECT_EQ(charge.PurchaseTimeStamp, -1);
    EXPECT_EQ(charge.FinishTimeStamp, -1);
    EXPECT_FALSE(charge.IsThisBundleFinished());

    const auto puzzle = DecodeRecord<PuzzleInfo>(nothing);
    EXPECT_EQ(puzzle.PuzzleEventId, 0);
    // Pointer equality holds here only for null places: without stored pictures nothing is built
    // from the tables, so code that walks a loaded list must expect null entries.
    EXPECT_EQ(puzzle.PuzzlePicInfos, std::vector<std::shared_ptr<PuzzlePicInfo>>(PuzzleInfo::PuzzleCount));
    ASSERT_EQ(puzzle.PuzzleMissionInfos.size(), 4u);
    EXPECT_TRUE(puzzle.PuzzleMissionInfos[0].SubMissions.empty());

    const auto pic = DecodeRecord<PuzzlePicInfo>(nothing);
    EXPECT_EQ(pic.Index, -1);
    EXPECT_EQ(pic.PuzzlePicId, -1);
    EXPECT_EQ(pic.PuzzlePicState, PuzzlePicState::Locked);
    EXPECT_EQ(pic.OpenTimeStamp, -1);
    EXPECT_EQ(pic.FinalRewardState, PuzzleRewardState::Progress);
    // Done is only the fallback for a missing key; a fragment of a freshly built puzzle is in
    // Progress.
    EXPECT_EQ(DecodeRecord<PuzzleFragInfo>(nothing).PuzzleFragState, PuzzleFragState::Done);
    EXPECT_EQ(DecodeRecord<RuntimeMissionInfo>(nothing).MissionState, RuntimeMissionState::Sleep);

    // A new player's runtime records hold nothing and are saved as such.
    const auto runtime = RoundTrip(PlayerRuntimeMissionInfo());
    // An empty dictionary comes back present and empty, unlike the damaged one below, which comes
    // back absent.
    ASSERT_TRUE(runtime.PlayerRuntimeMissionGroupInfos.has_value());
    EXPECT_TRUE(runtime.PlayerRuntimeMissionGroupInfos->empty());
}

TEST_F(LiveEventRecords, AnOlderPuzzleSaveKeepsItsPicturesAndShowsTheOpeningAgain) {
    const PuzzleInfo puzzle = FilledPuzzle();
    // Written by hand with three keys only: IsDone, HasShowOpenUi and the missions are left out,
    // and two of the four pictures are kept. The second is the one FilledPuzzle finished, so its
    // state proves that the stored pictures were read.
    const auto bytes = EncodeWith([&](save::ArchiveEncoder& e) {
        e.Write("PuzzleEventId", std::int32_t{1});
        e.WriteSubArray("PuzzlePicInfos", std::vector<std::shared_ptr<PuzzlePicInfo>>(
                                              puzzle.PuzzlePicInfos.begin(), puzzle.PuzzlePicInfos.begin() + 2));
        e.Write("HasShowWarmUpUi", true);
    });
    const auto back = DecodeRecord<PuzzleInfo>(bytes);
    EXPECT_FALSE(back.HasShowOpenUi);
    EXPECT_TRUE(back.HasShowWarmUpUi);
    ASSERT_EQ(back.PuzzlePicInfos.size(), 4u);  // the stored two, then the default's empty places
    ASSERT_NE(back.PuzzlePicInfos[1], nullptr);
    EXPECT_EQ(back.PuzzlePicInfos[1]->PuzzlePicState, PuzzlePicState::Finished);
    EXPECT_EQ(back.PuzzlePicInfos[2], nullptr);
}

TEST_F(LiveEventRecords, ADamagedDictionaryIsAbsentAndNotSavedAgain) {
    const auto bytes = EncodeWith([](save::ArchiveEncoder& e) {
        // Two keys against one value: the halves no longer pair up, so the whole dictionary is
        // given up instead of keeping the first pair.
        e.WriteArray("SilentMissionInfos_key", std::vector<std::int32_t>{0, 1});
        e.WriteSubArray("SilentMissionInfos_value", std::vector<world::MissionInfo>(1));
    });
    const auto silent = DecodeRecord<SilentMissionInfo>(bytes);
    EXPECT_FALSE(silent.SilentMissionInfos.has_value());
    std::string missing;
    EXPECT_FALSE(KeysInOrder(EncodeRecord(silent), {"SilentMissionInfos_key"}, &missing));
}

TEST_F(LiveEventRecords, AFreshPuzzleIsBuiltFromItsTables) {
    const std::int32_t pictures[] = {11, 12, 13, 14};
    const PuzzleInfo fresh(1, pictures);
    ASSERT_EQ(fresh.PuzzlePicInfos.size(), 4u);
    const PuzzlePicInfo& first = *fresh.PuzzlePicInfos[0];
    EXPECT_EQ(first.PuzzlePicState, PuzzlePicState::Ready);  // its timer starts at once
    // The first WaitTime is 2 hours: 1'700'000'000 + 7200 = 1'700'007'200. The second picture has
    // a wait of 24 but gets no time while it is Locked.
    EXPECT_EQ(first.OpenTimeStamp, static_cast<std::int64_t>(kNow) + 2 * 3600);
    const PuzzlePicInfo& second = *fresh.PuzzlePicInfos[1];
    EXPECT_EQ(second.PuzzlePicState, PuzzlePicState::Locked);
    EXPECT_EQ(second.OpenTimeStamp, -1);
    EXPECT_EQ(second.Index, 1);
    EXPECT_EQ(second.RowCount, 2);
    EXPECT_EQ(second.ColCount, 3);
    EXPECT_EQ(second.RowRewardStates, std::vector<PuzzleRewardState>(2, PuzzleRewardState::Progress));
    EXPECT_EQ(second.ColRewardStates, std::vector<PuzzleRewardState>(3, PuzzleRewardState::Progress));
    // The picture keeps the repeated fragment 2 and so has 7 entries; its missions below are keyed
    // by fragment and number 6, in order of first appearance.
    ASSERT_EQ(second.PuzzleFragInfos.size(), 7u);
    EXPECT_EQ(second.PuzzleFragInfos[0].PuzzleFragId, 6);
    EXPECT_EQ(second.PuzzleFragInfos[0].PuzzleFragState, PuzzleFragState::Progress);

    const auto& missions = fresh.PuzzleMissionInfos[2];
    EXPECT_EQ(missions.PuzzleMissionPicId, 13);
    std::vector<std::int32_t> fragments;
    for (const auto& [id, mission] : missions.SubMissions) fragments.push_back(id);
    EXPECT_EQ(fragments, (std::vector<std::int32_t>{6, 1, 2, 3, 4, 5}));
    EXPECT_EQ(missions.SubMissions.find(1)->ID, 700001);
    EXPECT_EQ(missions.SubMissions.find(1)->MaxCount, 4);
    EXPECT_EQ(missions.SubMissions.find(6)->Skip, 30);
}

// The next reset lies strictly after now: one second before 08:00 it is the same day's 08:00, at
// 08:00 exactly it is already tomorrow's.
TEST_F(LiveEventRecords, TheBoardGameShopResetsAtTheNextEightOClockUtc) {
    constexpr std::int64_t day = 1'735'689'600;  // a midnight UTC
    struct Case {
        std::int64_t now, next;
    };
    for (const Case& c :
         {Case{day, day + 8 * 3600}, Case{day + 8 * 3600 - 1, day + 8 * 3600},
          Case{day + 8 * 3600, day + 86400 + 8 * 3600}, Case{day + 20 * 3600, day + 86400 + 8 * 3600}}) {
        EventRichManInfo info;
        info.ResetEventShopTime(c.now);
        EXPECT_EQ(info.EventShopResetTime, c.next) << c.now - day;
    }
    EventRichManInfo info;
    info.RecordShowOpenUi();
    info.Reset("a", 2);
    // 0 lies before the current time, so a newly started event is due for a shop reset at once.
    EXPECT_EQ(info.EventShopResetTime, 0);
    EXPECT_FALSE(info.IsEventOpenAnimPlayed);
}

TEST_F(LiveEventRecords, ABundleOfTheChainWaitsForTheCurrentOneToFinish) {
    auto row = [](std::int32_t id, std::int32_t needBundle) {
        design_data::ConfContinuousCharge r;
        r.ID = id;
        r.NeedBundle = needBundle;
        return r;
    };
    ScopedRows<design_data::ConfContinuousCharge> chain({row(1, 0), row(2, 1)});
    ContinuousChargeInfo info;
    EXPECT_FALSE(info.OnGenerateBundle(7));
    // Bundle 1 has NeedBundle 0, which asks for no predecessor, so it can start on an empty
    // record; 7 has no row and was refused.
    EXPECT_TRUE(info.OnGenerateBundle(1));
    info.RecordPurchaseTimeStamp();
    info.OnReceiveReward(0);
    info.RecordClaimTimeStamp(0);
    // Rewards 1 and 2 are still open, so bundle 2 is refused and the record keeps the id and times
    // of bundle 1.
    EXPECT_FALSE(info.OnGenerateBundle(2));
    EXPECT_EQ(info.ContinuousBundleId, 1);
    EXPECT_EQ(info.PurchaseTimeStamp, static_cast<std::int64_t>(kNow));
    EXPECT_EQ(info.Claim0TimeStamp, static_cast<std::int64_t>(kNow));
    // Received without a claim time: the finish depends on the rewards handed over, not on their
    // time stamps.
    info.OnReceiveReward(1);
    info.OnReceiveReward(2);
    info.OnReceiveReward(3);  // no such day
    EXPECT_TRUE(info.IsThisBundleFinished());
    EXPECT_TRUE(info.OnGenerateBundle(2));
    // Taking up the next bundle starts the record afresh, so times and claims of bundle 1 do not
    // count for bundle 2.
    EXPECT_EQ(info.PurchaseTimeStamp, -1);
    EXPECT_EQ(info.Claim0TimeStamp, -1);
    EXPECT_FALSE(info.IsThisBundleFinished());
}

}  // namespace
}  // namespace torv::live_events
