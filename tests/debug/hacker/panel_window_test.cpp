// The panel windows' shared base, the drop-down list, the cell text forms, the debug settings
// file and the text window with the collider outlines.
#include <gtest/gtest.h>

#include "core/host/torv_configure.h"
#include "core/host/torv_manager.h"
#include "debug/hacker/combo_box.h"
#include "debug/hacker/config_checkers.h"
#include "debug/hacker/debug_setting_mngr.h"
#include "debug/hacker/display_info_plan.h"
#include "debug/hacker/hacker_cfg.h"
#include "debug/hacker/panel_debug_view.h"
#include "debug/hacker/text_forms.h"
#include "engine/core/log.h"
#include "engine/input/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/node.h"
#include "panel_fixture.h"

namespace torv::debug::hacker::test {
namespace {

using core::TorvManager;
using design_data::ConfigIdCount;
using design_data::ConfigProbCount;

// The scales fit the width divided by 360 and kept between 1 and 2: 540 gives 1.5, 1080 stops at 2
// and 320 at 1. The rectangle is in scaled units, 5 from each edge, so 1080 x 2340 at scale 2 is
// 540 x 1170 and leaves 530 x 1160.
TEST(PanelWindow, ScaleAndRectangleFollowTheScreen) {
    const struct {
        glm::vec2 screen;
        float scale;
        gui::Rect rect;
    } cases[] = {
        {{1080, 2340}, 2, {5, 5, 530, 1160}},
        {{320, 480}, 1, {5, 5, 310, 470}},
        {{720, 1280}, 2, {5, 5, 350, 630}},
        {{540, 960}, 1.5f, {5, 5, 350, 630}},
    };
    for (const auto& c : cases) {
        const float scale = BasePanelWindow::ScaleFor(c.screen);
        EXPECT_FLOAT_EQ(scale, c.scale) << c.screen.x;
        EXPECT_EQ(BasePanelWindow::RectFor(c.screen, scale), c.rect) << c.screen.x;
    }
}

// The hold on the game's input is a count shared by the windows, so each window must take one and
// give one back. A second Show that took another would leave the input blocked after the single
// Detach.
TEST_F(PanelTest, OpenWindowsHoldTheGameInputAndReleaseItWhenClosed) {
    EXPECT_FALSE(BasePanelWindow::IsDisableGameInput());
    DisplayInfoPlan::Show("t", "x");
    EXPECT_TRUE(BasePanelWindow::IsDisableGameInput());
    // Reusing the open window takes no second hold.
    DisplayInfoPlan::Show("t", "y");
    TorvManager::Detach<DisplayInfoPlan>();
    EXPECT_FALSE(BasePanelWindow::IsDisableGameInput());
    // More releases than holds leave the count at nothing.
    BasePanelWindow::SetDisableGameInput(false);
    // One hold must be enough again. Had the extra release brought the count to -1, this would
    // only bring it back to 0 and the input would stay free.
    BasePanelWindow::SetDisableGameInput(true);
    EXPECT_TRUE(BasePanelWindow::IsDisableGameInput());
    // Leaves the shared count at zero for the tests that follow.
    BasePanelWindow::SetDisableGameInput(false);
    EXPECT_FALSE(BasePanelWindow::IsDisableGameInput());
}

// The window id is the current second within the minute, so a clock at 1799064042 gives 42 and
// windows made together get the same one. What tells them apart on screen is the separate drawing
// id, which starts from the window id and moves on to another when that one is taken.
TEST_F(PanelTest, WindowsMadeInTheSameSecondShareTheirId) {
    DisplayInfoPlan::Show("a", "x");
    const int first = TorvManager::Attach<DisplayInfoPlan>().GetWindowId();
    TorvManager::Detach<DisplayInfoPlan>();
    DisplayInfoPlan::Show("b", "x");
    EXPECT_EQ(TorvManager::Attach<DisplayInfoPlan>().GetWindowId(), first);
    EXPECT_EQ(first, static_cast<int>(static_cast<std::int64_t>(Clock::UtcNow()) % 60));
    EXPECT_EQ(TorvManager::Attach<DisplayInfoPlan>().GetDrawingId(), first);

    // Open together, they are still drawn as two windows; a freed drawing id serves again.
    const int second = TorvManager::Attach<LangDebugCfg>().GetDrawingId();
    EXPECT_EQ(TorvManager::Attach<LangDebugCfg>().GetWindowId(), first);
    EXPECT_NE(second, first);
    // Only the first window goes; its drawing id is free again while the second keeps its own, and
    // the next window made takes it.
    TorvManager::Detach<DisplayInfoPlan>();
    EXPECT_EQ(TorvManager::Attach<ResourceCfgChecker>().GetDrawingId(), first);
    // Both windows are detached so that neither their ids nor their hold on the input lasts beyond
    // the test.
    TorvManager::Detach<LangDebugCfg>();
    TorvManager::Detach<ResourceCfgChecker>();
}

// Setup gives three kinds of answer: none when the command is not one for the panel, an empty text
// when it was carried out, and otherwise the reason it was not. A caller has to tell none from
// empty, as "guide skip" and "panel open cfg" show.
TEST_F(PanelTest, ScriptsReachTheWindowsOnlyInADevelopmentRun) {
    core::TorvConfigure::SetDebugMode(false);
    EXPECT_EQ(PanelDebugView::Setup("panel open cfg"), "the developer panel needs --dev");
    // The refusal must come before the window is made, not after.
    EXPECT_FALSE(TorvManager::GetHost().TryGet<HackerCfg>());
    EXPECT_FALSE(PanelDebugView::Setup("guide skip"));
    core::TorvConfigure::SetDebugMode(true);
    EXPECT_EQ(PanelDebugView::Setup("panel open cfg"), "");
    EXPECT_TRUE(TorvManager::GetHost().TryGet<HackerCfg>());
    EXPECT_EQ(PanelDebugView::Setup("panel open nothing"), "unknown window nothing");
    EXPECT_EQ(PanelDebugView::Setup("panel close cfg"), "");
    EXPECT_FALSE(TorvManager::GetHost().TryGet<HackerCfg>());
    // The mode is shared by the whole process, so it is switched off again.
    core::TorvConfigure::SetDebugMode(false);
}

// An index of -1 stands for no selection. Once drawn, a list with entries has its first one
// selected, and a list without entries cannot be opened.
TEST(ComboBox, SelectionAndTheDropDown) {
    guikit::ComboBox empty;
    empty.Draw();
    EXPECT_EQ(empty.SelectIndex(), -1);
    // The text here is present but empty, unlike the missing text after the change of source at
    // the end.
    EXPECT_EQ(empty.SelectDisplayText(), std::string());
    empty.SetShowList(true);
    EXPECT_FALSE(empty.IsShowList());

    guikit::ComboBox combo({"fog", "npc", "quest"});
    combo.Draw();
    EXPECT_EQ(combo.SelectIndex(), 0);
    // A text that is not in the list is refused and the selection stays where it was.
    EXPECT_FALSE(combo.SetSelectText("shop"));
    EXPECT_EQ(combo.SelectDisplayText(), "fog");
    EXPECT_TRUE(combo.SetSelectText("quest"));
    EXPECT_EQ(combo.SelectIndex(), 2);

    std::vector<std::string> changes;
    combo.OnSelectItemChanged.Connect(Object::Forever(),
                                      [&](guikit::ComboBox&, const guikit::ComboBox::SelectItemChangedArgs& args) {
                                          // The index and the text are joined so that one string
                                          // checks both: picking the second entry gives "1npc".
                                          changes.push_back(std::to_string(args.ItemValue()) + args.ItemDisplayText());
                                      });
    combo.ToggleList();
    combo.PickItem(2);  // the selected one: no event, but the list closes
    EXPECT_FALSE(combo.IsShowList());
    // The pick before closed the list, so this opens it again.
    combo.ToggleList();
    combo.PickItem(1);
    EXPECT_EQ(changes, std::vector<std::string>{"1npc"});
    // New entries drop the old selection, since index 1 would now point past the end. No draw
    // follows, so nothing has selected "a" yet.
    combo.SetDataSource({"a"});
    EXPECT_EQ(combo.SelectIndex(), -1);
    EXPECT_FALSE(combo.SelectDisplayText());
}

// A bar separates the entries and a semicolon the numbers within one. A piece with the wrong count
// of numbers becomes an empty entry in its place, so the entries after it keep their positions: of
// "1;2|3|4;5" the middle one is none.
TEST(TextForms, IdCountAndProbCountPieces) {
    using IdEntries = std::vector<std::optional<ConfigIdCount>>;
    EXPECT_EQ(ConfigIdCountHelper::FromString("1;2|3|4;5"),
              (IdEntries{ConfigIdCount{1, 2}, std::nullopt, ConfigIdCount{4, 5}}));
    // An empty text gives no list at all, whereas an empty list below writes an empty text, so the
    // two directions do not mirror each other here.
    EXPECT_FALSE(ConfigIdCountHelper::FromString(""));
    const IdEntries pairs{ConfigIdCount{1, 2}, ConfigIdCount{4, 5}};
    EXPECT_EQ(ConfigIdCountHelper::ToString(pairs), "1;2|4;5");
    EXPECT_EQ(ConfigIdCountHelper::ToString(IdEntries{}), "");

    using ProbEntries = std::vector<std::optional<ConfigProbCount>>;
    EXPECT_EQ(ConfigProbCountHelper::FromString("7;1;50"), (ProbEntries{ConfigProbCount{7, 1, 50}}));
    // Two numbers where three are needed: the list exists, but its one entry is none.
    EXPECT_EQ(ConfigProbCountHelper::FromString("7;1"), (ProbEntries{std::nullopt}));
    EXPECT_EQ(ConfigProbCountHelper::ToString(ProbEntries{ConfigProbCount{7, 1, 50}, ConfigProbCount{8, 2, 5}}),
              "7;1;50|8;2;5");

    EXPECT_EQ(ArrayToString::ToString(std::optional<std::vector<std::int32_t>>({1, 2, 3}), ','), "1,2,3");
    // No list gives no text, which is not the same as an empty text.
    EXPECT_FALSE(ArrayToString::ToString(std::optional<std::vector<std::int32_t>>(), ','));
    EXPECT_EQ(ArrayToString::ToString(std::optional<std::vector<float>>({0.5f, 2}), ','), "0.5,2");
}

// Unlike the entries above, one bad piece here voids the whole list: an empty piece, trailing
// letters, a comma at the end or a number beyond 32 bits. Blanks around a piece and a leading sign
// are accepted.
TEST(TextForms, IntegerListsParseWhole) {
    using Ints = std::vector<std::int32_t>;
    const struct {
        const char* text;
        std::optional<Ints> parsed;
    } cases[] = {
        {"1,2,3", Ints{1, 2, 3}}, {" -4 , +5", Ints{-4, 5}}, {"7", Ints{7}},       {"", std::nullopt},
        {"1,,2", std::nullopt},   {"1,2a", std::nullopt},    {"1,", std::nullopt}, {"99999999999", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(IntArrayFromString::Parse(c.text, ','), c.parsed) << c.text;
}

// ---- debug settings ----------------------------------------------------------------------------

class DebugSettingTest : public PanelTest {
protected:
    void TearDown() override {
        // Comes before the base class deletes the folder, because Shutdown may still write the
        // file there. It also drops the loaded record, which would otherwise reach the next test.
        DebugSettingMngr::Shutdown();
        PanelTest::TearDown();
    }
    fs::path File() const { return dir / "debug.json"; }
};

TEST_F(DebugSettingTest, NoFileGivesTheDefaultsAndTheShutdownWritesAllSixKeys) {
    DebugSettingMngr::SaveAll();  // nothing loaded yet: nothing written
    EXPECT_FALSE(fs::exists(File()));
    // The first call loads the record and returns a reference to it, so the change below goes
    // straight into the shared record. Loading alone creates no file.
    auto& setting = DebugSettingMngr::GetDebugSetting();
    EXPECT_FALSE(setting.showProfileBtn);
    EXPECT_EQ(setting.serverTimestamp, 0);
    EXPECT_FALSE(fs::exists(File()));
    setting.showLevelMapId = true;  // not saved until the next save
    EXPECT_FALSE(fs::exists(File()));
    DebugSettingMngr::Shutdown();
    // The comparison is with the exact text, so the order of the keys and the lack of spaces
    // count. Only showLevelMapId differs from the defaults.
    EXPECT_EQ(ReadFile(File()),
              R"({"language":"","showProfileBtn":false,"useOnlineDomain":false,"showLevelMapId":true,)"
              R"("serverTimestamp":0,"Buid":""})");
    // After a shutdown the record is read again from the file.
    EXPECT_TRUE(DebugSettingMngr::GetDebugSetting().showLevelMapId);
}

// A key that is missing keeps its default and an unknown one such as "extra" is passed over. A
// null, broken or empty file counts as no settings and does not stop the load.
TEST_F(DebugSettingTest, AFileKeepsWhatItHoldsAndDefaultsTheRest) {
    const struct {
        const char* text;
        bool showProfileBtn;
        std::int64_t stamp;
    } cases[] = {
        {R"({"showProfileBtn":true})", true, 0},
        {R"({"serverTimestamp":1800000000,"extra":[1]})", false, 1800000000},
        {"null", false, 0},
        {"{broken", false, 0},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        // Replaces the file that the Shutdown of the case before has written.
        WriteFile(File(), c.text);
        const auto& setting = DebugSettingMngr::GetDebugSetting();
        EXPECT_EQ(setting.showProfileBtn, c.showProfileBtn) << c.text;
        EXPECT_EQ(setting.serverTimestamp, c.stamp) << c.text;
        EXPECT_FALSE(setting.useOnlineDomain) << c.text;
        // Without this the next case would get the record already in memory and its file would not
        // be read.
        DebugSettingMngr::Shutdown();
    }
}

// ---- the text window and the outlines ----------------------------------------------------------

TEST_F(PanelTest, TheTextWindowTakesTitleTextAndAFirstFontSize) {
    DisplayInfoPlan::Show("存档信息", "line", 15);
    auto& plan = TorvManager::Attach<DisplayInfoPlan>();
    EXPECT_EQ(plan.GetTitle(), "存档信息");
    EXPECT_EQ(plan.GetFontSize(), 15);
    // The drawing sets up the text style, so the size and height are checked only after it.
    plan.OnGUI();
    EXPECT_EQ(plan.TextAreaStyle().fontSize, 15);
    // A short text still fills the window's height.
    EXPECT_GE(plan.TextAreaStyle().fixedHeight,
              plan.GetRect().height - BasePanelWindow::kTitleBarHeight - plan.BtnStyle().fixedHeight);
    // The same window takes the new title and text but keeps its first size: it stays at 15
    // although 30 is passed.
    DisplayInfoPlan::Show("second", "other", 30);
    EXPECT_EQ(&TorvManager::Attach<DisplayInfoPlan>(), &plan);
    EXPECT_EQ(plan.GetTitle(), "second");
    EXPECT_EQ(plan.GetInfo(), "other");
    plan.OnGUI();
    EXPECT_EQ(plan.TextAreaStyle().fontSize, 15);
    TorvManager::Detach<DisplayInfoPlan>();
}

TEST_F(PanelTest, OutlinesFollowTheTouchShapesOfTheElementNodes) {
    std::vector<std::string> errors;
    // Collects the errors that Draw logs while the scene has no element layer; there has to be
    // exactly one. The listener refers to a local list, so it is removed as soon as that call is
    // over.
    const int listener = Log::AddListener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    });
    DrawColliderOutline::Draw();
    Log::RemoveListener(listener);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("未找到ElementLayer"), std::string::npos);

