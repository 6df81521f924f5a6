/*
 * Checks the pass screen, its reward and task pages and their rows against small templates without
 * art. The fixture adds the templates as extra bundles before the base set-up runs; a test then
 * builds the screen straight from its template, opens it and moves time on in fixed frames,
 * ticking the screen by hand. The page last shown outlives the screen that showed it, so a test
 * that leaves the reward page has to return to it before it ends. Tests that open the screen also
 * close it and step one more frame.
 */
#include "screens/pass/pass_ui.h"

#include <gtest/gtest.h>

#include "core/assets/old_asset_manager.h"
#include "core/framework/events/live_event_events.h"
#include "engine/canvas/text.h"
#include "screens/pass/pass_items.h"
#include "screens/pass/pass_pages.h"
#include "ui/core/ui_components.h"
#include "ui/screen_fixture.h"
#include "ui/views/torv_loop_view.h"
#include "world/records/mission_info.h"

namespace torv::screens {
namespace {

using ui::test::ScreenFixture;

// The two parts must match the bundle and asset names added in SetUp, since the screen is built
// from this address.
const core::AssetUri kPassUri("ui/pass_test", "pass");

/// The pass screen's paths, with a reward list of rows 100 high and 10 apart in a view 440 high
/// (four rows to a view, two to half of it).
constexpr std::string_view kPassXml = R"(<Template><Node name="pass">
    <RectTransform anchorMin="0,0" anchorMax="1,1"/><Node name="DatePositionTop"/><Node name="DatePositionBottom"/>
    <Node name="Content">
      <Node name="Progress"><Node name="Text"><RectTransform/><Text/></Node>
        <Node name="Slider"><RectTransform sizeDelta="200,20"/><Slider/></Node></Node>
      <Node name="MainPage"><RectTransform sizeDelta="600,440"/><Node name="Content"><RectTransform/>
        <Node name="NavButton"><Node name="Image"/><Node name="Text"/></Node>
        <Node name="RewardArea"><RectTransform/>
          <Node name="LoopViewV"><RectTransform sizeDelta="600,440"/>
            <TorvVerticalLoopView viewport="Content/MainPage/Content/RewardArea/LoopViewV/Viewport"
                content="Content/MainPage/Content/RewardArea/LoopViewV/Viewport/Content" itemSize="600,100" itemSpace="10"/>
            <Node name="Viewport"><RectTransform sizeDelta="600,440"/>
              <Node name="Content"><RectTransform anchorMin="0,1" anchorMax="1,1" pivot="0.5,1" sizeDelta="0,0"/></Node>
            </Node></Node></Node></Node></Node>
      <Node name="TaskPage"><Node name="Content" active="false">
        <Node name="TaskView"><Node name="ViewPort"><Node name="Content">
          <Node name="DailyTaskHint"><Node name="Text"><Text/></Node>
            <Node name="RefreshTime"><Node name="LabelText"><Text/></Node></Node></Node>
          <Node name="DailyTasks"><Node name="PassTaskItem0"><RectTransform/></Node>
            <Node name="PassTaskItem1"><RectTransform/></Node></Node>
          <Node name="SeasonTaskHint"><Node name="Text"><Text/></Node>
            <Node name="RefreshTime"><Node name="LabelText"><Text/></Node></Node></Node>
          <Node name="SeasonTasks"><RectTransform/></Node>
        </Node></Node></Node></Node></Node>
    </Node>
    <Node name="TabButtons">
      <Node name="TabButton0"><Node name="GraphicOff"/><Node name="GraphicOn"/>
        <Node name="Dot"><Node name="Text"><Text/></Node></Node></Node>
      <Node name="TabButton1"><Node name="GraphicOff"/><Node name="GraphicOn"/>
        <Node name="Dot"><Node name="Text"><Text/></Node></Node></Node>
    </Node>
    <Node name="Bottom"><Node name="Date"><RectTransform/></Node></Node>
  </Node></Template>)";

// The height of 100 equals the itemSize of the list above, and the scroll targets in the tests are
// worked out from it.
constexpr std::string_view kRewardRowXml = R"(<Template><Node name="PassRewardItem">
    <RectTransform sizeDelta="600,100"/>
    <Node name="Normal"><RectTransform/>
      <Node name="FreeRewards"><Node name="Items"><Node name="Item0"><RectTransform/></Node>
        <Node name="ClaimButton"><HitArea/><Node name="Text"><Text/></Node></Node></Node></Node>
      <Node name="PassRewards"><Node name="Items"><Node name="ClaimButton"><HitArea/>
        <Node name="Text"><Text/></Node></Node></Node></Node>
      <Node name="SkipButton"><HitArea/></Node></Node>
    <Node name="Loop"><RectTransform/><Node name="Item"><RectTransform/></Node></Node>
  </Node></Template>)";

