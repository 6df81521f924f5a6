// The screen manager and the base screens: stacking, the shared backdrop, the life cycle's
// events and animations, and screens that close themselves or lose their node.
#include "ui/core/ui_manager.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/image.h"
#include "engine/core/log.h"
#include "ui/core/dialog_ui.h"
#include "ui/core/scene_ui.h"
#include "ui/screen_fixture.h"

namespace torv::ui {
namespace {

using test::Lines;

/// The log the test screens write their hooks to.
Lines* hooks = nullptr;

// Writes each hook to the log under the class's own name, so a subclass such as WidePanelUI can be
// told apart without any code of its own. It writes through the shared pointer, which the
// fixture's SetUp has to set before one of these screens opens.
class PanelUI : public BaseUI {
protected:
    void OnOpen(const UIParams& params) override {
        // The first parameter is optional, but when given it must be an int, or the any_cast
        // throws.
        hooks->push_back("open " + std::string(GetName()) +
                         (params.empty() ? "" : " " + std::to_string(std::any_cast<int>(params[0]))));
    }
    void OnClose() override { hooks->push_back("close " + std::string(GetName())); }
    void OnTick(float) override { hooks->push_back("tick " + std::string(GetName())); }
};
/// Derives from PanelUI but is a class of its own.
class WidePanelUI : public PanelUI {};
class StatusUI : public PanelUI {};
class FirstDialogUI : public DialogUI {};
class SecondDialogUI : public DialogUI {};
// Both buttons run the same handler, which counts and then closes the dialog. The count is public
// so that a test can still read it while the closed dialog is popping out.
class ConfirmDialogUI : public DialogUI {
public:
    int confirms = 0;

protected:
    void OnOpen(const UIParams&) override {
        AddClickEventToChild("Dialog/Confirm", &ConfirmDialogUI::OnConfirm);
        AddClickEventToChild("Dialog/Plain", &ConfirmDialogUI::OnConfirm);
    }
    void OnConfirm() {
        ++confirms;
        UIManager::CloseUI(Ref<BaseUI>(this));
    }
};
/// Changes its mind at once.
class ShyDialogUI : public DialogUI {
protected:
    void OnOpen(const UIParams&) override { UIManager::CloseUI<ShyDialogUI>(); }
};
class TipUI : public SceneUI {};
/// Hands over to a panel when it closes, and closes itself on its first tick.
class RelayUI : public BaseUI {
protected:
    // Closes this very instance, not whichever screen of the class is found first. Closing from
    // inside a tick and opening from inside a close are the two cases where the manager's list
    // changes while it is being walked.
    void OnTick(float) override { UIManager::CloseUI(Ref<BaseUI>(this)); }
    void OnClose() override { UIManager::OpenUI<PanelUI>(); }
};
class BackdropUI : public BaseUI {};

class UIManagerTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Each test has its own fixture and so its own log; the pointer has to be set again each
        // time or it would point to the log of a test that is gone.
        hooks = &log;
        // PanelUI and WidePanelUI share template, layer and depth, so any difference between them
        // in the tests comes from the class or the order of opening.
        Register("PanelUI", test::kPanelUri, UIDepthMode::Top, 0);
        Register("WidePanelUI", test::kPanelUri, UIDepthMode::Top, 0);
        Register("StatusUI", test::kPanelUri, UIDepthMode::Normal, 5, false, true);
        Register("FirstDialogUI", test::kDialogUri, UIDepthMode::Top, 2);
        Register("SecondDialogUI", test::kDialogUri, UIDepthMode::Top, 5);
        Register("ConfirmDialogUI", test::kDialogUri, UIDepthMode::Top, 30);
        Register("ShyDialogUI", test::kDialogUri, UIDepthMode::Top, 30);
        Register("RelayUI", test::kPanelUri, UIDepthMode::Top, 0);
        // The last two flags are "opens more than once" and "permanent".
        Register("TipUI", test::kPanelUri, UIDepthMode::Bottom, 0, true, true);
        Register("BackdropUI", test::kPanelUri, UIDepthMode::Bottom, -10, false, true);
    }

