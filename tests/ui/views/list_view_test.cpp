/*
 * Drives a list of up to 10,000 rows through drags, the wheel, jumps and scrolls, and checks that
 * about a screenful of views is enough. Build() wires viewport, content, adapter and list and
 * calls Init() last; from then on Frame() feeds input, runs the scene and rebuilds the layouts.
 * RowAdapter makes and names the views, and ExpectLaidOut() compares their places with sizes
 * worked out from the data index. One scenario runs in four directions with fixed and with
 * self-sizing rows; the other tests look at single edge cases.
 */
#include "ui/views/list_view.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/input/input.h"
#include "support/canvas_test.h"
#include "ui/views/list_view_adapter.h"
#include "ui/views/list_view_layout_util.h"

namespace torv::ui {
namespace {

constexpr int kRows = 10'000;
constexpr glm::vec2 kView{400, 600};
/// Fixed rows take their height from their type; self-sizing rows from their data.
constexpr float kTypeSizes[] = {40, 70, 110};

// Sizes run from 30 to 119. As 37 and 90 share no factor, 90 rows in succession get 90 different
// sizes: row 0 is 30, row 1 is 67, row 3 is 30 + 111 % 90 = 51. The divisions by 30 in Build() and
// Screenful() rest on this minimum.
float RowSize(int dataIndex) {
    return 30.0f + static_cast<float>((dataIndex * 37) % 90);
}

/// Rows of changing sizes: by type from templates of three sizes, or measured from the data.
class RowAdapter final : public ListViewAdapter<float> {
public:
    RowAdapter(std::shared_ptr<DataList> data, bool selfSizing, bool vertical)
        : ListViewAdapter(std::move(data)), _selfSizing(selfSizing), _vertical(vertical) {}

    int GetTypeCount() const override { return _selfSizing ? 1 : 3; }
    // Counts views made, not views shown, so tests can tell reuse from new copies.
    int created = 0;

protected:
    int InternalGetType(int dataIndex) const override { return _selfSizing ? 0 : dataIndex % 3; }
    Ref<ListItemView> InternalCreateView(int type) override {
        ++created;
        auto node = Node::Create("Row");
        auto rect = node->Add<RectTransform>();
        // A self-sizing row starts at 10, a size RowSize() never gives, so a row that was not
        // measured fails in ExpectLaidOut().
        const float size = _selfSizing ? 10 : kTypeSizes[type];
        rect->SetSizeDelta(_vertical ? glm::vec2(kView.x, size) : glm::vec2(size, kView.y));
        if (_selfSizing) {
            node->Add<LayoutElement>();
            // The fitter works along the list only; across it the row keeps the viewport's size
            // set above.
            node->Add<ContentSizeFitter>()->SetFit(_vertical ? FitMode::Unconstrained : FitMode::PreferredSize,
                                                   _vertical ? FitMode::PreferredSize : FitMode::Unconstrained);
        }
        auto view = node->Add<ListItemView>();
        // The update hook renames the node after its data row. A view back in the pool is expected
        // to carry this name again.
        view->SetName(fmt::format("Row type {}", type));
        return view;
    }
    void InternalUpdateItemView(ListItemView& view, int dataIndex) override {
        view.GetNode().SetName(fmt::format("Row {}", dataIndex));
        // Fixed rows stop here: their size came with the type, so the data must not change it.
        if (!_selfSizing) return;
        const float size = GetDataItem(dataIndex);
        view.GetNode().Get<LayoutElement>()->SetPreferredSize(_vertical ? glm::vec2(-1, size) : glm::vec2(size, -1));
    }

private:
    bool _selfSizing, _vertical;
};

struct ListCase {
    ListDirection direction;
    bool selfSizing;
};

// gtest needs unique names without spaces or punctuation, so the parts are simply joined, as in
// "TopToBottomFixed".
std::string CaseName(const testing::TestParamInfo<ListCase>& info) {
    return std::string(EnumName(info.param.direction)) + (info.param.selfSizing ? "SelfSizing" : "Fixed");
}

class ListViewTest : public test::CanvasTest {
protected:
    void Build(ListDirection direction, bool selfSizing, int rows = kRows) {
        vertical = ListAxis(direction) == 1;
        auto viewport = Box(normal, "List", kView);
        viewport->GetNode().Add<HitArea>();
        list = viewport->GetNode().Add<ListView>();
        content = Box(viewport->GetNodeRef(), "Content", {0, 0});
        content->GetNode().Add<ListDynamicItemContent>();
        list->SetDirection(direction);
        list->SetContent(content);
        list->SetDynamicItemSize(selfSizing);
        // A vertical list asks for 600 / 30 + 1 = 21 rows and a horizontal one for 400 / 30 + 1 =
        // 14, enough to cover the viewport even if all of them were of the smallest size.
        list->SetInitItemCount(static_cast<int>(kView[ListAxis(direction)] / 30) +
                               1);  // a screenful of the smallest rows
        data = std::make_shared<std::vector<float>>();
        for (int i = 0; i < rows; ++i) data->push_back(RowSize(i));
        adapter = std::make_shared<RowAdapter>(data, selfSizing, vertical);
        // Init() lays out the first rows with the settings above, so they have to be in place
        // before it. The frames after it let the content settle.
        list->Init(adapter);
        Frames(30);
    }

