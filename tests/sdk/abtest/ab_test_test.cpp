// The A/B client: the default configuration's selection and bucketing, the cache kept across a
// fetch, staining, and the request's address.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/host/user_time_stamp.h"
#include "core/util/path_helper.h"
#include "engine/bridge/native_bridge.h"
#include "engine/core/random.h"
#include "engine/storage/preferences.h"
#include "sdk/abtest/ab_test_manager.h"
#include "sdk/abtest/data_ab_test_manager.h"
#include "sdk/abtest/game_ab_test.h"
#include "sdk/abtest/parse_default_config.h"
#include "support/engine_test.h"
#include "world/query/world_helper.h"

namespace torv::sdk {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Parts are compared as numbers: "1.10" beats "1.9" because 10 > 9, where a text comparison would
// say the reverse. A part that one side lacks counts as 0, which makes "1.2" equal to "1.2.0", and
// a part that is no number throws instead of ordering somehow.
TEST(ABTestVersions, ComparePartByPart) {
    const struct {
        const char *a, *b;
        int result;
    } cases[] = {{"1.2", "1.2.0", 0}, {"1.10", "1.9", 1}, {"1.9.9", "2.0", -1}, {"2.0.1", "2.0", 1}};
    for (const auto& c : cases) EXPECT_EQ(ParseDefaultConfig::CompareVersion(c.a, c.b), c.result) << c.a << " " << c.b;
    EXPECT_THROW(ParseDefaultConfig::CompareVersion("1.x", "1.0"), std::invalid_argument);
}

/// A layer whose every bucket belongs to one tag, and experiments over it.
std::string Config(const Json& params) {
    Json buckets = Json::array();
    // With "B" in each bucket, the user's tag is B whichever bucket the id falls in, so the
    // expectations below don't depend on how ids are spread.
    for (int i = 0; i < ParseDefaultConfig::kBuckets; ++i) buckets.push_back("B");
    return Json{{"layers", {{{"id", "L1"}, {"buckets", buckets}, {"tag", ""}}}}, {"params", params}}.dump();
}

// The variant tagged A comes first and the one tagged B second. As Config hands out only B, a
// result of "second" shows that the bucket was consulted and "first" shows that it was not. A null
// boundary is left out of the record altogether.
Json Experiment(std::string key, std::string event, Json boundary = nullptr, std::string version = "") {
    Json e = {{"key", key},
              {"layer_id", "L1"},
              {"event", event},
              {"version", version},
              {"value", {{{"value", "first"}, {"tag", "A"}}, {{"value", "second"}, {"tag", "B"}}}}};
    if (!boundary.is_null()) e["boundary"] = boundary;
    return e;
}

TEST(ABTestDefaultConfig, TheNarrowestApplyingExperimentGivesItsBucketsVariant) {
    // The cases differ in one respect each: a boundary by country, an event other than
    // "exp_published", a minimum version of 2.0, and two experiments marked is_empty that share
    // tag B.
    const Json params = {
        Experiment("open", "exp_published"),
        Experiment("open", "exp_published", {{"country", {"us"}}}),  // narrower: wins for US only
        Experiment("manual", "manual"),
        Experiment("later", "exp_published", nullptr, "2.0"),
        {{"key", "empty1"},
         {"layer_id", "L1"},
         {"event", "exp_published"},
         {"is_empty", true},
         {"value", {{{"value", 1}, {"tag", "B"}}}}},
        {{"key", "empty2"},
         {"layer_id", "L1"},
         {"event", "exp_published"},
         {"is_empty", true},
         {"value", {{{"value", 1}, {"tag", "B"}}}}},
    };
    const auto us =
        ParseDefaultConfig::GetConfig(Config(params), "7", "US", "1.9.0", "Unknown", "Unknown", "Unknown", "mobile");
    // Values come back as JSON text, so the quotes of a string are part of what is expected.
    EXPECT_EQ(*us.Find("open"), "\"second\"");
    EXPECT_EQ(*us.Find("manual"), "\"first\"") << "not published: the first variant, no tag";
    EXPECT_EQ(us.Find("later"), nullptr) << "for a later app version";
    EXPECT_EQ(us.Find("empty1"), nullptr);
    // Both empty experiments carry B, yet the tag is listed once, and neither leaves a value under
    // its key.
    EXPECT_EQ(us.emptyTestTagConf, std::vector<std::string>{"B"});
    ASSERT_EQ(us.abTestTagConf.size(), 1u);
    // "manual" has a value but no place under a tag, so B leads to "open" alone.
    EXPECT_EQ(us.abTestTagConf[0].second, std::vector<std::string>{"open"});

    // Elsewhere only the open one applies; a missing layer fails the whole configuration.
    const auto fr = ParseDefaultConfig::GetConfig(Config(params), "7", "FR", "2.0.1", "", "", "", "mobile");
    // At 2.0.1 the 2.0 minimum of "later" is met; the same parameters at 1.9.0 gave no entry for
    // it.
    EXPECT_EQ(*fr.Find("later"), "\"second\"");
    Json orphan = Experiment("x", "exp_published");
    orphan["layer_id"] = "L9";
    EXPECT_THROW(ParseDefaultConfig::GetConfig(Config({orphan}), "7", "US", "1.9.0", "", "", "", ""),
                 std::invalid_argument);
}

/// A client over a scratch data folder.
class ABTestClient : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NativeBridge::Clear();
        // The process id in the folder's name keeps test processes running side by side from
        // deleting each other's files.
        _dir = fs::temp_directory_path() / ("torv-abtest-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        // The storage folder is asked for through the bridge, and this handler answers with the
        // scratch folder. It captures the fixture, so TearDown has to clear the bridge before the
        // fixture is gone.
        NativeBridge::Register(std::string(core::PathHelper::kStorageClass),
                               std::string(core::PathHelper::kStorageMethod),
                               [this](std::span<const BridgeValue>) { return BridgeValue{_dir.string()}; });
        Preferences::Main().DeleteAll();
        // The client and the preferences outlive a single test within the process. Both are wiped
        // here and again in TearDown, so no test starts from another's cache, stains or group id.
        GameABTest::ResetForTests();
    }
    void TearDown() override {
        GameABTest::ResetForTests();
        Preferences::Main().DeleteAll();
        NativeBridge::Clear();
        fs::remove_all(_dir);
        EngineTest::TearDown();
    }
    fs::path CacheFile() const { return _dir / ABTestDefine::LocalCacheConfigName; }
    // A missing or unreadable cache makes the parse throw, which fails the test rather than
    // passing for an empty record.
    Json ReadCache() const {
        std::ifstream in(CacheFile());
        return Json::parse(in);
    }
    /// A start whose cache file holds `cache`, in the same app version.
    ABTestConfigHelper& Start(const Json& cache) {
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk before Init runs.
        std::ofstream(CacheFile()) << cache.dump();
        // Stored before Init, so that the start finds the version it is running and not a change
        // of app version.
        Preferences::Main().SetString(ABTestDefine::LastAppVersionKey, core::UserTimeStamp::getCurVersionName());
        ABTestSettings settings(true);
        settings.SetCountry("US").SetLanguage("EN").SetProductId("p");
        ABTestManager::Instance().Init(std::move(settings));
        return *ABTestManager::Instance().GetConfigHelper();
    }
    // Wraps data in the service's envelope. Code 0 marks an answer to be taken; the tests use 1
    // for one that must be ignored.
    static std::string Answer(int code, const Json& data) {
        return Json{{"status", {{"code", code}, {"message", ""}}}, {"data", data}}.dump();
    }

