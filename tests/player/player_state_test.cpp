// The player-data state: a good archive leads to play on a later frame; a damaged one stops at
// the error screen with the report zipped, and is left as it was.
#include <fstream>
#include <iterator>

#include "core/host/game_state.h"
#include "core/host/player_state.h"
#include "core/util/zip_helper.h"
#include "design_data/constants/configure.h"
#include "engine/net/http.h"
#include "engine/task/task.h"
#include "player/player_manager.h"
#include "player_fixture.h"
#include "save/net/request_helper.h"
#include "save/records/level_records.h"
#include "save/records/player_info.h"
#include "sdk/analytics/game_analytics.h"
#include "sdk/device/game_buid_manager.h"
#include "support/engine_test.h"

namespace torv::test {
namespace {
using core::GameStateManager;
using core::GameStateType;

class PlayerStateTest : public PlayerTest {
protected:
    void SetUp() override {
        Prepare();
        // Play starts the analytics' reports; the game sets them up while loading.
        sdk::GameAnalytics::Init({});
        core::EventManager::Startup();
        // The device's id is known, and no server answers: the sign-in fails on a later frame.
        sdk::GameBuidManager::ResetForTests();
        sdk::GameBuidManager::OnGenerate("device-under-test");
        save::RequestHelper::SetDomain("none");
        GameStateManager::Startup();
    }
    void TearDown() override {
        GameStateManager::Shutdown();
        save::RequestHelper::SetDomain({});
        sdk::GameBuidManager::ResetForTests();
        Routines::Clear();
        PlayerTest::TearDown();
    }
    /// Ticks the state machine `frames` times, with the routines' frame steps in between.
    static void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            GameStateManager::Tick(0.016f);
            RunFrame();
            HttpClient::UpdateAll();
        }
    }
    static GameStateType Current() {
        auto* state = GameStateManager::GetCurrentState();
        return state ? state->StateType() : GameStateType::None;
    }
    std::vector<std::uint8_t> Bytes(std::string_view name) const {
        std::ifstream in(_dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(PlayerStateTest, AnEmptyFolderReachesPlayAfterTheSignInAnswers) {
    GameStateManager::ChangeToState(GameStateType::PlayerData);
    GameStateManager::Tick(0.016f);
    ASSERT_EQ(Current(), GameStateType::PlayerData);
    EXPECT_TRUE(player::PlayerManager::IsInited());
    // The new player's sign-in (here refused, with no server) answers on a later frame, and play
    // is asked for at the tick after.
    EXPECT_EQ(GameStateManager::GetTargetState(), GameStateType::None);
    Frames(3);
    EXPECT_EQ(Current(), GameStateType::Main);
    EXPECT_EQ(player::PlayerManager::GetLevelInfo().UnlockedLevelIds, std::vector<int>{1000});
}

TEST_F(PlayerStateTest, ADamagedArchiveStopsAtTheErrorScreen) {
    {
        Start();
        player::PlayerManager::GetInfo().GameTime = 42;
        player::PlayerManager::Shutdown(false);
    }
    auto damaged = Bytes("arc.ld");
    damaged[damaged.size() - 3] ^= 0x01;
    {
        std::ofstream out(_dir / "arc.ld", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
    }

    GameStateManager::ChangeToState(GameStateType::PlayerData);
    Frames(10);
    ASSERT_EQ(Current(), GameStateType::PlayerData);
    const auto* state = static_cast<const core::PlayerState*>(GameStateManager::GetCurrentState());
    EXPECT_TRUE(state->PlayerInitError());
    EXPECT_EQ(state->ReportAttachment(), (_dir / core::PlayerState::kReportFile).string());
    EXPECT_TRUE(std::filesystem::exists(_dir / core::PlayerState::kReportFile));
    GameStateManager::Shutdown();
    EXPECT_EQ(Bytes("arc.ld"), damaged);
}

// A damaged archive may be of any size: the report takes its copies whole up to its bound, and
// no more of the one that passes it, so that it can still go by mail.
TEST(PlayerStateReport, TheReportTakesTheCopiesUpToItsBound) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("torv-report-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "arcToMail");
    std::string big(3 << 20, '\0'), small = "a small copy";
    std::uint32_t seed = 7;
    for (char& c : big) c = static_cast<char>((seed = seed * 1664525u + 1013904223u) >> 24);
    std::ofstream(dir / "arcToMail" / "arc.ld", std::ios::binary) << big;
    std::ofstream(dir / "arcToMail" / "arc.diagnose.ld", std::ios::binary) << small;

    constexpr std::size_t bound = 1 << 20;
    const std::string report = core::PlayerState::ZipReport(dir, bound);
    ASSERT_EQ(report, (dir / core::PlayerState::kReportFile).string());
    EXPECT_LT(fs::file_size(report), bound + (64 << 10));
    auto entry = [&](const char* name) {
        std::string error;
        const fs::path out = dir / "entry";
        EXPECT_TRUE(core::ZipHelper::ExtractEntry(report, name, design_data::Configure::ID::ArchivePassword,
                                                  out.string(), 1 << 30, error))
            << error;
        std::ifstream in(out, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(entry("arc.diagnose.ld"), small);
    EXPECT_EQ(entry("arc.ld"), big.substr(0, bound - small.size()));
    // Without the folder there is no report to attach.
    fs::remove_all(dir / "arcToMail");
    EXPECT_EQ(core::PlayerState::ZipReport(dir, bound), "");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace torv::test