    /// One frame of the application: input, the scene, then the layouts before drawing.
    void Frame(const std::function<void()>& input = {}) {
        // The events come after BeginFrame() so that they count for this frame. Layouts are
        // rebuilt last, so checks between frames read finished rectangles.
        Input::BeginFrame();
        if (input) input();
        test::RunFrame();
        LayoutRebuilder::RebuildDirtyLayouts();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    /// Drags the pointer by `by` along the list's axis, in a few moves, and lets go.
    void Drag(float by) {
        const auto at = [&](float d) { return vertical ? At(0, d) : At(d, 0); };
        // The start lies on the side the drag moves away from: a drag of 400 runs from -150 to
        // 250, one of -300 from 150 to -150.
        const float start = by > 0 ? -150.0f : 150.0f;
        Frame([&] { Input::PointerDown(0, at(start)); });
        // Five moves instead of one jump: a drag of 400 goes 80 units a frame, so the list has to
        // exchange rows while the pointer is still down.
        for (int i = 1; i <= 5; ++i) Frame([&] { Input::PointerMove(0, at(start + by * i / 5)); });
        Frame([&] { Input::PointerUp(0, at(start + by)); });
    }
    /// A drag that shows later items.
    float Later(float distance) const { return ListDecreasing(list->direction()) ? distance : -distance; }

    // A row's place in the content plus this value is its place in the viewport.
    float P() const { return content->GetAnchoredPosition()[vertical ? 1 : 0]; }
    int Axis() const { return vertical ? 1 : 0; }
    int Live() const { return static_cast<int>(list->GetCurrentActiveItemViewList().size()); }
    // Counts live and pooled views together, since a recycled node stays under the content and is
    // only inactive.
    int Nodes() const { return content->GetNode().GetChildCount(); }

    /// The live views are consecutive items, edge to edge, and together cover the viewport.
    void ExpectLaidOut(const std::string& when) {
        // A failed ASSERT leaves only this helper; the calling test goes on after it.
        const auto& views = list->GetCurrentActiveItemViewList();
        ASSERT_FALSE(views.empty()) << when;
        const int a = Axis();
        const bool decreasing = ListDecreasing(list->direction());
        for (std::size_t i = 1; i < views.size(); ++i) {
            ASSERT_EQ(views[i]->indexInListView(), views[i - 1]->indexInListView() + 1) << when;
            ASSERT_NEAR(views[i]->startPosition()[a], views[i - 1]->endPosition()[a], 0.01f) << when << " at " << i;
            // In a decreasing direction the end is the smaller number, so only the distance is
            // compared.
            ASSERT_NEAR(std::abs(views[i]->endPosition()[a] - views[i]->startPosition()[a]), RowSizeOf(*views[i]),
                        0.01f)
                << when;
        }
        // In viewport terms 0 is the leading edge. Take fixed rows from top to bottom with the
        // content at 250: rows 0 to 2 fill 220 units, so row 3 starts at -220 + 250 = 30, above
        // the edge, and leaves no gap.
        const float near = views.front()->startPosition()[a] + P();
        const float far = views.back()->endPosition()[a] + P();
        const int firstData = adapter->GetIndexInData(views.front()->indexInListView());
        const int lastData = adapter->GetIndexInData(views.back()->indexInListView());
        // Space before the first data row is allowed, because nothing could fill it.
        if (firstData > 0) EXPECT_TRUE(decreasing ? near >= -0.01f : near <= 0.01f) << when << ": a gap at the start";
        // The end is judged by kRows, so a shorter list fits this check only while its rows reach
        // past the viewport.
        if (lastData < kRows - 1)
            EXPECT_TRUE(decreasing ? far <= -kView[a] + 0.01f : far >= kView[a] - 0.01f)
                << when << ": a gap at the end";
    }
    float RowSizeOf(const ListItemView& view) const {
        const int d = adapter->GetIndexInData(view.indexInListView());
        // Worked out from the data index and not read from the view, so a recycled view that kept
        // its former size is caught. For self-sizing rows this holds with the data Build() fills
        // in.
        return list->dynamicItemSize() ? RowSize(d) : kTypeSizes[d % 3];
    }
    /// A screenful of the smallest rows, a row at each end for the buffer, and one being added.
    int Screenful() const { return static_cast<int>(kView[Axis()] / 30) + 4; }

    bool vertical = true;
    Ref<ListView> list;
    Ref<RectTransform> content;
    std::shared_ptr<std::vector<float>> data;
    std::shared_ptr<RowAdapter> adapter;
};

class ListViewDirections : public ListViewTest, public testing::WithParamInterface<ListCase> {};

TEST_P(ListViewDirections, TenThousandRowsScrollAndJumpWithAScreenfulAlive) {
    Build(GetParam().direction, GetParam().selfSizing);
    ExpectLaidOut("after Init");
    EXPECT_EQ(adapter->GetIndexInData(list->GetCurrentActiveItemViewList().front()->indexInListView()), 0);

    for (int i = 0; i < 12; ++i) {
        Drag(Later(400));
        Frames(20);
        ExpectLaidOut(fmt::format("after drag {}", i));
        ASSERT_LE(Live(), Screenful());
        ASSERT_LE(Nodes(), 2 * Screenful()) << "views come from the pool, not from new copies";
    }
    // Twelve drags of 400 ask for 4800 units, while 21 rows of at most 119 take 2499. The bound
    // leaves room for what is lost before a drag begins.
    EXPECT_GT(list->CurrentIndexMin(), 20) << "the drags went far down the list";
    Drag(-Later(300));
    Frames(20);
    ExpectLaidOut("after a drag back");

    const int middle = kRows / 2;
    // To the end, back to the middle, back to the start and forward again: long jumps in both
    // directions, which cannot be served from neighbouring rows.
    for (const int target : {kRows - 1, middle, 0, middle + 1}) {
        list->JumpTo(target, 0);
        // Jumped to the end, the content springs back a view a frame as views come within reach.
        Frames(180);
        const std::string when = fmt::format("after the jump to {}", target);
        ExpectLaidOut(when);
        EXPECT_LE(Live(), Screenful()) << when;
        EXPECT_LE(Nodes(), 2 * Screenful()) << when;
        const auto& views = list->GetCurrentActiveItemViewList();
        // Matched by data index, because the list index equals it only while the base is 0.
        const auto shown = std::find_if(views.begin(), views.end(), [&](const auto& v) {
            return adapter->GetIndexInData(v->indexInListView()) == target;
        });
        ASSERT_NE(shown, views.end()) << when;
        if (target == kRows - 1) {
            // The last row settles on the far edge.
            const float far = (*shown)->endPosition()[Axis()] + P();
            // The far edge is at minus the viewport's size in decreasing directions and at plus in
            // the others, hence the absolute value. On the leading edge the last row would leave
            // the rest of the viewport empty.
            EXPECT_NEAR(std::abs(far), kView[Axis()], 0.5f) << when;
        } else {
            EXPECT_NEAR((*shown)->startPosition()[Axis()] + P(), 0, 0.5f) << when << ": on the leading edge";
        }
    }
    // Counted from Init() on, so it also catches copies made and destroyed on the way, which the
    // node count would miss.
    EXPECT_LE(adapter->created, 2 * Screenful());
}

INSTANTIATE_TEST_SUITE_P(
    All, ListViewDirections,
    testing::Values(ListCase{ListDirection::TopToBottom, false}, ListCase{ListDirection::BottomToTop, false},
                    ListCase{ListDirection::LeftToRight, false}, ListCase{ListDirection::RightToLeft, false},
                    ListCase{ListDirection::TopToBottom, true}, ListCase{ListDirection::BottomToTop, true},
                    ListCase{ListDirection::LeftToRight, true}, ListCase{ListDirection::RightToLeft, true}),
    CaseName);

TEST_F(ListViewTest, ContentDraggedPastTheStartFollowsFreelyThenSpringsBack) {
    Build(ListDirection::TopToBottom, false);
    Frame([] { Input::PointerDown(0, At(0, 0)); });
    // These 20 units only begin the drag and do not move the content: the pointer travels 220 in
    // all, the content 200.
    Frame([] { Input::PointerMove(0, At(0, -20)); });
    Frame([] { Input::PointerMove(0, At(0, -220)); });
    EXPECT_NEAR(P(), -200, 0.5f) << "no resistance while the far end is unknown";
    Frame([] { Input::PointerUp(0, At(0, -220)); });
    Frames(60);
    EXPECT_NEAR(P(), 0, 0.5f);
    // The configured mode still reads as Elastic, although the drag above met no elastic
    // resistance.
    EXPECT_EQ(list->movementType(), MovementType::Elastic);
}

TEST_F(ListViewTest, FewRowsStopAtTheDataAndKeepTheConfiguredBounds) {
    Build(ListDirection::TopToBottom, false, 3);
    EXPECT_EQ(Live(), 3);
    // The rows add up to 40 + 70 + 110 = 220, negative because this list grows downward. That is
    // less than the 600 of the viewport, so both ends are in view.
    EXPECT_FLOAT_EQ(list->LimitSizeMax(), -(kTypeSizes[0] + kTypeSizes[1] + kTypeSizes[2]));
    Frame([] { Input::Wheel(-3, At(0, 0)); });  // toward later rows, past the end
    Frames(60);
    EXPECT_NEAR(P(), 0, 0.5f) << "both ends laid out: the content springs back";
    EXPECT_EQ(list->movementType(), MovementType::Elastic);
}

TEST_F(ListViewTest, EmptyDataInsertsNothingAndReportsBothEndsInactive) {
    // Put together by hand because Build() calls Init() itself, and the signals have to be
    // connected before that to catch the first report.
    auto viewport = Box(normal, "List", kView);
    list = viewport->GetNode().Add<ListView>();
    content = Box(viewport->GetNodeRef(), "Content", {0, 0});
    content->GetNode().Add<ListDynamicItemContent>();
    list->SetContent(content);
    adapter = std::make_shared<RowAdapter>(std::make_shared<std::vector<float>>(), false, true);
    std::vector<bool> first, last;
    list->onFirstActiveChange.Connect(list.Get(), [&](bool on) { first.push_back(on); });
    list->onLastActiveChange.Connect(list.Get(), [&](bool on) { last.push_back(on); });
    list->Init(adapter);
    Frames(3);
    EXPECT_EQ(Live(), 0);
    EXPECT_FLOAT_EQ(content->GetSizeDelta().y, 0);
    // One report despite three frames: the state is told once and not repeated while it stays the
    // same.
    EXPECT_EQ(first, std::vector<bool>{false});
    EXPECT_EQ(last, std::vector<bool>{false});
    list->Clean();    // nothing to clean
    list->JumpTo(0);  // nothing to jump to
    EXPECT_EQ(Live(), 0);
}

TEST_F(ListViewTest, ScrollToBringsARowToTheOffsetAndReportsTheTime) {
    Build(ListDirection::TopToBottom, false);
    // -1 means no report yet; the callback passes elapsed seconds, which cannot be negative.
    float elapsed = -1;
    // Thirteen groups of 220 and row 39 of 40 put row 40 at 2900 units, far outside the first
    // view, so its view has to be supplied on the way.
    list->ScrollTo(40, 0, 0.5f, false, [&](float seconds) { elapsed = seconds; });
    Frames(240);
    ASSERT_GE(elapsed, 0) << "the scroll finished";
    EXPECT_FALSE(list->IsForceScrolling());
    const auto& views = list->GetCurrentActiveItemViewList();
    const auto row = std::find_if(views.begin(), views.end(), [](const auto& v) { return v->indexInListView() == 40; });
    ASSERT_NE(row, views.end());
    EXPECT_NEAR((*row)->startPosition().y + P(), 0, 0.01f);
    ExpectLaidOut("after the scroll");

    // A row already shown, at a speed capped at the maximum.
    elapsed = -1;
    // Row 40 is 70 tall, so row 41 is 70 units away. Covering that in 0.0001 seconds would take
    // 700,000 units a second; at the cap of 3000 it takes about 0.023 seconds.
    list->ScrollTo(41, 0, 0.0001f, false, [&](float seconds) { elapsed = seconds; });
    Frame();
    Frame();
    EXPECT_GE(elapsed, 0) << "70 units at 3000 a second take under two frames";
}

TEST_F(ListViewTest, ScrollToTheFirstShownRowFromOutOfLineStillArrives) {
    Build(ListDirection::TopToBottom, false);
    float elapsed = -1;
    // Row 40 is 70 tall, so with 30 units out of line a part of it still shows and it can be the
    // first row.
    list->ScrollTo(40, 30, 0.5f, false, [&](float seconds) { elapsed = seconds; });
    Frames(240);
    ASSERT_GE(elapsed, 0);
    ASSERT_EQ(list->CurrentIndexMin(), 40) << "the row is the first shown, 30 units out of line";
    // Counted in rows the way is nil, yet the content stands 30 units off.
    elapsed = -1;
    // 30 units in half a second is 60 a second, far below the cap of 3000, so the requested time
    // can be kept.
    list->ScrollTo(40, 0, 0.5f, false, [&](float seconds) { elapsed = seconds; });
    Frames(60);
    EXPECT_GE(elapsed, 0) << "the scroll finished";
    EXPECT_FALSE(list->IsForceScrolling()) << "a scroll that never ends keeps the list from drags and the wheel";
    const auto& views = list->GetCurrentActiveItemViewList();
    const auto row = std::find_if(views.begin(), views.end(), [](const auto& v) { return v->indexInListView() == 40; });
    ASSERT_NE(row, views.end());
    EXPECT_NEAR((*row)->startPosition().y + P(), 0, 0.01f) << "in line with the top";
    EXPECT_NEAR(elapsed, 0.5f, 0.05f) << "the rest of the way took the time asked for";
}

TEST_F(ListViewTest, RecycledViewsGetTheirNameBackAndTheFirstAndLastAreReported) {
    Build(ListDirection::LeftToRight, false, 40);
    // Read before Clean(), which moves the live views to the pool.
    const int live = Live();
    list->Clean();
    EXPECT_EQ(Live(), 0);
    EXPECT_EQ(list->CachedCount(), live);
    for (const auto& child : content->GetNode().Children()) {
        EXPECT_FALSE(child->IsActiveSelf());
        // Updating had renamed these nodes to "Row 0", "Row 1" and so on; the name from creation
        // has to be back.
        EXPECT_TRUE(child->GetName().starts_with("Row type ")) << child->GetName();
    }
    std::vector<bool> last;
    // Connected after the first layout, so only what the jump reports lands here.
    list->onLastActiveChange.Connect(list.Get(), [&](bool on) { last.push_back(on); });
    list->JumpTo(39);
    Frames(60);
    EXPECT_EQ(last, std::vector<bool>{true});
    EXPECT_EQ(adapter->created, live) << "the jump reused the pooled views";
}

TEST_F(ListViewTest, InsertingInFrontKeepsTheShownRows) {
    Build(ListDirection::TopToBottom, false, 50);
    const Ref<ListItemView> top = list->GetCurrentActiveItemViewList().front();
    // Three rows, as many as there are types, keep the types in step: the item at 0 moves to 3,
    // and 3 % 3 is still 0. With two rows the shown view would no longer have the size RowSizeOf()
    // expects at the end.
    adapter->InsertBackward(std::vector<float>{1, 2, 3});
    EXPECT_EQ(adapter->GetBaseIndex(), 3);
    EXPECT_EQ(top->indexInListView(), 0);
    EXPECT_EQ(adapter->GetIndexInData(top->indexInListView()), 3) << "the same data item as before";
    // Moves toward earlier rows. The new ones have the list indices -3 to -1 and the data indices
    // 0 to 2.
    Drag(-Later(100));
    Frames(30);
    EXPECT_LT(list->CurrentIndexMin(), 0) << "the new rows wait above";
    ExpectLaidOut("after the rows in front came into view");
}

class ListViewLayoutUtilTest : public test::EngineTest {};

TEST_F(ListViewLayoutUtilTest, PresetsSetAnchorsAndTheMatchingPivot) {
    auto node = Node::Create("Rect");
    auto rect = node->Add<RectTransform>();
    ListViewLayoutUtil::ChangeAnchorAndPivot(rect.Get(), LayoutAnchorType::StretchRight);
    EXPECT_EQ(rect->GetAnchorMin(), glm::vec2(1, 0));
    EXPECT_EQ(rect->GetAnchorMax(), glm::vec2(1, 1));
    EXPECT_EQ(rect->GetPivot(), glm::vec2(1, 0.5f));
    // 16 names no preset and falls back to the centre. Coming from StretchRight, the checks show
    // that the centre is really written and the former anchors are not just left alone.
    ListViewLayoutUtil::ChangeAnchorAndPivot(rect.Get(), static_cast<LayoutAnchorType>(16));
    EXPECT_EQ(rect->GetAnchorMin(), glm::vec2(0.5f));
    EXPECT_EQ(rect->GetAnchorMax(), glm::vec2(0.5f));
    EXPECT_EQ(rect->GetPivot(), glm::vec2(0.5f));
    EXPECT_EQ(ListViewLayoutUtil::GetPivot(static_cast<LayoutPivotType>(-1)), glm::vec2(0.5f));
    ListViewLayoutUtil::ChangePivot(nullptr, LayoutPivotType::LeftTop);  // no rectangle, nothing
}

}  // namespace
}  // namespace torv::ui
