// The house popup and the wake-up dialog over small templates with the paths the code reads.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/framework/events/world_events.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/element_tables.h"
#include "engine/canvas/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/storage/preferences.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "save/storage/archive_system.h"
#include "screens/house/world_house_speed_ui.h"
#include "screens/house/world_house_ui.h"
#include "ui/core/ui_anim_controller.h"
#include "ui/shared_screens_fixture.h"
#include "world/build/build_house_entity.h"
#include "world/npc/entity/base_npc.h"
#include "world/records/element_records.h"
#include "world/records/npc_records.h"
#include "world/records/records_archive.h"

namespace torv::screens {
namespace {

using ui::test::ScreensFixture;
using world::BaseNpc;
using world::BuildHouseEntity;

// The config row in `rows` and the ElementInfo built in SetUp share this id; through that match
// the house finds its sleep time.
constexpr int kHouse = 1900101;
// The time one sleeper needs. What a house has left is this times its sleepers, less the time
// slept: three sleepers after 100 seconds have 3 * 600 - 100 = 1700 to go.
constexpr int kSleepSeconds = 600;
const core::AssetUri kHouseUri("ui/house_test", "house");
const core::AssetUri kSpeedUri("ui/house_test", "speed");

constexpr std::string_view kHouseXml = R"(<Template><Node name="house"><RectTransform sizeDelta="260,120"/>
    <Node name="TipsText"><Text/></Node><Node name="TimeText"><Text/></Node>
    <Node name="Slider"><Node name="Mask"><Image type="Filled"/></Node></Node>
    <Node name="ButtonSpeed"><RectTransform sizeDelta="80,80"/><HitArea/>
      <Node name="ClickArea"><RectTransform sizeDelta="100,100"/></Node></Node>
    <Node name="ButtonAdReward"><RectTransform sizeDelta="80,80"/><HitArea/>
      <Node name="ClickArea"><RectTransform sizeDelta="100,100"/></Node></Node>
    </Node></Template>)";
constexpr std::string_view kSpeedXml = R"(<Template><Node name="speed">
    <RectTransform anchorMin="0,0" anchorMax="1,1"/><Image/>
    <Node name="Dialog"><RectTransform sizeDelta="600,700"/>
      <Node name="Name"><Node name="NameText"><Text/></Node></Node><Node name="DesText"><Text/></Node>
      <Node name="CloseButton"><RectTransform sizeDelta="80,80" anchoredPosition="250,300"/><HitArea/><Button/></Node>
      <Node name="Content">
        <Node name="RecoverAll"><Node name="Title"><Text/></Node>
          <Node name="BgImage"><Node name="NpcCount"><Text/></Node><Node name="UIActor"><RectTransform sizeDelta="100,100"/></Node></Node>
          <Node name="BuyButton"><RectTransform sizeDelta="200,100" anchoredPosition="0,-100"/><Image/><Button/>
            <Node name="BuyText"><Text/></Node></Node></Node>
        <Node name="RecoverFirst"><Node name="AdTitle"><Text/></Node>
          <Node name="BgImage"><Node name="NpcLevel"><Text/></Node><Node name="UIActor"/>
            <Node name="EnergyImg"><Node name="Text"><Text/></Node></Node></Node>
          <Node name="AdButton"><RectTransform sizeDelta="200,100" anchoredPosition="0,-250"/><Image/><Button/>
            <Node name="AdText"><Text/></Node></Node></Node>
      </Node></Node></Node></Template>)";

