/*
 * Builds the markup and the shop rows by hand and starts a player on a temporary save folder, so
 * that a test can open the real ShopUI without the game's own content. SetUp goes from the bundles
 * and styles to the storage and then the player; TearDown closes the screens first and undoes the
 * rest behind them. The player, the preferences and the save folder are reached through static
 * calls, so a test that left them standing would change the next one. Tests set the gates and
 * coins through the helpers and then call Open.
 */
#pragma once
/// The shop screen over small templates (its tabs, views and entries: the node paths its code reads)
/// and a started player with coins, for the tests of the shop and of what leads the player there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "catalog/res_define.h"
#include "design_data/tables/economy_tables.h"
#include "engine/storage/preferences.h"
#include "engine/text/text_styles.h"
#include "feature_screens/shop/shop_ui.h"
#include "player/player_manager.h"
#include "save/records/player_info.h"
#include "save/storage/archive_system.h"
#include "ui/shared_screens_fixture.h"

namespace torv::feature_screens::test {

using design_data::ConfShop;
using design_data::ShopType;
using player::PlayerManager;

// Writes one tab for each index below ShopUI::kTabCount, 120 apart and starting at -240, so tab 2
// stands at x = 0. The node names are part of the contract with the screen's code: a renamed node
// here is one that the code no longer finds.
inline std::string TabsXml() {
    std::string tabs;
    for (int i = 0; i < ShopUI::kTabCount; ++i)
        tabs += "<Node name=\"Tab" + std::to_string(i) + "\"><RectTransform sizeDelta=\"100,80\" anchoredPosition=\"" +
                std::to_string(-240 + 120 * i) +
                ",500\"/><HitArea/><Button/><Node name=\"Check\"/><Node name=\"Lock\"/><Node name=\"Icon\"/>"
                "<Node name=\"Badge\"><Node name=\"Count\"><Text/></Node></Node></Node>";
    std::string views;
    for (int i = 0; i < 4; ++i) {
        // The ScrollRect names its content and viewport by path from below the ShopUI node. The
        // path must follow the nesting written here and in the returned template, or the
        // references lead nowhere.
        const std::string path = "Content/Views/View" + std::to_string(i) + "/Viewport";
        views += "<Node name=\"View" + std::to_string(i) +
                 "\"><RectTransform sizeDelta=\"600,800\"/><ScrollRect content=\"" + path + "/Content\" viewport=\"" +
                 path +
                 "\" horizontal=\"false\"/><Node name=\"Viewport\"><RectTransform sizeDelta=\"600,800\"/>"
                 "<Node name=\"Content\"><RectTransform sizeDelta=\"600,0\"/></Node></Node></Node>";
    }
    return "<Template><Node name=\"ShopUI\"><RectTransform anchorMin=\"0,0\" anchorMax=\"1,1\"/><Image/>"
           "<Node name=\"Content\"><RectTransform sizeDelta=\"680,1080\"/>"
           "<Node name=\"Title\"><Node name=\"Text\"><Text/></Node></Node>"
           "<Node name=\"Tabs\">" +
           tabs + "</Node><Node name=\"Views\">" + views +
           "</Node><Node name=\"DailyHint\"><Node name=\"Text\"><Text/></Node>"
           "<Node name=\"TimeBg\"><Node name=\"TimeText\"><Text/></Node></Node></Node>"
           "<Node name=\"CloseButton\"><RectTransform sizeDelta=\"80,80\"/><HitArea/><Button/></Node>"
           "</Node></Node></Template>";
}

// One entry with the nodes of its various states side by side: price buttons for gems, coins and
// wood, the sold-out and locked covers, and the three labels for purchases left. The entry's code
// switches them on and off.
inline constexpr std::string_view kItemXml =
    R"(<Template><Node name="ShopItem"><RectTransform sizeDelta="300,372"/><Image/><Button/>
    <Node name="Normal"><Node name="Glow"><Image/></Node><Node name="Actor"><RectTransform sizeDelta="100,100"/></Node>
      <Node name="LevelBg"><Node name="Level"><Text/></Node></Node><Node name="Name"><Text/></Node><Node name="Des"><Text/></Node></Node>
    <Node name="Labels"><Node name="Left1"/><Node name="Left2"/><Node name="Left3"/></Node>
    <Node name="BuyButton"><Node name="Gem"><Node name="Price"><Text/></Node></Node>
      <Node name="Coin"><Node name="Price"><Text/></Node></Node><Node name="Wood"><Node name="Price"><Text/></Node></Node></Node>
    <Node name="SoldOut"/><Node name="Locked"><Node name="Text"><Text/></Node></Node>
    <Node name="ReadyUnlock"><Node name="Text"><Text/></Node></Node>
    <Node name="DailyLock"><Node name="Name"><Text/></Node><Node name="Des"><Text/></Node><Node name="Marks">
      <Node name="Mark0"><Node name="Open"/><Node name="Done"/></Node><Node name="Mark1"><Node name="Open"/><Node name="Done"/></Node>
      <Node name="Mark2"><Node name="Open"/><Node name="Done"/></Node></Node></Node>
    <Node name="ReadyUnlockDaily"><Node name="Text"><Text/></Node></Node></Node></Template>)";

