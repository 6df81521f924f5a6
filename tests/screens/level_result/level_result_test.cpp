// The reward choice after a won level: what picks cost, the free box, and the ways out of the
// screen, over small templates with the paths the code reads.
#include <gtest/gtest.h>

#include <filesystem>

#include "design_data/tables/element_tables.h"
#include "engine/text/text_styles.h"
#include "player/levels/level_chest_data_handler.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "screens/level_result/challenge_result_ui.h"
#include "screens/level_result/level_reward_items.h"
#include "screens/level_result/level_reward_selection.h"
#include "screens/level_result/level_victory_ui.h"
#include "screens/level_result/normal_level_reward_ui.h"
#include "ui/helpers/ui_helper.h"
#include "ui/player_screens_fixture.h"
#include "ui/toast/toast_helper.h"
#include "ui/toast/toast_ui.h"
#include "world/records/records_archive.h"

namespace torv::screens {

namespace {

using Item = player::LevelRewardItemData;
using Type = Item::Type;

constexpr int kBoxElement = 150;
// The box has an item id of its own, 150000, and leads to element 150 through the box row that the
// fixture adds below.
constexpr int kBox = 150000, kCore = 10001, kFree = 10002, kCheap = 10003, kDear = 10004;
constexpr int kCheapCost = 20, kDearCost = 30;

// The order matters: the index constants below and the literal 0 for the box are positions in this
// list. A cost of 0 makes an entry free, whatever its type.
const std::vector<Item> kOffer = {
    {Type::LevelChest, kBox, 1, 0},           {Type::CoreItem, kCore, 1, 0},          {Type::NormalFree, kFree, 2, 0},
    {Type::NormalPay, kCheap, 1, kCheapCost}, {Type::NormalPay, kDear, 1, kDearCost},
};
constexpr int kFreeIndex = 2, kCheapIndex = 3, kDearIndex = 4;

// One selection is driven through six clicks, so each step depends on the picks that the earlier
// ones left behind.
TEST(LevelRewardSelection, PicksAreChargedTogetherAgainstTheGemsAtHand) {
    constexpr int gems = 45;  // either priced item, not both
    LevelRewardSelection selection(kOffer, gems);
    // With 45 gems the cheap pick commits 20. The dear one would make 50 and is refused, leaving
    // 20. Handing the cheap one back gives 0, after which the dear one fits at 30 and the cheap
    // one is refused in turn. The free entry goes in without moving the sum.
    const struct {
        int index;
        bool stateBefore, selected, lacksGems;
        int committed;
    } steps[] = {
        {kCheapIndex, false, true, false, 20}, {kDearIndex, false, false, true, 20},
        {kCheapIndex, true, false, false, 0},  {kDearIndex, false, true, false, 30},
        {kCheapIndex, false, false, true, 30}, {kFreeIndex, false, true, false, 30},
    };
    for (const auto& step : steps) {
        // The gems at hand are passed in full each time; the selection itself subtracts what is
        // already committed.
        const auto change = selection.Toggle(step.index, step.stateBefore, gems);
        EXPECT_EQ(change.selected, step.selected) << "entry " << step.index;
        EXPECT_EQ(change.lacksGems, step.lacksGems) << "entry " << step.index;
        EXPECT_EQ(selection.SelectedGemCost(), step.committed) << "entry " << step.index;
    }
    // Only the dear pick is still charged, so 45 - 30 leaves 15.
    EXPECT_EQ(selection.RemainGemCount(), gems - kDearCost);
    EXPECT_EQ(selection.ChosenPayIds(), std::vector<int>{kDear});
    EXPECT_EQ(selection.ChosenFreeIds(), std::vector<int>{kFree});
    // FreeIds and PayIds split the whole offer by price, chosen or not: the box and the core item
    // appear here although neither was clicked.
    EXPECT_EQ(selection.FreeIds(), (std::vector<int>{kBox, kCore, kFree}));
    EXPECT_EQ(selection.PayIds(), (std::vector<int>{kCheap, kDear}));
}

// The limit is inclusive: 20 gems buy the item that costs 20, and 19 leave it unselected with the
// lack of gems reported.
TEST(LevelRewardSelection, ExactlyEnoughGemsBuyAndOneShortDoesNot) {
    const struct {
        int gems;
        bool selected;
    } cases[] = {{kCheapCost, true}, {kCheapCost - 1, false}};
    for (const auto& [gems, selected] : cases) {
        LevelRewardSelection selection(kOffer, gems);
        const auto change = selection.Toggle(kCheapIndex, false, gems);
        EXPECT_EQ(change.selected, selected) << gems << " gems";
        EXPECT_EQ(change.lacksGems, !selected) << gems << " gems";
        EXPECT_EQ(selection.AnySelected(), selected) << gems << " gems";
    }
}

TEST(LevelRewardSelection, AChosenFreeBoxStaysChosenAndOnlyPricedPicksGiveGemsBack) {
    LevelRewardSelection selection(kOffer, 100);
    EXPECT_TRUE(selection.Toggle(0, false, 100).selected);
    // Clicking the chosen free box again reports it as selected but unchanged, so a caller can
    // tell a refused hand-back from a fresh pick.
    const auto again = selection.Toggle(0, true, 100);
    EXPECT_TRUE(again.selected);
    EXPECT_FALSE(again.changed);

    selection.Toggle(kFreeIndex, false, 100);
    // The free item does come off again, unlike the box, but it cost nothing and so no gems are
    // reported as returned.
    EXPECT_FALSE(selection.Toggle(kFreeIndex, true, 100).gemsReturned);
    selection.Toggle(kCheapIndex, false, 100);
    EXPECT_TRUE(selection.Toggle(kCheapIndex, true, 100).gemsReturned);
    // Both ordinary items were switched on and off, which leaves the box from the first click as
    // the sole pick.
    EXPECT_EQ(selection.Selected().size(), 1u);
    EXPECT_EQ(selection.Selected().front().id, kBox);
}

TEST(LevelVictoryUi, StarsCountTheRunsMissionsExceptOnTheFirstLevels) {
    // Levels 2 and 3 give three stars whatever the status says. From 1001 on this table each set
    // bit is one star, in any position: 0b101 gives 2.
    const struct {
        int recordId;
        unsigned status;
        int stars;
    } cases[] = {{2, 0, 3}, {3, 0b001, 3}, {1001, 0, 0}, {1001, 0b100, 1}, {1001, 0b101, 2}, {1001, 0b111, 3}};
    for (const auto& [recordId, status, stars] : cases)
        EXPECT_EQ(LevelVictoryUi::StarCount(recordId, status), stars) << recordId << " " << status;
}

/// The content folder, found upwards from where the tests run.
std::string ContentFile(const std::string& relative) {
    // Tries the working directory and then each parent, so the tests can start from any folder
    // below the one that holds the content. An empty result means that no folder on the way had
    // the file.
    for (auto dir = std::filesystem::current_path(); !dir.empty(); dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / "content" / relative)) return (dir / "content" / relative).string();
        // The parent of a root path is that root again, so without this stop the loop would never
        // end when the file is missing.
        if (dir == dir.root_path()) break;
    }
    return {};
}