    fs::path _dir;
};

// "k1" belongs to tag t1, which is not stained yet, while "local" belongs to "gone", which is. A
// fetched record that omits "gone" therefore tests carrying over a value and dropping a stain at
// the same time.
const Json kHeld = {{"data", {{"k1", true}, {"local", 7}}},
                    {"abTestTagConf", {{"t1", {"k1"}}, {"gone", {"local"}}}},
                    {"stainTags", {"gone"}},
                    {"versionCode", 3}};

TEST_F(ABTestClient, AFetchIsKeptForTheNextStartAndAReadAfterItStainsIt) {
    ABTestConfigHelper& helper = Start(kHeld);
    // Against kHeld this flips k1, lacks both "local" and the tag "gone", and raises the version
    // from 3 to 5. Each difference has its own check below.
    const Json fetched = {{"data", {{"k1", false}}}, {"abTestTagConf", {{"t1", {"k1"}}}}, {"versionCode", 5}};
    helper.OnResponse(true, "", Answer(0, fetched));
    EXPECT_EQ(Preferences::Main().GetInt(ABTestConfigHelper::VersionKey), 5);

    // The running process keeps what it started with; the read stains the fetched record too.
    EXPECT_TRUE(GameABTest::GetBool("k1"));
    // The cache must be read after GetBool: that read is what adds t1 to the stain tags in the
    // file, and a copy taken earlier would not show it.
    const Json cache = ReadCache();
    EXPECT_EQ(cache["data"]["k1"], false) << "the fetched value stays for the next start";
    EXPECT_EQ(cache["data"]["local"], 7) << "a held key the answer lacks is carried over";
    // The held list was ["gone"]. The fetched record knows no such tag, so it goes, and reading k1
    // then adds t1.
    EXPECT_EQ(cache["stainTags"], Json::array({"t1"})) << "an unknown held stain tag is dropped";
    EXPECT_FALSE(ABTestManager::Instance().StainExperiment("k1")) << "stained once";
    EXPECT_FALSE(ABTestManager::Instance().StainExperiment("untagged"));

    GameABTest::ResetForTests();
    // ReadCache has parsed the file into memory before Start opens it for writing, so the contents
    // survive being written back to the same path.
    Start(ReadCache());
    EXPECT_FALSE(GameABTest::GetBool("k1")) << "the next start reads the fetched value";
}

