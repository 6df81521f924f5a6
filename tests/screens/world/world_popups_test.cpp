// The popups of fog chunks and quest boxes over small templates with the paths the code reads.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/ui_events.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/text.h"
#include "engine/storage/preferences.h"
#include "player/camp/home_manager.h"
#include "player/player_manager.h"
#include "save/records/guide_records.h"
#include "save/storage/archive_system.h"
#include "screens/chain/chain_ui.h"
#include "screens/world/world_fog_chunk_ui.h"
#include "screens/world/world_hint_ui.h"
#include "screens/world/world_quest_box_ui.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/shared_screens_fixture.h"
#include "world/element/entities/element_box_entity.h"
#include "world/fog/fog_layer.h"
#include "world/records/element_records.h"
#include "world/records/records_archive.h"

namespace torv::screens {

namespace {

using ui::test::ScreensFixture;

// kChunk is both the id of the ConfFog row and the id the panels are opened with, and kNeed is
// that row's UnlockPower. The bar values below are shares of 50: a power of 20 gives 0.4 and a
// power of 10 gives 0.2.
constexpr int kChunk = 6, kNeed = 50;
constexpr int kBox = 150, kBoxId = 150000;
const core::AssetUri kPanelUri("ui/popups_test", "panel");
const core::AssetUri kBoxUri("ui/popups_test", "box");
const core::AssetUri kWaitUri("ui/popups_test", "wait");

// Gives each test a started player, an empty table of lessons, one fog row and three registered
// screens built from the small templates below. Tests change the power through SetPower and let
// frames pass with Frame or FrameFor; the panels are expected to catch up during those frames.
// What they check is read back from the nodes by path.
class WorldPopups : public ScreensFixture {
protected:
    // Lock starts active, Tap starts inactive and the slider starts at 0, so a filled bar or a
    // visible Tap in a test is the panel's own doing. The node names are the paths the panel looks
    // up and must stay in step with its path constants.
    static constexpr std::string_view kPanelXml = R"(<Template><Node name="panel"><RectTransform sizeDelta="240,220"/>
        <Node name="Lock"><RectTransform sizeDelta="240,220"/><UIRaycast/>
          <Node name="Icon"><RectTransform sizeDelta="60,60"/></Node>
          <Node name="Progress"><RectTransform sizeDelta="200,40"/><Slider value="0"/>
            <Node name="Text"><Text/></Node></Node>
          <Node name="Des"><Text/></Node></Node>
        <Node name="Tap" active="false"><RectTransform sizeDelta="200,200"/><Image/>
          <Node name="EffHolder"/><Node name="CheckImage"><Image/></Node><Node name="TipsText"><Text/></Node></Node>
        </Node></Template>)";
    // OkButton and UnlockButton both start active, so a test that finds one of them hidden proves
    // that the dialog chose between them. The slider starts at 0 for the same reason.
    static constexpr std::string_view kBoxXml =
        R"(<Template><Node name="box"><RectTransform anchorMin="0,0" anchorMax="1,1"/>
        <Node name="Dialog"><RectTransform sizeDelta="600,700"/>
          <Node name="NameBg"><Node name="NameText"><Text/></Node></Node>
          <Node name="Content">
            <Node name="Content"><Node name="DescText"><Text/></Node><Node name="QuestDesc"><Text/></Node>
              <Node name="Progress"><Node name="QuestActor"/><Node name="QuestProgress"><Text/></Node>
                <Node name="Slider"><RectTransform sizeDelta="200,40"/><Slider value="0"/></Node></Node></Node>
            <Node name="RewardDesText"><Text/></Node>
            <Node name="RewardContent"><Node name="Reward0"><Node name="Actor"/></Node>
              <Node name="Reward1"><Node name="Actor"/></Node><Node name="Reward2"><Node name="Actor"/></Node></Node></Node>
          <Node name="CloseButton"><RectTransform sizeDelta="80,80" anchoredPosition="250,300"/><HitArea/><Button/></Node>
          <Node name="OkButton"><RectTransform sizeDelta="200,100" anchoredPosition="-150,-250"/><Image/><Button/>
            <Node name="Text"><Text/></Node></Node>
          <Node name="UnlockButton"><RectTransform sizeDelta="200,100" anchoredPosition="150,-250"/><Image/><Button/>
            <Node name="Text"><Text/></Node></Node>
        </Node></Node></Template>)";
    static constexpr std::string_view kWaitXml =
        R"(<Template><Node name="wait"><RectTransform anchorMin="0,0" anchorMax="1,1"/>
        <Node name="Text"><Text/></Node></Node></Template>)";

    // The order matters: the bundles are queued in _extraBundles ahead of the base SetUp, the
    // screens are registered after it, and the player starts last, once preferences and archive
    // both point at the scratch folder.
    void SetUp() override {
        BundleWriter bundle;
        bundle.Add("panel", AssetKind::Template, kPanelXml);
        bundle.Add("box", AssetKind::Template, kBoxXml);
        bundle.Add("wait", AssetKind::Template, kWaitXml);
        _extraBundles.emplace_back("ui/popups_test", std::move(bundle));
        BundleWriter effects;
        // A bare node under the effect's name is enough, since no test here looks at the effect
        // itself.
        effects.Add("eff_fog_tap", AssetKind::Template, R"(<Template><Node name="eff_fog_tap"/></Template>)");
        _extraBundles.emplace_back("sfx/world", std::move(effects));
        ScreensFixture::SetUp();
        Register("WorldFogChunkNormalUI", kPanelUri, ui::UIDepthMode::Bottom, 0, true, true);
        Register("WorldQuestBoxUI", kBoxUri, ui::UIDepthMode::Top, 5);
        // Any screen can wait in the queue; a small one stands for the popups behind the box.
        Register("WorldWorkArrowUI", kWaitUri, ui::UIDepthMode::Bottom, 0);
        // The process id keeps test processes that run at the same time out of each other's
        // folder. Tests within one process share the path, which is why it is emptied before use.
        _dir = std::filesystem::temp_directory_path() / ("torv-popups-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        // Open reports failure through the returned text, and an empty one means success.
        ASSERT_EQ(Preferences::Main().Open(_dir / Preferences::kFileName), "");
        save::ArchiveSystem::UseFolder(_dir);
        bool error = false;
        ASSERT_TRUE(player::PlayerManager::Startup(error));
    }
    // This runs even when an ASSERT in SetUp has failed, so the player is shut down only if it was
    // started. The archive lets go of the scratch folder before that folder is deleted.
    void TearDown() override {
        ui::UIQueueHelper::Clear();
        if (player::PlayerManager::IsInited()) player::PlayerManager::Shutdown(false);
        save::ArchiveSystem::UseFolder({});
        std::filesystem::remove_all(_dir);
        ScreensFixture::TearDown();
    }
    // The manager is only asked to add, so the difference is added: going from 20 to 50 adds 30,
    // and going from 50 to 10 adds -40.
    static void SetPower(int power) {
        player::HomeManager::AddDragonPower(power - player::HomeManager::GetDragonPower());
    }
    // Builds a box without a board: its node has no parent, and the count of the task is written
    // straight into the info instead of being earned. The caller has to Dispose the box once its
    // dialog is done with.
    std::shared_ptr<world::ElementBoxEntity> QuestBox(int count, int maxCount) {
        auto info = std::make_shared<world::ElementInfo>(kBox, world::ItemFrom::None, "", false);
        info->BoxId = kBoxId;
        info->BoxMissionInfo.Count = count;
        info->BoxMissionInfo.MaxCount = maxCount;
        return std::make_shared<world::ElementBoxEntity>("Box", Node::Create("Box"), nullptr, info,
                                                         core::WorldLocation({0, 0}, {1, 1}));
    }

    // No lesson but those a test writes: with the shipped lessons loaded, the power a test sets
    // would start the daily trade's lesson.
    records_test::ScopedRows<design_data::ConfGuide> guideRows{{}};
    // As a member the row is in place before SetUp runs and stays until after TearDown, so it
    // covers the player's start and shutdown too. The lambda is called on the spot because the row
    // is filled field by field.
    records_test::ScopedRows<design_data::ConfFog> fogRows{{[] {
        design_data::ConfFog row;
        row.ID = kChunk;
        row.UnlockPower = kNeed;
        return row;
    }()}};
    std::filesystem::path _dir;
};