    Ref<Node> map = Node::Create("GameMap");
    // With this layer below the map, the second Draw finds what the first one reported as missing.
    Ref<Node> layer = Node::Create("Element Layer", map);
    Ref<Node> polygon = Node::Create("a", layer);
    auto shape = polygon->Add<PolygonCollider2D>();
    shape->SetPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    // The offset has to be added to each point, so the corner (1, 1) is drawn at (1.5, 1).
    shape->SetOffset({0.5f, 0});
    Ref<Node> box = Node::Create("b", layer);
    // A box has a size but no points of its own. Its corners lie half the size from the centre, so
    // 2 x 1 gives x of -1 and 1 and y of -0.5 and 0.5.
    box->Add<BoxCollider2D>()->SetSize({2, 1});
    // A node without a touch shape must be left alone and get no line renderer.
    Ref<Node> bare = Node::Create("c", layer);

    DrawColliderOutline::Draw();
    // Copies the points out of the renderer so that they can be compared as a plain list. It needs
    // a renderer on the node, which Draw has added.
    const auto points = [](const Ref<Node>& n) {
        auto span = n->Get<LineRenderer>()->GetPoints();
        return std::vector<glm::vec2>(span.begin(), span.end());
    };
    EXPECT_EQ(points(polygon), (std::vector<glm::vec2>{{0.5f, 0}, {1.5f, 0}, {1.5f, 1}, {0.5f, 1}}));
    EXPECT_EQ(points(box), (std::vector<glm::vec2>{{-1, -0.5f}, {1, -0.5f}, {1, 0.5f}, {-1, 0.5f}}));
    EXPECT_FLOAT_EQ(polygon->Get<LineRenderer>()->GetWidth(), DrawColliderOutline::kWidth);
    EXPECT_EQ(polygon->Get<LineRenderer>()->GetColor(), (Color{1, 0, 0, 1}));
    EXPECT_FALSE(bare->TryGet<LineRenderer>());

    // The outlines go by emptying their points; the renderers stay on the nodes, where the checks
    // below still find them.
    DrawColliderOutline::DontDraw();
    EXPECT_TRUE(points(polygon).empty());
    EXPECT_TRUE(points(box).empty());
}

}  // namespace
}  // namespace torv::debug::hacker::test
