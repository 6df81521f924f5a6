/*
 * Tests the developer panel from its smallest parts up to the whole. The first tests build rows,
 * the log button and the creature grid as plain objects and check how text becomes numbers, limits
 * and actions. The server time test needs a data folder, since the setting it changes is saved
 * there. The last ones run against the engine: Show attaches the one panel to the host, frames
 * feed it keys, and Close takes it away again. Some panel state, such as being expanded, outlives
 * the panel object, so a test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/host/torv_manager.h"
#include "debug/hacker/debug_setting_mngr.h"
#include "debug/hacker/hacker.h"
#include "debug/hacker/hacker_entities.h"
#include "debug/hacker/hacker_shortcut.h"
#include "debug/hacker/panel_fixture.h"
#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "support/engine_test.h"
#include "ui/loading/loading_screens.h"
#include "ui/screen_fixture.h"

namespace torv::debug::hacker {
namespace {

// White space around the number and one leading sign are accepted, but the rest of the text must
// be digits to the end, so "12a" and "1.5" give none instead of 12 and 1. The last two cases stand
// on either side of the largest 32-bit int: a number one too big gives none and neither wraps nor
// clamps.
TEST(HackerRows, IntegersParseAsADecimalParserReadsThem) {
    const struct {
        const char* text;
        std::optional<int> value;
    } cases[] = {{"12", 12},
                 {" 7 ", 7},
                 {"+5", 5},
                 {"-3", -3},
                 {"\t42\n", 42},
                 {"", {}},
                 {"  ", {}},
                 {"1.5", {}},
                 {"abc", {}},
                 {"12a", {}},
                 {"--1", {}},
                 {"+-1", {}},
                 {"2147483647", 2147483647},
                 {"2147483648", {}}};
    // The quotes in the message make cases of blanks, tabs or nothing readable when one fails.
    for (const auto& [text, value] : cases) EXPECT_EQ(ParseHackerInt(text), value) << '"' << text << '"';
}

// Each of these Chinese characters takes three bytes in UTF-8, so three characters are nine bytes.
// A cut after three bytes would leave only the first character, and other byte limits could split
// one in half. A text shorter than its limit comes back whole.
TEST(HackerRows, TextAreasKeepToTheirLimitInCharactersNotBytes) {
    EXPECT_EQ(LimitChars("1234567", 4), "1234");
    EXPECT_EQ(LimitChars("设置宝箱倒计时", 3), "设置宝");
    EXPECT_EQ(LimitChars("ab", 9), "ab");
}

TEST(HackerRows, OkRunsTheActionOnlyWhenEveryFieldParses) {
    std::vector<std::pair<int, int>> calls;
    // Each field is given its character limit and its first text: nine characters and "0", then
    // four and "1". The first Submit therefore passes 0 and 1 without any typing.
    InputHacker2Entity row("物品", {{{9, "0"}, {4, "1"}}}, [&](const auto& v) { calls.emplace_back(v[0], v[1]); });
    row.Submit();
    row.SetValue(0, "1000000");
    // The first field still parses here, yet the action must not run with half of its values, so
    // this Submit leaves no entry in calls.
    row.SetValue(1, "x");
    row.Submit();
    row.SetValue(1, " 3");
    row.Submit();
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{0, 1}, {1000000, 3}}));
    // The limit works when the value is set, not when it is submitted: of six digits the field
    // keeps the first four.
    row.SetValue(1, "123456");
    EXPECT_EQ(row.Value(1), "1234");

    std::vector<int> ints;
    InputHacker1Entity one("玩家体力", [&](int v) { ints.push_back(v); }, "");
    one.Submit();
    EXPECT_TRUE(ints.empty()) << "an empty field is no number";

    std::vector<std::pair<int, std::string>> packages;
    // The id starts as "x", so the first Submit does nothing. After SetValues the id parses and
    // the reward text is handed on unchanged, since only the id has to be a number.
    InputElementPackageEntity package(
        "样式", "奖励", [&](int id, const std::string& r) { packages.emplace_back(id, r); }, "x", "1000000,1");
    package.Submit();
    package.SetValues("1920801", "1000000,2");
    package.Submit();
    EXPECT_EQ(packages, (std::vector<std::pair<int, std::string>>{{1920801, "1000000,2"}}));

    InputStringHackerEntityList buid("Buid", nullptr, "device-7");
    buid.Submit();  // only shows the text
    EXPECT_EQ(buid.Value(), "device-7");
}

TEST(HackerRows, AGroupHeaderFramesItsName) {
    // Ten dashes and a space stand on each side of the name. The panel test below finds the
    // headers by this frame and cuts 11 characters from both ends, so the two must change
    // together.
    EXPECT_EQ(LineHackerEntity("System").Title(), "---------- System ----------");
}

TEST(HackerEntrance, TheLastMessageIsCutAfterFortyFiveCharacters) {
    EntranceBtn button;
    // Before any message the text is empty, with no dots added.
    EXPECT_EQ(button.GetLastMessage(45), "");
    button.OnLogEvent(std::string(50, 'a'), "", EntranceBtn::LogType::Log);
    EXPECT_EQ(button.GetLastMessage(45), std::string(45, 'a') + "...");
    // A limit of 0 means no limit: all 50 characters come back and no dots follow.
    EXPECT_EQ(button.GetLastMessage(0), std::string(50, 'a'));
    // A message of exactly 45 characters is not cut; the dots appear from the 46th on.
    button.OnLogEvent(std::string(45, 'b'), "", EntranceBtn::LogType::Log);
    EXPECT_EQ(button.GetLastMessage(45), std::string(45, 'b'));
}

TEST(HackerEntrance, TheIconFollowsTheKindOfTheLastMessage) {
    EntranceBtn button;
    // Create starts the listening to the engine's log and Destroy ends it. The direct OnLogEvent
    // calls between them set the icon by the kind of message they carry.
    button.Create();
    EXPECT_EQ(button.CurrentTexture(), EntranceBtn::Icon::Info);
    button.OnLogEvent("boom", "at frame", EntranceBtn::LogType::Exception);
    EXPECT_EQ(button.CurrentTexture(), EntranceBtn::Icon::Error);
    button.OnLogEvent("ok", "", EntranceBtn::LogType::Log);
    EXPECT_EQ(button.CurrentTexture(), EntranceBtn::Icon::Info);
    // The engine's own log reaches it while it listens.
    Log::Warning("low on wood");
    EXPECT_EQ(button.CurrentTexture(), EntranceBtn::Icon::Warning);
    // The message is searched for instead of compared, so that the test does not depend on what
    // else the log puts in its line.
    EXPECT_EQ(button.GetLastMessage(0).find("low on wood") != std::string::npos, true);
    button.Destroy();
    // Were the button still listening, this would turn the icon to Error; it has to stay at the
    // Warning from before.
    Log::Error("after");
    EXPECT_EQ(button.CurrentTexture(), EntranceBtn::Icon::Warning);
}

// The setting is saved to the data folder, so the test has one of its own.
using HackerServerTime = hacker::test::PanelTest;

// The digits are read as year, month, day, hour, minute and second in UTC, so 20270104120000 and
// the HTTP date for the same noon both give 1799064000. Words around the digits are passed over.
// Month 13, 30 February, hour 25 and a run of only 13 digits give none, with no rolling over into
// the next month or day.
TEST_F(HackerServerTime, FourteenDigitsOrAnHttpDateSetTheDebugClock) {
    const struct {
        const char* text;
        std::optional<std::int64_t> seconds;
    } cases[] = {
        {"20270104120000", 1799064000},
        {"at 20270104120000 please", 1799064000},
        {"Mon, 04 Jan 2027 12:00:00 GMT", 1799064000},
        {"20271304120000", {}},
        {"20270230120000", {}},
        {"20270104250000", {}},
        {"tomorrow", {}},
        {"2027010412000", {}},
    };
    for (const auto& [text, seconds] : cases) EXPECT_EQ(Hacker::ParseServerTime(text), seconds) << text;

    auto& settings = DebugSettingMngr::GetDebugSetting();
    // A value that no case produces, so that an unwanted write of zero would show as well.
    settings.serverTimestamp = 5;
    Hacker::OnSetServerTimeStamp("month 13: 20271304120000");
    EXPECT_EQ(settings.serverTimestamp, 5) << "a bad date changes nothing";
    Hacker::OnSetServerTimeStamp("20270104120000");
    EXPECT_EQ(settings.serverTimestamp, 1799064000);
    // Shutdown writes the record to the file, so the stamp is cleared first and Shutdown runs
    // while the fixture's folder still exists.
    settings.serverTimestamp = 0;
    DebugSettingMngr::Shutdown();
}

TEST(HackerNpcGrid, TwentyFiveCreaturesStandInLinesOfThree) {
    // The division is between integers and gives 2, while a line holds three creatures. Across a
    // line x goes 9, 12, 15; then x starts again and y rises by 5 from -30, which puts the seventh
    // at (9, -20).
    Hacker::NpcGrid grid{25, 25 / 10};
    std::vector<glm::vec2> positions;
    for (int i = 0; i < 7; ++i) positions.push_back(grid.Next(i));
    const std::vector<glm::vec2> expected = {{9, -30}, {12, -30}, {15, -30}, {9, -25}, {12, -25}, {15, -25}, {9, -20}};
    EXPECT_EQ(positions, expected);
}

class HackerPanelTest : public torv::test::EngineTest {};

TEST_F(HackerPanelTest, ThePanelListsItsGroupsInOrderAndEndsWithTheOutlineRow) {
    Hacker::Show();
    Hacker* panel = core::TorvManager::GetHost().TryGet<Hacker>();
    ASSERT_NE(panel, nullptr);
    // Attach hands back the panel that is already there, so the pointer from TryGet must be the
    // same object.
    EXPECT_EQ(&core::TorvManager::Attach<Hacker>(), panel) << "one panel at most";
    std::vector<std::string> headers;
    // Ordinary rows lack the dashes and are skipped. "---------- System ----------" has 28
    // characters; less 11 on each side, the six of "System" remain.
    for (const auto& row : panel->Entities())
        if (row->Title().starts_with("---------- "))
            headers.push_back(row->Title().substr(11, row->Title().size() - 22));
    const std::vector<std::string> expected = {"System",
                                               "资源配置",
                                               "Element State",
                                               "Element",
                                               "特殊物品",
                                               "Npc State",
                                               "Npc",
                                               "World",
                                               "Loot Orb",
                                               "Currency",
                                               "Daily",
                                               "Home",
                                               "任务：营地/关卡",
                                               "游戏商店",
                                               "Buff",
                                               "Level",
                                               "关卡宝箱",
                                               "SDK",
                                               "引导",
                                               "特殊活动",
                                               "火龙活动",
                                               "拼图活动",
                                               "大富翁活动",
                                               "安装时间",
                                               "通行证",
                                               "漂浮物礼包",
                                               "多语言",
                                               "Fps/Log/Profile/etc.",
                                               "Conversion Schema [iOS]"};
    EXPECT_EQ(headers, expected);
    EXPECT_EQ(panel->Entities().back()->Title(), "物品描边开启/关闭");
    // The expanded state is kept between panels, so this also relies on earlier tests in the
    // process leaving it collapsed.
    EXPECT_FALSE(Hacker::IsOpen()) << "it starts collapsed";
    Hacker::Close();
    EXPECT_EQ(core::TorvManager::GetHost().TryGet<Hacker>(), nullptr);
}

TEST_F(HackerPanelTest, KeysActOnlyWhileThePanelExistsAndOneAFrame) {
    // Holds the keys down for one frame, then releases them and begins a new input frame, so that
    // the next call counts as a fresh press of the same key.
    const auto press = [](std::initializer_list<Key> keys) {
        for (Key key : keys) Input::Key(key, true);
        torv::test::RunFrame();
        for (Key key : keys) Input::Key(key, false);
        Input::BeginFrame();
    };
    press({Key::F3});
    EXPECT_EQ(Clock::TimeScale(), 1) << "no panel, no keys";
    Hacker::Show();
    // Both keys go down in the same frame, and only one entry may act. The 0.5 is F1's value,
    // which the press of F1 alone further down relies on too.
    press({Key::F1, Key::F3});
    EXPECT_EQ(Clock::TimeScale(), 0.5f) << "the first entry of the table wins";
    press({Key::F3});
    press({Key::PageDown});
    press({Key::PageDown});
    EXPECT_EQ(Clock::TimeScale(), 7);
    // Back at 0.5, one PageUp is enough to reach the floor, and the second shows that the scale
    // stays there.
    press({Key::F1});
    press({Key::PageUp});
    EXPECT_EQ(Clock::TimeScale(), 0) << "never below zero";
    press({Key::PageUp});
    EXPECT_EQ(Clock::TimeScale(), 0);
    Hacker::Close();
}

class HackerMaskTest : public ui::test::ScreenFixture {
protected:
    void SetUp() override {
        // The entrance's icons' folder: present, though empty here.
        _extraBundles.emplace_back("art/debug", BundleWriter());
        // Runs after the entry is added; a bundle added later would miss the base set-up.
        ScreenFixture::SetUp();
    }
};

TEST_F(HackerMaskTest, TheExpandedPanelShowsAgainExpandedButItsMaskGoesWithIt) {
    // The mask has to be registered before the panel expands, because expanding opens it.
    Register("MaskUI", core::AssetUri("ui/uifw_test", "uifw_dialog"), ui::UIDepthMode::Top, 50, true, true);
    Hacker::Show();
    Hacker::_SwitchToNormalWindow(true);
    EXPECT_TRUE(ui::UIManager::IsOpened<ui::MaskUI>()) << "the expanded panel keeps touches from the game";
    Hacker::Close();
    // Gives the closing mask time to go before the check.
    StepFor(1);
    EXPECT_FALSE(ui::UIManager::IsOpened<ui::MaskUI>()) << "no mask outlives the panel that opened it";

    Hacker::Show();
    EXPECT_TRUE(Hacker::IsOpen()) << "the panel shows again as it was";
    // The test opens this mask itself, so the panel has no claim on it when it collapses.
    const Ref<ui::MaskUI> other = ui::UIManager::OpenUI<ui::MaskUI>();
    // Also puts the kept state back to collapsed, which the test of the panel's groups expects at
    // its start.
    Hacker::_SwitchToNormalWindow(false);
    EXPECT_TRUE(other && !other->IsClosed()) << "a mask the panel did not open stays";
    Hacker::Close();
}

}  // namespace
}  // namespace torv::debug::hacker
