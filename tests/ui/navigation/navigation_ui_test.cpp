// The navigation bar over a small template with the paths its code reads: which buttons stand
// on the level map and in the camp, the folder's badge, the slides, and the entries that follow
// an event's state or a full store.
#include "ui/navigation/navigation_ui.h"

#include <memory>
#include <vector>

#include "core/framework/events/progress_events.h"
#include "core/framework/events/world_events.h"
#include "core/framework/motion/motion_manager.h"
#include "core/util/time_helper.h"
#include "design_data/constants/configure.h"
#include "engine/canvas/rect_transform.h"
#include "engine/storage/preferences.h"
#include "live_events/fire_dragon/event_fire_dragon_manager.h"
#include "player/player_manager.h"
#include "save/records/player_info.h"
#include "save/records/record_enums.h"
#include "save/storage/preference_key.h"
#include "tutorial/core/guide_manager.h"
#include "tutorial/ui/guide_mask_ui.h"
#include "tutorial/ui/guide_overlay_bundles.h"
#include "ui/navigation/feature_nodes.h"
#include "ui/player_screens_fixture.h"
#include "world/core/world_manager.h"
#include "world/element/world_merging_state.h"
#include "world/map/map_data.h"
#include "world/query/world_helper.h"
#include "world/records/world_info.h"

