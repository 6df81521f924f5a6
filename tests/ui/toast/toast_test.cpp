/*
 * Checks how toasts queue, repeat, call back and vanish, and how long a toast arrow stays. Toasts
 * go through ToastHelper, whose queue is static, while arrows are opened through SceneHelper under
 * a board node. The tests step the virtual clock and look just before and just after the moment at
 * which something should end.
 */
#include "core/framework/entity/base_entity.h"
#include "ui/scene/scene_helper.h"
#include "ui/toast/toast_arrow_ui.h"
#include "ui/toast/toast_helper.h"
#include "ui/toast/toast_ui.h"
#include "ui/shared_screens_fixture.h"

namespace torv::ui::test {

namespace {

class ToastTest : public ScreensFixture {
protected:
    void TearDown() override {
        // The queue is static and would carry over into the next test. It is cleared while the
        // screen manager still runs, since Clear also closes toasts on screen.
        ToastHelper::Clear();
        ScreensFixture::TearDown();
    }
    /// The texts of the small toasts on screen.
    static std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const auto& toast : UIManager::FindAllUI<ToastUI>())
            if (!toast->IsClosed()) texts.push_back(toast->FindChild("Value")->Get<Text>()->GetText());
        return texts;
    }
};

TEST_F(ToastTest, QueuedToastsFollowEachOther) {
    ToastHelper::Show("one");
    ToastHelper::Show("two");
    ToastHelper::Show("three");
    EXPECT_EQ(ToastHelper::Queue().size(), 2u);
    // When each set of texts first shows; never two at once. A new tween takes its first step on
    // the frame after it is made, so each toast lives 1.6 s and two frames.
    std::vector<std::pair<std::vector<std::string>, double>> changes{{Shown(), 0.0}};
    // Three toasts of 1.6 s and two frames each take about 4.9 s, which fits in the 6 s that 360
    // frames make at 60 a second.
    for (int frame = 0; frame < 60 * 6; ++frame) {
        Frame();
        if (Shown() != changes.back().first) changes.emplace_back(Shown(), Clock::Time());
    }
    // The starting state and three changes. An empty frame between two toasts would be an entry of
    // its own, so the count also proves that the next toast shows on the frame the last one goes.
    ASSERT_EQ(changes.size(), 4u);
    const std::vector<std::string> order[] = {{"one"}, {"two"}, {"three"}, {}};
    for (std::size_t i = 0; i < changes.size(); ++i) {
        EXPECT_EQ(changes[i].first, order[i]);
        if (i > 0) EXPECT_NEAR(changes[i].second - changes[i - 1].second, 1.6, 0.04) << "toast " << i;
    }
}

TEST_F(ToastTest, OnlyTheHeadOfTheQueueIsComparedForRepeats) {
    ToastHelper::Show("busy");
    ToastHelper::Show("busy");  // the toast on screen is not compared: it comes again
    ToastHelper::Show("busy");  // the head is: dropped
    ToastHelper::Show("other");
    ToastHelper::Show("other");  // behind the head: kept
    // After the five calls the queue has been empty, {busy}, {busy}, {busy, other} and {busy,
    // other, other}.
    ASSERT_EQ(ToastHelper::Queue().size(), 3u);
    EXPECT_EQ(ToastHelper::Queue()[0].Msg(), "busy");
    EXPECT_EQ(ToastHelper::Queue()[2].Msg(), "other");
}

TEST_F(ToastTest, ImmediatelyClearsEverythingAndCallsTheShownToastBack) {
    // The callbacks add 1 and 10, so the sum tells who was called: 1 means the shown toast alone,
    // 11 would mean the queued one too.
    int calledBack = 0;
    ToastHelper::Show("first", [&] { ++calledBack; });
    ToastHelper::Show("queued", [&] { calledBack += 10; });
    ToastHelper::ShowBig("big", {0, 0});
    Frame();
    ToastHelper::Show("now", {}, std::nullopt, true);
    Frame();
    EXPECT_EQ(calledBack, 1);
    EXPECT_TRUE(ToastHelper::Queue().empty());
    EXPECT_EQ(Shown(), std::vector<std::string>{"now"});
    EXPECT_TRUE(UIManager::FindAllUI<ToastBigUI>().empty());
}

TEST_F(ToastTest, BigToastCallsBackAfterItsFades) {
    int calledBack = 0;
    ToastHelper::ShowBig("Level up", {0, 200}, ToastHelper::kBigDuration, [&] { ++calledBack; });
    // 2 s in, 0.2 s held, 1 s out, 0.15 s more.
    FrameFor(3.3);
    EXPECT_EQ(calledBack, 0);
    // The stages add up to 3.35 s, so the checks at 3.3 s and 3.45 s lie on either side of the
    // callback.
    FrameFor(0.15);
    EXPECT_EQ(calledBack, 1);
    EXPECT_TRUE(UIManager::FindAllUI<ToastBigUI>().empty());
}

TEST_F(ToastTest, BigToastClosedFromOutsideDoesNotCallBack) {
    int calledBack = 0;
    ToastHelper::ShowBig("Level up", {0, 200}, ToastHelper::kBigDuration, [&] { ++calledBack; });
    Frame();
    ToastHelper::Clear();
    // Longer than the 3.35 s of a whole big toast, so a callback that was merely late would still
    // be caught.
    FrameFor(4);
    EXPECT_EQ(calledBack, 0);
}

class ToastArrowTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        Register("ToastArrowUI", kCoverUri, UIDepthMode::Bottom, 0, true, false);
        board = Node::Create("Board");
    }
    // Its Tick does nothing, so being disposed is the one change the arrow can react to.
    struct Element : core::BaseEntity {
        void Tick(float) override {}
    };
    Ref<Node> board;
};

TEST_F(ToastArrowTest, SideArrowBobsForItsFourSwingsThenGoes) {
    const Ref<ToastArrowUI> arrow = SceneHelper::OpenUI<ToastArrowUI>(board, {0, 0, 0}, UIParams{ArrowType::UIRight});
    ASSERT_TRUE(arrow);
    EXPECT_EQ(arrow->GetUITransform()->GetParent().Get(), board.Get());
    FrameFor(3.1);
    EXPECT_FALSE(arrow->IsClosed());
    // Brings the total to 3.3 s, so the arrow's end must fall between 3.1 s and 3.3 s.
    FrameFor(0.2);
    // The reference may already be empty once the arrow is gone, so it is tested before IsClosed
    // is called on it.
    EXPECT_TRUE(!arrow || arrow->IsClosed());
}

TEST_F(ToastArrowTest, ArrowGoesOnTheFrameAfterItsElementDies) {
    auto element = std::make_shared<Element>();
    const Ref<ToastArrowUI> arrow = SceneHelper::OpenUI<ToastArrowUI>(
        board, {0, 1.5f, 0}, UIParams{ArrowType::Scene, std::shared_ptr<core::BaseEntity>(element)});
    ASSERT_TRUE(arrow);
    FrameFor(0.5);
    EXPECT_FALSE(arrow->IsClosed());
    // The test still holds its shared pointer, so the arrow has to notice the disposal itself and
    // not the release of the object.
    element->Dispose();
    Frame();
    EXPECT_TRUE(!arrow || arrow->IsClosed());
}

}  // namespace

}  // namespace torv::ui::test