TEST_F(ABTestClient, AnAnswerThatIsNoUpdateChangesNothing) {
    ABTestConfigHelper& helper = Start(kHeld);
    // Object keys are dumped in sorted order, so equal text means equal content.
    const std::string before = ReadCache().dump();
    // This is the version in kHeld; the 9 in the first answer would show here if a refused answer
    // were stored.
    Preferences::Main().SetInt(ABTestConfigHelper::VersionKey, 3);
    // In turn: a refusing code with otherwise usable data, an accepting code with null data, an
    // object without a status, and text that is no JSON. OnResponse has to deal with the last one
    // itself, since an escaping exception would fail the test.
    for (const std::string& body : {Answer(1, {{"data", {{"k1", false}}}, {"versionCode", 9}}), Answer(0, nullptr),
                                    std::string("{}"), std::string("not json")})
        helper.OnResponse(true, "", body);
    EXPECT_EQ(ReadCache().dump(), before);
    EXPECT_EQ(Preferences::Main().GetInt(ABTestConfigHelper::VersionKey), 3);
}

TEST_F(ABTestClient, ANewUserLayerIsReportedInTwoPieces) {
    class Heard final : public IABTestEventListener {
    public:
        void SendEvent(std::string_view name, const std::map<std::string, std::string>& b) override {
            events.emplace_back(name, b);
        }
        void SetUserProperty(std::string_view, std::string_view) override {}
        void SetEventProperty(std::string_view, std::string_view) override {}
        std::vector<std::pair<std::string, std::map<std::string, std::string>>> events;
    };
    ABTestConfigHelper& helper = Start(kHeld);
    auto heard = std::make_shared<Heard>();
    // Set after Start, so the list holds only what the two responses below send. The test keeps
    // its own pointer to read the events afterwards.
    ABTestEventHelper::SetListener(heard);
    // The layer is cut at 90 characters: of these 100, tags_1 takes 90 and tags_2 the remaining
    // 10.
    const std::string layer(100, 'x');
    // The data is an empty object and not null, because an answer with null data counts as no
    // update.
    const Json fresh = {{"data", Json::object()}, {"userLayer", layer}};
    helper.OnResponse(true, "", Answer(0, fresh));
    helper.OnResponse(true, "", Answer(0, fresh));
    ASSERT_EQ(heard->events.size(), 1u) << "the same layer again is no news";
    EXPECT_EQ(heard->events[0].second["tags_1"], layer.substr(0, 90));
    EXPECT_EQ(heard->events[0].second["tags_2"], layer.substr(90));
}

TEST_F(ABTestClient, TheRequestCarriesItsValuesEncodedAndAsksAnewAfterAChange) {
    // This first start leaves US as the known country, which the settings below then change.
    Start(kHeld);
    ABTestSettings settings(true);
    settings.SetCountry("U S&x").SetLanguage("EN").SetProductId("p").SetAfParams("Unknown", "a/b", "Unknown");
    ABTestManager::Instance().Init(std::move(settings));
    ABTestConfigHelper& fresh = *ABTestManager::Instance().GetConfigHelper();
    // Set after the second Init, so the 0 in the address comes from the changed country and not
    // from a preference that was never stored.
    Preferences::Main().SetInt(ABTestConfigHelper::VersionKey, 3);
    const std::string url = fresh.BuildUrl(true);
    // A bare "&" would end the country and start another parameter, so it has to become %26; the
    // space becomes %20.
    EXPECT_NE(url.find("&country=U%20S%26x"), std::string::npos) << url;
    EXPECT_NE(url.find("&mediaSource=a%2Fb"), std::string::npos) << url;
    EXPECT_NE(url.find("&versionCode=0"), std::string::npos) << "a new country asks for a whole record: " << url;
    // Building the address once does not use up the change: a second request still asks from 0 and
    // does not fall back to the stored 3.
    EXPECT_NE(fresh.BuildUrl(true).find("&versionCode=0"), std::string::npos) << "stored as asked";
}

