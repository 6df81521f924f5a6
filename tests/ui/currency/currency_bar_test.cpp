// The currency bar and the resource dialog over small templates with the paths the code reads.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/framework/events/progress_events.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/slider.h"
#include "player/player_manager.h"
#include "save/records/record_enums.h"
#include "ui/currency/currency_ui.h"
#include "ui/currency/resource_info_ui.h"
#include "ui/helpers/misc_helper.h"
#include "ui/player_screens_fixture.h"

namespace torv::ui {
namespace {

using core::CurrencyType;
using player::PlayerManager;

// Both screens come from one bundle: the first argument repeats the bundle name queued in SetUp
// and the second the asset name passed to bundle.Add, so a rename has to be made in both places.
const core::AssetUri kBarUri("ui/currency_test", "bar");
const core::AssetUri kInfoUri("ui/currency_test", "info");

// Coin, Wood and Gem repeat the same child names, so a path such as Coin/NumText fits the others
// once its first part is changed. Gem's icon alone also holds DotImage and AddImage. Mask and
// MaskFollow start with no width, so a visible fill has to come from the code under test.
constexpr std::string_view kBarXml =
    R"(<Template><Node name="bar"><RectTransform anchorMin="0,1" anchorMax="1,1" pivot="0.5,1" sizeDelta="0,110"/><Node name="Coin"><RectTransform sizeDelta="200,80" anchoredPosition="-220,500"/><HitArea/><Button/>
          <Node name="BarBgImage"><RectTransform sizeDelta="150,30"/></Node>
          <Node name="Mask"><RectTransform sizeDelta="0,30"/></Node><Node name="MaskFollow"><RectTransform sizeDelta="0,30"/></Node>
          <Node name="NumText"><RectTransform sizeDelta="150,40"/><Text/></Node>
          <Node name="IconImage"><RectTransform sizeDelta="60,60"/><Image/><ClipPlayer/></Node></Node><Node name="Wood"><RectTransform sizeDelta="200,80" anchoredPosition="0,500"/><HitArea/><Button/>
          <Node name="BarBgImage"><RectTransform sizeDelta="150,30"/></Node>
          <Node name="Mask"><RectTransform sizeDelta="0,30"/></Node><Node name="MaskFollow"><RectTransform sizeDelta="0,30"/></Node>
          <Node name="NumText"><RectTransform sizeDelta="150,40"/><Text/></Node>
          <Node name="IconImage"><RectTransform sizeDelta="60,60"/><Image/><ClipPlayer/></Node></Node><Node name="Gem"><RectTransform sizeDelta="200,80" anchoredPosition="220,500"/><HitArea/><Button/>
          <Node name="BarBgImage"><RectTransform sizeDelta="150,30"/></Node>
          <Node name="Mask"><RectTransform sizeDelta="0,30"/></Node><Node name="MaskFollow"><RectTransform sizeDelta="0,30"/></Node>
          <Node name="NumText"><RectTransform sizeDelta="150,40"/><Text/></Node>
          <Node name="IconImage"><RectTransform sizeDelta="60,60"/><Image/><ClipPlayer/><Node name="DotImage"><Image/></Node><Node name="AddImage"><Image/></Node></Node></Node></Node></Template>)";
// The tests look nodes up by their full path, for instance Dialog/SaveScrollbar/Save, so moving a
// node under another parent breaks them just as renaming it does.
constexpr std::string_view kInfoXml =
    R"(<Template><Node name="info"><RectTransform anchorMin="0,0" anchorMax="1,1"/><Image/>
    <Node name="Dialog"><RectTransform sizeDelta="600,800"/>
      <Node name="Title"><Node name="TitleText"><Text/></Node></Node>
      <Node name="CloseButton"><RectTransform sizeDelta="80,80" anchoredPosition="250,350"/><HitArea/><Button/></Node>
      <Node name="SaveScrollbar"><RectTransform sizeDelta="400,40"/><Scrollbar/>
        <Node name="Sliding Area"><Node name="Handle"><Image/></Node></Node>
        <Node name="Save"><Text/></Node><Node name="SandImage"><Image/></Node></Node>
      <Node name="HowToGetBg"><Node name="HowToGet"><Text/></Node><Node name="HowToGetInfo"><Text/></Node></Node>
      <Node name="WhereToSpend"><Text/><Node name="WhereToSpendnfo"><Text/></Node></Node>
      <Node name="ShopButton"><RectTransform sizeDelta="200,100" anchoredPosition="0,-300"/><HitArea/><Button/>
        <Node name="BtnText"><Text/></Node></Node>
    </Node></Node></Template>)";