// None of the three graphics is marked inactive here, so the checks of the Locked state pass only
// if Refresh itself turns the other two off.
constexpr std::string_view kTaskRowXml = R"(<Template><Node name="PassTaskItem"><RectTransform/><HitArea/>
    <Node name="NormalGraphic"><Node name="Icon"><RectTransform/></Node><Node name="Text"><Text/></Node>
      <Node name="Points"><Node name="Text"><Text/></Node></Node>
      <Node name="Progress"><RectTransform/><Slider/><Node name="Text"><Text/></Node></Node></Node>
    <Node name="LockedGraphic"><Node name="Text"><Text/></Node></Node>
    <Node name="EmptyGraphic"/>
  </Node></Template>)";

class PassUITest : public ScreenFixture {
protected:
    void SetUp() override {
        BundleWriter screen;
        screen.Add("pass", AssetKind::Template, kPassXml);
        // The base SetUp comes last in this method so that it finds the bundles collected here.
        _extraBundles.emplace_back("ui/pass_test", std::move(screen));
        BundleWriter rows;
        // No test asks for these two templates by name. The pages' own code loads them when it
        // makes a row, so the bundle path and the asset names have to stay as that code has them.
        rows.Add("passrewarditem", AssetKind::Template, kRewardRowXml);
        rows.Add("passtaskitem", AssetKind::Template, kTaskRowXml);
        _extraBundles.emplace_back("ui/pass", std::move(rows));
        // The milestone glow of the navigation button, as a bare node.
        BundleWriter effects;
        effects.Add("eff_pass_milestone", AssetKind::Template,
                    R"(<Template><Node name="eff_pass_milestone"/></Template>)");
        _extraBundles.emplace_back("sfx/pass", std::move(effects));
        // Makes component tags such as TorvVerticalLoopView known before a template that uses them
        // is built.
        ui::RegisterUIComponents();
        ScreenFixture::SetUp();
    }

    /// The screen as a tool would make it: outside the manager, which does not know it.
    Ref<PassUI> OpenPass() {
        const Ref<Node> root = core::OldAssetManager::CreateTemplateSync(kPassUri);
        EXPECT_TRUE(root);
        // The root is anchored from 0,0 to 1,1 and so takes its size from its parent; it goes
        // under the canvas before the screen is added and opened.
        root->SetParent(Node::FindAnywhere("Canvas-Top"), false);
        auto pass = root->Add<PassUI>();
        pass->Open({});
        return pass;
    }

    /// Frames with the screen ticked, as the manager would tick it.
    void Run(const Ref<PassUI>& pass, double seconds) {
        // The slack of 1e-9 keeps rounding in the summed steps from adding one frame too many when
        // `seconds` is a whole number of frames.
        for (double t = 0; t < seconds - 1e-9; t += Clock::kFrameStep) {
            Step();
            pass->Tick(static_cast<float>(Clock::kFrameStep));
        }
    }

    // Reads the node's own flag and not its parents', so a node inside a hidden page can still
    // count as shown. The path has to exist in the template.
    bool Shown(const Ref<PassUI>& pass, std::string_view path) const { return pass->FindChild(path)->IsActiveSelf(); }
};

// Opening by name yields no screen for either of the two, which is why the other tests build the
// pass screen by hand.
TEST_F(PassUITest, NothingInTheGameOpensIt) {
    EXPECT_FALSE(ui::UIManager::OpenUI("PassUI"));
    EXPECT_FALSE(ui::UIManager::OpenUI("PassBuyUI"));
}