namespace torv::ui {
namespace {

// Both addresses name the bundle and the asset inside it. SetUp adds the bundle and its two
// templates under these same names.
const core::AssetUri kBarUri("ui/navigation_test", "bar");
const core::AssetUri kMaskUri("ui/navigation_test", "mask");

// The bar finds its parts by path, so node names and nesting here must match what its code asks
// for. The tests use the same paths, starting below the root, as in
// Content/NavLevel/Button/UserPower. Content appears three times at different depths: under the
// bar, in LevelChest and in Folder.
constexpr std::string_view kBarXml = R"(<Template><Node name="bar"><RectTransform anchorMin="0,0" anchorMax="1,1"/>
    <Node name="Content"><RectTransform anchorMin="0,0" anchorMax="1,1"/>
      <Node name="NavLevel"><RectTransform sizeDelta="100,100"/><ClipPlayer/>
        <Node name="Button"><RectTransform sizeDelta="100,100"/><HitArea/><Button/>
          <Node name="UserPower"><Node name="NumText"><Text/></Node></Node></Node>
        <Node name="Arrow" active="false"/><Node name="UnlockGraphic"><Node name="Label"><Node name="Text"><Text/></Node></Node></Node></Node>
      <Node name="LevelChest"><RectTransform sizeDelta="100,100"/>
        <Node name="Content"><RectTransform sizeDelta="100,100"/><HitArea/><Button/></Node></Node>
      <Node name="NavShop"><RectTransform sizeDelta="100,100"/><HitArea/><Button/><ClipPlayer/><Node name="RedDot"/><Node name="UnlockGraphic"><Node name="Label"><Node name="Text"><Text/></Node></Node></Node></Node>
      <Node name="NavCamp"><RectTransform sizeDelta="100,100"/><HitArea/><Button/><Node name="RedDot"/></Node>
      <Node name="NavBack"><RectTransform sizeDelta="100,100"/><HitArea/><Button/><Node name="RedDot"/></Node>
      <Node name="Chain"><RectTransform sizeDelta="100,100"/><HitArea/><Button/></Node>
      <Node name="Events">
        <Node name="Activity"><HitArea/><Node name="ActivityIconImage"><Image/><Node name="Bg"><Node name="Text"><Text/></Node><Node name="TimeText"><Text/></Node></Node></Node></Node>
        <Node name="EventFireDragon"><HitArea/><Node name="Time"><Node name="Text"><Text/></Node></Node></Node>
        <Node name="PuzzleEvent"><HitArea/><Node name="LightBackground"/><Node name="Bg"><Node name="Text"><Text/></Node><Node name="TimeText"><Text/></Node></Node></Node>
        <Node name="EventRichMan"><HitArea/><Node name="RedDot"/><Node name="Bg"><Node name="Text"><Text/></Node><Node name="TimeText"><Text/></Node></Node></Node></Node>
      <Node name="EventBundles">
        <Node name="ActivityBundle"><HitArea/><Node name="TimeText"><Text/></Node></Node>
        <Node name="RichManBundle"><HitArea/><Node name="TimeText"><Text/></Node></Node></Node>
      <Node name="BattlePass"><Node name="Content"><HitArea/><Node name="RedDot"/></Node></Node>
      <Node name="FirstPurchase"><HitArea/><Node name="RedDot"/></Node>
      <Node name="Folder"><RectTransform sizeDelta="100,400"/>
        <Node name="BgImage"/><Node name="RedDot"/><Node name="OpenButton"><RectTransform sizeDelta="80,80"/><HitArea/><Button/></Node>
        <Node name="Book"><RectTransform sizeDelta="100,100"/><HitArea/><Button/><Node name="RedDot"/></Node>
        <Node name="Content"><RectTransform sizeDelta="100,300"/><CanvasGroup/>
          <Node name="DailyReward"><RectTransform sizeDelta="100,100"/><HitArea/><Button/><ClipPlayer/><Node name="RedDot"/>
            <Node name="UnlockGraphic"><Node name="Label"><Node name="Text"><Text/></Node></Node></Node></Node>
          <Node name="Quest"><RectTransform sizeDelta="100,100"/><HitArea/><Button/></Node>
          <Node name="Mail"><RectTransform sizeDelta="100,100"/><HitArea/><Button/><Node name="RedDot"/></Node>
          <Node name="Setting"><RectTransform sizeDelta="100,100"/><HitArea/><Button/><Node name="RedDot"/></Node>
          <Node name="CloseButton"><RectTransform sizeDelta="80,80"/><HitArea/><Button/></Node></Node></Node>
    </Node></Node></Template>)";

// Opens the real bar over the small template. Without LoadCamp a test plays on the level map; with
// it, in the camp. Gates are switched through Gates() and take effect when the bar opens or when a
// world change is sent.
class NavigationBar : public test::PlayerScreensFixture {
protected:
    // The bundle joins the list before the base SetUp, while the two screens are registered after
    // it. The mask sits in the Top layer, above the bar in Normal.
    void SetUp() override {
        BundleWriter bundle;
        bundle.Add("bar", AssetKind::Template, kBarXml);
        bundle.Add("mask", AssetKind::Template, tutorial::test::kGuideMaskXml);
        _extraBundles.emplace_back("ui/navigation_test", std::move(bundle));
        PlayerScreensFixture::SetUp();
        Register("NavigationUI", kBarUri, UIDepthMode::Normal, 5, false, true);
        Register("GuideMaskUI", kMaskUri, UIDepthMode::Top, 50);
    }
    void TearDown() override {
        // _campInfo doubles as the mark that LoadCamp ran. The world was given a plain pointer to
        // it, so the world is shut down here, before the fixture's members are destroyed.
        if (_campInfo) {
            world::WorldManager::Shutdown();
            world::WorldMergingState::ForceIdle();
        }
        PlayerScreensFixture::TearDown();
    }
    /// A small board loaded under the camp's name.
    void LoadCamp() {
        constexpr int kSize = 4;
        world::WorldManager::Startup();
        auto map = std::make_shared<world::MapData>();
        // The map, the world info and the LoadWorld call all take the camp's configured name, so
        // that the loaded world is recognised as the camp.
        map->MapName = std::string(design_data::Configure::Map::CampMapName);
        map->Width = map->Height = kSize;
        // TileDatas holds columns first: four columns of four tiles, matching Width and Height.
        // Every tile gets the same StoneData.
        map->TileDatas.assign(kSize, std::vector<world::MapTileData>(kSize));
        for (auto& column : map->TileDatas)
            for (auto& tile : column) tile.StoneData = 1;
        bool reset = false;
        // Owned by the fixture because LoadWorld receives only a raw pointer; it has to stay alive
        // until the world is shut down.
        _campInfo = std::make_unique<world::WorldInfo>(std::string(design_data::Configure::Map::CampMapName));
        world::WorldManager::LoadWorld(std::string(design_data::Configure::Map::CampMapName), _campInfo.get(),
                                       world::WorldType::Camp, 0, reset, map);
        // A failed ASSERT leaves only this helper, not the test that called it. The faults
        // gathered up to here are cleared afterwards, so the test starts with none from the
        // loading.
        ASSERT_TRUE(world::WorldHelper::IsCampWorld());
        Faults::Reset();
    }
    // The extra frame lets the bar run one update before a test looks at it.
    static Ref<NavigationUI> OpenBar() {
        auto bar = UIManager::OpenUI<NavigationUI>();
        Frame();
        return bar;
    }
    // Reads the node's own switch and not its parents'. On the level map NavLevel is hidden, yet
    // the energy tag beneath it can still answer true.
    static bool Shown(const Ref<NavigationUI>& bar, std::string_view path) { return bar->IsActive(path); }
    std::unique_ptr<world::WorldInfo> _campInfo;
    // Reads the position from the transform, which works for a button that is switched off as
    // well.
    static glm::vec2 At(const Ref<NavigationUI>& bar, std::string_view path) {
        return bar->GetComponent<RectTransform>(path)->GetAnchoredPosition();
    }
};

TEST_F(NavigationBar, OnTheLevelMapOnlyTheWayBackAndTheChestsStand) {
    for (bool levelOpen : {false, true}) {
        Gates().IsLevelOpen = levelOpen;
        // These gates are all open, so a button hidden below is hidden because of the place, not
        // because its feature is locked. The chest is the exception: it follows IsLevelOpen, which
        // the loop tries both ways.
        Gates().IsShopOpen = Gates().IsBookOpen = Gates().IsChainOpen = true;
        auto bar = OpenBar();
        EXPECT_TRUE(Shown(bar, "Content/NavCamp"));
        for (const char* hidden :
             {"Content/NavLevel", "Content/NavBack", "Content/NavShop", "Content/Folder/Book", "Content/Chain"})
            EXPECT_FALSE(Shown(bar, hidden)) << hidden;
        EXPECT_EQ(Shown(bar, "Content/LevelChest"), levelOpen);
        EXPECT_FALSE(Shown(bar, "Content/Folder")) << "its settings button shows only in the camp";
        // The bar is closed and given time to go, so that the second pass opens a new one under
        // the other gate setting.
        UIManager::CloseUI(bar);
        FrameFor(0.2);
    }
}

TEST_F(NavigationBar, AGateOpeningReachesItsButtonAtTheNextWorldChange) {
    Gates().IsLevelOpen = false;
    auto bar = OpenBar();
    EXPECT_FALSE(Shown(bar, "Content/LevelChest"));
    Gates().IsLevelOpen = true;
    // Changing a gate sends nothing by itself; this event makes the bar look again. The chest
    // shows as soon as Send returns, with no frame in between.
    core::EventManager::Send(core::WorldStateChangedEvent(""));
    EXPECT_TRUE(Shown(bar, "Content/LevelChest"));
}

TEST_F(NavigationBar, TheFolderBadgeLightsForItsButtonsWhileItIsClosed) {
    auto bar = OpenBar();
    auto* mail = bar->GetNode<NavigationMailNode>(NavigationIndex::Mail);
    auto* folder = bar->GetNode<NavigationFolderNode>(NavigationIndex::Folder);
    ASSERT_TRUE(mail && folder && mail->RedDotChecker);
    // The count is written straight into the mail checker, which spares the test from creating
    // mail. The folder reads its buttons' counts during the frame, so each change below is
    // followed by one.
    mail->RedDotChecker->Num = 1;
    Frame();
    EXPECT_FALSE(Shown(bar, "Content/Folder/RedDot")) << "an open folder shows its buttons' own dots";
    folder->Close();
    Frame();
    EXPECT_TRUE(Shown(bar, "Content/Folder/RedDot"));
    folder->Open();
    Frame();
    EXPECT_FALSE(Shown(bar, "Content/Folder/RedDot"));
    // An index without a node gives null, so callers have to test the result before using it.
    EXPECT_EQ(bar->GetNode(NavigationIndex::PiggyBank), nullptr);
    EXPECT_EQ(bar->GetNode(NavigationIndex::None), nullptr);
}

TEST_F(NavigationBar, HidingAndShowingSlideTheButtonsToTheirEnds) {
    auto bar = OpenBar();
    // 0.4 seconds is long enough for the slides to finish, so the positions compared are the end
    // points. IsInPlace turns false after Hide and true again once Show has run its course.
    bar->Hide(false);
    FrameFor(0.4);
    // The shop button does not show on the level map, but its transform slides along with the
    // others, so it is already in the right spot when it appears.
    EXPECT_EQ(At(bar, "Content/NavShop"), glm::vec2(77, -77));
    EXPECT_FLOAT_EQ(At(bar, "Content/Folder").x, 0);
    EXPECT_FALSE(bar->IsInPlace());
    bar->Show(true);
    FrameFor(0.4);
    EXPECT_EQ(At(bar, "Content/NavLevel"), glm::vec2(75, -125));
    EXPECT_EQ(At(bar, "Content/NavCamp"), glm::vec2(-75, 81));
    EXPECT_TRUE(bar->IsInPlace());
}

TEST_F(NavigationBar, TheEnergyTagStepsAsideWhileALessonsHoleIsOnTheMapButton) {
    Gates().IsLevelOpen = true;
    auto bar = OpenBar();
    constexpr std::string_view kTag = "Content/NavLevel/Button/UserPower";
    ASSERT_TRUE(Shown(bar, kTag));
    // Puts the mask's hole on a button of the bar, then runs a frame, since the tag is updated
    // during the frame and not by ShowMask itself.
    const auto hole = [&](std::string_view button) {
        tutorial::GuideManager::ShowMask(bar->GetComponent<RectTransform>(button), tutorial::GuideArrowDirection::None,
                                         0, false, tutorial::GuideMaskShape::Circle, false);
        Frame();
    };
    hole("Content/NavLevel");
    EXPECT_FALSE(Shown(bar, kTag)) << "it would cut into the hole's upper edge";
    // This hole is given by position and size instead of by a button. The mask stays up, so the
    // tag has to react to where the hole is and not merely to a mask being open.
    tutorial::GuideManager::ShowMask(glm::vec2{200, 300}, glm::vec2{100, 100}, tutorial::GuideArrowDirection::None, 0,
                                     false, tutorial::GuideMaskShape::Circle, false);
    Frame();
    EXPECT_TRUE(Shown(bar, kTag)) << "the hole moved on";
    // The tag is hidden once more first, so that its return after HideMask is a real change and
    // not left over from the previous step.
    hole("Content/NavLevel");
    tutorial::GuideManager::HideMask();
    Frame();
    EXPECT_TRUE(Shown(bar, kTag)) << "back once the mask is gone";
}

TEST_F(NavigationBar, TheFireDragonEntryStaysAwayWhileItsWarmUpScreenHoldsIt) {
    LoadCamp();
    // A reference into the player's own data: the new open time written further down reaches the
    // event without another call.
    auto& dragon = player::PlayerManager::GetInfo().FireDragon;
    dragon.IsTriggered = true;
    // Triggered, with an opening time still ahead, is the waiting state in which the entry shows.
    dragon.EventOpenTimeStamp = core::TimeHelper::CurrentTimeStamp() + 3600;
    live_events::EventFireDragonManager::Startup();
    auto bar = OpenBar();
    auto* node = bar->GetNode<NavigationEventFireDragonNode>(NavigationIndex::EventFireDragon);
    ASSERT_TRUE(node);
    EXPECT_TRUE(Shown(bar, "Content/Events/EventFireDragon")) << "waiting, in the camp";
    node->ForceHide(true);
    // 1.5 seconds is sure to include one of the refreshes made every second. Such a refresh finds
    // the event still waiting and must not undo the forced hiding.
    FrameFor(1.5);
    EXPECT_FALSE(Shown(bar, "Content/Events/EventFireDragon")) << "the second's refresh keeps it hidden";
    node->ForceHide(false);
    EXPECT_TRUE(Shown(bar, "Content/Events/EventFireDragon"));
    // The opening time now lies one second in the past, so the next refresh finds the event open
    // and takes the entry away.
    dragon.EventOpenTimeStamp = core::TimeHelper::CurrentTimeStamp() - 1;
    FrameFor(1.5);
    EXPECT_FALSE(Shown(bar, "Content/Events/EventFireDragon")) << "an open event leaves the entry";
    live_events::EventFireDragonManager::Shutdown();
}

TEST_F(NavigationBar, AFullStoreShakesTheShopButtonOnlyInTheCamp) {
    using core::CurrencyType;
    auto bar = OpenBar();
    auto* tips = bar->GetNode<NavigationTipNode>(NavigationIndex::Tips);
    const Ref<Node> shop = bar->FindChild("Content/NavShop");
    ASSERT_TRUE(tips && shop);
    auto& prefs = Preferences::Main();
    // The first ask is remembered in the preferences, so a key left there would make the first
    // call below behave like a later one.
    prefs.DeleteKey(save::PreferenceKey::FirstShowShopTips);
    player::PlayerManager::SetCurrencyLimit(CurrencyType::Coin, 100);
    // Tops the balance up to exactly the limit, whatever it was before: with 30 coins it adds 70.
    // The capacity left is then 0, which is what counts as full.
    player::PlayerManager::AddCurrency(player::CurrencySourceType::Total, CurrencyType::Coin,
                                       100 - player::PlayerManager::GetCurrency(CurrencyType::Coin), false);
    ASSERT_EQ(player::PlayerManager::GetCurrencyCapacity(CurrencyType::Coin), 0);
    EXPECT_FALSE(core::MotionManager::IsExecute(shop)) << "a full store outside the camp shakes nothing";

    // The asks are made in this order on purpose. The first returns false and sets the key; the
    // second finds the key set, so its false can come only from not being in the camp.
    EXPECT_FALSE(tips->IsShopTipsShow()) << "the first ask only marks itself";
    EXPECT_TRUE(prefs.HasKey(save::PreferenceKey::FirstShowShopTips));
    EXPECT_FALSE(tips->IsShopTipsShow()) << "outside the camp";

    LoadCamp();
    // The key is set, the coin store is full and the camp is loaded, so the ask succeeds and
    // starts the shake itself.
    EXPECT_TRUE(tips->IsShopTipsShow());
    EXPECT_TRUE(core::MotionManager::IsExecute(shop));
    // Stops the running shake, so that the motion seen after the event must have been started by
    // the event.
    core::MotionManager::AbandonMotion(shop);
    core::EventManager::Send(core::PlayerCurrencyLimitEvent(CurrencyType::Coin));
    EXPECT_TRUE(core::MotionManager::IsExecute(shop)) << "reaching the limit in the camp shakes it";

    core::MotionManager::AbandonMotion(shop);
    // With the limit raised, 100 coins leave room for 900. Wood gets the same limit because a full
    // wood store would also call for the tip, and the ASSERT makes sure that it has room.
    player::PlayerManager::SetCurrencyLimit(CurrencyType::Coin, 1000);
    player::PlayerManager::SetCurrencyLimit(CurrencyType::Wood, 1000);
    ASSERT_GT(player::PlayerManager::GetCurrencyCapacity(CurrencyType::Wood), 0);
    EXPECT_FALSE(tips->IsShopTipsShow()) << "room left in both stores";
    EXPECT_FALSE(core::MotionManager::IsExecute(shop));
}

}  // namespace
}  // namespace torv::ui