// Follows one panel through three powers: 20 at opening, a rise to 50, which is animated, and a
// fall to 10, which is not. Lock and Tap have to swap only when the bar has arrived, not when the
// power changes.
TEST_F(WorldPopups, AChunkShowsThePowerAgainstItsNeedAndOpensOnceReached) {
    SetPower(20);
    world::FogChunk chunk(nullptr, kChunk);
    const auto panel = ui::UIManager::OpenUI<WorldFogChunkNormalUI>(&chunk, kChunk);
    ASSERT_TRUE(panel);
    Frame();
    EXPECT_EQ(panel->GetComponent<Text>(WorldFogChunkNormalUI::kProgressTextPath)->GetText(), "20/50");
    EXPECT_NEAR(panel->GetBarValue(), 0.4f, 1e-4f) << "at opening the bar stands at its place at once";
    EXPECT_FALSE(panel->IsActive(WorldFogChunkNormalUI::kTapPath));
    EXPECT_TRUE(panel->IsActive(WorldFogChunkNormalUI::kLockPath));

    // A rise takes a second, whatever its size; meanwhile the lock is not a tap target.
    SetPower(kNeed);
    // Half way through a run from 0.4 to 1.0 an even pace would stand at 0.7. The wide bounds of
    // 0.5 and 0.9 prove that the bar is under way without fixing its exact curve.
    FrameFor(0.5);
    EXPECT_TRUE(panel->IsBarMoving());
    EXPECT_GT(panel->GetBarValue(), 0.5f);
    EXPECT_LT(panel->GetBarValue(), 0.9f);
    EXPECT_FALSE(panel->IsActive(WorldFogChunkNormalUI::kTapPath));
    // Together with the half second above this makes 1.1 seconds, just past the one second that
    // the rise takes.
    FrameFor(0.6);
    EXPECT_FALSE(panel->IsBarMoving());
    EXPECT_EQ(panel->GetComponent<Text>(WorldFogChunkNormalUI::kProgressTextPath)->GetText(), "50/50");
    EXPECT_TRUE(panel->IsActive(WorldFogChunkNormalUI::kTapPath));
    EXPECT_FALSE(panel->IsActive(WorldFogChunkNormalUI::kLockPath));

    // A fall snaps at the next frame.
    SetPower(10);
    Frame();
    Frame();
    // 10 of 50 is 0.2. After two frames a bar that was still gliding down from 1.0 would be far
    // from it.
    EXPECT_NEAR(panel->GetBarValue(), 0.2f, 1e-4f);
    EXPECT_TRUE(panel->IsActive(WorldFogChunkNormalUI::kLockPath));
    ui::UIManager::CloseUI(Ref<ui::BaseUI>(panel));
}