// The bundle and asset names must match those added in SetUp, or the screens have no template to
// open.
const core::AssetUri kRewardUri("ui/level/levelreward", "NormalLevelRewardUI");
const core::AssetUri kChallengeVictoryUri("ui/level/level", "ChallengeVictoryUI");

class LevelResultScreens : public ui::test::PlayerScreensFixture {
protected:
    // Node names and nesting are what the screen looks up by path, so renaming or moving a node
    // here breaks the lookup and not just the layout.
    static constexpr std::string_view kScreenXml = R"(<Template><Node name="NormalLevelRewardUI">
        <RectTransform anchorMin="0,0" anchorMax="1,1"/>
        <Node name="Content">
          <Node name="Title"><Node name="Text"><Text/></Node></Node>
          <Node name="RewardView"><Node name="Viewport"><Node name="Content">
            <Node name="BoxContent"/><Node name="ElementContent"/></Node></Node></Node>
          <Node name="Button">
            <Node name="ConfirmButton"><RectTransform sizeDelta="200,100"/><Image/><Button/>
              <Node name="Text"><Text/></Node></Node>
            <Node name="BackToCampBtn"><RectTransform sizeDelta="200,100"/><Image/><Button/>
              <Node name="Text"><Text/></Node></Node></Node></Node>
        <Node name="LevelChest"><RectTransform sizeDelta="100,100" anchoredPosition="-250,-500"/>
          <Node name="Content"><Image/></Node></Node></Node></Template>)";
    // Box cells and ordinary cells share these children; SetUp wraps them in a root node named
    // after each template.
    static constexpr std::string_view kItemNodes = R"(<RectTransform sizeDelta="180,200"/><HitArea/><Button/>
        <Node name="UIActor"/><Node name="NameText"><Text/></Node><Node name="DesText"><Text/></Node>
        <Node name="CountText"><Text/></Node><Node name="Bg"><Image/></Node><Node name="CoreBg"/><Node name="CoreLight"/>
        <Node name="FreeButton"><Node name="Text"><Text/></Node></Node>
        <Node name="CostButton"><Node name="Text"><Text/></Node></Node><Node name="Mask"/>)";

    // The bundles are handed over before the base setup, which prepares the content, and the
    // screens are registered after it, once there is a manager to register them with.
    void SetUp() override {
        BundleWriter bundle;
        bundle.Add("NormalLevelRewardUI", AssetKind::Template, kScreenXml);
        for (const std::string name : {"LevelRewardBoxItem", "LevelRewardNormalItem"})
            bundle.Add(name, AssetKind::Template,
                       "<Template><Node name=\"" + name + "\">" + std::string(kItemNodes) + "</Node></Template>");
        bundle.Add("BoxFlyItem", AssetKind::Template,
                   R"(<Template><Node name="BoxFlyItem"><RectTransform sizeDelta="80,80"/></Node></Template>)");
        _extraBundles.emplace_back("ui/level/levelreward", std::move(bundle));
        BundleWriter dialogs;
        dialogs.Add("ChallengeVictoryUI", AssetKind::Template, R"(<Template><Node name="ChallengeVictoryUI">
            <RectTransform anchorMin="0,0" anchorMax="1,1"/><Image/><Node name="Dialog"><RectTransform sizeDelta="400,400"/>
            <Node name="LabelText"><Text/></Node><Node name="TimeText"><Text/></Node>
            <Node name="Title"><Node name="Text"><Text/></Node></Node>
            <Node name="Rewards"><Node name="Npc_Actor_1"/><Node name="Npc_Actor_2"/></Node>
            <Node name="Buttons"><Node name="DoubleButton"><Image/><Button/><Node name="CostText"><Text/></Node>
                <Node name="Text"><Text/></Node></Node>
              <Node name="ContinueButton"><Image/><Button/><Node name="Text"><Text/></Node></Node></Node>
            </Node></Node></Template>)");
        _extraBundles.emplace_back("ui/level/level", std::move(dialogs));
        BundleWriter stars;
        for (const std::string name : {"eff_levelstar1", "eff_levelstar2", "eff_levelstar3", "eff_levelstar4"})
            stars.Add(name, AssetKind::Template, "<Template><Node name=\"" + name + "\"/></Template>");
        _extraBundles.emplace_back("sfx/eff_levelstar", std::move(stars));
        BundleWriter pictures;
        // This is the picture of element 150, the element behind the offered box and the challenge
        // prize.
        pictures.Add("element_150ui", AssetKind::Template, R"(<Template><Node name="element_150ui"/></Template>)");
        _extraBundles.emplace_back("map/element_ui", std::move(pictures));
        PlayerScreensFixture::SetUp();
        std::string styleError;
        // The styles come from the real content folder, not from a bundle built here, so a failed
        // search ends the setup with the loader's message.
        ASSERT_TRUE(TextStyles::LoadFile(ContentFile("ui/text_styles.xml"), styleError)) << styleError;
        Register("NormalLevelRewardUI", kRewardUri, ui::UIDepthMode::Top, 5);
        Register("ChallengeVictoryUi", kChallengeVictoryUri, ui::UIDepthMode::Top, 6);
    }
    void TearDown() override {
        // Dialogs still waiting in the queue are dropped before the base teardown, so none can
        // open while the screens are being taken down.
        ui::UIQueueHelper::Clear();
        PlayerScreensFixture::TearDown();
    }

    // Sets an exact balance through a call that adds: from 30 gems, a target of 100 adds 70; from
    // 120 it adds -20.
    static void SetGems(int gems) {
        const int now = player::PlayerManager::GetCurrency(core::CurrencyType::Gem);
        player::PlayerManager::AddCurrency(player::CurrencySourceType::Total, core::CurrencyType::Gem, gems - now,
                                           false);
    }
    // Runs one frame after opening, so the caller gets a screen that has had its first update but
    // has not yet reached the automatic pick.
    static Ref<NormalLevelRewardUI> Open(const std::vector<Item>& offer) {
        auto screen = ui::UIManager::OpenUI<NormalLevelRewardUI>(1005, offer);
        Frame();
        return screen;
    }
    // The offer must contain a box, since nothing is checked on the way. The reference points into
    // the screen's own cell and must not be used after the screen is gone.
    static LevelRewardBoxItem& Box(const Ref<NormalLevelRewardUI>& screen) {
        return *screen->GetBoxItemTransform(0)->Get<LevelRewardBoxItem>();
    }
    // The big toast serves as the sign that a reward was claimed. It looks at every open toast, so
    // one left from an earlier claim would count too.
    static bool ClaimToastShows() { return !ui::UIManager::FindAllUI<ui::ToastBigUI>().empty(); }

    // These rows are members, so they are in the tables before SetUp runs and stay until after
    // TearDown. Together they lead from the box id to its element and from there to its name.
    records_test::ScopedRows<design_data::ConfElementBox> boxRows{{[] {
        design_data::ConfElementBox row;
        row.ID = kBox;
        row.ElementID = kBoxElement;
        return row;
    }()}};
    records_test::ScopedRows<design_data::ConfElement> elementRows{{[] {
        design_data::ConfElement row;
        row.ID = kBoxElement;
        row.Name = "Box_Name";
        return row;
    }()}};
};

