// When the level dialogs hand over to one another: a start short of energy goes to the refill
// dialog, and closing either with too little energy left offers the way back to the camp. And when
// an advert may take time off a level chest.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/host/user_time_stamp.h"
#include "design_data/tables/activity_tables.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text.h"
#include "player/camp/home_manager.h"
#include "player/levels/level_manager.h"
#include "player/player_manager.h"
#include "save/records/camp_records.h"
#include "save/records/level_records.h"
#include "screens/level_entry/level_chest_ui.h"
#include "screens/level_entry/level_detail_ui.h"
#include "screens/level_entry/user_power_dialogs.h"
#include "sdk/game_sdk_manager.h"
#include "ui/helpers/reward_ad_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/player_screens_fixture.h"
#include "world/records/records_archive.h"

namespace torv::screens {
namespace {

using ui::test::PlayerScreensFixture;

// kCost is the price of a normal play and of every challenge stage alike, so the tests put the
// energy at kCost or one below it to stand on either side of the limit.
constexpr int kLevel = 1000, kCost = 10;
/// A challenge whose first prize is an egg and whose second is a creature of power 42.
constexpr int kChallenge = 1002, kEgg = 2000101, kCreature = 5001, kCreaturePower = 42;
const core::AssetUri kDetailUri("ui/level_dialogs_test", "detail");
const core::AssetUri kPowerUri("ui/level_dialogs_test", "power");
const core::AssetUri kCampUri("ui/level_dialogs_test", "camp");
const core::AssetUri kChallengeUri("ui/level_dialogs_test", "challenge");

// The tests set the energy, open a dialog through the queue, call the handler of a button directly
// and then ask which dialog is up. The config rows are members, so they exist before SetUp runs
// and outlast TearDown.
class LevelDialogs : public PlayerScreensFixture {
protected:
    static constexpr std::string_view kDetailXml = R"(<Template><Node name="detail">
        <RectTransform anchorMin="0,0" anchorMax="1,1"/>
        <Node name="Dialog"><RectTransform sizeDelta="600,800"/>
          <Node name="Name"><Node name="Text"><Text/></Node></Node>
          <Node name="CloseButton"><RectTransform sizeDelta="80,80"/><HitArea/><Button/></Node>
          <Node name="Content">
            <Node name="History"><Node name="Progress"/>
              <Node name="Score"><Node name="TimeText"><Text/></Node><Node name="ScoreText"><Text/></Node></Node></Node>
            <Node name="Reward"><Node name="Chest"/><Node name="Lock"/><Node name="Items"><Node name="Text"><Text/></Node></Node></Node>
            <Node name="StartButton"><RectTransform sizeDelta="200,100"/><Image/><Button/>
              <Node name="StartText"><Text/></Node><Node name="Power"><Node name="Text"><Text/></Node></Node></Node></Node>
        </Node></Node></Template>)";
    // The sizes matter to the test that measures this dialog. Content begins 300 below the top of
    // the 800 high dialog and is 420 high, which leaves 80 under it. RefillEnergy fills the top
    // 190 of Content and RecoverEnergyByAd the bottom 190, with 40 between them, so the advert's
    // part ends 80 above the dialog's edge.
    static constexpr std::string_view kPowerXml = R"(<Template><Node name="power">
        <RectTransform anchorMin="0,0" anchorMax="1,1"/>
        <Node name="Dialog"><RectTransform sizeDelta="600,800"/>
          <Node name="NameText"><Text/></Node><Node name="DesText"><Text/></Node>
          <Node name="CountDownText"><Text/></Node>
          <Node name="CloseButton"><RectTransform sizeDelta="80,80"/><HitArea/><Button/></Node>
          <Node name="Content">
            <RectTransform anchorMin="0.5,1" anchorMax="0.5,1" pivot="0.5,1" sizeDelta="540,420" anchoredPosition="0,-300"/>
            <Node name="SplitImage"/>
            <Node name="RefillEnergy">
              <RectTransform anchorMin="0,1" anchorMax="1,1" sizeDelta="0,190" anchoredPosition="0,-95"/>
              <Node name="RefillTittle"><Text/></Node>
              <Node name="BgImage"><Node name="PowerTextDia"><Text/></Node></Node>
              <Node name="BuyButton"><RectTransform sizeDelta="200,100"/><Image/><Button/>
                <Node name="BuyText"><Text/></Node></Node></Node>
            <Node name="RecoverEnergyByAd">
              <RectTransform anchorMin="0,0" anchorMax="1,0" sizeDelta="0,190" anchoredPosition="0,95"/>
              <Node name="AdTittle"><Text/></Node>
              <Node name="BgImage"><Node name="PowerTextAd"><Text/></Node></Node>
              <Node name="AdButton"><RectTransform sizeDelta="200,100"/><Image/><Button/>
                <Node name="AdText"><Text/></Node></Node></Node></Node>
        </Node></Node></Template>)";
    static constexpr std::string_view kCampXml = R"(<Template><Node name="camp">
        <RectTransform anchorMin="0,0" anchorMax="1,1"/>
        <Node name="Dialog"><Node name="NameBg"><Node name="NameText"><Text/></Node></Node><Node name="DesText"><Text/></Node>
          <Node name="CloseButton"><HitArea/><Button/></Node>
          <Node name="ConfirmButton"><Image/><Button/><Node name="ConfirmText"><Text/></Node></Node></Node>
        </Node></Template>)";

    /// The challenge's dialog with the parts of its three tiers.
    static std::string ChallengeXml() {
        // The loop's index becomes the number in the node's name, Reward0 to Reward2, and the test
        // of the tiers builds its paths with the same number.
        std::string tiers;
        for (int i = 0; i < 3; ++i)
            tiers += fmt::format(R"(<Node name="Reward{}"><Image/><Node name="Title"><Text/></Node>
                <Node name="RewardUIActor"/><Node name="Status"><Node name="Yes"><Node name="Time"><Text/></Node></Node>
                <Node name="No"><Node name="Icon"/><Node name="Dragon"><Text/></Node><Node name="Name"><Text/></Node>
                </Node></Node></Node>)",
                                 i);
        return R"(<Template><Node name="challenge"><RectTransform anchorMin="0,0" anchorMax="1,1"/>
            <Node name="Dialog"><Node name="Name"><Node name="Text"><Text/></Node></Node>
              <Node name="CloseButton"><HitArea/><Button/></Node>
              <Node name="Content">
                <Node name="Time"><Node name="Text"><Text/></Node><Node name="Time"><Text/></Node></Node>
                <Node name="StartButton"><Image/><Button/><Node name="StartText"><Text/></Node>
                  <Node name="Power"><Node name="Text"><Text/></Node></Node></Node>
                <Node name="Reward">)" +
               tiers + "</Node></Node></Node></Node></Template>";
    }

    void SetUp() override {
        BundleWriter bundle;
        bundle.Add("detail", AssetKind::Template, kDetailXml);
        bundle.Add("power", AssetKind::Template, kPowerXml);
        bundle.Add("camp", AssetKind::Template, kCampXml);
        bundle.Add("challenge", AssetKind::Template, ChallengeXml());
        _extraBundles.emplace_back("ui/level_dialogs_test", std::move(bundle));
        // The bundle and the template are named after the AssetPack "testkin" in npcRows. The
        // second tier's prize is that creature, so its picture has a node to come from.
        BundleWriter creature;
        creature.Add("testkinui", AssetKind::Template, R"(<Template><Node name="testkinui"/></Template>)");
        _extraBundles.emplace_back("npc/testkin_ui", std::move(creature));
        PlayerScreensFixture::SetUp();
        // The names given here are the ones that Open and FindUI look up by text; a name changed
        // in one place only would make Open answer false.
        Register("LevelDetailUI", kDetailUri, ui::UIDepthMode::Top, 2);
        Register("GetUserPowerUi", kPowerUri, ui::UIDepthMode::Top, 1);
        Register("ReturnCampUi", kCampUri, ui::UIDepthMode::Top, 1);
        Register("ChallengeDetailUI", kChallengeUri, ui::UIDepthMode::Top, 2);
    }
    void TearDown() override {
        // Drops dialogs still waiting in the queue before the screens are taken down, so that none
        // is left over for the next test.
        ui::UIQueueHelper::Clear();
        PlayerScreensFixture::TearDown();
    }
    static void SetEnergy(int power) { player::HomeManager::GetUserPowerInfo().SetPower(power); }
    // Tells whether a screen of that registered name is up at the moment. Handovers take some
    // frames, so callers run FrameFor before they ask.
    static bool Open(std::string_view name) { return static_cast<bool>(ui::UIManager::FindUI(name)); }
    /// Opens the dialog through the queue, closes it by its close button's handler, and tells
    /// whether the way back to the camp came up; then clears the screens for the next case.
    template <class T, class D, class... A>
    static bool CloseOffersCamp(void (D::*close)(), A... params) {
        ui::UIQueueHelper::Enqueue<T>(params...);
        Frame();
        const auto dialog = ui::UIManager::FindUI<T>();
        EXPECT_TRUE(dialog);
        // gtest's ASSERT macros need a function that returns void, so the check is an EXPECT
        // followed by a return. D is deduced apart from T because a pointer to a handler inherited
        // from a base class carries the base's type.
        if (!dialog) return false;
        (static_cast<D&>(*dialog).*close)();
        // Time for the dialog to close and for the next one, if there is one, to come up. Asking
        // at once could miss an offer that is still on its way.
        FrameFor(0.5);
        const bool offered = Open("ReturnCampUi");
        // Takes the offer down and empties the queue, then lets the closing play out, so the next
        // case of a loop does not find this one's dialog.
        ui::UIManager::CloseUI(ui::UIManager::FindUI("ReturnCampUi"));
        ui::UIQueueHelper::Clear();
        FrameFor(0.5);
        return offered;
    }

    // Two levels: a normal one whose play costs kCost, and a challenge with a price and a time
    // limit for each of its stages. Its rewards refer to the egg and to the creature by id.
    records_test::ScopedRows<design_data::ConfLevel> levelRows{
        {[] {
             design_data::ConfLevel row;
             row.ID = kLevel;
             row.CommonPower = kCost;
             return row;
         }(),
         [] {
             design_data::ConfLevel row;
             row.ID = kChallenge;
             row.Challenge = true;
             row.ChallengePower = {kCost, kCost, kCost};
             row.ChallengeTime = {300, 240, 200};
             // Each count is the gem price of a double.
             row.ChallengeReward = {design_data::ConfigIdCount{kEgg, 10}, design_data::ConfigIdCount{kCreature, 15}};
             return row;
         }()}};
    // Has the same id as the challenge's second reward. That match lets the dialog find the power
    // of 42 to show in place of a count.
    records_test::ScopedRows<design_data::ConfNpc> npcRows{{[] {
        design_data::ConfNpc row;
        row.ID = kCreature;
        row.Power = kCreaturePower;
        row.AssetPack = "testkin";
        return row;
    }()}};
};