class HouseScreens : public ScreensFixture {
protected:
    // The bundles are queued before the base SetUp runs, and the screens are registered after it,
    // against the URIs of the queued templates.
    void SetUp() override {
        BundleWriter bundle;
        bundle.Add("house", AssetKind::Template, kHouseXml);
        bundle.Add("speed", AssetKind::Template, kSpeedXml);
        _extraBundles.emplace_back("ui/house_test", std::move(bundle));
        // An empty pack, so the folder of element pictures is present without a picture in it.
        _extraBundles.emplace_back("art/element", BundleWriter());
        ScreensFixture::SetUp();
        Register("WorldHouseUi", kHouseUri, ui::UIDepthMode::Bottom, 0, true);
        Register("WorldHouseSpeedUi", kSpeedUri, ui::UIDepthMode::Top, 2);
        StartPlayer();
        house = std::make_shared<BuildHouseEntity>(
            "House", Node::Create("House"), nullptr,
            std::make_shared<world::ElementInfo>(kHouse, world::ItemFrom::None, "", true),
            core::WorldLocation({0, 0}, {1, 1}));
    }
    // The player shuts down first, then the archive lets go of the folder, and the folder is
    // deleted after that. IsInited is asked because gtest runs TearDown even when an ASSERT in
    // StartPlayer ended the start early.
    void TearDown() override {
        if (player::PlayerManager::IsInited()) player::PlayerManager::Shutdown(false);
        save::ArchiveSystem::UseFolder({});
        std::filesystem::remove_all(_dir);
        npcs.clear();
        house->Dispose();
        house.reset();
        ScreensFixture::TearDown();
    }
    void StartPlayer() {
        // The process id keeps test processes that run side by side out of each other's saves.
        // Clearing the folder before creating it drops what an aborted run with the same id may
        // have left, so each test starts on an empty save.
        _dir = std::filesystem::temp_directory_path() / ("torv-house-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        // Open answers with an empty text on success, so a failure prints the text it gave. A
        // failed ASSERT leaves this function but not SetUp, which still builds the house before
        // gtest skips the test body.
        ASSERT_EQ(Preferences::Main().Open(_dir / Preferences::kFileName), "");
        save::ArchiveSystem::UseFolder(_dir);
        bool error = false;
        ASSERT_TRUE(player::PlayerManager::Startup(error));
    }
    // Brings the balance to exactly `gems` from whatever the new player starts with, by adding or
    // spending the difference. With 100 in hand and 40 wanted it spends 60; with the two equal it
    // spends 0.
    void SetGems(int gems) {
        const int now = player::PlayerManager::GetCurrency(core::CurrencyType::Gem);
        if (gems > now)
            player::PlayerManager::AddCurrency(player::CurrencySourceType::Total, core::CurrencyType::Gem, gems - now,
                                               false);
        else
            player::PlayerManager::CostCurrency(core::CurrencyType::Gem, now - gems, false);
    }
    // Puts `count` new npcs to sleep in the house, and `npcs` keeps hold of them until TearDown.
    // Their ids start at 1 on every call, so a second call in one test would repeat ids.
    void Sleepers(int count, float slept = 0) {
        for (int i = 0; i < count; ++i) {
            auto info = std::make_shared<world::BaseNpcInfo>();
            info->UniqueId = i + 1;
            npcs.push_back(
                std::make_shared<BaseNpc>("Npc", Node::Create("Npc"), nullptr, info, std::span<const float>{}));
            house->ApplySleep(npcs.back(), false);
        }
        // Set after the npcs lie down, so the test starts from this time whatever ApplySleep did
        // to it.
        house->Info->HouseInfo.SetTime(slept);
    }
    // Goes through the queue as the game's own openings do, then gives the dialog half a second to
    // appear. The result is null when the dialog did not stay open, which is what happens with
    // nobody asleep.
    Ref<WorldHouseSpeedUi> OpenSpeed(bool withAd) {
        ui::UIQueueHelper::Enqueue<WorldHouseSpeedUi>(house, withAd);
        FrameFor(0.5);
        return ui::UIManager::FindUI<WorldHouseSpeedUi>();
    }

    // Being a member, the row is made before SetUp builds the house and lasts until after TearDown
    // has disposed of it.
    records_test::ScopedRows<design_data::ConfElement> rows{{[] {
        design_data::ConfElement row;
        row.ID = kHouse;
        row.Type = design_data::ElementType::BuildHouse;
        row.Param = kSleepSeconds;
        return row;
    }()}};
    std::filesystem::path _dir;
    std::shared_ptr<BuildHouseEntity> house;
    std::vector<std::shared_ptr<BaseNpc>> npcs;
};

TEST(WorldHouseSpeedPrice, AGemForEachStartedMinuteUntilAllAreAwake) {
    // A minute is charged as soon as it starts. 1700 seconds are 28 full minutes (1680) and 20
    // seconds more, so 29 gems; 60 seconds are still one gem and 61 are two.
    const struct {
        int seconds, gems;
    } cases[] = {{0, 0}, {1, 1}, {60, 1}, {61, 2}, {600 * 2 + 500, 29}};
    for (const auto& [seconds, gems] : cases)
        EXPECT_EQ(WorldHouseSpeedUi::CalculatePrice(seconds), gems) << seconds << " s";
}

// The 100 seconds come off the total once, not once per sleeper: 1800 - 100 = 1700 seconds cost 29
// gems, while 3 * 500 would cost 25. The price holds down to 1681 seconds, so the frames run in
// between cannot change it. Of 40 gems 11 remain.
TEST_F(HouseScreens, GemsWakeEverySleeperAndTheDialogCloses) {
    Sleepers(3, 100);
    SetGems(40);
    auto dialog = OpenSpeed(false);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->CalculatePrice(), 29);
    EXPECT_FALSE(dialog->IsActive(WorldHouseSpeedUi::kAdSection)) << "the speed button's dialog has no advert";
    EXPECT_EQ(dialog->GetComponent<Text>(WorldHouseSpeedUi::kPricePath)->GetText(), "29");
    dialog->OnBtnWakeAllClick();
    FrameFor(0.5);
    EXPECT_EQ(player::PlayerManager::GetCurrency(core::CurrencyType::Gem), 11);
    EXPECT_EQ(house->GetSleepCount(), 0);
    EXPECT_FALSE(ui::UIManager::FindUI<WorldHouseSpeedUi>());
}