TEST_F(ABTestClient, AReminderGroupsTextsComeFromItsEntry) {
    Json held = kHeld;
    // The value is a string that itself holds JSON, so it has to be parsed a second time to reach
    // the group's entry. The two ids are the title and the body, in that order.
    held["data"]["Notif_text"] = R"([{"group":"group_2_1","id":[101,102]}])";
    Start(held);
    int title = 0, body = 0;
    GameABTest::GetLocalNotifyText("group_2_1", title, body);
    EXPECT_EQ(std::pair(title, body), std::pair(101, 102));
    // The variables still hold 101 and 102 here, so the -1 pair proves that an unknown group
    // overwrites both instead of leaving them alone.
    GameABTest::GetLocalNotifyText("group_1_1", title, body);
    EXPECT_EQ(std::pair(title, body), std::pair(-1, -1));
}

TEST_F(ABTestClient, TheGroupIdIsDrawnAsideOnceAndKeptAcrossStarts) {
    constexpr std::uint64_t kSeed = 42;
    // The same seed is set three times to replay one sequence: first for the roll the game should
    // get, then for the expected id, then for the real call.
    Random::Seed(kSeed);
    const std::uint64_t gameRoll = Random::Next();
    Random::Seed(kSeed);
    std::int32_t drawn = 0;
    {
        const RandomAside aside;
        drawn = Random::Range(0, ABTestDefine::GroupIdMax);
    }

    Random::Seed(kSeed);
    const std::int32_t id = ABTestManager::GetPlayerId();
    EXPECT_EQ(id, drawn) << "a uniform draw from the engine's generator";
    // If GetPlayerId advanced the game's generator, this roll would be a later one in the sequence
    // than gameRoll.
    EXPECT_EQ(Random::Next(), gameRoll) << "the game's next roll is where a replay expects it";
    // The fallback of -1 tells a missing entry from a stored one, as the draw starts at 0.
    EXPECT_EQ(Preferences::Main().GetInt(ABTestDefine::PlayerGroupIdKey, -1), id);

    GameABTest::ResetForTests();  // the next start
    // A different seed, so that a new draw would be likely to give another id and equality points
    // to the stored one.
    Random::Seed(kSeed + 1);
    Start(kHeld);
    EXPECT_EQ(ABTestManager::GetPlayerId(), id);

    GameABTest::ResetForTests();
    // The range starts at 0, so a check that took 0 for "not set" would move this player to a new
    // group.
    Preferences::Main().SetInt(ABTestDefine::PlayerGroupIdKey, 0);
    EXPECT_EQ(ABTestManager::GetPlayerId(), 0) << "a stored 0 is a group, not a missing one";
}

TEST_F(ABTestClient, TheSettingsCarryTheDefaultParserUntilOneIsSet) {
    ABTestSettings settings(true);
    EXPECT_NE(dynamic_cast<const DefaultDataParser*>(settings.GetDataParser().get()), nullptr);
    // Comparing pointers shows that the settings hand back the very parser they were given, not a
    // copy.
    const auto own = std::make_shared<DefaultDataParser>();
    EXPECT_EQ(settings.SetDataParser(own).GetDataParser(), own);
}

class ABTestMapData : public test::EngineTest {};

TEST_F(ABTestMapData, AGroupsFilesLiveInItsOwnFolderAndAMissingOneReadsAsNone) {
    // Both names are lowered for the folder, and the level is padded to five digits: 7 becomes
    // map00007.
    const core::AssetUri map = world::WorldHelper::GetABTestMapUri("LevelMapTest", "Test1", 7);
    EXPECT_EQ(map.AssetPackName(), "data_ab/levelmaptest/test1");
    EXPECT_EQ(map.AssetName(), "map00007.ld");
    const auto files = ABTestConfigure::GetPreLoadABCfg();
    // Stops the test on a wrong size, since files[3] below would otherwise reach past the end.
    ASSERT_EQ(files.size(), 4u);
    EXPECT_EQ(files[0].AssetPackName(), "data_ab/levelmaptest/test1");
    EXPECT_EQ(files[3].AssetName(), "levelmaptest_test1_challenge_level.ld");
    // No group ships its maps with the game: the read gives nothing, and no fault.
    EXPECT_TRUE(DataABTestManager::LoadMap("levelmaptest", "test1", 0).empty());
}

}  // namespace
}  // namespace torv::sdk