// With 9 of the 10 energy needed, the start must end in the refill dialog and leave no trace: the
// energy is still 9 and the level has no record.
TEST_F(LevelDialogs, AStartShortOfEnergyHandsOverToTheRefillAndSpendsNothing) {
    SetEnergy(kCost - 1);
    ui::UIQueueHelper::Enqueue<LevelDetailUI>(kLevel);
    Frame();
    const auto detail = ui::UIManager::FindUI<LevelDetailUI>();
    ASSERT_TRUE(detail);
    detail->OnPlayClick();
    // The detail dialog has to close and the refill to open after it, and that takes more than one
    // frame.
    FrameFor(0.5);
    EXPECT_FALSE(Open("LevelDetailUI"));
    const auto refill = ui::UIManager::FindUI<GetUserPowerUi>();
    ASSERT_TRUE(refill);
    EXPECT_EQ(player::HomeManager::GetUserPower(), kCost - 1);
    EXPECT_EQ(player::LevelManager::GetMapItemInfoByLevelId(kLevel), nullptr) << "no record before a real start";

    // Opened by a start, closing it always offers the camp.
    refill->OnCloseBtnClick();
    FrameFor(0.5);
    EXPECT_TRUE(Open("ReturnCampUi"));
}

// The limit is strict: 9 cannot pay for another play and brings the offer, while exactly 10 can
// and brings none.
TEST_F(LevelDialogs, ClosingTheEntryOffersTheCampOnlyBelowANormalPlaysCost) {
    const struct {
        int energy;
        bool offered;
    } cases[] = {{kCost - 1, true}, {kCost, false}};
    for (const auto& c : cases) {
        SetEnergy(c.energy);
        EXPECT_EQ(CloseOffersCamp<LevelDetailUI>(&LevelDetailUI::OnBtnCloseClick, kLevel), c.offered)
            << "energy " << c.energy;
    }
}