// Covers the gap between the power being there and the panel showing it. OnLockClick has to judge
// by the player's power at the moment of the tap, not by what the panel displays.
TEST_F(WorldPopups, ALockTappedOnceThePowerSufficesOpensTheChunkAndAsksForNothing) {
    SetPower(20);
    world::FogChunk chunk(nullptr, kChunk);
    const auto panel = ui::UIManager::OpenUI<WorldFogChunkNormalUI>(&chunk, kChunk);
    ASSERT_TRUE(panel);
    Frame();
    panel->OnLockClick();
    EXPECT_FALSE(panel->IsUnlocked()) << "short of power, the lock only explains";
    // The first tap may have queued an explanation. Clearing it means that whatever the checks
    // below find in the queue comes from the second tap.
    ui::UIQueueHelper::Clear();

    // The power is there but the panel still shows its lock, as while the tutorial holds it back.
    SetPower(kNeed);
    // No frame has run since SetPower, so the panel has had no chance to swap Lock for Tap. This
    // is the precondition of the test, hence the fatal check.
    ASSERT_TRUE(panel->IsActive(WorldFogChunkNormalUI::kLockPath));
    panel->OnLockClick();
    EXPECT_TRUE(panel->IsUnlocked()) << "the chunk starts to open";
    EXPECT_FALSE(ui::UIQueueHelper::GetCurrentUI()) << "no dialog asks for power the player has";
    // A dialog could be showing already or still be waiting its turn, so both places are looked
    // at.
    EXPECT_TRUE(ui::UIQueueHelper::Waiting().empty());
    ui::UIManager::CloseUI(Ref<ui::BaseUI>(panel));
}