TEST_F(PassUITest, TabsFollowThePageAndTheScreenRemembersIt) {
    auto pass = OpenPass();
    EXPECT_EQ(pass->CurrentPage(), PassUI::kRewardPage);
    EXPECT_TRUE(Shown(pass, "TabButtons/TabButton0/GraphicOn"));
    EXPECT_FALSE(Shown(pass, "TabButtons/TabButton0/GraphicOff"));
    EXPECT_TRUE(Shown(pass, "TabButtons/TabButton1/GraphicOff"));
    EXPECT_FALSE(Shown(pass, "TabButtons/TabButton0/Dot")) << "no red dots";

    pass->SwitchToPage(PassUI::kTaskPage);
    EXPECT_TRUE(Shown(pass, "TabButtons/TabButton1/GraphicOn"));
    // A page leaves by hiding its inner Content node, while the page node above it stays. The
    // template starts the task page in that same state.
    EXPECT_FALSE(Shown(pass, "Content/MainPage/Content")) << "the reward page left";
    pass->SwitchToPage(PassUI::kTaskPage);  // the page shown: only remembered
    // Read from the class and not from a screen: the value is shared by all pass screens, which is
    // how it lasts beyond Close.
    EXPECT_EQ(PassUI::OpenUpPageIndex(), PassUI::kTaskPage);
    pass->Close();
    Step();

    auto again = OpenPass();
    EXPECT_EQ(again->CurrentPage(), PassUI::kTaskPage) << "opens on the page last shown";
    // Puts the shared page index back. Without this a later test in the same process would open on
    // the task page and fail where it expects the reward page.
    again->SwitchToPage(PassUI::kRewardPage);
    again->Close();
    Step();
}

TEST_F(PassUITest, TaskPageNamesItsRowsAndOrdersDoneTasksFirst) {
    auto pass = OpenPass();
    auto* tasks = dynamic_cast<PassUITaskPage*>(pass->GetPage(PassUI::kTaskPage));
    ASSERT_TRUE(tasks);
    // The two rows the template holds under DailyTasks are taken over and renamed by index,
    // PassTaskItem1 becoming DailyTaskItem1. The size is asserted first because the next line
    // indexes the second row.
    ASSERT_EQ(tasks->DailyTaskItems().size(), 2u);
    EXPECT_EQ(tasks->DailyTaskItems()[1]->GetTransform()->GetName(), "DailyTaskItem1");
    // SeasonTasks is empty in the template, so the first request for row 0 makes it. The address
    // is compared because a repeated request must return that row and not a second one.
    PassTaskItem& season = tasks->GetOrCreateTaskItem(0);
    EXPECT_EQ(&tasks->GetOrCreateTaskItem(0), &season) << "the same row the second time";
    EXPECT_EQ(season.GetTransform()->GetName(), "PassTaskItem0");
    EXPECT_EQ(season.GetTransform()->GetParent()->GetName(), "SeasonTasks");

    world::MissionInfo done, open;
    done.MaxCount = open.MaxCount = 3;
    done.Count = 3;
    open.Count = 1;
    EXPECT_EQ(PassUITaskPage::TaskComparation(done, done), 0);
    EXPECT_EQ(PassUITaskPage::TaskComparation(done, open), -1);
    EXPECT_EQ(PassUITaskPage::TaskComparation(open, done), 1);
    // An open first task gives 1 whatever the second one is, so two open tasks do not compare as 0
    // the way two done ones do.
    EXPECT_EQ(PassUITaskPage::TaskComparation(open, open), 1);

    // Locked is drawn before a mission is set. Normal has to wait for SetInfo, since its progress
    // text is put together from the mission's Count of 1 and MaxCount of 3.
    season.Refresh(PassTaskItem::State::Locked);
    EXPECT_TRUE(season.IsActive("LockedGraphic"));
    EXPECT_FALSE(season.IsActive("NormalGraphic"));
    EXPECT_FALSE(season.IsActive("EmptyGraphic"));
    auto info = std::make_shared<world::MissionInfo>(open);
    season.SetInfo(info);
    season.Refresh(PassTaskItem::State::Normal);
    EXPECT_EQ(season.GetComponent<Text>("NormalGraphic/Progress/Text")->GetText(), "1/3");
    EXPECT_FALSE(season.IsGlowing());
    pass->Close();
    Step();
}

