#include "sdk/game_sdk_manager.h"

#include <optional>

#include "core/audio/audio_manager.h"
#include "core/host/launch_time_entity.h"
#include "core/host/loader_state.h"
#include "design_data/tables/economy_tables.h"
#include "engine/audio/audio.h"

#include "sdk/device/game_buid_manager.h"
#include "sdk/events/common_event.h"
#include "sdk/sdk_fixture.h"

namespace torv::sdk::test {
namespace {

using PerfMonitor = CommonEvent::PerfMonitor;

// In the order a boot reports them; the one-boot test compares the logged steps with this array
// index by index.
constexpr std::string_view kSteps[] = {PerfMonitor::Step_Engine_Start,   PerfMonitor::Step_Preload_Start,
                                       PerfMonitor::Step_Preload_Finish, PerfMonitor::Step_Data_Start,
                                       PerfMonitor::Step_Data_Finish,    PerfMonitor::Step_Main_Create,
                                       PerfMonitor::Step_Main_Enter};

/// The loading steps as the game states report them, a frame apart.
void Boot(SdkTest& test, float& seconds) {
    // The caller keeps seconds, so a second boot goes on from the first one's time: seven steps of
    // 0.5 s take it from 1 to 4.5.
    for (const auto step : kSteps) {
        PerfMonitor::Event(step, seconds);
        seconds += 0.5f;
        test.Frames(1);
    }
}

class SdkFront : public SdkTest {};

TEST_F(SdkFront, TheFirstRunMakesTheUserIdAndTheSecondKeepsIt) {
    GameSDKManager::Startup();
    EXPECT_EQ(GameBuidManager::Buid(), "") << "a first run has no saved id while the services start";
    Frames(2);
    const std::string first = GameBuidManager::Buid();
    ASSERT_FALSE(first.empty());
    // The saved text is what the second run below starts from, since NewProcess resets the statics
    // but leaves the preferences alone.
    EXPECT_EQ(Preferences::Main().GetString(GameBuidManager::KEY_BUID), first);

    NewProcess();
    std::vector<std::string> heard;
    // This listener is registered before the id is known and the other one after. Both are called
    // exactly once, the late one during its own registration.
    GameBuidManager::OnBuidGenerated([&](const std::string& id) { heard.push_back("early " + id); });
    GameSDKManager::Startup();
    EXPECT_EQ(GameBuidManager::Buid(), first) << "the saved id is known at once";
    Frames(2);
    EXPECT_EQ(GameBuidManager::Buid(), first);
    GameBuidManager::OnBuidGenerated([&](const std::string& id) { heard.push_back("late " + id); });
    EXPECT_EQ(heard, (std::vector<std::string>{"early " + first, "late " + first}));
}

TEST_F(SdkFront, OneBootLogsTheStepsUnderOneSessionThenOneSummary) {
    GameSDKManager::Startup();
    float seconds = 1;
    Boot(*this, seconds);
    Frames(2);

    const auto steps = Events("analytics.jsonl", "perf_monitor");
    ASSERT_EQ(steps.size(), std::size(kSteps));
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i]["params"]["step"], kSteps[i]);
        EXPECT_EQ(steps[i]["params"]["ses_id"], steps[0]["params"]["ses_id"]);
        EXPECT_EQ(steps[i]["mask"], 12);
    }
    const auto loading = Events("statistics.jsonl", "loading_time");
    ASSERT_EQ(loading.size(), std::size(kSteps) + 1);
    EXPECT_EQ(loading.back()["properties"]["loading_node"], "summary");

    // A restart inside the process: the game states report their steps again.
    GameSDKManager::Shutdown();
    // Shutdown and Startup alone, without NewProcess, so what the process remembers stays: the
    // steps are logged again, 14 in all, but the summary is not repeated.
    GameSDKManager::Startup();
    Boot(*this, seconds);
    Frames(2);
    EXPECT_EQ(Events("analytics.jsonl", "perf_monitor").size(), 2 * std::size(kSteps));
    int summaries = 0;
    for (const auto& e : Events("statistics.jsonl", "loading_time"))
        summaries += e["properties"]["loading_node"] == "summary";
    EXPECT_EQ(summaries, 1);
}

TEST_F(SdkFront, TheSummaryLeavesOutTimePausedWhileLoading) {
    GameSDKManager::Startup();
    Frames(2);
    // Sets the clock back to zero after the start-up frames, so that it agrees with the engine
    // start reported at 0.
    Clock::Reset(kStart, 0);
    PerfMonitor::Event(PerfMonitor::Step_Engine_Start, 0);
    Frame(1.0);
    PerfMonitor::OnApplicationPause(true);
    Frame(3.0);
    PerfMonitor::OnApplicationPause(false);
    // 10 s since the engine start less the 3 s paused gives 7. The 5 s pause that follows would
    // make it 2 if it were still counted.
    PerfMonitor::Event(PerfMonitor::Step_Main_Enter, 10);
    // Once loaded, pauses no longer count.
    PerfMonitor::OnApplicationPause(true);
    Frame(5.0);
    PerfMonitor::OnApplicationPause(false);
    Frames(1);
    const auto loading = Events("statistics.jsonl", "loading_time");
    ASSERT_FALSE(loading.empty());
    EXPECT_EQ(loading.back()["properties"]["loading_node"], "summary");
    EXPECT_FLOAT_EQ(loading.back()["properties"]["total_time"].get<float>(), 7.0f);
}