class CurrencyBar : public test::PlayerScreensFixture {
protected:
    // The bundles go into _extraBundles before the base SetUp runs; the registrations and the
    // currency limit follow it. Keep that order, so that the base class finds its list complete
    // and the settings are made on the state it has prepared.
    void SetUp() override {
        BundleWriter bundle;
        bundle.Add("bar", AssetKind::Template, kBarXml);
        bundle.Add("info", AssetKind::Template, kInfoXml);
        _extraBundles.emplace_back("ui/currency_test", std::move(bundle));
        // The gain effects, as bare nodes.
        BundleWriter effects;
        for (const char* name : {"eff_common_mutouziyuan", "eff_common_jiinbiziyuan", "eff_common_zuanshiziyuan"})
            effects.Add(name, AssetKind::Template, fmt::format(R"(<Template><Node name="{}"/></Template>)", name));
        _extraBundles.emplace_back("sfx/home", std::move(effects));
        PlayerScreensFixture::SetUp();
        Register("CurrencyUI", kBarUri, UIDepthMode::Top, 0, false, true);
        Register("ResourceInfoUI", kInfoUri, UIDepthMode::Top, 10);
        // Counting times depend on this limit. A rise of 30 is 30 / 1000 = 0.03 of the bar, which
        // at a fifth of the bar per second gives the 0.15 s expected in
        // AnAnimatedChangeCountsAtOnce.
        PlayerManager::SetCurrencyLimit(CurrencyType::Coin, 1000);
    }
    static void SetShopOpen(bool open) { Gates().IsShopOpen = open; }
    static Ref<CurrencyUI> OpenBar() {
        auto bar = UIManager::OpenUI<CurrencyUI>();
        Frame();
        return bar;
    }
    static std::string Label(const Ref<CurrencyUI>& bar, std::string_view currency) {
        return bar->GetComponent<Text>(std::string(currency) + "/NumText")->GetText();
    }
};

// One bar goes through both halves, and the gate changes while it is open. The plus is checked
// after the overlay style has been put on and taken off again, so this covers the refresh done by
// HideOverlayStyle, not a reaction to the gate changing by itself.
TEST_F(CurrencyBar, TheGemPlusWaitsForTheShopGate) {
    SetShopOpen(false);
    auto bar = OpenBar();
    EXPECT_FALSE(bar->IsGemPlusShown());
    // The overlay style hides it, and taking the overlay off must not bring it back early.
    bar->ShowAsOverlayStyle(CurrencyBarMode::Gem);
    bar->HideOverlayStyle(true);
    EXPECT_FALSE(bar->IsGemPlusShown());
    // Counted right before the tap, so screens that are open already, the bar among them, do not
    // pass for something the tap opened.
    const auto before = UIManager::OpenScreens().size();
    Press({220, 500 - 640 + 55});
    EXPECT_EQ(UIManager::OpenScreens().size(), before) << "a tap on the gems opens nothing while the shop is closed";

    SetShopOpen(true);
    bar->ShowAsOverlayStyle(CurrencyBarMode::Gem);
    EXPECT_FALSE(bar->IsGemPlusShown()) << "over a dialog the bar takes no taps and shows no way out";
    bar->HideOverlayStyle(true);
    EXPECT_TRUE(bar->IsGemPlusShown());
}

// The last argument of AddCurrency is false here, so the bar keeps its old number until
// PlayerCurrencyAnimEndEvent arrives. The starting amount is read from PlayerManager, which keeps
// the test independent of what the player begins with.
TEST_F(CurrencyBar, AChangeWithoutItsAnimationWaitsForTheFlight) {
    auto bar = OpenBar();
    const int start = PlayerManager::GetCurrency(CurrencyType::Coin);
    PlayerManager::AddCurrency(player::CurrencySourceType::Total, CurrencyType::Coin, 300, false);
    // A whole second without the event: a count that had wrongly begun at once would be well on
    // its way by now.
    FrameFor(1);
    EXPECT_EQ(bar->ShownAmount(CurrencyType::Coin), start);
    core::EventManager::Send(core::PlayerCurrencyAnimEndEvent(CurrencyType::Coin));
    // A rise of 50 or more takes 2 s, so half a second into these 300 the number must lie strictly
    // between the two ends. The 2 s that follow bring the total to 2.5 s, past the end of the
    // count.
    FrameFor(0.5);
    EXPECT_GT(bar->ShownAmount(CurrencyType::Coin), start) << "counting from the shown value";
    EXPECT_LT(bar->ShownAmount(CurrencyType::Coin), start + 300);
    FrameFor(2);
    EXPECT_EQ(Label(bar, "Coin"), MiscHelper::FormatNumber(start + 300));
}

