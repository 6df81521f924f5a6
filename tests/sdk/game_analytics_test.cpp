#include "sdk/analytics/game_analytics.h"

#include <fmt/format.h>

#include <thread>

#include "sdk/device/android_native.h"
#include "sdk/device/notification_manager.h"
#include "sdk/sdk_fixture.h"

namespace torv::sdk::test {
namespace {

class NativeAnalytics : public SdkTest {
protected:
    /// The pairs the native package was handed, as "kind key".
    void RecordPairs() {
        std::vector<std::string> pairs;
        for (const char* kind :
             {"addEventPairString", "addEventPairInt", "addEventPairFloat", "addEventPairBool", "addEventPairDouble"}) {
            const std::string k = kind;
            // k is captured by value because the handler outlives the loop step. The key is the
            // second argument; the value is not recorded, so a test sees the chosen type by the
            // method name.
            NativeBridge::Register(std::string(kGameAnalyticsClass), k, [this, k](std::span<const BridgeValue> args) {
                _pairs.push_back(k + " " + std::get<std::string>(args[1]));
                return BridgeValue{};
            });
        }
    }
    std::vector<std::string> _pairs;
};

TEST_F(NativeAnalytics, OperationsBeforeInitAreRefused) {
    EXPECT_THROW(GameAnalytics::SetUserProperty("a", "b"), AnalyticsNotInitialized);
    EXPECT_THROW(GameAnalytics::SendEvent("e", {}, AnalyticsPlatform::All), AnalyticsNotInitialized);
}

TEST_F(NativeAnalytics, NullsAndEmptyTextsMakeNoPairAndMaskNoneSendsNothing) {
    GameAnalytics::Init({});
    RecordPairs();
    // Six parameters go in and four pairs come out: the empty text e and the null n are dropped.
    // 1.5f takes the float method, not the double one.
    GameAnalytics::SendEvent("probe", {{"t", "x"}, {"e", ""}, {"n", {}}, {"i", 3}, {"f", 1.5f}, {"b", true}},
                             kFirebaseBrackwell);
    EXPECT_EQ(_pairs, (std::vector<std::string>{"addEventPairString t", "addEventPairInt i", "addEventPairFloat f",
                                                "addEventPairBool b"}));
    const auto before = Lines("analytics.jsonl", "event").size();
    GameAnalytics::SendEvent("probe", {{"t", "x"}}, AnalyticsPlatform::None);
    EXPECT_EQ(Lines("analytics.jsonl", "event").size(), before);
}

TEST_F(NativeAnalytics, TheDebugTracerRefusesNamesTheServicesWouldRefuse) {
    GameAnalytics::Init(AnalyticsSettings{}.SetDebug(true).EnableExceptionWhenError(true));
    // A leading digit spoils an event name and a hyphen spoils a key, while underscores pass in
    // both.
    EXPECT_THROW(GameAnalytics::SendEvent("1st_event", {}, kFirebaseBrackwell), AnalyticsTraceError);
    EXPECT_THROW(GameAnalytics::SendEvent("fine", {{"bad-key", 1}}, kFirebaseBrackwell), AnalyticsTraceError);
    EXPECT_NO_THROW(GameAnalytics::SendEvent("fine_event", {{"ok_key", 1}}, kFirebaseBrackwell));

    // Uses up exactly kMaxUserProperties distinct names, so the next new name is the first one
    // over the limit.
    for (int i = 0; i < GameAnalytics::kMaxUserProperties; ++i)
        GameAnalytics::SetUserProperty(fmt::format("prop_{}", i), "v");
    EXPECT_THROW(GameAnalytics::SetUserProperty("one_too_many", "v"), AnalyticsTraceError);
}

TEST_F(NativeAnalytics, SavedConversionDataReachesALateListenerAtOnce) {
    GameAnalytics::Init({});
    std::string heard;
    AFConversionDataListener::SetListener([&](std::string_view json) { heard = json; });
    EXPECT_EQ(heard, R"({"af_status":"Organic"})");
}

TEST_F(NativeAnalytics, ActionsFromAnyThreadRunInOrderAtTheNextFrame) {
    std::vector<std::string> ran;
    // Joined before the checks, so an empty list proves that the thread merely queued its actions;
    // the later frames run them on the test's own thread.
    std::thread([&ran] {
        AnalyticsEngineHelper::RunOnMainThread([&ran] {
            ran.push_back("first");
            // Queued while the first frame is working through its actions, so it waits for the
            // second frame and does not run between first and second.
            AnalyticsEngineHelper::RunOnMainThread([&ran] { ran.push_back("queued while running"); });
        });
        AnalyticsEngineHelper::RunOnMainThread([&ran] { ran.push_back("second"); });
    }).join();
    EXPECT_TRUE(ran.empty());
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    Frames(1);
    EXPECT_EQ(ran.back(), "queued while running");
}

TEST_F(NativeAnalytics, TheLanguageCodeFallsBackToEnglish) {
    EXPECT_EQ(LocalHelper::CodeOf("ChineseTraditional"), "ZH_TW");
    EXPECT_EQ(LocalHelper::CodeOf("Klingon"), "EN");
}

TEST_F(NativeAnalytics, TheCountryHasADefaultWhenTheHelperGivesNone) {
    // The argument differs from the helper's answer, so "us" here must come from the helper; once
    // the helper answers with an empty text below, the argument is returned.
    EXPECT_EQ(LocalUtil::GetCountry("xx"), "us");
    NativeBridge::Register(std::string(kGameHelperClass), "getCountry",
                           [](std::span<const BridgeValue>) -> BridgeValue { return std::string(); });
    EXPECT_EQ(LocalUtil::GetCountry("us"), "us");
    EXPECT_GT(AndroidNative::Helper::GetAndroidCode(), 0);
}

TEST_F(NativeAnalytics, RemindersAreRecordedAsTheirJsonRecord) {
    NotificationManager::Startup();
    const std::map<std::string, std::string> data{{"kind", "daily"}};
    NotificationManager::Schedule(4, "Your camp", "The dragons are rested", 1'799'100'000'000, 0, &data, "icon_512",
                                  "icon_512");
    NotificationManager::CancelAll();
    const auto scheduled = Lines("reminders.jsonl", "schedule").at(0)["notification"];
    std::vector<std::string> keys;
    // Json is the ordered kind, so the keys come in the order they were written; a plain
    // nlohmann::json would sort them and hide a change of order.
    for (const auto& [k, v] : scheduled.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "isExact", "autoCancel", "repeatInterval", "fireDate", "alertBody",
                                              "alertTitle", "largeIcon", "smallIcon", "tinker", "userData", "isCustom",
                                              "customLayout", "isBigStyle", "bigPicture"}));
    EXPECT_EQ(scheduled["userData"]["kind"], "daily");
    EXPECT_EQ(Lines("reminders.jsonl", "cancel").at(0)["id"], -1);
    EXPECT_THROW(NotificationManager::Schedule(-1, "t", "b", 0, 0, nullptr, "", ""), std::invalid_argument);
}