// The engine-start step names the moment the host object was made, not the loader's later one.
TEST_F(SdkFront, TheEngineStartStepReportsWhenTheHostWasMade) {
    core::LaunchTimeEntity::Time = 0.25f;
    core::LoaderState loader;
    loader.Enter();
    for (int i = 0; i < 4; ++i) {
        // Same order as the fixture's Frame, with the engine's test frame in place of the bare
        // clock step. Four frames of 0.5 s pass 2 s, yet the step reports 0.25.
        torv::test::RunFrame(0.5);
        NativeBridge::Update();
        GameSDKManager::Tick(0.5f);
    }
    const auto steps = Events("analytics.jsonl", "perf_monitor");
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps[0]["params"]["step"], PerfMonitor::Step_Engine_Start);
    EXPECT_FLOAT_EQ(steps[0]["params"]["total_time"].get<float>(), 0.25f);
    loader.Exit();
    core::LaunchTimeEntity::Time = 0;
}

TEST_F(SdkFront, CommonEventsWaitForTheServicesThenArriveInOrder) {
    CommonEvent::Scene::Show(CommonEvent::Scene::Type_Splash);
    CommonEvent::SettingSwitch::Switch(CommonEvent::SettingSwitch::Switch_Music, false);
    EXPECT_EQ(CommonEvent::PendingCount(), 2u);

    GameSDKManager::Startup();
    EXPECT_TRUE(Events("analytics.jsonl", "scr_show").empty()) << "nothing goes out before the services are ready";
    // Comes in after Startup but before any frame, so it has to line up behind the two waiting
    // events.
    CommonEvent::Dialog::Show(CommonEvent::Dialog::Type_Setting, true);
    Frames(3);
    // No frame follows before the file is read: once the queue is out, an event is written during
    // the call.
    CommonEvent::PropResource::Use(7, 18, 2, 0, 40);

    std::vector<std::string> order;
    for (const auto& line : Lines("analytics.jsonl", "event"))
        if (line["params"].contains("ses_id")) order.push_back(line["event"]);
    EXPECT_EQ(order, (std::vector<std::string>{"scr_show", "sw_click", "dlg_show", "prop_use"}));
    const auto use = Events("analytics.jsonl", "prop_use").at(0)["params"];
    EXPECT_EQ(use["source"], "skip_quest");
    EXPECT_EQ(use["prop_name"], "diamond");
    EXPECT_EQ(use["source_id"], "7");
}

TEST_F(SdkFront, AServiceThatFailsToStartLeavesTheOthersAndTheUserIdArrives) {
    NativeBridge::Register("com.torv.services.Statistics", "init",
                           [](std::span<const BridgeValue>) -> BridgeValue { throw std::runtime_error("no service"); });
    bool notificationsStarted = false;
    NativeBridge::Register("com.mossden.notifications.EngineAPI", "startListenerNotificationEvent",
                           [&](std::span<const BridgeValue>) -> BridgeValue {
                               notificationsStarted = true;
                               return {};
                           });
    GameSDKManager::Startup();
    Frames(2);
    EXPECT_TRUE(notificationsStarted);
    EXPECT_TRUE(GameBuidManager::IsGenerated());
    EXPECT_FALSE(GameBuidManager::Buid().empty());
}

TEST_F(SdkFront, TheUserIdArrivesEvenWhenItsPackageCannotStart) {
    NativeBridge::Register("com.brackwell.engine.buid.BuidHelper", "init",
                           [](std::span<const BridgeValue>) -> BridgeValue { throw std::runtime_error("no package"); });
    std::string heard;
    GameBuidManager::OnBuidGenerated([&](const std::string& id) { heard = id; });
    GameSDKManager::Startup();
    // No frame has run, so the id has to come during Startup itself, even with the package's start
    // failing.
    EXPECT_FALSE(heard.empty()) << "the loading screen must not wait for ever";
}

TEST_F(SdkFront, ARewardedAdThatEndsInAnErrorCallsBackAndReportsTheFailure) {
    GameSDKManager::Startup();
    GameSDKManager::SetAdReadyState(true);
    int errors = 0;
    // With an ad ready the call gets as far as the table, where -1 has no row, and onError runs
    // before it returns. Without a ready ad the same id waits first, as a later test shows.
    GameSDKManager::ShowRewardAd(-1, "test", {.onError = [&] { ++errors; }});
    EXPECT_EQ(errors, 1) << "an ad id without a table row fails even when an ad is ready";
    EXPECT_EQ(Events("statistics.jsonl", "ad_show_failed").size(), 1u);
}