TEST_F(LevelDialogs, AChallengeTierShowsACreaturesPowerOrOneOfAnyOtherPrize) {
    // A win gives one of the prize (two when doubled); the tier's count is no amount of it.
    ui::UIQueueHelper::Enqueue<ChallengeDetailUI>(kChallenge);
    Frame();
    const auto detail = ui::UIManager::FindUI<ChallengeDetailUI>();
    ASSERT_TRUE(detail);
    // The row gives the egg a count of 10 and the creature a count of 15, and neither number may
    // appear. The egg shows one piece and the creature its power from npcRows. Both texts stand in
    // the same node of their tier, so one path serves both cases.
    const struct {
        int tier;
        std::string_view shown;
    } cases[] = {{0, "×1"}, {1, "42"}};
    for (const auto& [tier, shown] : cases) {
        const auto label =
            detail->GetComponent<Text>(fmt::format("Dialog/Content/Reward/Reward{}/Status/No/Dragon", tier));
        // The label is used on the next line, so a missing node ends the test here instead of
        // reading through null.
        ASSERT_TRUE(label) << "tier " << tier;
        EXPECT_EQ(label->GetText(), shown) << "tier " << tier;
    }
}

TEST_F(LevelDialogs, TheRefillFromTheMapsTipOffersTheCampOnlyWhenNearlyEmpty) {
    // The limit itself still brings the offer: at kEnoughPowerToStay the camp is offered, one
    // above it is not. The entry dialog differs, as it makes no offer at exactly the cost of a
    // play.
    const struct {
        int energy;
        bool offered;
    } cases[] = {{GetUserPowerUi::kEnoughPowerToStay + 1, false}, {GetUserPowerUi::kEnoughPowerToStay, true}};
    for (const auto& c : cases) {
        SetEnergy(c.energy);
        EXPECT_EQ(CloseOffersCamp<GetUserPowerUi>(&GetUserPowerUi::OnCloseBtnClick, std::string("button"), true),
                  c.offered)
            << "energy " << c.energy;
    }
}

