// The checkers that drive the navigation buttons, and the folder that groups the small ones.
#include "ui/navigation/navigation_checkers.h"

#include <gtest/gtest.h>

#include "core/framework/events/event_manager.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/ui_events.h"
#include "engine/anim/tween.h"
#include "engine/canvas/text.h"
#include "support/canvas_test.h"
#include "ui/navigation/navigation_nodes.h"

namespace torv::ui {
namespace {

// Counts the announcements that a navigation button appeared or vanished. It is registered by
// pointer, so it has to live as long as the event manager may call it.
struct ChangeCounter : Object {
    int changes = 0;
    void OnChange(const core::NavigationVisibleChangeEvent&) { ++changes; }
};

class NavigationCheckers : public test::CanvasTest {
protected:
    // The event manager is started before the counter registers with it. The nodes form the chain
    // Button, RedDot, NumText, since a checker is given the dot alone and finds the number's text
    // beneath it.
    void SetUp() override {
        CanvasTest::SetUp();
        core::EventManager::Startup();
        core::EventManager::Register(&counter, &ChangeCounter::OnChange);
        button = Node::Create("Button", normal);
        dot = Node::Create("RedDot", button);
        num = Node::Create("NumText", dot)->Add<Text>();
    }
    void TearDown() override {
        // Started afresh while the counter still exists, because the counter goes away with the
        // fixture right after this.
        core::EventManager::Startup();
        CanvasTest::TearDown();
    }

    ChangeCounter counter;
    Ref<Node> button, dot;
    Ref<Text> num;
};

TEST_F(NavigationCheckers, ARedDotLightsForAPositiveCount) {
    int count = 12;
    // The count is captured by reference, so each Check reads the value the test has set by then.
    NavigationRedDotChecker checker(dot, [&] { return count; });
    EXPECT_FALSE(dot->IsActiveSelf()) << "a dot starts hidden";
    checker.Check();
    EXPECT_TRUE(dot->IsActiveSelf());
    EXPECT_EQ(num->GetText(), "12");
    for (int none : {0, -3}) {
        count = none;
        checker.Check();
        EXPECT_FALSE(dot->IsActiveSelf()) << none;
    }
}

TEST_F(NavigationCheckers, ARedDotWithoutACountNeverLights) {
    // A null count function is allowed: neither the direct check nor the event may call it, and
    // Num stays 0.
    NavigationRedDotCheckerOn<core::StarCountChangedEvent> checker(dot, nullptr);
    checker.Check();
    core::EventManager::Send(core::StarCountChangedEvent());
    EXPECT_FALSE(dot->IsActiveSelf());
    EXPECT_EQ(checker.Num, 0);
    checker.Dispose();
}

TEST_F(NavigationCheckers, VisibilityFollowsItsEventsAndAnnouncesOnlyChanges) {
    bool shown = true;
    int toldOf = 0;
    // The first function decides whether the button shows; the second is told when that changes.
    // The first event finds both sides true and tells nobody, the second flips the button and
    // tells each listener once.
    NavigationVisibleCheckerOn<core::StarCountChangedEvent> checker(
        button, [&] { return shown; }, [&](bool) { ++toldOf; });
    EXPECT_TRUE(button->IsActiveSelf()) << "a button starts shown";
    core::EventManager::Send(core::StarCountChangedEvent());
    EXPECT_EQ(counter.changes, 0) << "agreeing with the button changes nothing";
    shown = false;
    core::EventManager::Send(core::StarCountChangedEvent());
    EXPECT_FALSE(button->IsActiveSelf());
    EXPECT_EQ(counter.changes, 1);
    EXPECT_EQ(toldOf, 1);
    checker.Dispose();
    shown = true;
    // The condition is true again, so a checker still listening would bring the button back.
    core::EventManager::Send(core::StarCountChangedEvent());
    EXPECT_FALSE(button->IsActiveSelf()) << "a disposed checker no longer listens";
}

class NavigationFolder : public test::CanvasTest {
protected:
    // Builds the paths the folder reads: Book and OpenButton directly under the folder, Setting
    // and CloseButton inside Content, which is the part that opening and closing switches.
    void SetUp() override {
        CanvasTest::SetUp();
        core::EventManager::Startup();
        folder = Node::Create("Folder", normal);
        Node::Create("Book", folder);
        content = Node::Create("Content", folder);
        setting = Node::Create("Setting", content);
        Node::Create("CloseButton", content);
        Node::Create("OpenButton", folder);
        bg = Box(folder, "BgImage", {100, 400})->GetNode().Add<NavigationFolderBg>();
    }
    void TearDown() override {
        core::EventManager::Startup();
        CanvasTest::TearDown();
    }
    Ref<Node> folder, content, setting;
    Ref<NavigationFolderBg> bg;
};

TEST_F(NavigationFolder, ShowsWhileItsSettingsButtonShows) {
    NavigationFolderNode node(folder);
    // Book is tried both on and off to show that it has no say: the folder follows Setting alone,
    // and takes it up when the change event is sent.
    for (bool book : {true, false}) {
        folder->Find("Book")->SetActive(book);
        setting->SetActive(false);
        core::EventManager::Send(core::NavigationVisibleChangeEvent());
        EXPECT_FALSE(folder->IsActiveSelf()) << "book " << book;
        // Setting's own switch is what counts. It lies inside the folder, which is hidden at this
        // point, and must still be able to bring the folder back.
        setting->SetActive(true);
        core::EventManager::Send(core::NavigationVisibleChangeEvent());
        EXPECT_TRUE(folder->IsActiveSelf()) << "book " << book;
    }
    node.Dispose();
}

TEST_F(NavigationFolder, OpeningAndClosingTwiceChangesNothingMore) {
    NavigationFolderNode node(folder);
    EXPECT_TRUE(node.IsOpen()) << "the folder starts open";
    node.Open();
    EXPECT_FALSE(Tweens::IsTweening(*content)) << "no tween for a folder already open";
    node.Close();
    EXPECT_FALSE(node.IsOpen());
    EXPECT_FALSE(content->IsActiveSelf()) << "the content goes at once";
    EXPECT_TRUE(folder->Find("OpenButton")->IsActiveSelf());
    // Ends the tweens of the first Close, so that a tween found after the second one could only
    // have been started by it.
    Tweens::KillAll(true);
    node.Close();
    EXPECT_FALSE(Tweens::IsTweening(*content));
    node.Dispose();
}

TEST_F(NavigationFolder, TheOpeningAmountStaysWithinItsRange) {
    // The setter clamps to 0 through 1.5: 2 is stored as 1.5, -1 as 0, and 0.4 is kept as written.
    const struct {
        float written, stored;
    } cases[] = {{2, 1.5f}, {-1, 0}, {0.4f, 0.4f}};
    for (const auto& c : cases) {
        bg->SetVValue(c.written);
        EXPECT_FLOAT_EQ(bg->VValue(), c.stored) << c.written;
    }
}

}  // namespace
}  // namespace torv::ui
