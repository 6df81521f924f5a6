// The daily chest's cycle and clock, and what its screen on the map shows in each state.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>

#include "design_data/constants/configure.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/core/clock.h"
#include "engine/storage/preferences.h"
#include "live_events/features/feature_open_manager.h"
#include "player/camp/daily_chest_data_handler.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "save/records/daily_records.h"
#include "save/records/guide_records.h"
#include "save/storage/archive_system.h"
#include "screens/home/daily_chest_ui.h"
#include "ui/shared_screens_fixture.h"
#include "world/records/records_archive.h"

namespace torv::screens {
namespace {

using player::DailyChestDataHandler;
using ui::test::ScreensFixture;

// Seconds. The same value goes into the rule row and into the expected results, so the two cannot
// drift apart.
constexpr int kCoolDown = 3600;
// Both names must match the bundle and the asset that SetUp adds.
const core::AssetUri kChestUri("ui/daily_chest_test", "chest");

// Gives each test its own tables, bundles, preferences and save folder, plus a started player. The
// ScopedRows members are constructed before SetUp runs, so the rows are in place when the player
// starts.
class DailyChest : public ScreensFixture {
protected:
    // The tests look nodes up by path, such as "Content/LockBar", so names and nesting matter.
    // BoxCool, TimeBar and LockBar begin inactive, which means a check that one is active proves
    // the screen switched it on.
    static constexpr std::string_view kChestXml = R"(<Template><Node name="chest"><RectTransform sizeDelta="320,380"/>
        <Node name="Content"><RectTransform anchorMin="0,0" anchorMax="1,1"/>
          <Node name="FeatLockClickArea"><RectTransform sizeDelta="260,280"/><UIRaycast/></Node>
          <Node name="SfxLeftPoint"/><Node name="SfxRightPoint"/><Node name="BoxEffectPoint"/><Node name="Dais"/>
          <Node name="BoxCool" active="false"><RectTransform sizeDelta="240,250"/><Image/></Node>
          <Node name="BoxImage"><RectTransform sizeDelta="240,250"/><UIRaycast/><Node name="UIActor"/></Node>
          <Node name="TimeBar" active="false"><RectTransform sizeDelta="250,46"/><Slider value="0"/>
            <Node name="ReadyText"><Text/></Node><Node name="TimeText"><Text/><Node name="Image"><Image/></Node></Node></Node>
          <Node name="LockBar" active="false"><Node name="Text"><Text/></Node></Node>
        </Node></Node></Template>)";

    void SetUp() override {
        BundleWriter bundle;
        bundle.Add("chest", AssetKind::Template, kChestXml);
        // Both bundles are queued before the base SetUp is called, so they are already there when
        // it prepares the screens.
        _extraBundles.emplace_back("ui/daily_chest_test", std::move(bundle));
        BundleWriter effects;
        // Each effect is just a template with one named node, enough for a lookup by name to
        // succeed.
        for (const char* name : {"eff_element_daily", "eff_common_reminder_1", "eff_common_reminder_2"})
            effects.Add(name, AssetKind::Template, fmt::format(R"(<Template><Node name="{}"/></Template>)", name));
        _extraBundles.emplace_back("sfx/home", std::move(effects));
        ScreensFixture::SetUp();
        Register("DailyChestUi", kChestUri, ui::UIDepthMode::Bottom, 0, true, true);
        _dir = std::filesystem::temp_directory_path() / ("torv-daily-chest-" + std::to_string(::getpid()));
        // Clears what an earlier run with the same process id may have left, so the record starts
        // new.
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        // Preferences and archive are pointed at the temporary folder before Startup, which keeps
        // the player's loading and saving inside it.
        ASSERT_EQ(Preferences::Main().Open(_dir / Preferences::kFileName), "");
        save::ArchiveSystem::UseFolder(_dir);
        bool error = false;
        ASSERT_TRUE(player::PlayerManager::Startup(error));
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after a failed assertion in SetUp, so the player may not
        // have started. The player is shut down while its folder still exists, and the archive
        // lets go of the folder before it is deleted.
        if (player::PlayerManager::IsInited()) player::PlayerManager::Shutdown(false);
        save::ArchiveSystem::UseFolder({});
        std::filesystem::remove_all(_dir);
        ScreensFixture::TearDown();
    }
    // Returns the live record by reference, so a test that writes to it changes what the handler
    // reads.
    static save::DailyChestInfo& Chest() { return player::HomeManager::GetDailyInfo().ChestInfo; }
    static void OpenFeature() { player::PlayerManager::GetFeatureOpenInfo().IsDailyChestOpen = true; }