// One sleeper with the whole 600 seconds left costs 10 gems, more than the 3 in hand. The refused
// click must leave the dialog, the sleeper and the balance as they were.
TEST_F(HouseScreens, TooFewGemsKeepTheDialogAndTheSleepers) {
    Sleepers(1, 0);
    SetGems(3);
    auto dialog = OpenSpeed(true);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsActive(WorldHouseSpeedUi::kAdSection));
    dialog->OnBtnWakeAllClick();
    FrameFor(0.5);
    EXPECT_TRUE(ui::UIManager::FindUI<WorldHouseSpeedUi>());
    EXPECT_EQ(house->GetSleepCount(), 1);
    EXPECT_EQ(player::PlayerManager::GetCurrency(core::CurrencyType::Gem), 3);
}

TEST_F(HouseScreens, OpenedWithNobodyAsleepItClosesAndTheHudComesBack) {
    core::EventManager::Register(&ui::UIAnimController::HandleUIOpenInCamp);
    core::EventManager::Register(&ui::UIAnimController::HandleUICloseInCamp);
    // Starts the controller from no recorded screen, so that the null checked below comes from
    // this opening and closing alone.
    ui::UIAnimController::Reset();
    EXPECT_FALSE(OpenSpeed(true));
    EXPECT_EQ(ui::UIAnimController::TriggeredType(), nullptr);
    // The next dialog in the queue is not held up either.
    Sleepers(1);
    EXPECT_TRUE(OpenSpeed(false));
    // The handlers were registered without an object, so they are taken off by name. The checks
    // above are EXPECTs, not ASSERTs, so these lines are reached even when one of them fails.
    core::EventManager::UnRegister(&ui::UIAnimController::HandleUIOpenInCamp);
    core::EventManager::UnRegister(&ui::UIAnimController::HandleUICloseInCamp);
}

TEST_F(HouseScreens, ThePopupShowsTheSleepAndOneOfItsTwoButtons) {
    Sleepers(2, 150);
    auto popup = ui::UIManager::OpenUI<WorldHouseUi>(house);
    ASSERT_TRUE(popup);
    Frame();
    // The bar measures the sleep against one sleeper's time, 150 / 600 = 0.25, although two are
    // asleep; against the sum of both it would show 0.125.
    EXPECT_NEAR(popup->GetComponent<Image>(WorldHouseUi::kBarPath)->GetFillAmount(), 0.25f, 1e-4f);
    EXPECT_TRUE(popup->IsActive(WorldHouseUi::kSpeedButton));
    EXPECT_FALSE(popup->IsActive(WorldHouseUi::kAdButton));
    // The two buttons take each other's place: showing the advert hides the speed button.
    popup->SetAdShow(true);
    EXPECT_FALSE(popup->IsActive(WorldHouseUi::kSpeedButton));
    EXPECT_TRUE(popup->IsActive(WorldHouseUi::kAdButton));

    // The speed button is hidden by now, yet its click area must follow the map's scale too, or it
    // would have the wrong size when the button comes back.
    core::EventManager::Send(core::MapScaleChangedEvent(core::RectF{0, 0, 10, 20}));
    EXPECT_EQ(popup->GetComponent<RectTransform>(WorldHouseUi::kSpeedArea)->GetSize(), glm::vec2(67, 67));
    EXPECT_EQ(popup->GetComponent<RectTransform>(WorldHouseUi::kAdArea)->GetSize(), glm::vec2(67, 67));

    // The click handler of the advert button asks for the dialog with its advert section, unlike
    // OpenSpeed(false) above.
    popup->OnBtnAdRewardClick();
    FrameFor(0.5);
    auto dialog = ui::UIManager::FindUI<WorldHouseSpeedUi>();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->IsAdSectionShown());
}

}  // namespace
}  // namespace torv::screens
