/*
 * Calls the analytics layer as the game would and reads back the JSON lines that each channel
 * recorded: analytics, statistics, attribution and crash. The fixture starts the SDK and runs two
 * frames before each of its tests. The recorded lines pile up within a test, even over a Shutdown
 * and a new Startup, so the checks look at the last line, filter by name or count from a
 * remembered size. The restarts show which state lasts for one run only, such as the last user
 * property sent and the number of errors reported.
 */
#include "sdk/analytics/analytics_manager.h"

#include "core/host/user_time_stamp.h"
#include "engine/core/log.h"
#include "sdk/events/analyzer.h"
#include "sdk/sdk_fixture.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "sdk/statistics/analyzer_td_property.h"

namespace torv::sdk::test {
namespace {

class Analytics : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        GameSDKManager::Startup();
        Frames(2);
    }
    // Needs at least one recorded event, since back() on an empty list is undefined.
    Json LastEvent() const { return Lines("analytics.jsonl", "event").back(); }
};

TEST_F(Analytics, CategoryEventsAreNormalisedBeforeTheyGoOut) {
    // With an empty label the category alone is the name and the action becomes the key, with
    // "null" as its value. With a label the name is category_action, a blank action reads as
    // "null", and the label keys the value. Hyphens turn into underscores in keys, while the name
    // "tap-bar" keeps its own. The value 4294967301, which is 2^32 + 5, goes out as 5: only its
    // low 32 bits are kept.
    const struct {
        std::string_view category, action, label;
        std::int64_t value;
        std::string_view name;
        Json params;
    } cases[] = {
        {"tap-bar", "open-shop", "", -1, "tap-bar", {{"open_shop", "null"}}},
        {"shop", "  ", "gem-pack", 7, "shop_null", {{"gem_pack", 7}}},
        {"shop", "buy", "x", (std::int64_t{1} << 32) + 5, "shop_buy", {{"x", 5}}},
    };
    for (const auto& c : cases) {
        AnalyticsManager::LogEvent(c.category, c.action, c.label, c.value);
        const Json e = LastEvent();
        EXPECT_EQ(e["event"], c.name) << c.category;
        EXPECT_EQ(e["params"], c.params) << c.category;
        EXPECT_EQ(e["mask"], 12);
    }
}

TEST_F(Analytics, ObjectMapsBecomeTextsAndEmptyKeysAreDropped) {
    AnalyticsManager::LogEvent("probe", AnalyticsArgs{{"n", 3}, {"empty", ""}, {"", "lost"}, {"none", {}}});
    EXPECT_EQ(LastEvent()["params"], (Json{{"n", "3"}, {"empty", "null"}, {"none", "null"}}));
}

// A suite of its own, because GoogleTest does not allow TEST and TEST_F under one suite name;
// reading a value out of a map needs no started SDK.
TEST(AnalyticsDict, AValueIsReadAsItsKindAndAbsentOrNullGiveNone) {
    const AnalyticsArgs args{{"level", std::int32_t{7}}, {"name", std::string("camp")}, {"gone", std::monostate{}}};
    EXPECT_EQ(AnalyticsManager::GetDictValue<std::int32_t>(args, "level"), 7);
    EXPECT_EQ(AnalyticsManager::GetDictValue<std::string>(args, "name"), "camp");
    EXPECT_EQ(AnalyticsManager::GetDictValue<std::string>(args, "gone"), std::nullopt);
    EXPECT_EQ(AnalyticsManager::GetDictValue<std::int32_t>(args, "missing"), std::nullopt);
    // A value of another kind is not treated as absent: the caller gets an exception, so it must
    // know the kind it asks for.
    EXPECT_THROW(AnalyticsManager::GetDictValue<std::string>(args, "level"), std::bad_variant_access);
}