TEST_F(LevelDialogs, WithoutAnAdvertTheRefillEndsBelowItsGemOfferAsItWouldBelowTheAdvert) {
    // The advert is offered only below the energy's limit.
    records_test::ScopedRows<design_data::ConfRuleParameter> rules{{[] {
        design_data::ConfRuleParameter row;
        row.ID = 1;
        // Sets the limit to 100, so the energy of 9 set below is well under it and whether the
        // advert shows depends on its ready state alone.
        row.InitialUserPower = {kCost * 10, kCost * 10};
        return row;
    }()}};
    SetEnergy(kCost - 1);
    // Corner 0 is the bottom left and corner 1 the top left. World positions let parts with
    // different parents be compared directly.
    const auto bottom = [](const Ref<GetUserPowerUi>& dialog, std::string_view path) {
        return dialog->GetComponent<RectTransform>(path)->GetWorldCorners()[0].y;
    };
    const auto top = [](const Ref<GetUserPowerUi>& dialog, std::string_view path) {
        return dialog->GetComponent<RectTransform>(path)->GetWorldCorners()[1].y;
    };
    constexpr std::string_view kRefill = "Dialog/Content/RefillEnergy", kAdvert = "Dialog/Content/RecoverEnergyByAd";
    // `margin` is the paper left under the lowest offer and `refillFromTop` the distance from the
    // dialog's top to the gem offer. Together they show that the dialog became shorter while its
    // upper part kept its place.
    struct Measure {
        float margin = 0, refillFromTop = 0;
    };
    // Opens the refill dialog with or without a ready advert, measures it and closes it again, so
    // that the second run starts from clean screens.
    const auto measure = [&](bool advert) {
        sdk::GameSDKManager::SetAdReadyState(advert);
        ui::UIQueueHelper::Enqueue<GetUserPowerUi>(std::string("button"), true);
        // A full second lets the opening and the layout settle, so the corners are read at rest.
        FrameFor(1);
        const auto dialog = ui::UIManager::FindUI<GetUserPowerUi>();
        Measure m;
        EXPECT_TRUE(dialog);
        // The lambda returns a Measure, so it cannot use ASSERT; a missing dialog is reported by
        // the EXPECT above and gives zeros.
        if (!dialog) return m;
        EXPECT_EQ(dialog->IsActive(kAdvert), advert);
        // Measured from whichever offer is the lowest one showing: the advert's part when there is
        // an advert, else the gem offer.
        m.margin = bottom(dialog, advert ? kAdvert : kRefill) - bottom(dialog, "Dialog");
        m.refillFromTop = top(dialog, "Dialog") - top(dialog, kRefill);
        ui::UIManager::CloseUI(dialog);
        ui::UIQueueHelper::Clear();
        FrameFor(0.5);
        return m;
    };
    // The initialisers run from left to right, so the dialog with both offers is measured first
    // and serves as the yardstick for the other.
    const Measure both = measure(true), gemsOnly = measure(false);
    // The ready state belongs to the SDK manager and not to the fixture, so it is put back to
    // false here.
    sdk::GameSDKManager::SetAdReadyState(false);
    // In the template's units both dialogs must leave 80 at the bottom and 300 above the gem
    // offer. At its full 800 the dialog without an advert would leave 800 - 300 - 190 = 310 below
    // the offer, so it has to shrink by 230, to 570.
    EXPECT_NEAR(gemsOnly.margin, both.margin, 1e-3) << "no empty paper where the advert would be";
    EXPECT_NEAR(gemsOnly.refillFromTop, both.refillFromTop, 1e-3);
}

}  // namespace
}  // namespace torv::screens

