/*
 * Checks the loading screen's tip order, progress bar and tip timer, and the overlay that closes
 * after a delay. The tip order is tested as a plain function of a list and a seed, without a
 * screen. The screen tests fill a three-row tips table, open the real screens, send them loader
 * events and move time on by frames. The table is static and shared, so it is filled before each
 * screen test and emptied after it.
 */
#include <set>

#include "design_data/tables/economy_tables.h"
#include "engine/canvas/slider.h"
#include "ui/loading/loader_ui.h"
#include "ui/loading/loading_screens.h"
#include "ui/shared_screens_fixture.h"

namespace torv::ui::test {

namespace {

std::vector<std::string> Numbered(int count) {
    std::vector<std::string> texts;
    for (int i = 1; i <= count; ++i) texts.push_back("tip " + std::to_string(i));
    return texts;
}

// The seed modulo the remaining count picks the index to take. With seed 3, index 3 of five is tip
// 4, index 3 of the remaining four is tip 5, index 0 of 1, 2, 3 is tip 1, index 1 of 2, 3 is tip
// 3, and tip 2 is left.
TEST(LoaderTips, EachTipIsTakenAtTheStartOfTheShrinkingList) {
    // 3 mod 5, 3 mod 4, 3 mod 3, 3 mod 2, 3 mod 1.
    EXPECT_EQ(LoaderUI::ShuffleTips(Numbered(5), 3),
              (std::vector<std::string>{"tip 4", "tip 5", "tip 1", "tip 3", "tip 2"}));
    EXPECT_TRUE(LoaderUI::ShuffleTips({}, 0).empty());
}

TEST(LoaderTips, AtMostSixtyFourFromTheWholeList) {
    const auto tips = LoaderUI::ShuffleTips(Numbered(70), 69);
    ASSERT_EQ(tips.size(), 64u);
    // 69 mod 70 is index 69, the last tip, so the draw runs over all seventy and the cut to 64
    // does not come first.
    EXPECT_EQ(tips.front(), "tip 70");
    EXPECT_EQ(std::set<std::string>(tips.begin(), tips.end()).size(), 64u);
}

class LoaderTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        auto& tips = design_data::ConfRuleLoadingTips::Data;
        tips.Reset(3);
        for (int id = 1; id <= 3; ++id) {
            design_data::ConfRuleLoadingTips row;
            row.ID = id;
            row.Tips = "Tip_" + std::to_string(id);
            tips.Add(row);
        }
    }
    void TearDown() override {
        design_data::ConfRuleLoadingTips::Data.Reset(0);
        ScreensFixture::TearDown();
    }
    static std::string Tip(const Ref<LoaderUI>& loader) {
        return loader->FindChild("LoadingTips")->Get<Text>()->GetText();
    }
};

TEST_F(LoaderTest, TheBarNeverShowsLessThanItsFloor) {
    const Ref<LoaderUI> loader = UIManager::OpenUI<LoaderUI>();
    ASSERT_TRUE(loader);
    EXPECT_FLOAT_EQ(loader->GetProgress(), LoaderUI::MinProgress);
    // 1 of 100 would be 0.01 and is raised to the floor. A maximum of 0 counts as finished, so 0
    // of 0 shows a full bar.
    const struct {
        int current, max;
        float shown;
    } cases[] = {{1, 100, LoaderUI::MinProgress}, {50, 100, 0.5f}, {0, 0, 1.0f}, {10, 10, 1.0f}};
    for (const auto& [current, max, shown] : cases) {
        core::EventManager::Send(core::LoaderEvent(current, max));
        EXPECT_FLOAT_EQ(loader->GetProgress(), shown) << current << "/" << max;
    }
    EXPECT_EQ(loader->FindChild("Version")->Get<Text>()->GetText().front(), 'V');
}

TEST_F(LoaderTest, TipsChangeEveryEightSecondsOnceTheTablesAreIn) {
    const Ref<LoaderUI> loader = UIManager::OpenUI<LoaderUI>();
    ASSERT_TRUE(loader);
    FrameFor(9);
    EXPECT_EQ(Tip(loader), "");  // no tables yet: no tips
    core::EventManager::Send(core::LoadConfigFinishedEvent());
    const std::string first = Tip(loader);
    EXPECT_EQ(loader->GetTips().size(), 3u);
    FrameFor(7.9);
    EXPECT_EQ(Tip(loader), first);
    FrameFor(0.2);
    EXPECT_NE(Tip(loader), first);
    // 16.2 more seconds bring the total to 24.3, just past the third change at 24, which returns
    // to the first of the three tips.
    FrameFor(8.1 * 2);
    EXPECT_EQ(Tip(loader), first) << "three tips come round again";
}

TEST_F(LoaderTest, LoadingOverlayClosesItselfAfterItsDelay) {
    const Ref<LoadingUI> timed = UIManager::OpenUI<LoadingUI>(1.5f);
    const Ref<LoadingUI> untimed = UIManager::OpenUI<LoadingUI>();
    FrameFor(1.45);
    EXPECT_FALSE(timed->IsClosed());
    FrameFor(0.1);
    // The reference turns empty once the screen is destroyed, so both an empty one and a closed
    // screen count as gone.
    EXPECT_TRUE(!timed || timed->IsClosed());
    FrameFor(5);
    EXPECT_FALSE(untimed->IsClosed());
}

}  // namespace

}  // namespace torv::ui::test