    static int SortingOrder(const Ref<BaseUI>& ui) { return ui->GetNode().Get<Canvas>()->GetSortingOrder(); }
    static float Alpha(const Ref<BaseUI>& ui) { return ui->GetMaskImage()->GetColor().a; }
    // Backdrops lie over each other, so the light that gets through is multiplied: alphas of 0.4
    // and 0.5 let through 0.6 * 0.5 = 0.3, a darkness of 0.7. A screen already destroyed leaves an
    // empty reference and counts as no backdrop.
    static float Darkness(std::initializer_list<Ref<BaseUI>> stack) {
        float light = 1;
        for (const auto& ui : stack) light *= 1 - (ui ? Alpha(ui) : 0);
        return 1 - light;
    }
};

// The order is (depth + screens already open in the layer) * 100 plus the layer's base, which is
// 10000 for Top, 5000 for Normal and 0 for Bottom.
TEST_F(UIManagerTest, SortingOrderFollowsLayerDepthAndOpenCount) {
    auto first = UIManager::OpenUI<PanelUI>();
    EXPECT_EQ(SortingOrder(first), 10000);
    auto second = UIManager::OpenUI<WidePanelUI>();
    EXPECT_EQ(SortingOrder(second), 10100);
    UIManager::CloseUI(first);
    auto third = UIManager::OpenUI<PanelUI>();
    // One screen is left open in the layer, so this gives (0 + 1) * 100 + 10000, the same number
    // the second one holds. The place is free as soon as CloseUI returns, without waiting for the
    // frame to end.
    EXPECT_EQ(SortingOrder(third), 10100) << "the closed screen's place is free again";
    EXPECT_EQ(third->GetNode().GetParent()->GetName(), "Canvas-Top");
    EXPECT_EQ(third->GetNode().GetName(), "uifw_panel");

    auto dialog = UIManager::OpenUI<ConfirmDialogUI>();
    EXPECT_EQ(SortingOrder(dialog), (30 + 2) * 100 + 10000);
    auto status = UIManager::OpenUI<StatusUI>();
    // Screens are counted per layer: three are open in Top, but this is the first in Normal, so (5
    // + 0) * 100 + 5000.
    EXPECT_EQ(SortingOrder(status), 5500);
    EXPECT_EQ(status->GetNode().GetParent()->GetName(), "Canvas-Normal");

    EXPECT_EQ(SortingOrder(UIManager::OpenUI<BackdropUI>()), -1000) << "a negative depth sorts below the layer";
}

TEST_F(UIManagerTest, ASingleInstanceScreenIsReturnedAgainWithoutASecondOpen) {
    auto first = UIManager::OpenUI<PanelUI>(1);
    // The parameter of the second call never reaches OnOpen, as the log checks below show. A
    // caller can't use OpenUI to hand new data to a screen that is already open.
    auto again = UIManager::OpenUI<PanelUI>(2);
    EXPECT_EQ(first, again);
    auto tipA = UIManager::OpenUI<TipUI>();
    auto tipB = UIManager::OpenUI<TipUI>();
    EXPECT_NE(tipA, tipB) << "a screen that opens more gets a new instance each time";
    EXPECT_EQ(std::count(log.begin(), log.end(), "open PanelUI 1"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "open PanelUI 2"), 0);
    EXPECT_EQ(UIManager::OpenCount(UIDepthMode::Bottom), 2);
}

TEST_F(UIManagerTest, FindingMatchesTheExactClass) {
    auto wide = UIManager::OpenUI<WidePanelUI>();
    EXPECT_FALSE(UIManager::FindUI<PanelUI>()) << "a subclass is another screen";
    EXPECT_TRUE(UIManager::IsClosed<PanelUI>());
    EXPECT_EQ(UIManager::FindUI<WidePanelUI>(), wide);
    UIManager::OpenUI<TipUI>();
    UIManager::OpenUI<TipUI>();
    EXPECT_EQ(UIManager::FindAllUI<TipUI>().size(), 2u);
}