TEST_F(WorldPopups, AChunkTheTutorialIsStillToShowIsNotOfferedBeforeItsStepEvenAfterARestart) {
    // The lesson of group 1005 shows this chunk at its second step; the power is there before.
    design_data::ConfGuide focus;
    focus.ID = 100501;
    focus.GroupId = 1005;
    focus.StepId = 1;
    focus.FocusFogId = kChunk;
    design_data::ConfGuide before;
    before.ID = 100403;
    before.GroupId = 1004;
    before.StepId = 3;
    // The copy keeps group 1005 but must drop FocusFogId, or two rows would claim to show the
    // chunk.
    design_data::ConfGuide after = focus;
    after.ID = 100502;
    after.StepId = 2;
    after.FocusFogId = 0;
    // For the length of this test these rows stand in place of the fixture's empty table of
    // lessons.
    const records_test::ScopedRows<design_data::ConfGuide> rows{{before, focus, after}};
    save::GuideInfo& guide = player::PlayerManager::GetGuideInfo();
    // Row 100403 belongs to the group before 1005, so the row that focuses on the chunk still lies
    // ahead of the player.
    guide.SetCurrentGuideId(100403, false);
    SetPower(kNeed);

    // A panel opened afresh, as after a restart, stands full but keeps its lock.
    world::FogChunk chunk(nullptr, kChunk);
    const auto panel = ui::UIManager::OpenUI<WorldFogChunkNormalUI>(&chunk, kChunk);
    ASSERT_TRUE(panel);
    // Longer than the one second of a full rise, so a lock that still shows is being held back and
    // is not just waiting for the bar.
    FrameFor(1.2);
    EXPECT_FALSE(panel->IsActive(WorldFogChunkNormalUI::kTapPath));
    EXPECT_TRUE(panel->IsActive(WorldFogChunkNormalUI::kLockPath));
    panel->OnLockClick();
    // Tap is hidden at this point, so no real touch could reach it. Calling the handler directly
    // shows that it refuses by itself and does not rely on the hidden node.
    panel->OnTapClick();
    EXPECT_FALSE(panel->IsUnlocked()) << "a tap cannot open it before its lesson";
    EXPECT_FALSE(ui::UIQueueHelper::GetCurrentUI()) << "nor asks for power the player has";

    // The lesson reaches the chunk: its cue lets the panel show the power, and the tap opens it.
    guide.GuideMap[1005] = true;
    guide.SetCurrentGuideId(100502, false);
    core::EventManager::Send(core::GuideShowFogAnimEvent());
    FrameFor(1.2);
    EXPECT_TRUE(panel->IsActive(WorldFogChunkNormalUI::kTapPath));
    panel->OnTapClick();
    EXPECT_TRUE(panel->IsUnlocked());
    guide.ClearCurrentGuideId();
    ui::UIManager::CloseUI(Ref<ui::BaseUI>(panel));
}