TEST_F(PassUITest, RewardListScrollsHalfAViewAboveTheRow) {
    auto pass = OpenPass();
    auto* rewards = dynamic_cast<PassUIMainPage*>(pass->GetPage(PassUI::kRewardPage));
    ASSERT_TRUE(rewards && rewards->LoopView());
    EXPECT_EQ(rewards->CountPerView(), 4);
    EXPECT_EQ(rewards->HalfCountPerView(), 2);

    // The rows of the list come from the page's own callbacks.
    ui::TorvVerticalLoopView& list = *rewards->LoopView();
    // Thirty rows, so the last index is 29. The callbacks capture the page as a plain pointer, and
    // closing still runs the deleting one, so the page has to live until the rows are gone.
    list.Initialize(
        30, 0, [rewards](int i) { return rewards->CreateRewardRow(i); },
        [rewards](const auto& item) { rewards->DeleteRewardRow(item); },
        [rewards](int i, const auto& item) { rewards->UpdateRewardRow(i, item); }, -1, rewards);
    ASSERT_FALSE(list.Items().empty());
    // The number in the node's name is the creation index and not the row shown; use the item's
    // Level to tell which row it stands for.
    EXPECT_EQ(list.Items()[0].Item->Obj()->GetName(), "PassReward_1") << "made for creation index 1, shows row 0";
    // The pointer form of any_cast gives null for another type instead of throwing, so the held
    // type must be exactly this shared_ptr. Both the cast and the pointer inside are checked.
    const auto* row = std::any_cast<std::shared_ptr<PassRewardItem>>(&list.Items()[2].Item->Param());
    ASSERT_TRUE(row && *row);
    EXPECT_EQ((*row)->Level(), 2);

    // The row two above the wanted one comes to the top: (row - 2) * 110 + 2, where 110 is a row
    // with its gap. Row 10 gives 882. Rows 1 and 2 both give 2, because the list does not scroll
    // above its first row.
    const struct {
        int row;
        float target;
    } cases[] = {{2, 2}, {1, 2}, {10, 8 * 110 + 2}};
    for (const auto& c : cases) {
        rewards->ScrollViewTo(c.row);
        // The scroll runs over several frames; 0.3 seconds must be enough for it to end before the
        // position is read.
        Run(pass, 0.3);
        EXPECT_FALSE(rewards->IsScrolling());
        EXPECT_FLOAT_EQ(list.Content->GetAnchoredPosition().y, c.target) << "row " << c.row;
    }
    // The way back from offset to row: (882 - 2) / 110 = 8, and two more is row 10. Offsets beyond
    // either end are held to the first and last rows, 0 and 29.
    EXPECT_EQ(rewards->FocusedRow(882), 10);
    EXPECT_EQ(rewards->FocusedRow(-500), 0);
    EXPECT_EQ(rewards->FocusedRow(1e6f), 29);
    pass->Close();
    Step();
    EXPECT_TRUE(list.Items().empty()) << "closing deletes the rows";
}

TEST_F(PassUITest, RedDotsAndThePointsBar) {
    auto pass = OpenPass();
    pass->SetPoints(40, 80);
    // The shown number climbs towards 40 over the frames, so reading it right after SetPoints
    // would be too early.
    Run(pass, 2);
    EXPECT_EQ(pass->MotionPoint(), 40) << "the bar counts up to the points";
    EXPECT_EQ(pass->GetComponent<Text>("Content/Progress/Text")->GetText(), "40/80");
    core::EventManager::Send(core::PassPointChangeEvent(false));  // red dots refresh: still none
    EXPECT_FALSE(Shown(pass, "TabButtons/TabButton1/Dot"));
    pass->Close();
    Step();
}

TEST_F(PassUITest, RewardValuesReadAsCounts) {
    EXPECT_EQ(PassRewardItem::RewardValueText(101, 3), "x3");
}

}  // namespace
}  // namespace torv::screens