TEST_F(SdkFront, AnAdThatEndsInAnErrorGivesBackThePlayersMuteSettings) {
    design_data::ConfAdID::Data.Reset(1);
    design_data::ConfAdID::Data.Add({.ID = 1, .AdID = "reward_video"});
    Audio::Init(AudioOutput::Silent);
    core::AudioManager::Startup(AudioOutput::Silent);
    Preferences::Main().SetInt("setting_music", 0);
    // The saved setting and the player agree here: music is off, sound stays on. A restore that
    // muted or unmuted both would fail the checks after the ad.
    core::AudioManager::MuteAllMusic(true);

    GameSDKManager::Startup();
    Frames(2);
    const BridgeValue fail[] = {std::string("fail")};
    NativeBridge::CallStatic("com.torv.desktop.StandIn", "setAdvertMode", fail);
    GameSDKManager::SetAdReadyState(true);
    int errors = 0;
    GameSDKManager::ShowRewardAd(1, "test", {.onError = [&] { ++errors; }});
    const auto* player = dynamic_cast<core::EventAudioPlayer*>(core::AudioManager::GetPlayer());
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->IsMusicMuted()) << "the ad plays with the audio on";
    Frames(3);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(player->IsMusicMuted());
    EXPECT_FALSE(player->IsSoundMuted());
    // The failed placement stays the listener of its id, without its handlers.
    NativeBridge::SendMessage("EventCallback_reward_video", "OnError",
                              R"({"platform":"engineads","code":1200,"msg":"no fill"})");
    // The receiver's name ends in the AdID of the table row, so the message reaches the placement
    // that has already failed.
    Frames(2);
    EXPECT_EQ(errors, 1) << "a later error of the id repeats neither the call nor the toast";
    EXPECT_EQ(Events("statistics.jsonl", "ad_show_failed").size(), 1u);

    core::AudioManager::Shutdown();
    Audio::Shutdown();
    design_data::ConfAdID::Data.Reset(0);
}

TEST_F(SdkFront, AnAdNotReadyWaitsUpToItsTimeThenFails) {
    GameSDKManager::Startup();
    int errors = 0;
    // Readiness is not set, so the missing table row does not fail the call at once: 0.5 s is
    // within the 1 s limit, 0.5 + 0.6 = 1.1 s is past it, and the error comes then.
    GameSDKManager::ShowRewardAd(-1, "test", {.onError = [&] { ++errors; }}, 1.0f);
    EXPECT_TRUE(GameSDKManager::IsWaitingForAd());
    Frame(0.5);
    EXPECT_EQ(errors, 0);
    Frame(0.6);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(GameSDKManager::IsWaitingForAd());
}

TEST_F(SdkFront, ARewardedAdShowsClosesAndStartsTheCoolDown) {
    constexpr int kAdId = 1;
    constexpr int kColdTime = 30;
    design_data::ConfAdID::Data.Reset(1);
    design_data::ConfAdID::Data.Add({.ID = kAdId, .AdID = "reward_video"});
    design_data::ConfRuleParameter rule;
    rule.ID = 1;
    rule.AdColdTime = kColdTime;
    design_data::ConfRuleParameter::Data.Reset(1);
    design_data::ConfRuleParameter::Data.Add(rule);

    GameSDKManager::Startup();
    Frames(2);
    GameSDKManager::SetRewardAdTimeInterval();
    GameSDKManager::SetAdReadyState(true);
    EXPECT_TRUE(GameSDKManager::IsAdRewardReadyWithInterval()) << "entering the main state needs no wait";

    std::string shownOn;
    // Optional, so that a close without a reward and no close at all can be told apart.
    std::optional<bool> closedRewarded;
    GameSDKManager::ShowRewardAd(kAdId, "shop_resource",
                                 {.onShow = [&](std::string_view p) { shownOn = p; },
                                  .onClose = [&](std::string_view, bool rewarded) { closedRewarded = rewarded; }});
    Frames(3);
    EXPECT_FALSE(shownOn.empty());
    EXPECT_EQ(closedRewarded, true);
    for (const auto* name : {"ad_click", "ad_show", "ad_show_successed"})
        EXPECT_EQ(Events("statistics.jsonl", name).size(), 1u) << name;
    EXPECT_EQ(Events("statistics.jsonl", "ad_show_successed")[0]["properties"]["is_rewarded"], true);

    // The poll finds the next ad within 5 s; the cool-down holds it back until 30 s have passed.
    for (int i = 0; i < 6 * 60; ++i) Frame();
    EXPECT_TRUE(GameSDKManager::IsAdRewardReady());
    // About 6 s have passed, beyond the 5 s poll but well inside the cool-down, so an ad is ready
    // while the interval check still says no. Another 25 s below makes 31, just over kColdTime.
    EXPECT_FALSE(GameSDKManager::IsAdRewardReadyWithInterval());
    for (int i = 0; i < 25 * 60; ++i) Frame();
    EXPECT_TRUE(GameSDKManager::IsAdRewardReadyWithInterval());
    // The tables are static, so they are emptied for the tests that follow.
    design_data::ConfAdID::Data.Reset(0);
    design_data::ConfRuleParameter::Data.Reset(0);
}

}  // namespace
}  // namespace torv::sdk::test
