/*
 * Tests views that show a long run of equal items with a few reused nodes, and pagers that come to
 * rest on whole pages. Make() sets up viewport and content and has to come before Start(), which
 * hands the view callbacks that log their calls; `created`, `bound` and `deleted` then tell what
 * the view asked for. Frame() steps input, scene and tweens in that order. As the items have one
 * size, expected places are simply index times size.
 */
#include "ui/views/torv_loop_view.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/anim/tween.h"
#include "engine/canvas/graphic.h"
#include "engine/input/input.h"
#include "support/canvas_test.h"
#include "ui/views/torv_page_view.h"

namespace torv::ui {
namespace {

/// A loop view over a viewport, with callbacks that count what they are asked to do.
class LoopViewTest : public test::CanvasTest {
protected:
    template <class View>
    Ref<View> Make(glm::vec2 viewSize, glm::vec2 itemSize, bool vertical) {
        auto rect = Box(normal, "Loop", viewSize);
        rect->GetNode().Add<HitArea>();
        auto view = rect->GetNode().template Add<View>();
        content = Box(rect->GetNodeRef(), "Content", {0, 0});
        if (vertical) {
            // Pinned to the top, the content's y is the distance scrolled: at 450, four and a half
            // items of 100 have passed.
            content->SetAnchors({0, 1}, {1, 1});
            content->SetPivot({0.5f, 1});
        } else {
            // Pinned to the left, later items show at negative x: page 2 of width 720 stands at
            // -1440.
            content->SetAnchors({0, 0}, {0, 1});
            content->SetPivot({0, 0.5f});
        }
        content->SetAnchoredPosition({0, 0});
        view->SetContent(content);
        view->SetItemSize(itemSize);
        // Kept for the create callback in Start(), which gives new nodes this size.
        this->itemSize = itemSize;
        return view;
    }

    // With the default viewCount of -1 the window follows from the viewport's height. The logs are
    // only added to, so a test that looks at one step has to clear them first.
    void Start(TorvLoopView& view, int total, int index = 0, int viewCount = -1) {
        view.Initialize(
            total, index,
            [this](int i) {
                created.push_back(i);
                auto node = Node::Create("Item");
                node->Add<RectTransform>()->SetSizeDelta(itemSize);
                return std::make_shared<TorvLoopViewItem>(node);
            },
            [this](const std::shared_ptr<TorvLoopViewItem>& item) {
                ++deleted;
                item->Obj()->Destroy();
            },
            [this](int i, const std::shared_ptr<TorvLoopViewItem>&) { bound.push_back(i); }, viewCount, normal.Get());
    }

