// The A/B tester's screen: the edited id follows the input, and the calculation buckets the group
// ids 0 to 99 under a default configuration.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>

#include "core/util/path_helper.h"
#include "debug/abtest/ab_test_debug_tool.h"
#include "design_data/constants/configure.h"
#include "engine/bridge/native_bridge.h"
#include "engine/canvas/input_field.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/core/fault.h"
#include "engine/scene/node.h"
#include "engine/storage/preferences.h"
#include "sdk/abtest/ab_test_manager.h"
#include "sdk/abtest/game_ab_test.h"
#include "sdk/abtest/parse_default_config.h"
#include "support/engine_test.h"

namespace torv::debug::abtest {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

/// The tests of this file run side by side in processes of their own: each writes its own file.
std::string ConfigName() {
    return "abtest_debug_tool_test_config_" + std::to_string(::getpid());
}

// The tool and the experiment SDK keep state in statics, which outlives a node, so SetUp clears it
// before it makes the tool.
class ABTestDebugToolTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NativeBridge::Clear();
        _dir = fs::temp_directory_path() / ("torv-abtool-" + std::to_string(::getpid()));
        fs::create_directories(_dir);
        // The storage helper's native call is answered with the temporary folder, so that files
        // meant for the game's storage land there. The handler captures the fixture and has to be
        // cleared before the fixture ends.
        NativeBridge::Register(std::string(core::PathHelper::kStorageClass),
                               std::string(core::PathHelper::kStorageMethod),
                               [this](std::span<const BridgeValue>) { return BridgeValue{_dir.string()}; });
        Preferences::Main().DeleteAll();
        sdk::GameABTest::ResetForTests();
        ABTestDebugTool::_debugConfigPath.reset();
        ABTestDebugTool::_debugInited = false;
        tool = Node::Create("ABTestDebugTool")->Add<ABTestDebugTool>().Get();
    }
    void TearDown() override {
        sdk::GameABTest::ResetForTests();
        Preferences::Main().DeleteAll();
        NativeBridge::Clear();
        fs::remove_all(_dir);
        // The configuration lies beside the defaults file and not in the temporary folder, so it
        // is removed on its own. Removing a file that was never written is no error.
        fs::remove(ConfigFile());
        EngineTest::TearDown();
    }
    static fs::path ConfigFile() {
        return design_data::Configure::ID::DefaultsFile().parent_path() / (ConfigName() + ".json");
    }
    /// One published experiment whose two values split the buckets in halves.
    static void WriteConfig() {
        // A bucket's letter picks the value with the same tag: even buckets hold A and give low,
        // odd ones hold B and give high. The parameter finds its buckets through layer_id.
        Json buckets = Json::array();
        for (int i = 0; i < sdk::ParseDefaultConfig::kBuckets; ++i) buckets.push_back(i % 2 ? "B" : "A");
        // The JSON library turns a list of pairs that start with a string into an object and other
        // lists into arrays, so the extra braces around layers, params and value make them arrays
        // of objects.
        const Json config = {{"layers", {{{"id", "L1"}, {"buckets", buckets}, {"tag", ""}}}},
                             {"params",
                              {{{"key", "reward"},
                                {"layer_id", "L1"},
                                {"event", "exp_published"},
                                {"version", ""},
                                {"value", {{{"value", "low"}, {"tag", "A"}}, {{"value", "high"}, {"tag", "B"}}}}}}}};
        std::ofstream(ConfigFile()) << config.dump();
    }

    fs::path _dir;
    ABTestDebugTool* tool = nullptr;
};

TEST_F(ABTestDebugToolTest, TheEditedIdFollowsTheInputAndEnterSetsIt) {
    tool->Show();
    tool->UpdateCurrentText("41");
    tool->ClickPlus();
    EXPECT_EQ(ABTestDebugTool::currentId, 42);
    // Text that is not a number counts as 0 instead of keeping the earlier 42.
    tool->UpdateCurrentText("forty");
    EXPECT_EQ(ABTestDebugTool::currentId, 0);
    tool->ClickRandom();
    EXPECT_GE(ABTestDebugTool::currentId, 0);
    // Zero replaces the random id with a known one, so the player id that Enter sets can be
    // compared.
    tool->ClickZero();
    tool->ClickEnter();
    EXPECT_EQ(sdk::ABTestManager::GetPlayerId(), 0);
    EXPECT_FALSE(tool->showing);
}

TEST_F(ABTestDebugToolTest, WithoutAConfigurationNothingIsCalculated) {
    tool->ClickCalculatedId();
    EXPECT_TRUE(tool->calculatedIdDic.empty());
    EXPECT_FALSE(ABTestDebugTool::_debugInited);
}