namespace torv::screens {
namespace {

const core::AssetUri kChestsUri("ui/level_chests_test", "chests");

// Covers the advert that shortens a chest's timer from two sides: the helper that picks the chest,
// and the open dialog that shows the button. Both work on the slots that FillSlots writes into the
// player's level record.
class LevelChestAdvert : public ui::test::PlayerScreensFixture {
protected:
    /// The chest dialog's paths that its items read, with three items.
    static std::string ChestsXml() {
        // One item for each slot of the record, numbered like the slots, so the item's number in a
        // path is also the index into ChestItems.
        std::string items;
        for (int i = 0; i < save::LevelChestInfo::kSlots; ++i)
            items += fmt::format(R"(<Node name="LevelChestItem{}">
              <Node name="Empty"><Node name="Name"><Text/></Node><Node name="Hint"><Text/></Node></Node>
              <Node name="Normal"><Node name="Name"><Text/></Node><Node name="Actor"/>
                <Node name="Progress"><Slider/><Node name="Text"><Text/></Node></Node>
                <Node name="BuyButton"><Button/><Node name="Text"><Text/></Node></Node>
                <Node name="AdButton"><Button/></Node>
                <Node name="UnlockButton"><Button/><Node name="Text"><Text/></Node></Node>
                <Node name="CollectButton"><Button/><Node name="Text"><Text/></Node></Node></Node></Node>)",
                                 i);
        return R"(<Template><Node name="chests"><RectTransform anchorMin="0,0" anchorMax="1,1"/>
            <Node name="Dialog"><Node name="CloseButton"><Button/></Node>
              <Node name="Title"><Node name="Text"><Text/></Node></Node>
              <Node name="Content"><Node name="Description"><Text/></Node>)" +
               items + "</Node></Node></Node></Template>";
    }
    void SetUp() override {
        BundleWriter bundle;
        bundle.Add("chests", AssetKind::Template, ChestsXml());
        _extraBundles.emplace_back("ui/level_chests_test", std::move(bundle));
        PlayerScreensFixture::SetUp();
        Register("LevelChestUI", kChestsUri, ui::UIDepthMode::Top, 0);
    }
    // The advert's ready state lives in the SDK manager and would carry over into the next test;
    // it is reset before the player and the screens go down.
    void TearDown() override {
        sdk::GameSDKManager::ResetForTests();
        PlayerScreensFixture::TearDown();
    }
    /// Every slot holds a chest; slot 1 is opening with `left` seconds to go.
    static void FillSlots(std::int64_t left) {
        using Status = save::LevelChestItemInfo::LevelChestStatus;
        // A reference into the player's own record, so the helper and an open dialog see the
        // change without being told of it.
        auto& slots = player::PlayerManager::GetLevelInfo().LevelChestInfo.ChestItems;
        for (auto& slot : slots) {
            slot.Status = Status::Locked;
            slot.BoxId = kBox;
        }
        // The opening chest is the middle one, so a helper that simply took the first slot would
        // be caught. The loop above sets each status again, which also undoes a slot that a test
        // has emptied.
        slots[1].Status = Status::InProgress;
        // The record holds the moment of opening and not a duration, so the seconds left are added
        // to the present time.
        slots[1].TimeStamp = core::UserTimeStamp::currentTimeSeconds() + left;
    }
    static constexpr int kBox = 150000;
};