// Two panels differ only in the type of their chunk. The free one is the control: it must stay
// visible in the states that hide the paid one, which ties the hiding to ChunkType and not to the
// lesson as such.
TEST_F(WorldPopups, APaidChunksOfferStaysOutOfSightWhileALessonLeadsAndUntilTheShopsLesson) {
    SetPower(kNeed);
    world::FogChunk paid(nullptr, kChunk), free(nullptr, kChunk);
    paid.ChunkType = world::FogChunkType::Paid;
    const auto paidPanel = ui::UIManager::OpenUI<WorldFogChunkNormalUI>(&paid, kChunk);
    const auto freePanel = ui::UIManager::OpenUI<WorldFogChunkNormalUI>(&free, kChunk);
    ASSERT_TRUE(paidPanel && freePanel);
    // A panel without a CanvasGroup draws at full strength, so a missing group counts as 1 and not
    // as a failure.
    const auto alpha = [](const Ref<WorldFogChunkNormalUI>& panel) {
        const auto* group = panel->GetUITransform()->TryGet<CanvasGroup>();
        return group ? group->GetAlpha() : 1.0f;
    };
    save::GuideInfo& guide = player::PlayerManager::GetGuideInfo();
    // The checks below depend on the tutorial being switched on; the last part of the test
    // switches it off by hand.
    ASSERT_TRUE(guide.OpenGuide);
    FrameFor(0.2);
    EXPECT_FLOAT_EQ(alpha(paidPanel), 0) << "the tutorial has yet to show the shop: the lessons lead on first";
    EXPECT_FLOAT_EQ(alpha(freePanel), 1);
    guide.GuideMap[1006] = true;
    FrameFor(0.2);
    EXPECT_FLOAT_EQ(alpha(paidPanel), 1) << "the shop's lesson is over";

    // Group 1006 is still marked as done here, so a current lesson is reason enough by itself to
    // hide the offer.
    guide.SetCurrentGuideId(100302, true);
    FrameFor(0.2);
    EXPECT_FLOAT_EQ(alpha(paidPanel), 0) << "it would draw a new player away from the lesson";
    const auto* group = paidPanel->GetUITransform()->TryGet<CanvasGroup>();
    ASSERT_TRUE(group);
    // Alpha and raycast blocking are separate settings of the group. With alpha 0 alone, an
    // invisible panel would still swallow touches.
    EXPECT_FALSE(group->BlocksRaycasts()) << "nor takes a tap meant for the board";
    EXPECT_FLOAT_EQ(alpha(freePanel), 1) << "a chunk opened by power is part of the lessons";

    guide.ClearCurrentGuideId();
    FrameFor(0.2);
    EXPECT_FLOAT_EQ(alpha(paidPanel), 1);

    // A player who left the tutorial before the shop's lesson sees the offer all the same.
    guide.GuideMap[1006] = false;
    guide.OpenGuide = false;
    FrameFor(0.2);
    EXPECT_FLOAT_EQ(alpha(paidPanel), 1);
    ui::UIManager::CloseUI(Ref<ui::BaseUI>(paidPanel));
    ui::UIManager::CloseUI(Ref<ui::BaseUI>(freePanel));
}

// The second popup is there to prove the handover: it must be absent while the box's dialog is
// open and appear once that one has closed. Both are opened through the queue and not through
// UIManager, since it is the queue's order that is tested.
TEST_F(WorldPopups, AQuestBoxShowsItsTaskAndClosesThroughTheQueue) {
    const auto box = QuestBox(3, 10);
    ui::UIQueueHelper::Enqueue<WorldQuestBoxUI>(box);
    ui::UIQueueHelper::Enqueue<WorldWorkArrowUI>(std::string("next"));
    FrameFor(0.5);
    const auto dialog = ui::UIManager::FindUI<WorldQuestBoxUI>();
    ASSERT_TRUE(dialog);
    // The dialog writes spaces around the slash, unlike the fog panel's 20/50. The bar below shows
    // the same task as a share, 3 of 10 being 0.3.
    EXPECT_EQ(dialog->GetComponent<Text>(WorldQuestBoxUI::kProgressPath)->GetText(), "3 / 10");
    EXPECT_NEAR(dialog->GetComponent<Slider>(WorldQuestBoxUI::kSliderPath)->GetValue(), 0.3f, 1e-4f);
    EXPECT_TRUE(dialog->IsActive(WorldQuestBoxUI::kOkPath));
    EXPECT_FALSE(dialog->IsActive(WorldQuestBoxUI::kUnlockPath));
    EXPECT_FALSE(ui::UIManager::FindUI<WorldWorkArrowUI>()) << "one popup at a time";

    // Closing and opening the next popup both take frames, so the results are looked at after half
    // a second.
    dialog->OnCloseClick();
    FrameFor(0.5);
    EXPECT_FALSE(ui::UIManager::FindUI<WorldQuestBoxUI>());
    EXPECT_TRUE(ui::UIManager::FindUI<WorldWorkArrowUI>()) << "the popup behind it follows";
    box->Dispose();
}

