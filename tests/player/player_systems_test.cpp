// The once-a-second event, time away, the world's pause, talents, settings and the archive's
// upgrade from older versions.
#include "core/framework/events/ui_events.h"
#include "core/host/user_time_stamp.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "player/systems/offline_system.h"
#include "player/systems/pause_system.h"
#include "player/systems/setting_system.h"
#include "player/systems/talent_system.h"
#include "player_fixture.h"
#include "save/records/guide_records.h"
#include "save/records/home_records.h"
#include "save/records/player_info.h"
#include "save/records/record_enums.h"
#include "save/records/version_info.h"
#include "save/storage/archive_version_updater.h"
#include "save/storage/preference_key.h"
#include "save/sync/sync_archive_manager.h"
#include "ui/core/screen_type.h"

namespace torv::test {
namespace {
using player::PlayerManager;

using PlayerSystemsTest = PlayerTest;

// Drives the player's global systems through their static entry points and checks what lands in
// the saved records, the preferences and the event bus. Frame time is gathered into one-second
// events, and time spent in the background arrives as one larger event of the same kind. Most
// cases run against a fixture that starts the player systems over an archive directory, so state
// can be followed through a save and a restart. The clock is set by hand, which makes every span
// of time exact.
TEST(SecondTickerTest, OneSecondPerFrameAtMost) {
    const struct {
        std::vector<float> frames;
        int seconds;
        float left;
    } cases[] = {
        {{0.6f}, 0, 0.6f},         {{0.6f, 0.6f}, 1, 0.2f},
        {{1.0f}, 0, 1.0f},                             // exactly one second is not more than one
        {{1.0f, 0.01f}, 1, 0.01f}, {{2.5f}, 1, 1.5f},  // a long frame still gives one
        {{2.5f, 0.01f}, 2, 0.51f},
    };
    // A fresh ticker per case keeps the remainder of one row out of the next. For {2.5, 0.01} the
    // first frame gives one second and leaves 1.5, the second brings that to 1.51, gives another
    // and leaves 0.51.
    for (const auto& c : cases) {
        player::SecondTicker ticker;
        int seconds = 0;
        for (float dt : c.frames) seconds += ticker.Advance(dt);
        EXPECT_EQ(seconds, c.seconds) << c.frames.size() << " frames from " << c.frames[0];
        EXPECT_NEAR(ticker.Pending(), c.left, 1e-5);
    }
}

// Game time takes the whole frame while the event stays capped at one second per frame. Two frames
// of 2.5 s therefore add 5.0 to the clock but send just two events of 1, and the surplus waits in
// the ticker for later frames.
TEST_F(PlayerSystemsTest, TickAddsGameTimeAndSendsTheSecond) {
    PlayerEvents events;
    const double before = PlayerManager::GetGameTime();
    PlayerManager::Tick(2.5f);
    PlayerManager::Tick(2.5f);
    EXPECT_NEAR(PlayerManager::GetGameTime() - before, 5.0, 1e-9);
    EXPECT_EQ(events.seconds, (std::vector<std::int64_t>{1, 1}));
}

// Compares addresses, not contents: an accessor that returned a copy would hold equal values but
// sit elsewhere, and changes made through it would never reach the archive.
TEST_F(PlayerSystemsTest, TheRecordAccessorsHandOutTheSavedRecordsThemselves) {
    save::PlayerInfo& info = PlayerManager::GetInfo();
    const struct {
        const void* got;
        const void* record;
        const char* name;
    } cases[] = {
        {&PlayerManager::GetLevelChestInfo(), &info.Level.LevelChestInfo, "level chests"},
        {&PlayerManager::GetShopInfo(), &info.Shop, "shop"},
        {&PlayerManager::GetShopLevelInfo(), &info.ShopLevel, "shop levels"},
        {&PlayerManager::GetShopDailyInfo(), &info.ShopDaily, "daily shop"},
        {&PlayerManager::GetEventShopInfo(), &info.ShopEvent, "event shop"},
        {&PlayerManager::GetPlayerRuntimeMissionInfo(), &info.PlayerRuntimeMissionInfo, "runtime missions"},
        {&PlayerManager::GetSilentMissionInfo(), &info.SilentMissionInfo, "silent missions"},
        {&PlayerManager::GetEventRichManInfo(), &info.EventRichManInfo, "board game event"},
        {&PlayerManager::GetMonopolyInfo(), &info.MonopolyInfo, "board game"},
        {&PlayerManager::GetContinuousChargeInfo(), &info.ContinuousChargeInfo, "continuous charge"},
        {&PlayerManager::GetActivityInfo(), &info.Activity, "activity"},
        {&PlayerManager::GetFireDragonInfo(), &info.FireDragon, "fire dragon"},
        {&PlayerManager::GetDailyCheckinInfo(), &info.DailyCheckinInfo, "daily check-in"},
        {&PlayerManager::GetMailInfo(), &info.MailInfo, "mail"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.record) << c.name;

    // A replaced daily shop is the one the next save writes.
    save::ShopDailyInfo daily;
    daily.IsFinalItemUnlocked = true;
    daily.NextUpdateTimeStamp = 1'900'000'000;
    PlayerManager::SetShopDailyInfo(daily);
    // The restart drops the records in memory, so the two values checked next have to come back
    // from the archive.
    Restart();
    EXPECT_TRUE(PlayerManager::GetShopDailyInfo().IsFinalItemUnlocked);
    EXPECT_EQ(PlayerManager::GetShopDailyInfo().NextUpdateTimeStamp, 1'900'000'000);
}

TEST_F(PlayerSystemsTest, GoingToTheBackgroundSavesAtOnce) {
    // Without this check a main file left by the fixture's start would let the test pass even if
    // the event saved nothing.
    ASSERT_FALSE(std::filesystem::exists(_dir / save::ArchiveSystem::kMainFile));
    core::EventManager::Send(core::EnterBackgroundEvent());
    EXPECT_TRUE(std::filesystem::exists(_dir / save::ArchiveSystem::kMainFile));
    EXPECT_TRUE(std::filesystem::exists(_dir / save::ArchiveSystem::kLevelFile));
}

// Leaving stamps the clock and returning credits the difference. The steps below depend on each
// other: first a normal absence, then a restart with the same clock, then a return at an earlier
// time than the departure.
TEST_F(PlayerSystemsTest, TimeAwayIsCreditedOnceAndNotWhenTheClockWentBack) {
    PlayerEvents events;
    player::HomeManager::Startup();
    // The power is read after the camp has started and before the clock moves, so the later
    // difference comes from the time away alone.
    const int power = PlayerManager::GetHomeInfo().UserPower.Power;
    core::EventManager::Send(core::EnterBackgroundEvent());
    Clock::Reset(kStart + 330, 0);
    core::EventManager::Send(core::EnterForegroundEvent());
    // The whole absence arrives as a single event of 330, not as 330 events of 1, so listeners
    // must cope with spans above one second. At a point per 30 s, 330 / 30 gives the 11 points
    // below.
    EXPECT_EQ(events.seconds, (std::vector<std::int64_t>{330}));
    EXPECT_EQ(PlayerManager::GetHomeInfo().UserPower.Power, power + 11);  // a point per 30 s

    // The same time is not credited again, also not after a run that ended without a save of
    // the background (a crash): the credit and its stamp are saved together.
    PlayerManager::OfflineSys()->CheckOffline();
    // The save happens here, after the credit, and the shutdown that follows is told not to save.
    // What the next start reads is therefore exactly the state in which credit and stamp were
    // written together.
    PlayerManager::ArchiveSys()->InnerDoSave();
    PlayerManager::Shutdown(false);
    Start();
    PlayerManager::OfflineSys()->CheckOffline();
    EXPECT_EQ(events.seconds, (std::vector<std::int64_t>{330}));

    core::EventManager::Send(core::EnterBackgroundEvent());
    // The clock now stands 1000 s before the start, earlier than the stamp of the departure. The
    // negative span must neither send an event nor take power away.
    Clock::Reset(kStart - 1000, 0);
    core::EventManager::Send(core::EnterForegroundEvent());
    EXPECT_EQ(events.seconds, (std::vector<std::int64_t>{330}));
    EXPECT_EQ(PlayerManager::GetHomeInfo().UserPower.Power, power + 11);
    player::HomeManager::Shutdown();
}

// Screens that pause are counted, so the world runs again when the count returns to zero and not
// at the first close. The forced pause is a separate condition on top of that count.
TEST_F(PlayerSystemsTest, DialogsAndListedScreensPauseUntilTheLastCloses) {
    const ui::ScreenType dialogA{"MessageBoxUI", nullptr, true, false};
    const ui::ScreenType dialogB{"SettingUI", nullptr, true, false};
    const ui::ScreenType book{"BookUi", nullptr, false, false};
    const ui::ScreenType hud{"CampHudUI", nullptr, false, true};
    // This type carries the same flags as the two dialogs above and still must not pause, so the
    // flags alone don't decide. The book is the opposite case: it has no dialog flag and pauses
    // because its name is listed.
    const ui::ScreenType base{"DialogUI", nullptr, true, false};
    auto open = [](const ui::ScreenType& t) { core::EventManager::Send(core::OpenUIEvent(&t)); };
    auto close = [](const ui::ScreenType& t) { core::EventManager::Send(core::CloseUIEvent(&t)); };
    player::PauseSystem& pause = *PlayerManager::PauseSys();

    open(dialogA);
    open(dialogB);
    // Two screens are open and one closes, which leaves a count of 1 and the world paused.
    close(dialogA);
    EXPECT_TRUE(pause.IsPausing());
    close(dialogB);
    EXPECT_FALSE(pause.IsPausing());
    EXPECT_EQ(pause.RegisterUiCount(), 0);

    open(hud);
    open(base);
    EXPECT_FALSE(pause.IsPausing());
    EXPECT_EQ(pause.RegisterUiCount(), 0);

    // A forced pause outlasts the screens; lifting it waits for a listed screen to close.
    pause.PauseWorld(true);
    open(dialogA);
    close(dialogA);
    // The dialog's close brings the count back to zero, yet the pause holds because the forced
    // flag is still set.
    EXPECT_TRUE(pause.IsPausing());
    open(book);
    // The flag is cleared while the book is still counted, so nothing changes until the book
    // closes.
    pause.PauseWorld(false);
    EXPECT_TRUE(pause.IsPausing());
    close(book);
    EXPECT_FALSE(pause.IsPausing());
}

// Values are whole numbers in which 10000 stands for a factor of one. A multiplication is scaled
// back by 10000 and a division scaled up by it, so multiplying by 15000 and dividing by 15000
// returns to the 10000 the talent began with.
TEST_F(PlayerSystemsTest, TalentArithmeticInBasisPoints) {
    using player::TalentType;
    player::TalentSystem& talents = *PlayerManager::TalentSys();
    talents.MulValue(TalentType::CoinGetPercent, 15000);
    EXPECT_EQ(talents.GetCountValue(TalentType::CoinGetPercent), 15000);
    talents.DivValue(TalentType::CoinGetPercent, 15000);
    EXPECT_EQ(talents.GetCountValue(TalentType::CoinGetPercent), 10000);
    // Shows the rounding: 10000 + 1 is 10001, and 10001 * 3 / 10000 is 3.0003, of which the
    // integer 3 is kept.
    talents.AddValue(TalentType::CoinGetPercent, 1);
    talents.MulValue(TalentType::CoinGetPercent, 3);
    EXPECT_EQ(talents.GetCountValue(TalentType::CoinGetPercent), 3);
    // Neither of these two talents was touched. The percent talent starts at 10000 and so reads as
    // 1.0, while the count talent starts at 0, which keeps it from adding anything.
    EXPECT_FLOAT_EQ(talents.GetPercentValue(TalentType::NpcAttackPercent), 1.0f);
    EXPECT_FLOAT_EQ(talents.GetPercentValue(TalentType::UserPowerMaxValueCount), 0.0f);
}

TEST_F(PlayerSystemsTest, SettingsDefaultsAndTheCampOnlySwitches) {
    player::SettingSystem& settings = *PlayerManager::SettingSys();
    EXPECT_TRUE(settings.IsMergeCombo());
    EXPECT_FALSE(settings.IsTapConfirm());
    settings.SetMergeFive(true);
    // The choice is stored even where it has no effect. The getter below also asks for a loaded
    // camp, so the preference and the effective switch can differ.
    EXPECT_EQ(Preferences::Main().GetInt(save::PreferenceKey::KeyFive), 1);
    EXPECT_FALSE(settings.IsMergeFive());  // no camp is loaded
    Preferences::Main().SetInt(save::PreferenceKey::KeyHigh, 2);
    EXPECT_FALSE(settings.IsTapConfirm());  // only 1 is on
}

// The version is written into the record first and the restart then carries it through the
// archive, so the upgrade runs as part of a normal start. Version 1.6.5 lies just below the limit
// that the next test checks from the other side with 1.6.6.
TEST_F(PlayerSystemsTest, AnOldArchiveLoadsWithoutTheTutorialAndWithEveryFeatureOpen) {
    PlayerManager::GetVersionInfo().UpdateArchiveVersion("1.6.5");
    Restart();
    EXPECT_FALSE(PlayerManager::GetGuideInfo().OpenGuide);
    const auto& features = PlayerManager::GetFeatureOpenInfo();
    EXPECT_TRUE(features.IsShopOpen && features.IsLevelOpen && features.IsBookOpen && features.IsBattlePassOpened &&
                features.IsFloatingAdOpened && features.IsDailyCheckinOpened);
    EXPECT_EQ(PlayerManager::GetVersionInfo().ArchiveVersion, core::kAppVersion);
    // The upgrade changed the archive locally, so it must also be marked for upload at startup.
    EXPECT_TRUE(save::SyncArchiveManager::NeedUploadOnSystemStartUp());
}

TEST_F(PlayerSystemsTest, ArchivesFromTheSameOrALaterVersionKeepTheirGuide) {
    // The flag tells whether the stored version differs from the running one, not whether it is
    // older: 1.8.0 also counts as changed and is set back to 1.7.0.
    const struct {
        const char* stored;
        bool changed;
    } cases[] = {{"1.6.6", true}, {"1.8.0", true}, {"1.7.0", false}};
    for (const auto& c : cases) {
        save::VersionInfo version;
        version.UpdateArchiveVersion(c.stored);
        // The guide is opened again for each case, so a case that closed it can't influence the
        // next one.
        PlayerManager::GetGuideInfo().SetOpenGuide(true);
        EXPECT_EQ(save::ArchiveVersionUpdater::CheckArchiveUpgrade(version, "1.7.0"), c.changed) << c.stored;
        EXPECT_EQ(version.ArchiveVersion, "1.7.0");
        EXPECT_TRUE(PlayerManager::GetGuideInfo().OpenGuide) << c.stored;
    }
}

}  // namespace
}  // namespace torv::test