TEST_F(LevelChestAdvert, TakesTimeOnlyOffAChestWithMoreThanTheAdvanceLeft) {
    constexpr int kAdvance = ui::RewardAdHelper::LevelChestAdvanceTime;
    sdk::GameSDKManager::SetAdReadyState(true);
    const struct {
        // The limit is strict: with exactly kAdvance left no chest qualifies and the target is -1,
        // while one second more makes slot 1 the target.
        std::int64_t left;
        int target;
    } cases[] = {{kAdvance, -1}, {kAdvance + 1, 1}};
    for (const auto& c : cases) {
        FillSlots(c.left);
        // A value that neither case expects, so a target the helper did not write would show.
        int target = -7;
        EXPECT_EQ(ui::RewardAdHelper::CanShowAdForAdvanceLevelChest(target), c.target >= 0) << c.left << " s left";
        EXPECT_EQ(target, c.target) << c.left << " s left";
    }
    // Not while a slot is free, nor without an advert.
    FillSlots(2 * kAdvance);
    // The opening chest has plenty of time left and the advert is ready, so the free slot alone
    // must be what turns the answer to false.
    player::PlayerManager::GetLevelInfo().LevelChestInfo.ChestItems[2] = save::LevelChestItemInfo::NewEmpty();
    int target = 0;
    EXPECT_FALSE(ui::RewardAdHelper::CanShowAdForAdvanceLevelChest(target));
    // Fills slot 2 again, so that the missing advert is now the one condition that fails.
    FillSlots(2 * kAdvance);
    sdk::GameSDKManager::SetAdReadyState(false);
    EXPECT_FALSE(ui::RewardAdHelper::CanShowAdForAdvanceLevelChest(target));
}

TEST_F(LevelChestAdvert, TheOpenDialogsAdvertButtonFollowsTheAdvertAndTheClock) {
    constexpr int kAdvance = ui::RewardAdHelper::LevelChestAdvanceTime;
    sdk::GameSDKManager::SetAdReadyState(true);
    // Twice the advance leaves the opening chest well above the limit, so its button shows from
    // the start.
    FillSlots(2 * kAdvance);
    ASSERT_TRUE(ui::UIManager::OpenUI<LevelChestUI>());
    FrameFor(0.5);
    const auto dialog = ui::UIManager::FindUI<LevelChestUI>();
    ASSERT_TRUE(dialog);
    // Asks whether the advert button in one slot's item is active. The item is found by its
    // number, which is the slot's.
    const auto advert = [&](int slot) {
        return dialog->IsActive(fmt::format("Dialog/Content/LevelChestItem{}/Normal/AdButton", slot));
    };
    EXPECT_TRUE(advert(1));
    EXPECT_FALSE(advert(0) || advert(2)) << "only the opening chest takes an advert";
    // Shown, the advert is gone until the next one loads, and no chest changed meanwhile.
    sdk::GameSDKManager::SetAdReadyState(false);
    // One frame has to be enough. Nothing but the ready state changed and no chest event was sent,
    // so the open dialog must look at the state by itself.
    Frame();
    EXPECT_FALSE(advert(1)) << "no advert is offered while none is loaded";
    sdk::GameSDKManager::SetAdReadyState(true);
    Frame();
    EXPECT_TRUE(advert(1)) << "the reloaded advert is offered again";
    // The timer runs down to the advance: one more advert would finish the chest by itself.
    player::PlayerManager::GetLevelInfo().LevelChestInfo.ChestItems[1].TimeStamp =
        core::UserTimeStamp::currentTimeSeconds() + kAdvance;
    // Exactly the advance is left now, the same limit at which the helper finds no chest, so the
    // button goes although an advert is ready.
    Frame();
    EXPECT_FALSE(advert(1));
}

}  // namespace
}  // namespace torv::screens
