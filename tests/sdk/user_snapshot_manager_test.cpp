#include "sdk/statistics/user_snapshot_manager.h"

#include "core/host/user_time_stamp.h"
#include "sdk/sdk_fixture.h"

namespace torv::sdk::test {
namespace {

class UserSnapshot : public SdkTest {
protected:
    static constexpr double kDay = 86400;

    void SetUp() override {
        SdkTest::SetUp();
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
    EXPECT_EQ(RunAt(kStart + kDay + 60, 11), 1u);
    EXPECT_EQ(RunAt(kStart + kDay + 3600, 60), 1u) << "the same UTC day again";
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

}  // namespace
}  // namespace torv::sdk::test