TEST_F(LevelResultScreens, TheFreeBoxIsChosenAfterAPauseAndAPricedOneNever) {
    auto screen = Open(kOffer);
    EXPECT_FALSE(Box(screen).IsSelected());
    // Goes just past the pause, so the pick has been made while little else has had time to
    // happen.
    FrameFor(NormalLevelRewardUI::kAutoPickSeconds + 0.05);
    EXPECT_TRUE(Box(screen).IsSelected());
    Box(screen).OnClick();
    EXPECT_TRUE(Box(screen).IsSelected()) << "a free box cannot be handed back";
    // The first screen is closed before the second opens, so that the lookup by type and the
    // timers concern one screen at a time.
    ui::UIManager::CloseUI(screen.As<ui::BaseUI>());
    Frame();

    // With 100 gems the box at 15 is affordable, so it stays unselected because it has a price and
    // not because gems are lacking.
    SetGems(100);
    auto priced = Open({{Type::LevelChest, kBox, 1, 15}, {Type::NormalFree, kFree, 1, 0}});
    FrameFor(1);
    EXPECT_FALSE(Box(priced).IsSelected());
}

TEST_F(LevelResultScreens, LeavingBeforeTheFreeBoxLandsStillPutsItInTheChest) {
    // At once, before the pause is over, and while the box is in the air.
    int slot = 0;
    // The first wait confirms before the automatic pick, so confirming must choose the box itself;
    // the second confirms after the pick but before the flight ends.
    for (const double wait : {0.0, NormalLevelRewardUI::kAutoPickSeconds + 0.1}) {
        auto screen = Open(kOffer);
        FrameFor(wait);
        screen->OnConfirmClick();
        EXPECT_TRUE(Box(screen).IsSelected()) << "after " << wait << " s";
        EXPECT_TRUE(Box(screen).IsDelivered()) << "after " << wait << " s";
        // The chest keeps the box from the first round, so the second round looks one slot
        // further: slot 0, then slot 1.
        EXPECT_EQ(player::LevelChestDataHandler::GetBoxID(slot++), kBox) << "after " << wait << " s";
        EXPECT_EQ(screen->GetChooseFreeRewardIdArray(), std::vector<int>{kBox}) << "after " << wait << " s";
        EXPECT_TRUE(ClaimToastShows()) << "the chosen box is claimed, not skipped";
        // Long enough for the cover to close the screen and for a flight already under way to
        // land.
        FrameFor(4);
        EXPECT_FALSE(ui::UIManager::IsOpened<NormalLevelRewardUI>());
        // The slot was advanced above, so this reads the one after the new box; 0 there means it
        // was delivered once.
        EXPECT_EQ(player::LevelChestDataHandler::GetBoxID(slot), 0) << "a landing flight adds no second box";
        // Otherwise the toast of this round would satisfy the claim check of the next.
        ui::ToastHelper::Clear();
        Frame();
    }
}

