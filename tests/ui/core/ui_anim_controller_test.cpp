// The HUD's hide and show: only the screen that hid it brings it back.
#include "ui/core/ui_anim_controller.h"

#include <gtest/gtest.h>

#include "ui/core/dialog_ui.h"
#include "ui/screen_fixture.h"

namespace torv::ui {
namespace {

// Checks which screens hide the HUD when they open and which one brings it back. The controller
// remembers the screen type that hid it, and only that type's closing counts, whatever opened in
// between. The first two tests pass just the types of these empty classes and open no screen; the
// last opens a real one to see the HUD's scene change.
class BookUi : public BaseUI {};
class ShopUI : public BaseUI {};
class ShopLevelUI : public ShopUI {};
class TalkUI : public BaseUI {};
class MessageBoxUI : public DialogUI {};
class QuitUI : public DialogUI {};
class LevelMapUi : public BaseUI {};

class UIAnimControllerTest : public ::testing::Test {
protected:
    // The remembered type is static and would leak from one test into the next, so it is cleared
    // on both sides.
    void SetUp() override { UIAnimController::Reset(); }
    void TearDown() override { UIAnimController::Reset(); }
    template <class T>
    static bool Opens() {
        return UIAnimController::ShouldTriggerHideAnim(&ScreenTypeOf<T>());
    }
    template <class T>
    static bool Closes() {
        return UIAnimController::ShouldTriggerShowAnim(&ScreenTypeOf<T>());
    }
};

TEST_F(UIAnimControllerTest, OnlyTheScreenThatHidTheHudShowsItAgain) {
    EXPECT_TRUE(Opens<BookUi>());
    EXPECT_FALSE(Opens<MessageBoxUI>()) << "a box over the book changes nothing";
    EXPECT_FALSE(Closes<MessageBoxUI>());
    EXPECT_TRUE(Closes<BookUi>());

    EXPECT_TRUE(Opens<MessageBoxUI>());
    EXPECT_FALSE(Opens<QuitUI>());
    EXPECT_TRUE(Closes<MessageBoxUI>()) << "the first dialog brings the HUD back while the second is open";
    EXPECT_FALSE(Closes<QuitUI>());
}

TEST_F(UIAnimControllerTest, ListedClassesAndDialogsHideTheHudOthersDoNot) {
    EXPECT_FALSE(Opens<TalkUI>());
    // ShopLevelUI derives from ShopUI, yet the base's entry wouldn't cover it, as matching is by
    // exact class.
    EXPECT_TRUE(Opens<ShopLevelUI>()) << "listed by its own class";
    EXPECT_TRUE(Closes<ShopLevelUI>());
    EXPECT_TRUE(Opens<ShopUI>());
}

using UIAnimSceneTest = test::ScreenFixture;

TEST_F(UIAnimSceneTest, TheLevelMapIsTheSceneWhileItsScreenIsOpenOutsideAWorld) {
    Register("LevelMapUi", test::kPanelUri, UIDepthMode::Normal, 0);
    EXPECT_EQ(UIAnimController::CurrentScene(), std::nullopt);
    ASSERT_TRUE(UIManager::OpenUI<LevelMapUi>());
    EXPECT_EQ(UIAnimController::CurrentScene(), HudScene::LevelMap);
    UIManager::CloseUI<LevelMapUi>();
    Step();
    EXPECT_EQ(UIAnimController::CurrentScene(), std::nullopt);
}

}  // namespace
}  // namespace torv::ui
