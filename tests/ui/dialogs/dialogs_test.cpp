/*
 * These tests step the UI frame by frame and check when timed dialogs and animation helpers change
 * what they show, release input and call back. Most timing checks sit just before and just after
 * an expected moment, so changing a duration in the UI code means changing the waits here as well.
 * Callbacks count into local integers, which shows both a missing call and a repeated one. Touch
 * input, the design tables, the quit flag and the native bridge are shared between tests, so
 * whatever a test changes there has to be put back before the next one.
 */
#include "core/host/torv_manager.h"
#include "core/input/input_manager.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/activity_tables.h"
#include "engine/bridge/native_bridge.h"
#include "engine/canvas/canvas.h"
#include "sdk/device/android_native.h"
#include "tutorial/ui/guide_head_up_ui.h"
#include "tutorial/ui/guide_overlay_bundles.h"
#include "ui/dialogs/announcement_ui.h"
#include "ui/dialogs/common_dialogs.h"
#include "ui/dialogs/count_down_ui.h"
#include "ui/dialogs/talk_ui.h"
#include "ui/helpers/misc_helper.h"
#include "ui/loading/loading_screens.h"
#include "ui/scene/ui_anim_helper.h"
#include "ui/scene/user_power_cost_anim_helper.h"
#include "ui/shared_screens_fixture.h"