TEST_F(Analytics, AUserPropertySetAgainToTheSameValueIsDropped) {
    // Only the value sent last is compared, so the second "camp" and the second "level" are
    // dropped, but the final "camp" goes out again after "level".
    for (const auto* value : {"camp", "camp", "level", "level", "camp"})
        AnalyticsManager::SetUserProperty("scene", value);
    std::vector<std::string> sent;
    for (const auto& line : Lines("analytics.jsonl", "user_property"))
        if (line["name"] == "scene") sent.push_back(line["value"]);
    EXPECT_EQ(sent, (std::vector<std::string>{"camp", "level", "camp"}));

    // A new start forgets what was sent.
    GameSDKManager::Shutdown();
    GameSDKManager::Startup();
    // "camp" is also the last value sent before the restart, so it can only go out if that memory
    // was cleared; the record then holds four scene lines, the three from before and this one.
    AnalyticsManager::SetUserProperty("scene", "camp");
    int scenes = 0;
    for (const auto& line : Lines("analytics.jsonl", "user_property")) scenes += line["name"] == "scene";
    EXPECT_EQ(Lines("analytics.jsonl", "user_property").back()["value"], "camp");
    EXPECT_EQ(scenes, static_cast<int>(sent.size()) + 1) << "the start's own properties aside";
}

TEST_F(Analytics, ErrorLogLinesReachTheCrashReporterUpToTheLimit) {
    ASSERT_TRUE(AnalyticsManager::IsDependencyReady());
    // Of the 70 errors 65 are recorded, and the warning adds nothing. After the restart one more
    // error brings the total to 66, so the limit is counted anew for each start.
    for (int i = 0; i < 70; ++i) Log::Error("broken {}", i);
    Log::Warning("not an error");
    EXPECT_EQ(Lines("crash.jsonl", "non_fatal").size(), 65u);

    GameSDKManager::Shutdown();
    GameSDKManager::Startup();
    Frames(2);
    Log::Error("after a new start");
    EXPECT_EQ(Lines("crash.jsonl", "non_fatal").size(), 66u);
}

TEST_F(Analytics, ConversionDataGivesTheChannelAndTheStoredAttribution) {
    // The channel is the media source, else the status, else "unknown" for data with neither and
    // "none" for no data. "Non-organic" is not stored as a status, and "campaign" is not taken for
    // the campaign id. Each call replaces all three stored texts, so the "9" of the third case is
    // gone after the fourth.
    const struct {
        std::string_view json, channel, mediaSource, status, campaignId;
    } cases[] = {
        {R"({"media_source":"ads_net","af_status":"Non-organic","campaign":"spring"})", "ads_net", "ads_net", "", ""},
        {R"({"af_status":"Organic"})", "Organic", "", "Organic", ""},
        {R"({"campaign_id":"9"})", "unknown", "", "", "9"},
        {"", "none", "", "", ""},
    };
    for (const auto& c : cases) {
        AnalyticsManager::OnConversionData(c.json);
        EXPECT_EQ(AnalyticsManager::GetMediaSourceFromPref(), c.mediaSource) << c.json;
        EXPECT_EQ(AnalyticsManager::GetAfStatusFromPref(), c.status) << c.json;
        EXPECT_EQ(AnalyticsManager::GetCampaignIdFromPref(), c.campaignId) << c.json;
        std::string channel;
        // Lines of earlier cases are still there, so the loop runs to the end and keeps the last
        // channel.
        for (const auto& line : Lines("statistics.jsonl", "userSetOnce"))
            if (line["properties"].contains("channel")) channel = line["properties"]["channel"];
        EXPECT_EQ(channel, c.channel) << c.json;
    }
}

TEST_F(Analytics, SuperPropertiesGoWithEveryLaterStatisticsEvent) {
    // Sent before any currency is known, so it has no coin. Later events take the amount that
    // holds when they are sent: the guide event goes out between the updates to 250 and 300 and
    // keeps 250.
    AnalyzerTD::Event::FloatGet(10, 1);
    EXPECT_FALSE(Events("statistics.jsonl", "float_get").back()["properties"].contains("coin"));

    AnalyzerTD::SuperProperty::UpdateCurrency(1, 250);
    AnalyzerTD::Event::FloatGet(10, 0);
    AnalyzerTD::Event::GuideComplete(12);
    AnalyzerTD::SuperProperty::UpdateCurrency(1, 300);
    AnalyzerTD::Event::FloatGet(11, 0);

    const auto floats = Events("statistics.jsonl", "float_get");
    EXPECT_EQ(floats[1]["properties"]["coin"], 250);
    EXPECT_EQ(floats[2]["properties"]["coin"], 300);
    const auto guide = Events("statistics.jsonl", "guide_complete").back()["properties"];
    EXPECT_EQ(guide["coin"], 250);
    EXPECT_EQ(guide["guide_id"], "12") << "ids go out as text";
    EXPECT_TRUE(guide.contains("play_time")) << "every single-key update refreshes the play time";
}