TEST_F(ABTestDebugToolTest, EveryGroupIdLandsUnderExactlyOneValue) {
    WriteConfig();
    // The path is the bare name; the folder and the .json ending that ConfigFile uses are not part
    // of it.
    ABTestDebugTool::_debugConfigPath = ConfigName();
    ABTestDebugTool::_debugCountry = "US";
    tool->ClickCalculatedId();
    ASSERT_EQ(tool->calculatedIdDic.size(), 1u);
    const auto& [key, values] = tool->calculatedIdDic[0];
    EXPECT_EQ(key, "reward");
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ((std::set<std::string>{values[0].first, values[1].first}), (std::set<std::string>{"low", "high"}))
        << "texts without their JSON quotes";
    // A multiset keeps duplicates, which a plain set would hide: one id under both values would
    // count twice and make the total 101.
    std::multiset<int> ids;
    for (const auto& [value, list] : values) ids.insert(list.begin(), list.end());
    EXPECT_EQ(ids.size(), 100u);
    for (int id = 0; id < 100; ++id) EXPECT_EQ(ids.count(id), 1u) << id;

    const std::string text = ABTestDebugTool::CalculatedText(tool->calculatedIdDic);
    EXPECT_TRUE(text.starts_with("[reward]-(" + values[0].first + "):")) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    // The player id is left at 99, the last group id, and not put back to what it was before the
    // calculation.
    EXPECT_EQ(sdk::ABTestManager::GetPlayerId(), 99);
    EXPECT_TRUE(ABTestDebugTool::_debugInited);
    EXPECT_FALSE(fs::exists(_dir / sdk::ABTestDefine::LocalCacheConfigName));
}

/// The screen's children that the tool binds, each with what it carries.
enum class Holds { Label, Input, Button, Nothing };
// A parent has to stand before what lies under it, because BuildScreen creates the nodes in this
// order and looks each parent up by its path.
constexpr std::pair<std::string_view, Holds> kScreenChildren[] = {
    {"Panel/CurrentIdText", Holds::Label},      {"Panel/CurrentIdInput", Holds::Input},
    {"Panel/EnterButton", Holds::Button},       {"Panel/RandomButton", Holds::Button},
    {"Panel/ZeroButton", Holds::Button},        {"Panel/PlusButton", Holds::Button},
    {"Panel/CalculateButton", Holds::Button},   {"Panel/CalculateArea", Holds::Nothing},
    {"Panel/CalculateArea/Text", Holds::Label},
};

/// The screen with every bound child but `left` (and what lies under it).
ABTestDebugTool* BuildScreen(std::string_view left) {
    const Ref<Node> root = Node::Create("ABTestDebugTool");
    const Ref<Node> panel = Node::Create("Panel", root);
    for (const auto& [path, holds] : kScreenChildren) {
        // This is a prefix test, so leaving out Panel/CalculateArea also drops the Text under it,
        // and a text that no path starts with, such as "-", leaves the screen whole.
        if (path.starts_with(left)) continue;
        const auto slash = path.rfind('/');
        const Ref<Node> node = Node::Create(std::string(path.substr(slash + 1)), root->Find(path.substr(0, slash)));
        if (holds == Holds::Label) node->Add<Text>();
        if (holds == Holds::Input) node->Add<InputField>();
        if (holds == Holds::Button) node->Add<Button>();
    }
    return root->Add<ABTestDebugTool>().Get();
}

TEST_F(ABTestDebugToolTest, TheScreenBindsItsChildrenAndEachOneItLacksIsAFault) {
    ABTestDebugTool* screen = BuildScreen("-");
    screen->Bind();
    EXPECT_EQ(Faults::Count(), 0);
    EXPECT_TRUE(screen->currentIdText && screen->currentIdInput && screen->calculateText);
    screen->Show();
    // Emitting the event takes the route of a click and so proves that Bind connected the button.
    // Plus adds 1 to the id that Show started from, the current player id.
    screen->GetNode().Find("Panel/PlusButton")->Get<Button>()->onClick.Emit();
    EXPECT_EQ(screen->currentIdInput->GetText(), std::to_string(sdk::ABTestManager::GetPlayerId() + 1));
    screen->GetNode().Find("Panel/EnterButton")->Get<Button>()->onClick.Emit();
    EXPECT_FALSE(screen->showing);

    for (const auto& [path, holds] : kScreenChildren) {
        Faults::Reset();
        BuildScreen(path)->Bind();
        // Each absent child counts as one fault: 2 without Panel/CalculateArea, which takes its
        // Text along, and 1 for each of the others.
        const auto under =
            std::ranges::count_if(kScreenChildren, [&](const auto& c) { return c.first.starts_with(path); });
        EXPECT_EQ(Faults::Count(), under) << "without " << path;
    }
    Faults::Reset();
}

}  // namespace
}  // namespace torv::debug::abtest