    void Frame(const std::function<void()>& input = {}) {
        Input::BeginFrame();
        if (input) input();
        test::RunFrame();
        // The tweens come after the scene frame and take the clock's deltas from it; without this
        // call no tween would advance here.
        Tweens::Update(Clock::DeltaTime(), Clock::UnscaledDeltaTime());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // Covers the window only; the head and tail buffers are not among Items().
    static std::vector<int> Indices(const TorvLoopView& view) {
        std::vector<int> out;
        for (const auto& item : view.Items()) out.push_back(item.Index);
        return out;
    }

    glm::vec2 itemSize{100};
    Ref<RectTransform> content;
    std::vector<int> created, bound;
    int deleted = 0;
};

TEST_F(LoopViewTest, TheWindowHoldsWhatFitsAndAPartialItem) {
    const struct {
        float height;
        int window;
    } cases[] = {{500, 6}, {520, 6}, {560, 7}};
    // The cases match rounding height / 100 to the nearest whole number and adding one: 5.2 gives
    // 5 + 1 and 5.6 gives 6 + 1.
    for (const auto& c : cases) {
        auto view = Make<TorvVerticalLoopView>({300, c.height}, {300, 100}, true);
        Start(*view, 1000);
        EXPECT_EQ(view->GetViewItemCount(), c.window) << c.height;
        view->GetNode().Destroy();
    }
}

TEST_F(LoopViewTest, ScrollingRotatesTheSameItemsAndBindsOnlyNewIndices) {
    auto view = Make<TorvVerticalLoopView>({300, 500}, {300, 100}, true);
    Start(*view, 10'000);
    ASSERT_EQ(created.size(), 8u) << "six in the window and two buffers";
    EXPECT_EQ(Indices(*view), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(view->HeadBuffer().Item->Obj()->IsActiveSelf()) << "nothing before the first";
    EXPECT_EQ(view->TailBuffer().Index, 6);

    bound.clear();
    // 450 / 100 rounds down to 4, so the window starts at item 4, which is half scrolled out.
    view->SetContentAnchoredPosition({0, 450});  // a fast move of four items
    EXPECT_EQ(Indices(*view), (std::vector<int>{4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(view->HeadBuffer().Index, 3);
    EXPECT_EQ(view->TailBuffer().Index, 10);
    // A set, because the order of binding does not matter. The eight items held 0 to 6 and an idle
    // head buffer; 3 to 6 are still needed, which frees exactly four items for the four new
    // indices.
    std::set<int> rebound(bound.begin(), bound.end());
    EXPECT_EQ(rebound, (std::set<int>{7, 8, 9, 10})) << "items already showing an index keep it";

    // 10,000 items less a window of 6 make 9994 the last first index.
    view->SetContentAnchoredPosition({0, 100 * 9994.0f});
    EXPECT_EQ(Indices(*view).back(), 9999);
    EXPECT_FALSE(view->TailBuffer().Item->Obj()->IsActiveSelf()) << "nothing after the last";
    EXPECT_EQ(created.size(), 8u) << "no item was made while scrolling";
    EXPECT_EQ(deleted, 0);
    // An item's y is that of its middle, half an item below its top edge: item 9994 is at -999400
    // - 50 = -999450.
    for (const auto& item : view->Items())
        EXPECT_FLOAT_EQ(item.ObjRectTrans->GetAnchoredPosition().y, -(100.0f * item.Index) - 50);
    view->DeInitialize();
    EXPECT_EQ(deleted, 8);
}

TEST_F(LoopViewTest, ShortAndEmptyListsHideTheirBuffers) {
    auto view = Make<TorvVerticalLoopView>({300, 500}, {300, 100}, true);
    Start(*view, 0);
    EXPECT_EQ(created, (std::vector<int>{0, 1})) << "the buffers are still made";
    EXPECT_TRUE(view->Items().empty());
    EXPECT_FALSE(view->HeadBuffer().Item->Obj()->IsActiveSelf());
    EXPECT_FALSE(view->TailBuffer().Item->Obj()->IsActiveSelf());
    EXPECT_TRUE(bound.empty());

    created.clear();
    // Started again without DeInitialize(). Three items are fewer than the window of six, so the
    // window shrinks to the data.
    Start(*view, 3);
    EXPECT_EQ(deleted, 2) << "a second start deletes the first start's items";
    EXPECT_EQ(Indices(*view), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(view->TailBuffer().Item->Obj()->IsActiveSelf());
}

TEST_F(LoopViewTest, IndicesPastTheEndAreClamped) {
    auto view = Make<TorvVerticalLoopView>({300, 500}, {300, 100}, true);
    // 20 items less the window of 6 make 14 the last first index, and 50 falls back to it.
    Start(*view, 20, 50);
    EXPECT_EQ(view->GetFirstIndex(), 14);
    view->SetCurrentIndex(19);  // more than 3 past the last first index
    EXPECT_EQ(view->GetFirstIndex(), 14);
    // The content may be placed up to three items past index 14, so 19 is cut to 17. The resting
    // place is 20 * 100 less the viewport's 500, which is 1500.
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 1700) << "the place of item 17";
    Frames(60);
    EXPECT_NEAR(content->GetAnchoredPosition().y, 1500, 0.5f) << "pulled back to the end";
}

TEST_F(LoopViewTest, VerticalScrollToStopsAtTheTopAndFinishesAtOnceWhenThere) {
    auto view = Make<TorvVerticalLoopView>({300, 500}, {300, 100}, true);
    Start(*view, 100);
    int finished = 0;
    // A target of -300 is cut to 0, where the content already is, so the callback runs inside the
    // call.
    view->ScrollTo(glm::vec2(0, -300), 0.5f, [&] { ++finished; });
    EXPECT_EQ(finished, 1) << "already at y 0";
    // Here there is a way to go, so the callback has to wait until the content arrives at 20 *
    // 100.
    view->ScrollTo(20, 0, 0.5f, [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    Frames(40);
    EXPECT_EQ(finished, 2);
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 2000);
    EXPECT_EQ(view->GetFirstIndex(), 20);
}

TEST_F(LoopViewTest, ADragPastTheEndMeetsResistanceAndSpringsBack) {
    auto view = Make<TorvVerticalLoopView>({300, 500}, {300, 100}, true);
    Start(*view, 100);
    Frame([] { Input::PointerDown(0, At(0, 0)); });
    Frame([] { Input::PointerMove(0, At(0, -20)); });
    Frame([] { Input::PointerMove(0, At(0, -220)); });
    const float stretched = content->GetAnchoredPosition().y;
    // The pointer pulls 200 units past the start after the 20 that begin the drag. The content
    // follows by less than that but is not held at 0 either.
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -200);
    Frame([] { Input::PointerUp(0, At(0, -220)); });
    Frames(60);
    EXPECT_NEAR(content->GetAnchoredPosition().y, 0, 0.5f);
}

// --- Pagers ------------------------------------------------------------------------------------------

class PageViewTest : public LoopViewTest {
protected:
    /// Drags from the middle by `by` (past the threshold first) and lets go.
    void DragBy(glm::vec2 by) {
        // The lead of 20 units begins the drag and is not counted, so between the ends the content
        // moves by exactly `by`. A zero `by` has no direction to normalize and must not be passed.
        const glm::vec2 start = At(0, 0), lead = glm::normalize(by) * 20.0f;
        Frame([&] { Input::PointerDown(0, start); });
        Frame([&] { Input::PointerMove(0, start + lead); });
        Frame([&] { Input::PointerMove(0, start + lead + by); });
        Frame([&] { Input::PointerUp(0, start + lead + by); });
    }
};

TEST_F(PageViewTest, HorizontalPagerSnapsToThePageTheDragNeared) {
    const struct {
        // Also the length of the drag, since the content starts at 0.
        float releasedAt;
        int page;
    } cases[] = {
        {-1000, 1},  // 0.39 past page 1
        {-1100, 2},  // 0.53 past page 1
        {-1080, 2},  // exactly halfway, dragged toward later pages: the later one
    };
    for (const auto& c : cases) {
        auto pager = Make<TorvHorizontalPageView>({720, 400}, {720, 400}, false);
        std::vector<int> pages;
        // Connected before Start(), because the first layout already reports page 0.
        pager->OnPageIndexChanged.Connect(pager.Get(), [&](int page) { pages.push_back(page); });
        Start(*pager, 5);
        EXPECT_EQ(pages, std::vector<int>{0}) << "the layout reports the current page";
        DragBy({c.releasedAt, 0});
        // Read right after the release; once the page is reached, the target is -1 again.
        EXPECT_EQ(pager->GetTargetIndex(), c.page) << c.releasedAt;
        Frames(60);
        EXPECT_FLOAT_EQ(content->GetAnchoredPosition().x, -720.0f * c.page) << c.releasedAt;
        EXPECT_EQ(pages.back(), c.page) << c.releasedAt;
        EXPECT_EQ(pager->GetTargetIndex(), -1);
        pager->GetNode().Destroy();
        Frame();
    }
}

TEST_F(PageViewTest, VerticalPagerAtHalfwayGoesAgainstTheDrag) {
    auto pager = Make<TorvVerticalPageView>({400, 500}, {400, 500}, true);
    std::vector<int> pages;
    pager->OnPageIndexChanged.Connect(pager.Get(), [&](int page) { pages.push_back(page); });
    Start(*pager, 6);
    // 750 / 500 is 1.5. The horizontal pager takes the later page in such a tie, this one the
    // earlier, so the two must not be given the same rounding.
    DragBy({0, 750});  // content y 750: half way past page 1, dragged toward later pages
    Frames(60);
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().y, 500);
    EXPECT_EQ(pages.back(), 1);
}

TEST_F(PageViewTest, ADragBeforeTheFirstPageOrPastTheLastStaysWithinThePages) {
    auto pager = Make<TorvHorizontalPageView>({720, 400}, {720, 400}, false);
    std::vector<int> pages;
    pager->OnPageIndexChanged.Connect(pager.Get(), [&](int page) { pages.push_back(page); });
    Start(*pager, 3);
    // Pulls page 0 away from its place, toward a page -1 that does not exist.
    DragBy({300, 0});
    EXPECT_EQ(pager->GetTargetIndex(), -1) << "no target before the first page";
    Frames(60);
    EXPECT_NEAR(content->GetAnchoredPosition().x, 0, 0.5f) << "the ends bring page 0 back";
    EXPECT_EQ(pages, std::vector<int>{0}) << "and no page change is reported";

    pager->SetTargetIndex(2);
    Frames(60);
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().x, -1440);
    // The content already rests at 2 * -720, the place of the last of three pages, so the target
    // is held at index 2.
    DragBy({-600, 0});  // far past the last page
    EXPECT_EQ(pager->GetTargetIndex(), 2);
    Frames(60);
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().x, -1440);
    EXPECT_EQ(pages.back(), 2);
}

TEST_F(PageViewTest, ATargetSetDuringAGlideRedirectsIt) {
    auto pager = Make<TorvHorizontalPageView>({720, 400}, {720, 400}, false);
    std::vector<int> pages;
    pager->OnPageIndexChanged.Connect(pager.Get(), [&](int page) { pages.push_back(page); });
    Start(*pager, 6);
    // Page 4 stands at -2880. Three frames leave the content on its way there, which the two
    // checks below make sure of before the target changes.
    pager->SetTargetIndex(4);
    Frames(3);
    const float midway = content->GetAnchoredPosition().x;
    EXPECT_LT(midway, 0);
    EXPECT_GT(midway, -2880);
    pager->SetTargetIndex(1);
    Frames(60);
    EXPECT_FLOAT_EQ(content->GetAnchoredPosition().x, -720);
    EXPECT_EQ(pages, (std::vector<int>{0, 1})) << "the first target was never reached";
}

}  // namespace
}  // namespace torv::ui