    records_test::ScopedRows<design_data::ConfRuleParameter> rules{{[] {
        design_data::ConfRuleParameter row;
        row.ID = 1;
        row.DailyChestTime = {kCoolDown};
        return row;
    }()}};
    records_test::ScopedRows<design_data::ConfRuleDailyBox> steps{{[] {
        std::vector<design_data::ConfRuleDailyBox> rows;
        // Steps count from 1 and the end index is included. Steps 7, 14 and so on get box 2000,
        // the others box 1000.
        for (int step = 1; step <= design_data::Configure::Home::DailyChestEndIndex; ++step) {
            design_data::ConfRuleDailyBox row;
            row.ID = step;
            row.BoxID = step % 7 == 0 ? 2000 : 1000;
            rows.push_back(row);
        }
        return rows;
    }()}};
    // Maps box 1000 to element 1 and box 2000 to element 2, so a wrong box also shows up as a
    // wrong element.
    records_test::ScopedRows<design_data::ConfElementBox> boxes{{[] {
        design_data::ConfElementBox a, b;
        a.ID = 1000;
        a.ElementID = 1;
        b.ID = 2000;
        b.ElementID = 2;
        return std::vector{a, b};
    }()}};
    std::filesystem::path _dir;
};

TEST_F(DailyChest, EachClaimMovesOneStepAndTheLastStepWrapsToTheFirst) {
    EXPECT_EQ(DailyChestDataHandler::GetDailyChestBoxIndex(), 1);
    EXPECT_TRUE(DailyChestDataHandler::IsDailyChestReady()) << "a new record is ready";
    // Six claims lead from step 1 to step 7, the first with box 2000 and therefore element 2.
    for (int step = 1; step < 7; ++step) DailyChestDataHandler::DailyChestGenerateNext();
    EXPECT_EQ(DailyChestDataHandler::GetDailyChestBoxIndex(), 7);
    EXPECT_EQ(DailyChestDataHandler::GetDailyChestBoxId(), 2000);
    EXPECT_EQ(DailyChestDataHandler::GetDailyChestElementId(), 2);
    // Jumps straight to the last step, so that a single claim tests the wrap.
    Chest().BoxIndex = design_data::Configure::Home::DailyChestEndIndex;
    DailyChestDataHandler::DailyChestGenerateNext();
    EXPECT_EQ(DailyChestDataHandler::GetDailyChestBoxIndex(), 1);
    EXPECT_EQ(DailyChestDataHandler::GetDailyChestCountSeconds(), kCoolDown) << "the cool-down starts at the claim";
}

TEST_F(DailyChest, TheChestIsReadyAtTheSecondOfItsTimeStampAndNotBefore) {
    DailyChestDataHandler::DailyChestGenerateNext();
    // After 3599 of 3600 seconds one is left and the chest is still closed. The next second brings
    // the count to 0 and opens it, so the boundary itself counts as ready.
    Clock::Skip(kCoolDown - 1);
    EXPECT_FALSE(DailyChestDataHandler::IsDailyChestReady());
    EXPECT_EQ(DailyChestDataHandler::GetDailyChestCountSeconds(), 1);
    Clock::Skip(1);
    EXPECT_TRUE(DailyChestDataHandler::IsDailyChestReady());
    Clock::Skip(100);
    EXPECT_EQ(DailyChestDataHandler::GetDailyChestCountSeconds(), 0) << "never below zero";
}

// A new record is ready from the start. With the feature closed the call must leave it so; once
// the feature is open, the same call starts a countdown of 5 seconds.
TEST_F(DailyChest, TheDebugCountDownWaitsForTheFeature) {
    DailyChestDataHandler::UpdateChestForDebugPreview();
    EXPECT_TRUE(DailyChestDataHandler::IsDailyChestReady()) << "closed feature: nothing changes";
    OpenFeature();
    DailyChestDataHandler::UpdateChestForDebugPreview();
    EXPECT_EQ(DailyChestDataHandler::GetDailyChestCountSeconds(), 5);
}

// The feature is open and the chest is ready, so the absent world is what stops the claim. Neither
// the step nor the ready state may change, or the player would lose a reward.
TEST_F(DailyChest, WithoutALoadedWorldATapClaimsNothing) {
    OpenFeature();
    DailyChestDataHandler::GetReward();
    EXPECT_EQ(DailyChestDataHandler::GetDailyChestBoxIndex(), 1);
    EXPECT_TRUE(DailyChestDataHandler::IsDailyChestReady());
}

TEST_F(DailyChest, TheScreenShowsTheLockTheReadyChestAndTheFillingBar) {
    const auto ui = ui::UIManager::OpenUI<DailyChestUi>();
    ASSERT_TRUE(ui);
    // The screen is checked only after a frame has run, here and after each later change, because
    // nothing in the test tells it directly that the state has changed.
    Frame();
    EXPECT_TRUE(ui->IsActive("Content/LockBar"));
    EXPECT_FALSE(ui->IsActive("Content/TimeBar"));

    OpenFeature();
    Frame();
    EXPECT_TRUE(ui->IsActive("Content/TimeBar"));
    EXPECT_TRUE(ui->IsReadyShown());
    EXPECT_TRUE(ui->IsActive("Content/BoxImage"));
    EXPECT_FALSE(ui->IsActive("Content/BoxCool"));
    EXPECT_FLOAT_EQ(ui->GetBarValue(), 1);

    DailyChestDataHandler::DailyChestGenerateNext();
    // 900 of 3600 seconds are gone, so the bar stands at 1 - 2700 / 3600 = 0.25. The tolerance of
    // 0.01 equals 36 seconds of cool-down.
    Clock::Skip(kCoolDown / 4);
    Frame();
    EXPECT_FALSE(ui->IsReadyShown());
    EXPECT_FALSE(ui->IsActive("Content/BoxImage"));
    EXPECT_TRUE(ui->IsActive("Content/BoxCool"));
    EXPECT_NEAR(ui->GetBarValue(), 0.25f, 0.01f);

    // With the quarter already skipped this makes 4500 seconds, well past the ready time, and no
    // claim or reopening comes in between.
    Clock::Skip(kCoolDown);
    Frame();
    EXPECT_TRUE(ui->IsReadyShown()) << "the chest comes back by itself";
    ui::UIManager::CloseUI(Ref<ui::BaseUI>(ui));
}

// BarValue needs only its two arguments, so no fixture is used. The value is 1 - left / total,
// held at 0 or above: 1800 left gives 0.5, while 7200 left would give -1 and shows 0.
TEST(DailyChestBar, FillsAsTheCoolDownRunsOut) {
    const struct {
        std::int64_t left;
        float value;
    } cases[] = {{0, 1}, {kCoolDown, 0}, {kCoolDown * 2, 0}, {kCoolDown / 2, 0.5f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(DailyChestUi::BarValue(c.left, kCoolDown), c.value) << c.left;
    // A total of zero must give a full bar instead of a division by zero.
    EXPECT_FLOAT_EQ(DailyChestUi::BarValue(10, 0), 1) << "no cool-down set";
}

}  // namespace
}  // namespace torv::screens