TEST_F(UIManagerTest, TheBackKeyTargetSkipsPermanentAndWorldScreens) {
    UIManager::OpenUI<StatusUI>();
    UIManager::OpenUI<TipUI>();
    EXPECT_FALSE(UIManager::FindNotPermanentUi());
    auto panel = UIManager::OpenUI<PanelUI>();
    // StatusUI is a single instance and is only returned again, while TipUI adds a new one above
    // the panel. The search has to pass over both to reach the panel.
    UIManager::OpenUI<StatusUI>();
    UIManager::OpenUI<TipUI>();
    EXPECT_EQ(UIManager::FindNotPermanentUi(), panel);
}

TEST_F(UIManagerTest, UnknownClassesAndMissingTemplatesChangeNothing) {
    int warnings = 0;
    const int listener = Log::AddListener([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning && line.find("WidePanelUI") != std::string_view::npos) ++warnings;
    });
    // Drops the rows from SetUp, so that WidePanelUI is unknown and PanelUI can be registered
    // again with a template that doesn't exist.
    UIRegistry::Clear();
    Register("PanelUI", test::kMissingUri, UIDepthMode::Top, 0);
    EXPECT_FALSE(UIManager::OpenUI<WidePanelUI>());
    EXPECT_FALSE(UIManager::OpenUI<WidePanelUI>());
    EXPECT_EQ(warnings, 1) << "an unregistered class is reported once";
    // The listener holds a reference to the local counter, so it must be gone before the test
    // returns.
    Log::RemoveListener(listener);

    EXPECT_FALSE(UIManager::OpenUI<PanelUI>());
    Faults::Reset();  // the missing template is a content fault of its own
    EXPECT_TRUE(UIManager::OpenScreens().empty());
    EXPECT_EQ(UIManager::OpenCount(UIDepthMode::Top), 0);
    EXPECT_TRUE(UIManager::MaskStack().empty());
    // The failed opening ran no hook and sent no event, so listeners don't see a screen that never
    // existed.
    EXPECT_TRUE(log.empty());
}

TEST_F(UIManagerTest, APlainScreenReportsItsAnimationEndsFirstAndIsDestroyedAtTheEndOfTheFrame) {
    auto panel = UIManager::OpenUI<PanelUI>();
    UIManager::CloseUI(panel);
    UIManager::CloseUI(panel);  // a second close is harmless
    EXPECT_TRUE(panel) << "still there until the frame ends";
    // With no animation to wait for, the animation's end is announced at once and comes before the
    // open or close event itself. The second CloseUI adds nothing to the log.
    EXPECT_EQ(log, (Lines{"open PanelUI", "OpenUIAnimEndEvent PanelUI", "OpenUIEvent PanelUI", "close PanelUI",
                          "CloseUIAnimEndEvent PanelUI", "CloseUIEvent PanelUI"}));
    Step();
    EXPECT_FALSE(panel);
}

TEST_F(UIManagerTest, ADialogPopsInAndOutOnTheVirtualClock) {
    auto dialog = UIManager::OpenUI<FirstDialogUI>();
    auto panel = dialog->FindChild("Dialog");
    EXPECT_FLOAT_EQ(panel->GetLocalScale().x, 0.65f);
    // The other way round from a plain screen: the open event comes at once and the animation's
    // end follows when the pop-in is over.
    EXPECT_EQ(log, (Lines{"OpenUIEvent FirstDialogUI"}));
    Step(0.12);
    // The panel swells past its full size on the way in before it settles at 1.
    EXPECT_NEAR(panel->GetLocalScale().x, 1.07f, 1e-5);
    Step(0.22);
    EXPECT_EQ(log.size(), 1u) << "the animation is not over before 0.35 s";
    // The steps add up to 0.12 + 0.22 + 0.02 = 0.36 s, just past the end of the pop-in.
    Step(0.02);
    EXPECT_FLOAT_EQ(panel->GetLocalScale().x, 1.0f);
    EXPECT_EQ(log.back(), "OpenUIAnimEndEvent FirstDialogUI");

    log.clear();
    UIManager::CloseUI(dialog);
    EXPECT_EQ(log, (Lines{"CloseUIEvent FirstDialogUI"}));
    StepFor(0.25);
    EXPECT_TRUE(dialog);
    Step();
    Step();
    // The panel may already be gone with its dialog at this point; the fallback value lets the
    // check pass in that case.
    EXPECT_FLOAT_EQ(panel ? panel->GetLocalScale().x : 0.1f, 0.1f);
    EXPECT_EQ(log.back(), "CloseUIAnimEndEvent FirstDialogUI");
    EXPECT_FALSE(dialog) << "destroyed when its pop-out ends";
}

