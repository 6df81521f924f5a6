// The open world registers itself with the save: a save the game starts on its own waits while the
// board is busy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "save/records/record_enums.h"
#include "save/storage/archive_system.h"
#include "support/engine_test.h"
#include "world/core/world_manager.h"
#include "world/element/world_merging_state.h"
#include "world/map/map_fixture.h"
#include "world/records/world_info.h"

namespace torv::world {
namespace {

namespace fs = std::filesystem;

class WorldSave : public torv::test::EngineTest {
protected:
    void SetUp() override {
        torv::test::EngineTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // directory; the removal that follows clears what an earlier process with the same id
        // left.
        _dir = fs::temp_directory_path() / ("torv-world-save-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        WorldManager::Startup();
    }
    void TearDown() override {
        // The merging state is static, so it is reset here whatever the test left behind.
        WorldMergingState::ForceIdle();
        WorldManager::Shutdown();
        fs::remove_all(_dir);
        torv::test::EngineTest::TearDown();
    }
    fs::path _dir;
};

TEST_F(WorldSave, AnAutomaticSaveWaitsWhileTheOpenBoardMerges) {
    std::unique_ptr<WorldInfo> info;
    test::LoadOpenLand("Map_Open", 3, info);
    save::ArchiveSystem system(_dir);
    // The currency change makes the archive system want a save, so the system has to exist before
    // the event is sent.
    core::EventManager::Send(core::PlayerCurrencyChangedEvent(core::CurrencyType::Coin, 1, 2));
    // Without a pending save to begin with, the last check would pass without proving anything.
    ASSERT_TRUE(system.IsAutoArchivePending());

    WorldMergingState::SetMerging(true);
    system.Tick(0.1f);
    EXPECT_TRUE(system.IsAutoArchivePending()) << "a merge runs on the board";
    WorldMergingState::ForceIdle();
    // The same tick as before the reset; only the merging state differs, so the merge alone held
    // the save back.
    system.Tick(0.1f);
    EXPECT_FALSE(system.IsAutoArchivePending());
}

}  // namespace
}  // namespace torv::world
