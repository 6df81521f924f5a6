#pragma once
/// A player manager started over a fresh data folder, with row 1 of the rule parameters set to
/// small known amounts, and a recorder of the events the player systems send.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "design_data/tables/economy_tables.h"
#include "engine/core/clock.h"
#include "engine/scene/ref.h"
#include "engine/storage/preferences.h"
#include "player/player_manager.h"
#include "save/storage/archive_system.h"

namespace torv::test {

struct PlayerEvents final : Object {
    std::vector<std::pair<int, int>> changed;
    int limitReached = 0;
    std::vector<std::int64_t> seconds;

    PlayerEvents() {
        core::EventManager::Register(this, &PlayerEvents::OnChanged);
        core::EventManager::Register(this, &PlayerEvents::OnLimit);
        core::EventManager::Register(this, &PlayerEvents::OnSecond);
    }
    ~PlayerEvents() override {
        core::EventManager::UnRegister(this, &PlayerEvents::OnChanged);
        core::EventManager::UnRegister(this, &PlayerEvents::OnLimit);
        core::EventManager::UnRegister(this, &PlayerEvents::OnSecond);
    }
    void OnChanged(const core::PlayerCurrencyChangedEvent& e) { changed.emplace_back(e.Origin, e.Current); }
    void OnLimit(const core::PlayerCurrencyLimitEvent&) { ++limitReached; }
    void OnSecond(const core::TickSecondEvent& e) { seconds.push_back(e.Seconds); }
};

class PlayerTest : public ::testing::Test {
protected:
    static constexpr double kStart = 1'800'000'000.0;

    void SetUp() override {
        Prepare();
        Start();
    }
    /// A fresh data folder and the known rule row, with nothing started.
    void Prepare() {
        Clock::Reset(kStart, 0);
        _dir =
            std::filesystem::temp_directory_path() / ("torv-player-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        ASSERT_EQ(Preferences::Main().Open(_dir / Preferences::kFileName), "");
        save::ArchiveSystem::UseFolder(_dir);
        _savedRules = design_data::ConfRuleParameter::Data;
        design_data::ConfRuleParameter row;
        row.ID = 1;
        row.InitialWood = {950, 1000};
        row.InitialCoin = {4, 100};
        row.InitialGem = {10, 5};
        row.InitialUserPower = {0, 100};
        row.UserPowerRestore = {30, 1};
        design_data::ConfRuleParameter::Data.Reset(1);
        design_data::ConfRuleParameter::Data.Add(row);
    }
    void TearDown() override {
        if (player::PlayerManager::IsInited()) player::PlayerManager::Shutdown(false);
        save::ArchiveSystem::UseFolder({});
        design_data::ConfRuleParameter::Data = _savedRules;
        std::filesystem::remove_all(_dir);
    }
    void Start() {
        bool error = false;
        ASSERT_TRUE(player::PlayerManager::Startup(error));
        ASSERT_FALSE(error);
    }
    /// Quits (which saves) and starts again from the files.
    void Restart() {
        player::PlayerManager::Shutdown(false);
        Start();
    }

    std::filesystem::path _dir;
    design_data::ConfigStore<design_data::ConfRuleParameter> _savedRules;
};

}  // namespace torv::test