TEST_F(Analytics, StatisticsEventsCarryTheirKeysInOrderAndTheirKinds) {
    AnalyzerTD::Event::LevelQuit(5, true, 3, 1, "fail", 120, 40, 2, 6, 95, 1, 0);
    AnalyzerTD::Event::BoxGet(301, 1, 5, {"9"});
    AnalyzerTD::Event::BoxOpen(301, 3, 0, {1, 1, 2});
    AnalyzerTD::Event::EventDailyCheckin(4, 0, 0, 0, 2);
    AnalyzerTD::Event::AnnouncementShow("a1", 1);
    AnalyzerTD::Event::ResourceGet(10, 60, 50, "element", {"19101"}, 0);

    const auto keys = [&](std::string_view name) {
        std::vector<std::string> out;
        // A local copy, because items() only refers to its object, and the list returned by Events
        // would be gone before the loop ran.
        const Json properties = Events("statistics.jsonl", name).back()["properties"];
        for (const auto& [k, v] : properties.items())
            if (k != "play_time" && k != "coin") out.push_back(k);
        return out;
    };
    // This check relies on a Json type that keeps insertion order; one that sorts its keys would
    // put force_work_count first.
    EXPECT_EQ(keys("level_quit"),
              (std::vector<std::string>{"level_id", "level_type", "play_count", "pass_count", "quit_type",
                                        "level_score", "merge_count", "force_work_count", "healed_land",
                                        "level_duration", "star_num", "star_new"}));
    const auto props = [&](std::string_view name) { return Events("statistics.jsonl", name).back()["properties"]; };
    EXPECT_EQ(props("level_quit")["level_type"], "challenge");
    EXPECT_EQ(props("box_get")["reason"], "") << "a level chest is not a named origin";
    EXPECT_EQ(props("open_box")["box_type"], "") << "a quest box has no type text";
    EXPECT_EQ(props("open_box")["reward_list"], (Json{1, 1, 2}));
    EXPECT_EQ(props("daily_bonus")["weekly_count"], 1);
    // The single argument 1 is spread over two flags, is_close true and is_jump false.
    EXPECT_EQ(props("announce_show")["is_close"], true);
    EXPECT_EQ(props("announce_show")["is_jump"], false);
    EXPECT_EQ(props("resource_get")["resource"], "timber");
    EXPECT_EQ(keys("resource_get").front(), "resource");
}

TEST_F(Analytics, PassingLevelElevenSendsItsMilestonesByTheDay) {
    // Passing level 11 also counts for the level 8 milestones. The one-day event goes out on day 0
    // only, the three-day event still on day 2, and from day 3 on nothing is due.
    const struct {
        int day;
        std::vector<std::string> sent;
    } cases[] = {
        {0, {"grt_1r_finish_level8_1d", "grt_3r_finish_level8_3d"}},
        {2, {"grt_3r_finish_level8_3d"}},
        {3, {}},
    };
    core::UserTimeStamp::markAppOnCreate();
    for (const auto& c : cases) {
        Clock::Reset(kStart + c.day * 86400.0 + 60, 0);
        // The attribution record grows over the cases, so only lines from this index on belong to
        // the current day.
        const std::size_t before = Lines("attribution.jsonl").size();
        Analyzer::Aeo::PassLevel(11);
        std::vector<std::string> sent;
        const auto lines = Lines("attribution.jsonl");
        for (std::size_t i = before; i < lines.size(); ++i) sent.push_back(lines[i]["event"]);
        EXPECT_EQ(sent, c.sent) << "day " << c.day;
    }
}

TEST_F(Analytics, TextBuildersJoinWithTrailingCommas) {
    // A flat list of id and count pairs: 5 appears with 1 and 2, which add up to "5_3", and 7 with
    // 1 gives "7_1".
    const std::vector<int> pairs{5, 1, 5, 2, 7, 1};
    EXPECT_EQ(Analyzer::CombineElementCountList(pairs), "5_3,7_1,");
    EXPECT_EQ(Analyzer::CombineArray(std::vector<int>{3, 0}), "3,0,");
    EXPECT_EQ(Analyzer::CombineArray(std::vector<int>{}), "");
    Analyzer::UserStatus::Level(12, 7);
    EXPECT_EQ(LastEvent()["params"], (Json{{"level", "12_7"}}));
}

}  // namespace
}  // namespace torv::sdk::test