namespace torv::ui::test {

namespace {

class DialogsTest : public ScreensFixture {
protected:
    // Input is reset before the base class takes the screens down, so a test that stops while
    // touch is disabled does not pass that state on to the next.
    void TearDown() override {
        core::InputManager::Reset();
        ScreensFixture::TearDown();
    }
};

TEST_F(DialogsTest, CountdownShowsEachNumberThenItsLastWordThenCallsBack) {
    int calledBack = 0;
    const Ref<CountDownUI> count =
        UIManager::OpenUI<CountDownUI>(3, std::string("Start !"), std::function<void()>([&] { ++calledBack; }));
    ASSERT_TRUE(count);
    // Starts with the text present right after opening; the loop then appends only when the text
    // differs from the last entry, so a number that stays up for many frames is listed once.
    std::vector<std::string> shown{count->GetShownText()};
    bool iconHidden = false;
    for (int i = 0; i < 60 * 5 && !calledBack; ++i) {
        Frame();
        // The reference turns false once the screen has gone, so this check has to come before the
        // text and the icon are read.
        if (!count) break;
        if (count->GetShownText() != shown.back()) shown.push_back(count->GetShownText());
        iconHidden = !count->FindChild("Content/IconImage")->IsActiveSelf();
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1", "Start !"}));
    EXPECT_TRUE(iconHidden);
    EXPECT_EQ(calledBack, 1);
    // The loop allows 5 s of frames at 60 per second, so a countdown that never calls back fails
    // the checks instead of hanging the run.
    EXPECT_NEAR(Clock::Time(), 4.2, 0.1);
}

// Of the three taps two count: the first moves on from the fully typed line, the second comes too
// early and the third ends the talk. The callback is due only after the closing clip, within the
// next 0.3 s.
TEST_F(DialogsTest, TalkTypesEachLineAndCallsBackAfterTheLastTap) {
    int calledBack = 0;
    const Ref<TalkUI> talk =
        UIManager::OpenUI<TalkUI>(std::vector<std::string>{"Hello there", "Bye"}, std::string("guide_keeper"),
                                  std::string("Keeper_Name"), std::function<void()>([&] { ++calledBack; }));
    ASSERT_TRUE(talk);
    ASSERT_TRUE(talk->IsInitialized());
    FrameFor(0.35);  // the typing starts after a short pause
    EXPECT_TRUE(talk->IsTyping());
    // The whole line is reported even while it is still being typed, so IsTyping is what tells the
    // two states apart.
    EXPECT_EQ(talk->GetShownText(), "Hello there");
    FrameFor(1);
    EXPECT_FALSE(talk->IsTyping());

    Press({0, 0});
    EXPECT_EQ(talk->GetTalkIndex(), 1);
    Press({0, 0});  // within 0.3 s of the line: ignored
    EXPECT_EQ(talk->GetTalkIndex(), 1);
    FrameFor(0.3);
    Press({0, 0});
    EXPECT_EQ(calledBack, 0) << "the closing clip plays first";
    FrameFor(0.3);
    EXPECT_EQ(calledBack, 1);
    EXPECT_FALSE(UIManager::IsOpened<TalkUI>());
}

TEST_F(DialogsTest, WorldChangeBlocksInputUnderTheCoverUntilItCallsBack) {
    int finished = 0;
    MiscHelper::ReadyForChangeWorld([&] { ++finished; });
    // Touch must be off before a single frame has run, or a tap could still get in while the cover
    // is opening. Between 0.4 s and 0.7 s the callback runs, touch returns and the cover closes.
    EXPECT_FALSE(core::InputManager::TouchEnabled());
    FrameFor(0.4);
    EXPECT_TRUE(UIManager::IsOpened<ReadyUI>());
    EXPECT_EQ(finished, 0);
    FrameFor(0.3);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(core::InputManager::TouchEnabled());
    EXPECT_FALSE(UIManager::IsOpened<ReadyUI>());
}

/// The guide's banner, which a talk lets finish before it starts.
class TalkBannerTest : public DialogsTest {
protected:
    // The banner and its effect bundles are queued before the base SetUp, and the screen is
    // registered after it.
    void SetUp() override {
        BundleWriter screens;
        screens.Add("banner", AssetKind::Template, tutorial::test::kGuideBannerXml);
        _extraBundles.emplace_back("ui/banner_test", std::move(screens));
        tutorial::test::AddGuideEffectBundles(_extraBundles);
        DialogsTest::SetUp();
        Register("GuideHeadUpUI", core::AssetUri("ui/banner_test", "banner"), UIDepthMode::Top, 100, true, true);
    }
    static Ref<BaseUI> OpenBanner() {
        return UIManager::OpenUI<tutorial::GuideHeadUpUI>(std::string(), std::string("Merge three"),
                                                          std::string("Well done"), 900000);
    }
    // The counter is captured by reference, so it has to outlive the talk's use of the callback.
    static Ref<TalkUI> OpenTalk(int& calledBack) {
        return UIManager::OpenUI<TalkUI>(std::vector<std::string>{"Hello there"}, std::string("guide_keeper"),
                                         std::string("Keeper_Name"), std::function<void()>([&] { ++calledBack; }));
    }
};

/// Marks a banner as finishing without starting its finish, which would close it at once here.
struct FinishingBanner : tutorial::GuideHeadUpUI {
    // Naming the member through the derived struct gives access to a protected field, while the
    // resulting pointer still belongs to GuideHeadUpUI. It can therefore be applied to an ordinary
    // banner without casting it to FinishingBanner.
    static void Mark(tutorial::GuideHeadUpUI& banner) { banner.*(&FinishingBanner::_isFinish) = true; }
};

TEST_F(TalkBannerTest, ATalkHoldsInputForAFinishingBannerAndStartsWhenItGoes) {
    const Ref<BaseUI> banner = OpenBanner();
    ASSERT_TRUE(banner);
    FinishingBanner::Mark(*banner.As<tutorial::GuideHeadUpUI>());
    int calledBack = 0;
    const Ref<TalkUI> talk = OpenTalk(calledBack);
    ASSERT_TRUE(talk);
    // Half a second is longer than the pause a talk normally takes before typing, so a talk that
    // is still not initialized is really waiting for the banner.
    FrameFor(0.5);
    EXPECT_FALSE(talk->IsInitialized());
    EXPECT_FALSE(core::InputManager::TouchEnabled());

    // The banner's node goes without its finish (its world went, say).
    banner->GetNode().Destroy();
    FrameFor(0.2);
    EXPECT_FALSE(UIManager::FindUI("GuideHeadUpUI"));
    EXPECT_TRUE(talk->IsInitialized());
    EXPECT_TRUE(core::InputManager::TouchEnabled());
}

// Group 3 holds rows 1 and 3, and their Order values 2 and 1 turn them round to "first", "second";
// row 2 belongs to group 4 and drops out.
TEST_F(DialogsTest, DisplayTalkShowsTheGuideRowsLinesInOrderOnce) {
    auto& guides = design_data::ConfGuide::Data;
    auto& talks = design_data::ConfTalk::Data;
    guides.Reset(1);
    design_data::ConfGuide guide;
    guide.ID = 7;
    guide.TalkGroupId = 3;
    guide.TalkIcon = "guide_keeper";
    guide.TalkName = "Keeper_Name";
    guides.Add(guide);
    talks.Reset(3);
    const struct {
        int id, group, order;
        const char* text;
    } lines[] = {{1, 3, 2, "second"}, {2, 4, 1, "elsewhere"}, {3, 3, 1, "first"}};
    for (const auto& [id, group, order, text] : lines) {
        design_data::ConfTalk row;
        row.ID = id, row.GroupID = group, row.Order = order, row.TalkText = text;
        talks.Add(row);
    }
    EXPECT_EQ(MiscHelper::GetTalkTexts(3), (std::vector<std::string>{"first", "second"}));

    int finished = 0, ignored = 0;
    MiscHelper::DisplayTalk(7, [&] { ++finished; });
    // The second request is dropped, not queued: its callback has not run even after the first
    // talk has finished.
    MiscHelper::DisplayTalk(7, [&] { ++ignored; });  // one talk at a time
    const Ref<TalkUI> talk = UIManager::FindUI<TalkUI>();
    ASSERT_TRUE(talk);
    for (int tap = 0; tap < 2; ++tap) {
        // Waiting 0.4 s before each tap gets past the 0.3 s in which a new line ignores taps. Two
        // lines need two taps.
        FrameFor(0.4);
        Press({0, 0});
    }
    FrameFor(0.5);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ignored, 0);
    // The tables are static, so they are emptied again for the tests that follow.
    guides.Reset(0);
    talks.Reset(0);
}

// Vectors are compared exactly, so GetOffset has to return these very values. Only the footprints
// with an even side are shifted here: 2x1 by (1, 0.5) and 2x2 by (1.4, 0).
TEST(MiscHelperOffsets, FootprintsGiveTheirOffsets) {
    const struct {
        design_data::IntSize size;
        glm::vec2 offset;
    } cases[] = {{{1, 1}, {0, 0}}, {{2, 1}, {1, 0.5f}}, {{2, 2}, {1.4f, 0}}, {{3, 3}, {0, 0}}};
    for (const auto& [size, offset] : cases) EXPECT_EQ(MiscHelper::GetOffset(size), offset) << size.x << "x" << size.y;
}

TEST_F(DialogsTest, QuitLeavesOnceShortlyAfterThePress) {
    Register("QuitUI", kMessageBoxUri, UIDepthMode::Top, 30);
    int movedBack = 0;
    NativeBridge::Register(std::string(sdk::kGameHelperClass), "moveTaskToBack", [&](std::span<const BridgeValue>) {
        ++movedBack;
        return BridgeValue{};
    });
    // The flag is static: it is cleared here so that an earlier quit cannot satisfy the check, and
    // cleared again at the end.
    core::TorvManager::IsQuit = false;
    UIQueueHelper::Enqueue<QuitUI>();
    FrameFor(0.5);
    Tap(kFirstButton.x, kFirstButton.y);
    Frame();
    // A second tap while the exit is pending must not send the game to the background twice, which
    // is why movedBack is expected to be 1.
    Tap(kFirstButton.x, kFirstButton.y);
    FrameFor(0.4);
    EXPECT_FALSE(core::TorvManager::IsQuit) << "the app leaves 0.4 s after the click";
    FrameFor(0.2);
    EXPECT_TRUE(core::TorvManager::IsQuit);
    EXPECT_EQ(movedBack, 1) << "the game's own helper sends it to the background";
    EXPECT_FALSE(UIManager::IsOpened<QuitUI>());
    core::TorvManager::IsQuit = false;
    // The registered handler refers to the local movedBack, so it must be gone before this test
    // returns.
    NativeBridge::Clear();
}

// Each part after the first takes three digits: 2.10.3 becomes 2 * 1000000 + 10 * 1000 + 3 =
// 2010003. That ranks 1.100.0 above 1.9.0, which a comparison of the texts would not. A missing or
// non-numeric part gives 0.
TEST(AnnouncementVersions, NumbersAndTextsMatch) {
    const struct {
        std::string_view text;
        int number;
    } cases[] = {{"1.9.0", 1009000}, {"2.10.3", 2010003}, {"1.100.0", 1100000}, {"1.9", 0}, {"1.x.0", 0}};
    for (const auto& [text, number] : cases) EXPECT_EQ(AnnouncementUI::VersionNumber(text), number) << text;
    // The record keeps the number the announcement manager stores, and the screen reads it back.
    EXPECT_EQ(AnnouncementUI::VersionText(2010003), "2.10.3");
}

TEST(UserPowerFlight, TheCurveLeavesTheStartBulgingAndLandsOnTheEnd) {
    // Both ends lie at height 0, so a positive height halfway can only come from the bulge. With a
    // distance of 100 the control point is at (30, 30).
    const glm::vec2 begin{0, 0}, end{100, 0};
    EXPECT_EQ(UserPowerCostAnimHelper::PointAt(begin, end, 0), begin);
    EXPECT_EQ(UserPowerCostAnimHelper::PointAt(begin, end, 1), end);
    // The control point lies 0.3 of the distance right of and above the start.
    EXPECT_GT(UserPowerCostAnimHelper::PointAt(begin, end, 0.5f).y, 0);
}

// With no icons the flight time of 1.2 s is skipped and just the closing pause remains. The checks
// at 0.45 s and 0.55 s put it at about half a second.
TEST_F(DialogsTest, NoEnergyIconsStillCallBackAfterThePause) {
    int finished = 0;
    const Ref<Node> parent = Node::Create("Energy");
    UserPowerCostAnimHelper::PlayUserPowerFlyItemsQueue(parent, {0, 0}, {1, 1}, 1.2f, 0, [&] { ++finished; });
    FrameFor(0.45);
    EXPECT_EQ(finished, 0);
    FrameFor(0.1);
    EXPECT_EQ(finished, 1);
}

}  // namespace

}  // namespace torv::ui::test
namespace torv::ui::test {

namespace {

/// The dialogs with the level's energy icon template, for the flights of a level start.
class EnergyFlightTest : public DialogsTest {
protected:
    void SetUp() override {
        BundleWriter level;
        level.Add("UserPowerFlyItem", AssetKind::Template, R"(<Template><Node name="UserPowerFlyItem">
            <RectTransform sizeDelta="40,40"/><Image/></Node></Template>)");
        _extraBundles.emplace_back("ui/level/level", std::move(level));
        DialogsTest::SetUp();
    }
};

TEST_F(EnergyFlightTest, IconsLeaveOneAfterAnotherAndTheLastArrivalIsFollowedByThePause) {
    const Ref<Node> parent = Node::Create("Energy");
    parent->Add<RectTransform>();
    int arrived = 0, finished = 0;
    // Three icons of 1.2 s, 0.15 s apart: arrivals at 1.2, 1.35 and 1.5 s, the end at 2.0 s.
    UserPowerCostAnimHelper::PlayUserPowerFlyItemsQueue(
        parent, {0, 0}, {1, 1}, 1.2f, 3, [&] { ++finished; }, 0.7f, 0.15f, [&] { ++arrived; });
    // All the icons exist from the start, although they leave one after another; each is removed
    // when it arrives, so the child count falls as arrived rises.
    ASSERT_EQ(parent->GetChildCount(), 3);
    for (const auto& icon : parent->Children()) {
        EXPECT_EQ(icon->GetLocalScale(), glm::vec3(0.7f, 0.7f, 1));
        EXPECT_EQ(icon->Get<Canvas>()->GetSortingOrder(), design_data::Configure::FlyItemSortInOrder);
    }
    // Each row samples 0.05 s before or after an event. The last arrival is at 1.2 + 2 * 0.15 =
    // 1.5 s and the pause adds 0.5 s, so finished is still 0 at 1.95 s and 1 at 2.05 s.
    const struct {
        double until;
        int arrived, icons, finished;
    } steps[] = {{1.15, 0, 3, 0}, {1.25, 1, 2, 0}, {1.45, 2, 1, 0}, {1.95, 3, 0, 0}, {2.05, 3, 0, 1}};
    for (const auto& step : steps) {
        // The wait is worked out from the clock, so a step that runs slightly over does not push
        // the later samples back.
        FrameFor(step.until - Clock::Time());
        EXPECT_EQ(arrived, step.arrived) << step.until;
        EXPECT_EQ(parent->GetChildCount(), step.icons) << step.until;
        EXPECT_EQ(finished, step.finished) << step.until;
    }
}

// Two unlocks run at once, one on a node with its own canvas and one on a node without. The first
// must get back order 7 with no override, the second must lose the canvas it was lent. Touch and
// the mask are shared by both, so they are checked after both callbacks.
TEST_F(DialogsTest, AnUnlockLiftsTheButtonAboveTheMaskAndGivesItsCanvasBack) {
    Register("MaskUI", kCoverUri, UIDepthMode::Top, 90, true);
    const Ref<Node> own = Node::Create("OwnCanvas");
    own->Add<RectTransform>();
    const Ref<Canvas> canvas = own->Add<Canvas>();
    canvas->SetSortingOrder(7);
    const Ref<Node> bare = Node::Create("NoCanvas");
    bare->Add<RectTransform>();
    int finished = 0;
    UIAnimHelper::PlayUnlockAnim(own, {}, "unlock", [&] { ++finished; });
    UIAnimHelper::PlayUnlockAnim(bare, {}, "unlock", [&] { ++finished; });
    EXPECT_TRUE(canvas->IsOverrideSorting());
    EXPECT_EQ(canvas->GetSortingOrder(), UIAnimHelper::kUnlockSortingOrder);
    ASSERT_TRUE(bare->TryGet<Canvas>());
    EXPECT_EQ(bare->TryGet<Canvas>()->GetSortingOrder(), UIAnimHelper::kUnlockSortingOrder);
    EXPECT_FALSE(core::InputManager::TouchEnabled());
    EXPECT_TRUE(UIManager::IsOpened<MaskUI>());
    // No animation is passed in, so both unlocks end within 0.1 s. The mask takes longer to close
    // and is checked only after another half second.
    FrameFor(0.1);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(canvas->IsOverrideSorting());
    EXPECT_EQ(canvas->GetSortingOrder(), 7);
    EXPECT_FALSE(bare->TryGet<Canvas>()) << "the added canvas goes with the animation";
    EXPECT_TRUE(core::InputManager::TouchEnabled());
    FrameFor(0.5);
    EXPECT_FALSE(UIManager::IsOpened<MaskUI>());
}

}  // namespace

}  // namespace torv::ui::test
