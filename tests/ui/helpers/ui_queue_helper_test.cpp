// The popup queue: one popup at a time, in request order, never stalled by a class it cannot open.
#include "ui/helpers/ui_queue_helper.h"

#include "ui/core/dialog_ui.h"
#include "ui/screen_fixture.h"

namespace torv::ui {
namespace {

using test::Lines;

// The list the popups write to. The queue creates them itself, so they cannot be handed the
// fixture; SetUp points this at the current test's names before a popup can open.
Lines* opened = nullptr;

/// A queued popup that notes its parameter when it opens.
template <int N>
class PopupUI : public DialogUI {
protected:
    // An entry is the screen's name and, when parameter 0 is a string, a colon and that string. A
    // popup queued without a parameter gets a null tag and notes its name alone.
    void OnOpen(const UIParams& params) override {
        const std::string* tag = GetParam<std::string>(params, 0);
        opened->push_back(std::string(GetName()) + (tag ? ":" + *tag : ""));
    }
};
using AUI = PopupUI<0>;
using BUI = PopupUI<1>;
using CUI = PopupUI<2>;
/// Has no row in the registry.
class LostUI : public DialogUI {};

class UIQueueHelperTest : public test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        opened = &names;
        // Template classes are named with their arguments.
        for (std::string_view name : {ScreenTypeOf<AUI>().name, ScreenTypeOf<BUI>().name, ScreenTypeOf<CUI>().name})
            Register(name, test::kDialogUri, UIDepthMode::Top, 5);
    }
    Lines names;
};

TEST_F(UIQueueHelperTest, PopupsShowOneAtATimeInRequestOrder) {
    UIQueueHelper::Enqueue<AUI>("a");
    UIQueueHelper::Enqueue<BUI>(std::string("b1"));
    UIQueueHelper::Enqueue<CUI>(std::string("c"));
    // Accepted although b1 still waits: a class is refused while it is open, not while it is
    // queued.
    UIQueueHelper::Enqueue<BUI>(std::string("b2"));
    UIQueueHelper::Enqueue<AUI>(std::string("dropped"));  // open already
    ASSERT_EQ(names.size(), 1u);

    // Four closes use up the four accepted entries: a gives way to b1, then c, then b2, and the
    // last close leaves the queue idle.
    for (int i = 0; i < 4; ++i) {
        StepFor(0.4);
        UIQueueHelper::Close(UIQueueHelper::GetCurrentUI());
    }
    const auto a = std::string(ScreenTypeOf<AUI>().name), b = std::string(ScreenTypeOf<BUI>().name),
               c = std::string(ScreenTypeOf<CUI>().name);
    EXPECT_EQ(names, (Lines{a + ":a", b + ":b1", c + ":c", b + ":b2"}));
    EXPECT_FALSE(UIQueueHelper::GetCurrentUI());
    EXPECT_TRUE(UIQueueHelper::Waiting().empty());
}

TEST_F(UIQueueHelperTest, AClassThatCannotOpenDoesNotHoldUpThoseBehindIt) {
    UIQueueHelper::Enqueue<AUI>();
    UIQueueHelper::Enqueue<LostUI>();
    UIQueueHelper::Enqueue("NotBuiltYetUI");
    UIQueueHelper::Enqueue<BUI>();
    // This single close has to pass over both the class without a row and the name without a
    // class, since B is expected open with no step in between.
    UIQueueHelper::Close<AUI>();
    EXPECT_TRUE(UIManager::IsOpened<BUI>());
    EXPECT_TRUE(UIQueueHelper::Waiting().empty());

    UIQueueHelper::Close<BUI>();
    UIQueueHelper::Enqueue<LostUI>();  // idle, and stays idle
    EXPECT_FALSE(UIQueueHelper::GetCurrentUI());
    UIQueueHelper::Enqueue<CUI>();
    EXPECT_TRUE(UIManager::IsOpened<CUI>());
}

TEST_F(UIQueueHelperTest, ClosingAScreenOpenedOutsideTheQueueDropsOneWaitingEntry) {
    UIQueueHelper::Enqueue<AUI>();
    UIQueueHelper::Enqueue<BUI>();
    UIQueueHelper::Enqueue<BUI>();
    // This B is opened past the queue while A is current and two B entries wait. Closing it takes
    // out one of the two, so one is left.
    auto outside = UIManager::OpenUI<BUI>();
    UIQueueHelper::Close(outside);
    EXPECT_EQ(UIQueueHelper::Waiting().size(), 1u);
    EXPECT_TRUE(UIManager::IsOpened<AUI>()) << "the current popup keeps showing";

    UIQueueHelper::Close(Ref<BaseUI>());  // nothing to close
    UIQueueHelper::Close<CUI>();          // not open
    EXPECT_EQ(UIQueueHelper::Waiting().size(), 1u);
}

TEST_F(UIQueueHelperTest, APopupClosedBehindTheQueuesBackFreesItOnlyOnceDestroyed) {
    UIQueueHelper::Enqueue<AUI>();
    UIQueueHelper::Enqueue<BUI>();
    // Closing through UIManager does not bring up B. Once A is destroyed, the next Enqueue finds
    // the place free and opens its own popup, C, ahead of the waiting B.
    UIManager::CloseUI<AUI>();
    UIQueueHelper::Enqueue<CUI>();
    EXPECT_FALSE(UIManager::IsOpened<CUI>()) << "A still counts while it shrinks";
    StepFor(0.3);
    UIQueueHelper::Enqueue<CUI>();
    EXPECT_TRUE(UIManager::IsOpened<CUI>());
    EXPECT_FALSE(UIManager::IsOpened<BUI>()) << "B waits for a close through the queue";
}

}  // namespace
}  // namespace torv::ui