// Makes a row priced in coins. A limit of 0 means no limit on purchases and an unlock of 0 means
// no stars are needed. The order equals the id, so rows of one type are listed by ascending id
// unless their lock state separates them.
inline ConfShop Row(int id, ShopType type, int price, int limit = 0, int unlock = 0) {
    ConfShop row;
    row.ID = id;
    row.Type = type;
    row.ItemShow = row.ItemGain = 7;  // no element: the entry shows no picture
    row.PriceType = design_data::ShopPriceType::Coin;
    row.Price = price;
    row.ItemLimit = limit;
    row.ItemUnlock = unlock;
    row.ItemOrder = id;
    return row;
}

class ShopScreenTest : public ui::test::ScreensFixture {
protected:
    void SetUp() override {
        BundleWriter shop;
        shop.Add("ShopUI", AssetKind::Template, TabsXml());
        shop.Add("ShopItem", AssetKind::Template, kItemXml);
        // The bundle has to be in the list before the base SetUp runs, which is why it comes ahead
        // of that call.
        _extraBundles.emplace_back("ui/shop", std::move(shop));
        ScreensFixture::SetUp();
        // The name colours by quality that the entries give their labels.
        std::string styleError;
        ASSERT_TRUE(TextStyles::Load(R"(<styles><style name="new2font_quality1" size="28"/></styles>)", styleError))
            << styleError;
        Register("ShopUI", catalog::ResDefine::UiShop::ShopUI, ui::UIDepthMode::Top, 10);
        // The level shop is a screen of its own but shares the template of the normal one.
        Register("ShopLevelUI", catalog::ResDefine::UiShop::ShopUI, ui::UIDepthMode::Top, 10);
        // The process id keeps test processes that run side by side out of each other's saves.
        // Clearing the folder first removes what an earlier process with the same id may have
        // left.
        _dir = std::filesystem::temp_directory_path() / ("torv-shop-ui-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        ASSERT_EQ(Preferences::Main().Open(_dir / Preferences::kFileName), "");
        // The save folder is set before the player starts, so that Startup works on the empty
        // folder and not on a real save.
        save::ArchiveSystem::UseFolder(_dir);
        bool error = false;
        ASSERT_TRUE(PlayerManager::Startup(error));
        // The limit is raised before coins are added, leaving room for the amounts that the tests
        // ask for.
        PlayerManager::SetCurrencyLimit(core::CurrencyType::Coin, 10'000);
        Coins(100);
    }
    // Screens go first, with half a second of frames to finish closing, while the player they read
    // from still exists. The folder is deleted after the player has shut down and the archive has
    // let go of it.
    void TearDown() override {
        ui::UIManager::CloseAllUI();
        FrameFor(0.5);
        PlayerManager::Shutdown(false);
        save::ArchiveSystem::UseFolder({});
        std::filesystem::remove_all(_dir);
        ScreensFixture::TearDown();
    }

    // Sets the balance to an amount instead of adding to it: with 100 held, Coins(1000) adds 900.
    static void Coins(int amount) {
        const int held = PlayerManager::GetCurrency(core::CurrencyType::Coin);
        PlayerManager::AddCurrency(player::CurrencySourceType::Total, core::CurrencyType::Coin, amount - held, false);
    }
    // Returns the live record by reference, so an assignment to its fields changes the running
    // player's gates.
    static save::FeatureOpenInfo& Gates() { return PlayerManager::GetFeatureOpenInfo(); }
    // Runs half a second of frames after opening, so that the caller gets a shop that has had time
    // to appear.
    Ref<ShopUI> Open() {
        auto shop = ui::UIManager::OpenUI<ShopUI>(std::string("entrance"));
        FrameFor(0.5);
        return shop;
    }

    std::filesystem::path _dir;
};

}  // namespace torv::feature_screens::test