TEST_F(NativeAnalytics, SecretsAreNeverWrittenToTheServiceFiles) {
    GameAnalytics::Init({});
    GameAnalytics::SendEvent("login_done", {{"access_token", "abc123"}, {"user", "7"}}, kFirebaseBrackwell);
    const auto params = Lines("analytics.jsonl", "event").back()["params"];
    EXPECT_EQ(params["access_token"], "[hidden]");
    EXPECT_EQ(params["user"], "7");
}

TEST_F(NativeAnalytics, AServiceFileStopsGrowingAtItsLimit) {
    GameAnalytics::Init({});
    const std::string filler(400, 'x');
    const auto file = _dir / "analytics.jsonl";
    std::uintmax_t largest = 0;
    // About 500 bytes a line: past the limit after some 2100 lines.
    for (int i = 0; i < 3000; ++i) {
        GameAnalytics::SendEvent("filler", {{"text", filler}}, kFirebaseBrackwell);
        // The first sample is taken at i = 0, after the first event, because file_size throws when
        // the file does not exist.
        if (i % 50 == 0) largest = std::max(largest, std::filesystem::file_size(file));
    }
    // The 1024 spare bytes leave room for a line of about 500 bytes that crosses the limit.
    EXPECT_LE(largest, desktop::PhoneServices::kFileLimit + 1024);
    EXPECT_TRUE(std::filesystem::exists(_dir / "analytics.old.jsonl"));
}

}  // namespace
}  // namespace torv::sdk::test