// The counterpart of the unfinished task above: at 10 of 10 the buttons trade places. Confirming
// has to do two things, unlock the box's own info and close the dialog.
TEST_F(WorldPopups, ADoneTaskOffersTheUnlockWhichOpensTheBox) {
    const auto box = QuestBox(10, 10);
    ui::UIQueueHelper::Enqueue<WorldQuestBoxUI>(box);
    FrameFor(0.5);
    const auto dialog = ui::UIManager::FindUI<WorldQuestBoxUI>();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->IsActive(WorldQuestBoxUI::kOkPath));
    EXPECT_TRUE(dialog->IsActive(WorldQuestBoxUI::kUnlockPath));
    dialog->OnConfirmClick();
    FrameFor(0.5);
    EXPECT_TRUE(box->Info->BoxIsUnlock);
    EXPECT_FALSE(ui::UIManager::FindUI<WorldQuestBoxUI>());
    box->Dispose();
}

// Needs no player and no screen: RewardPictures works out three pictures from a box's row, and the
// one table it needs here is the scoped row for the pool.
TEST(QuestBoxRewards, APoolShowsItsDefaultAndListedProductsFillTheSlotsByProductsLeave) {
    constexpr int kPool = 3103, kPoolDefault = 1910101;
    // The pool's id 3103 is what a box names as its product; the picture expected for it is the
    // row's DefaultProduct, 1910101.
    records_test::ScopedRows<design_data::ConfELementProduct> pools{{[] {
        design_data::ConfELementProduct row;
        row.ID = kPool;
        row.DefaultProduct = kPoolDefault;
        return row;
    }()}};
    const auto box = [](int product, int by1, int by2, std::vector<int> listed) {
        design_data::ConfElementBox row;
        row.Product = product;
        row.ByProduct1 = by1;
        row.ByProduct2 = by2;
        for (const int id : listed) row.ProductList.push_back(design_data::ConfigIdCount{id, 1});
        return row;
    };
    // The slots fill in the order Product, ByProduct1, ByProduct2, then the list, and what doesn't
    // count leaves no gap. In the third case ByProduct1 is 0, so 1910301 moves up into the second
    // slot and the list supplies just 1910102. In the last case 1910101 comes up three times, as
    // the pool's default, as ByProduct1 and in the list, and is shown once; 1910102 follows and
    // the third slot stays 0.
    const struct {
        const char* what;
        design_data::ConfElementBox row;
        std::array<int, 3> shown;
    } cases[] = {
        {"a pool and two listed products, no by-products",
         box(kPool, 0, 0, {1910102, 1910202}),
         {kPoolDefault, 1910102, 1910202}},
        {"three products named: the list is not read",
         box(1910301, 1910201, 1910202, {1910102}),
         {1910301, 1910201, 1910202}},
        {"one by-product, then the list", box(kPool, 0, 1910301, {1910102, 1910202}), {kPoolDefault, 1910301, 1910102}},
        {"nothing twice, and an empty slot when nothing is left",
         box(kPool, kPoolDefault, 0, {kPoolDefault, 1910102}),
         {kPoolDefault, 1910102, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(WorldQuestBoxUI::RewardPictures(c.row), c.shown) << c.what;
}

// The start is the focus less two and does not drop below 0: a focus of 5 starts at 3, while -1,
// 0, 1 and 2 all start at 0. A focus of 9, beyond the 8 passed in, starts at 7.
TEST(ChainEntry, StepsPopInFromTwoBeforeTheFocus) {
    const struct {
        int focus, start;
    } cases[] = {{-1, 0}, {0, 0}, {1, 0}, {2, 0}, {5, 3}, {9, 7}};
    for (const auto& [focus, start] : cases)
        EXPECT_EQ(ChainUi::EntryStartIndex(focus, 8), start) << "focus at " << focus;
}

}  // namespace
}  // namespace torv::screens