TEST_F(CurrencyBar, AnAnimatedChangeCountsAtOnce) {
    auto bar = OpenBar();
    const int start = PlayerManager::GetCurrency(CurrencyType::Coin);
    PlayerManager::AddCurrency(player::CurrencySourceType::Total, CurrencyType::Coin, 30, true);
    FrameFor(0.2);
    EXPECT_EQ(bar->ShownAmount(CurrencyType::Coin), start + 30) << "30 of 1000 takes 0.15 s";
}

TEST_F(CurrencyBar, TheOverlayStyleComesOffAtTheBarsOwnOrder) {
    auto bar = OpenBar();
    const int order = bar->GetUICanvas()->GetSortingOrder();
    // The second round catches an order that is remembered wrongly: if the first HideOverlayStyle
    // left the overlay's order in place, the next ShowAsOverlayStyle could take that for the bar's
    // own.
    for (int i = 0; i < 2; ++i) {
        bar->ShowAsOverlayStyle(CurrencyBarMode::All);
        EXPECT_EQ(bar->GetUICanvas()->GetSortingOrder(), CurrencyUI::TopSortingOrder);
        bar->HideOverlayStyle(false);
    }
    EXPECT_EQ(bar->GetUICanvas()->GetSortingOrder(), order);
    // The icon has a canvas of its own, so its order must come back along with the bar's, still at
    // its fixed offset.
    EXPECT_EQ(bar->GetComponent<Canvas>("Coin/IconImage")->GetSortingOrder(), order + CurrencyItem::kIconLayerOffset);
}

TEST_F(CurrencyBar, TheBarSlidesOutAndBack) {
    auto bar = OpenBar();
    bar->Hide(false);
    FrameFor(0.4);
    EXPECT_EQ(bar->GetUIRectTransform()->GetAnchoredPosition(), CurrencyUI::kHiddenPosition);
    bar->Show(false);
    FrameFor(0.4);
    EXPECT_TRUE(bar->IsInPlace());
    // No frame runs between this call and the check, unlike the sliding Hide above, which is given
    // 0.4 s to arrive.
    bar->HideForce();
    EXPECT_EQ(bar->GetUIRectTransform()->GetAnchoredPosition(), CurrencyUI::kHiddenPosition) << "at once";
}

TEST_F(CurrencyBar, TheWoodDialogShowsTheStoreAgainstItsLimit) {
    PlayerManager::SetCurrencyLimit(CurrencyType::Wood, 20000);
    // Adding the difference brings the store to exactly 12345 whatever it held before. Against the
    // limit of 20000 that is 12345 / 20000 = 0.61725, hence the scrollbar size of 0.617 within
    // 0.001.
    PlayerManager::AddCurrency(player::CurrencySourceType::Total, CurrencyType::Wood,
                               12345 - PlayerManager::GetCurrency(CurrencyType::Wood), false);
    auto dialog = UIManager::OpenUI<ResourceInfoUI>(std::string("Wood"));
    FrameFor(0.5);
    EXPECT_EQ(dialog->GetComponent<Text>("Dialog/SaveScrollbar/Save")->GetText(), "12 345/20 000");
    EXPECT_NEAR(dialog->GetComponent<Scrollbar>("Dialog/SaveScrollbar")->GetSize(), 0.617f, 0.001f);
    EXPECT_FALSE(dialog->IsActive("Dialog/ShopButton")) << "outside the camp there is no shop";
    EXPECT_EQ(dialog->GetCurrencyType(), CurrencyType::Wood);
}

TEST_F(CurrencyBar, TheShopButtonOfAClosedShopOnlyWarns) {
    SetShopOpen(false);
    auto dialog = UIManager::OpenUI<ResourceInfoUI>(std::string("Coin"));
    FrameFor(0.5);
    // The handler is called directly, so the test does not need the button to be active; the wood
    // dialog above shows it switched off outside the camp.
    dialog->OnShopClick();
    FrameFor(0.5);
    EXPECT_FALSE(UIManager::IsOpened<ResourceInfoUI>());
    EXPECT_TRUE(UIManager::FindUI("ToastUI")) << "the locked-shop warning";
}

}  // namespace
}  // namespace torv::ui