TEST_F(LevelResultScreens, TheBackKeyConfirmsWhereAPlainCloseClaimsNothing) {
    SetGems(50);
    // A single priced item keeps the automatic pick of a free box out of this test.
    const std::vector<Item> offer = {{Type::NormalPay, kCheap, 1, kCheapCost}};
    auto screen = Open(offer);
    ASSERT_TRUE(screen->CheckSelectChange(0, false));
    // The price is held back as soon as the item is picked: 50 - 20 leaves 30 before anything is
    // claimed.
    EXPECT_EQ(screen->RemainGemCount(), 50 - kCheapCost);
    // Closing through the manager goes round the confirm step, so the pick is dropped and no toast
    // appears.
    ui::UIManager::CloseUI(screen.As<ui::BaseUI>());
    Frame();
    EXPECT_FALSE(ClaimToastShows());

    screen = Open(offer);
    ASSERT_TRUE(screen->CheckSelectChange(0, false));
    // The back key takes the same way out as the confirm button: it claims the pick, then leaves.
    EXPECT_TRUE(screen->OnBackKey());
    EXPECT_TRUE(ClaimToastShows()) << "the pick is claimed on the way out";
    EXPECT_TRUE(ui::UIManager::IsOpened<NormalLevelRewardUI>()) << "it closes behind the cover, not at once";
    screen->OnBackKey();  // a second press while leaving changes nothing
    FrameFor(4);
    EXPECT_FALSE(ui::UIManager::IsOpened<NormalLevelRewardUI>());
}

