/*
 * Runs two once-a-day reporters, the user snapshot and the status report, against a clock that the
 * tests set by hand. Their delays run with the ticks, while the day comes from the clock. Both
 * keep the day they last sent in the preferences, so a restart or a further check within the same
 * UTC day sends nothing new. Counts read from the files add up over a test, because nothing
 * empties them in between.
 */
#include "sdk/statistics/user_snapshot_manager.h"

#include "core/host/user_time_stamp.h"
#include "sdk/sdk_fixture.h"
#include "sdk/statistics/analyzer_td_property.h"

namespace torv::sdk::test {
namespace {

class UserSnapshot : public SdkTest {
protected:
    static constexpr double kDay = 86400;

    void SetUp() override {
        SdkTest::SetUp();
        // Marks the first start at the base fixture's time, kStart; the 24 hours count from here.
        core::UserTimeStamp::markAppOnCreate();
        GameSDKManager::Startup();
        Frames(2);
    }

    /// A new start of the game at `utc`: the main state starts the reporter, which is then ticked
    /// for `seconds` of frames.
    std::size_t RunAt(double utc, double seconds) {
        UserSnapshotManager::Shutdown();
        Clock::Reset(utc, 0);
        UserSnapshotManager::Startup();
        for (double t = 0; t < seconds; t += 0.5) {
            Clock::BeginFrame(0.5);
            UserSnapshotManager::Instance()->Tick();
        }
        return Events("statistics.jsonl", "user_snapshot").size();
    }
};

TEST_F(UserSnapshot, NoneInTheFirstDayThenOnePerUtcDayAfterTenSeconds) {
    EXPECT_EQ(RunAt(kStart + 60, 30), 0u);
    EXPECT_EQ(RunAt(kStart + kDay - 60, 30), 0u) << "still within the first 24 hours";
    EXPECT_EQ(RunAt(kStart + kDay + 60, 10), 0u) << "no sooner than 10 s after the start";
    // At 0.5 s a tick, the 20 ticks above sent nothing; these 22 do.
    EXPECT_EQ(RunAt(kStart + kDay + 60, 11), 1u);
    EXPECT_EQ(RunAt(kStart + kDay + 3600, 60), 1u) << "the same UTC day again";
    // kStart is noon on 4 January, so two days later is the 6th, and the count grows to 2.
    EXPECT_EQ(RunAt(kStart + 2 * kDay, 20), 2u);
    EXPECT_EQ(Preferences::Main().GetString(UserSnapshotManager::kSendTimeKey), "01/06/2027");
}

TEST_F(UserSnapshot, TheSnapshotListsEveryTrackedChain) {
    UserSnapshotManager::Instance();
    RunAt(kStart + kDay + 60, 11);
    const auto snapshot = Events("statistics.jsonl", "user_snapshot").at(0)["properties"];
    EXPECT_TRUE(snapshot["element_life_flower"].is_array());
    EXPECT_TRUE(snapshot.contains("npc_Griffin"));
}

TEST(SnapshotKeys, TheSnapshotTracksTheChainsOfTheMaxLevelTableInItsOrder) {
    const auto snapshot = AnalyzerTD::Define::ChainIdMapForUserSnapshot();
    const auto maxLevel = AnalyzerTD::Define::ChainIdMapForMaxLevel();
    ASSERT_EQ(snapshot.size(), 58u);
    ASSERT_EQ(snapshot.size(), maxLevel.size());
    // The size check above has to abort on a mismatch, since both lists are indexed together here.
    for (std::size_t i = 0; i < snapshot.size(); ++i) EXPECT_EQ(snapshot[i].first, maxLevel[i].first) << i;
    EXPECT_EQ(AnalyzerTD::Define::MaxLevelKeyOf(23011), "party_balloon_level");
    EXPECT_EQ(snapshot.back().second, "npc_party_cracker");
}

TEST_F(UserSnapshot, TheStatusReporterChecksEveryTenSecondsAndOncePerUtcDay) {
    const auto statusLines = [&] {
        std::vector<std::string> keys;
        for (const auto& e : Events("analytics.jsonl", "u_status"))
            for (const auto& [k, v] : e["params"].items()) keys.push_back(k);
        return keys;
    };
    UtcTimeManager::Tick(4);
    UtcTimeManager::Tick(4);
    EXPECT_TRUE(statusLines().empty());
    // 4 + 4 = 8 s is short of ten; the third tick makes 12, so one check runs and 2 s are kept.
    UtcTimeManager::Tick(4);
    const auto first = statusLines();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front(), "currency");
    EXPECT_EQ(first[1], "capacity");
    EXPECT_EQ(Preferences::Main().GetString(UtcTimeManager::kDateKey), "01/04/2027");

    // 2 + 10 = 12 brings another check, again with 2 s kept.
    UtcTimeManager::Tick(10);
    EXPECT_EQ(statusLines().size(), first.size()) << "the same UTC day again";

    // The 2 s left over count towards the next check, which finds a new day.
    Clock::Reset(kStart + kDay, 0);
    UtcTimeManager::Tick(8);
    EXPECT_EQ(statusLines().size(), 2 * first.size());
}

}  // namespace
}  // namespace torv::sdk::test