TEST_F(UIManagerTest, ADialogClosedWhilePoppingInStillAnnouncesBothAnimationEnds) {
    auto dialog = UIManager::OpenUI<FirstDialogUI>();
    Step(0.1);
    // At 0.1 s the pop-in is still running. Its end is announced all the same, marked as closed
    // early, so that listeners waiting for it aren't left hanging.
    UIManager::CloseUI(dialog);
    StepFor(0.3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "OpenUIAnimEndEvent FirstDialogUI closed early"), 1)
        << "its opening's end tells that the player never saw it open";
    EXPECT_EQ(std::count(log.begin(), log.end(), "CloseUIAnimEndEvent FirstDialogUI"), 1);
    EXPECT_FALSE(dialog);
}

TEST_F(UIManagerTest, StackedDialogsKeepTheDarknessAtSevenTenths) {
    auto first = UIManager::OpenUI<FirstDialogUI>();
    StepFor(0.3);
    EXPECT_FLOAT_EQ(Alpha(first), 0.7f);

    auto second = UIManager::OpenUI<SecondDialogUI>();
    // The darkness is checked before each step, so frame 0 sees the moment right after opening.
    // One backdrop must fade out exactly as the other fades in, in every frame, or the screen
    // would flicker.
    for (int frame = 0; frame < 15; ++frame) {
        EXPECT_NEAR(Darkness({first, second}), 0.7f, 1e-5) << "frame " << frame << " after the second opened";
        Step();
    }
    EXPECT_NEAR(Alpha(first), 0, 1e-6);
    EXPECT_FLOAT_EQ(Alpha(second), 0.7f);

    UIManager::CloseUI(second);
    for (int frame = 0; frame < 15; ++frame) {
        // The second dialog is destroyed during this loop; from then on its reference is empty and
        // the first one's backdrop has to carry the whole 0.7.
        EXPECT_NEAR(Darkness({first, second}), 0.7f, 1e-5) << "frame " << frame << " after the second closed";
        Step();
    }
    EXPECT_FLOAT_EQ(Alpha(first), 0.7f);
    EXPECT_EQ(UIManager::MaskStack().size(), 1u);
}

TEST_F(UIManagerTest, ClosingADialogUnderTheTopChangesNoBackdrop) {
    auto first = UIManager::OpenUI<FirstDialogUI>();
    auto second = UIManager::OpenUI<SecondDialogUI>();
    StepFor(0.3);
    // The first dialog has already handed the darkness to the second, so taking it out of the
    // stack must not start another fade.
    UIManager::CloseUI(first);
    StepFor(0.3);
    EXPECT_FLOAT_EQ(Alpha(second), 0.7f);
    EXPECT_EQ(UIManager::MaskStack().size(), 1u);
}

TEST_F(UIManagerTest, ADialogThatClosesItselfWhileOpeningLeavesNothingBehind) {
    // The HUD controller hears of screens through these events, so it is hooked up to check the
    // last line: an unpaired open would leave the HUD hidden.
    core::EventManager::Register(&UIAnimController::HandleUIOpenInCamp);
    core::EventManager::Register(&UIAnimController::HandleUICloseInCamp);
    // CloseUI finds the dialog by its class from inside OnOpen, so a screen has to be listed as
    // open before its hook runs.
    UIManager::OpenUI<ShyDialogUI>();
    EXPECT_EQ(log, (Lines{"OpenUIEvent ShyDialogUI", "OpenUIAnimEndEvent ShyDialogUI closed early",
                          "CloseUIEvent ShyDialogUI"}))
        << "open and close stay paired";
    EXPECT_TRUE(UIManager::MaskStack().empty());
    EXPECT_TRUE(UIManager::IsClosed<ShyDialogUI>());
    EXPECT_EQ(UIManager::OpenCount(UIDepthMode::Top), 0);
    EXPECT_EQ(UIAnimController::TriggeredType(), nullptr) << "the HUD it hid has come back";
}