TEST_F(LevelResultScreens, TheBackKeyOnAChallengeVictoryContinuesOutOfTheLevel) {
    // The world-change cover stands between its two halves.
    constexpr double kCoverShows = 0.45;
    // The dialog is opened through the queue, as its closing below also goes through the queue.
    // The lookup may find nothing, so callers check the result first.
    const auto open = [] {
        ui::UIQueueHelper::Enqueue<ChallengeVictoryUi>(60, design_data::ConfigIdCount{0, 10}, 10, 1);
        Frame();
        return ui::UIManager::FindUI<ChallengeVictoryUi>();
    };
    auto dialog = open();
    ASSERT_TRUE(dialog);
    // This half is the control: after the same wait as below no cover may be up, which shows that
    // the cover comes from the back key.
    ui::UIQueueHelper::Close(dialog.As<ui::BaseUI>());
    FrameFor(kCoverShows);
    EXPECT_FALSE(ui::UIManager::FindUI("ReadyUI")) << "a plain close stays in the level";

    dialog = open();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->OnBackKey());
    FrameFor(kCoverShows);
    EXPECT_FALSE(ui::UIManager::IsOpened<ChallengeVictoryUi>());
    EXPECT_TRUE(ui::UIManager::FindUI("ReadyUI")) << "the way out of the level begins";
    // Lets the change of world that has begun run on before the fixture is torn down.
    FrameFor(1);
}

TEST_F(LevelResultScreens, AChallengePrizeThatIsNoCreatureStillShowsItsPicture) {
    // An egg or a heap of gems, as the challenges give: the second picture waits for a double.
    ui::UIQueueHelper::Enqueue<ChallengeVictoryUi>(60, design_data::ConfigIdCount{kBoxElement, 10}, 10, 1);
    Frame();
    const auto dialog = ui::UIManager::FindUI<ChallengeVictoryUi>();
    ASSERT_TRUE(dialog);
    // Both slots are filled when the dialog opens, including the one for the doubled prize, so
    // doubling has a picture ready to reveal.
    for (const std::string_view slot : {"Dialog/Rewards/Npc_Actor_1", "Dialog/Rewards/Npc_Actor_2"}) {
        const Ref<Node> node = dialog->FindChild(slot);
        ASSERT_TRUE(node) << slot;
        EXPECT_TRUE(node->TryFind(ui::UIHelper::kActorContentName)) << slot;
    }
    // Its own active flag is what is checked, so the answer does not depend on whether a parent is
    // hidden.
    EXPECT_FALSE(dialog->FindChild("Dialog/Rewards/Npc_Actor_2")->IsActiveSelf());
}

TEST_F(LevelResultScreens, SkippingWithNothingChosenClosesAtOnce) {
    auto screen = Open({{Type::NormalPay, kCheap, 1, kCheapCost}});
    // Nothing free is offered, so confirming has nothing to choose or claim. One frame is enough
    // for the screen to go, where a claimed pick waits for the cover.
    screen->OnConfirmClick();
    Frame();
    EXPECT_FALSE(ui::UIManager::IsOpened<NormalLevelRewardUI>());
    EXPECT_FALSE(ClaimToastShows());
}

}  // namespace

}  // namespace torv::screens
