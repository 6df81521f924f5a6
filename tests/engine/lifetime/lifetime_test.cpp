// Things that end in the middle of their own calls, or before the work bound to them: the cases
// that the lifetime rules exist for. Run under the sanitizers, a mistake here is a crash report.
#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/core/signal.h"
#include "support/canvas_test.h"

namespace torv::test {
namespace {

class LifetimeTest : public CanvasTest {};

/// A popup that closes itself from its own button's tap, and keeps reading its members after.
struct SelfClosingPopup : Component {
    int closes = 0;
    void Start() override { GetNode().Find("Ok")->Get<Button>()->onClick.Connect(this, &SelfClosingPopup::OnOk); }
    void OnOk() {
        GetNode().Destroy();
        ++closes;  // still valid: memory goes at the end of the frame
    }
};

TEST_F(LifetimeTest, ANodeDestroyedInsideItsOwnTapHandler) {
    auto popup = Box(normal, "Popup", {400, 300});
    auto ok = Box(popup->GetNodeRef(), "Ok", {200, 80});
    ok->GetNode().Add<Image>();
    ok->GetNode().Add<Button>();
    auto logic = popup->GetNode().Add<SelfClosingPopup>();
    RunFrame();
    Canvas::RefreshAll();

    Tap(At(0, 0));
    EXPECT_EQ(logic->closes, 1);
    Tap(At(0, 0));  // the same frame: the popup is still there and may be tapped again
    RunFrame();
    EXPECT_FALSE(popup);
    EXPECT_FALSE(ok);
    Tap(At(0, 0));  // nothing left to hit
    RunFrame();
    EXPECT_EQ(Faults::Count(), 0);
}

Task<> DelayedCall(double seconds, int* calls) {
    co_await Seconds{seconds};
    ++*calls;
}

struct Owner : Object {};

TEST_F(LifetimeTest, ADelayWhoseOwnerDiesFirstNeverRuns) {
    int calls = 0;
    auto owner = std::make_unique<Owner>();
    Routines::Start(DelayedCall(0.5, &calls), owner->GetLifeline());
    Routines::Start(DelayedCall(0.5, &calls), owner->GetLifeline());
    Routines::Start(DelayedCall(0.5, &calls));  // unbound: runs
    RunFrames(10);
    owner.reset();
    RunFrames(40);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Routines::Count(), 0);
}

/// Reads a child that a content mistake left out, every frame.
struct ReadsMissingChild : Component {
    int updates = 0;
    void Update(float) override {
        ++updates;
        GetNode().Find("Frame/Title")->SetActive(true);
    }
};

TEST_F(LifetimeTest, AnEmptyHandleIsACountedFaultAndTheNextFrameRuns) {
    auto broken = Node::Create("Broken")->Add<ReadsMissingChild>();
    int signalled = 0;
    Signal<> tick;
    tick.Connect(broken.Get(), [&] { ++signalled; });
    for (int frame = 0; frame < 3; ++frame) {
        RunFrame();
        tick.Emit();
    }
    EXPECT_EQ(broken->updates, 3) << "every frame runs, the fault does not stop the loop";
    EXPECT_EQ(Faults::Count(), 3);
    EXPECT_EQ(signalled, 3);
    Faults::Reset();
}

}  // namespace
}  // namespace torv::test