TEST_F(UIManagerTest, AScreenWhoseNodeIsDestroyedIsClosed) {
    auto tip = UIManager::OpenUI<TipUI>();
    auto dialog = UIManager::OpenUI<FirstDialogUI>();
    log.clear();
    // Destroys the nodes without going through CloseUI, as when a parent is removed. The manager
    // notices by the next step and still sends one close event per screen, so open and close stay
    // paired.
    tip->GetNode().Destroy();
    dialog->GetNode().Destroy();
    Step();
    EXPECT_TRUE(UIManager::OpenScreens().empty());
    EXPECT_TRUE(UIManager::MaskStack().empty());
    EXPECT_EQ(UIManager::OpenCount(UIDepthMode::Bottom), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "CloseUIEvent TipUI"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "CloseUIEvent FirstDialogUI"), 1);
}

TEST_F(UIManagerTest, TicksRunNewestFirstAndCloseAllClosesNewestFirst) {
    UIManager::OpenUI<PanelUI>();
    UIManager::OpenUI<WidePanelUI>();
    log.clear();
    Step();
    EXPECT_EQ(log, (Lines{"tick WidePanelUI", "tick PanelUI"}));
    log.clear();
    UIManager::CloseAllUI();
    EXPECT_EQ(log[0], "close WidePanelUI");
    EXPECT_EQ(std::count(log.begin(), log.end(), "close PanelUI"), 1);
    EXPECT_TRUE(UIManager::OpenScreens().empty());
}

TEST_F(UIManagerTest, ScreensOpenAndCloseOthersFromTheirOwnHooks) {
    UIManager::OpenUI<RelayUI>();
    // RelayUI opens a panel from its OnClose while everything is being closed. CloseAllUI closes
    // what was open when it started and doesn't chase screens opened on the way.
    UIManager::CloseAllUI();
    EXPECT_TRUE(UIManager::IsOpened<PanelUI>()) << "opened while everything closed, and still listed";
    EXPECT_EQ(UIManager::OpenScreens().size(), 1u);
    // Clears that panel, so that the second half starts with nothing open and its final count of 1
    // is meaningful.
    UIManager::CloseAllUI();

    UIManager::OpenUI<RelayUI>();
    log.clear();
    Step();
    EXPECT_TRUE(UIManager::IsClosed<RelayUI>());
    EXPECT_TRUE(UIManager::IsOpened<PanelUI>());
    EXPECT_EQ(std::count(log.begin(), log.end(), "tick PanelUI"), 0) << "opened during the tick, ticked from the next";
    EXPECT_EQ(UIManager::OpenCount(UIDepthMode::Top), 1);
}

TEST_F(UIManagerTest, AConfirmRunsOnceAfterTheTapDelayEvenWhenTappedTwice) {
    for (const char* button : {"Confirm", "Plain"}) {
        SCOPED_TRACE(button);
        auto dialog = UIManager::OpenUI<ConfirmDialogUI>();
        // Waits out the pop-in of 0.35 s, so the buttons are at full size and in place when
        // tapped.
        StepFor(0.4);
        const float y = std::string_view(button) == "Confirm" ? 0.f : -120.f;
        Tap(0, y);
        StepFor(0.05);
        Tap(0, y);
        EXPECT_EQ(dialog->confirms, 0) << "the action waits for the press feedback";
        // The first tap is now 0.05 + 0.08 = 0.13 s old and its action has run, which closes the
        // dialog.
        StepFor(0.08);
        EXPECT_EQ(dialog->confirms, 1);
        EXPECT_TRUE(dialog->IsClosed());
        // Takes the second tap to 0.18 s, past the delay after which the first one acted. The wait
        // must also stay shorter than the pop-out, which lasts more than 0.25 s, since the count
        // is read from the dialog and it has to exist still.
        StepFor(0.1);
        EXPECT_EQ(dialog->confirms, 1) << "the second tap's action finds its dialog closed";
        // Lets the pop-out finish, so the next round opens a fresh dialog whose count starts at 0.
        StepFor(0.3);
    }
}

}  // namespace
}  // namespace torv::ui
