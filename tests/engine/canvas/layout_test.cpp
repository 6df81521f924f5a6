/*
 * Lays out small trees of boxes with row, column and grid groups, size fitters and layout
 * elements, and compares the resulting places and sizes with sums worked out by hand or, for text,
 * with its measured size. The tests make their changes, call Canvas::RefreshAll and only then read
 * the result. Most places are read through one helper that measures from the parent's top left
 * corner, to the right and down.
 */
#include "engine/canvas/layout.h"

#include <gtest/gtest.h>

#include "engine/canvas/layout_group.h"
#include "engine/canvas/text.h"
#include "support/canvas_test.h"

namespace torv::test {
namespace {

using LayoutTest = CanvasTest;

/// Top left corner of a child relative to its parent's top left, and its size.
struct Placed {
    glm::vec2 topLeft, size;
};

// Local positions grow upwards, so y is turned round here. With a 400 x 100 parent about its
// centre and a 50 x 40 child centred at (65, 0), x is 65 - 25 + 200 = 240 and y is 50 - (0 + 20) =
// 30. The parent must have a RectTransform.
Placed PlacementOf(const RectTransform& child) {
    const auto& parent = *child.GetNode().GetParent()->Get<RectTransform>();
    const Rect pr = parent.GetRect(), r = child.GetRect();
    const glm::vec2 pos = glm::vec2(child.GetNode().GetLocalPosition());
    return {{pos.x + r.min.x - pr.min.x, pr.Max().y - (pos.y + r.Max().y)}, r.size};
}

TEST_F(LayoutTest, RowPlacesChildrenWithPaddingSpacingAndAlignment) {
    auto row = Box(normal, "Row", {400, 100});
    auto group = row->GetNode().Add<HorizontalLayoutGroup>();
    group->SetPadding({10, 10, 5, 5});
    group->SetSpacing(20);
    // Without expansion the 380 - 150 = 230 left over stays in one piece, and the alignment puts
    // it before A.
    group->SetChildForceExpand(false, false);
    group->SetChildAlignment(Alignment::MiddleRight);
    auto a = Box(row->GetNodeRef(), "A", {50, 40});
    auto b = Box(row->GetNodeRef(), "B", {80, 60});
    auto hidden = Box(row->GetNodeRef(), "Hidden", {999, 10});
    // An inactive child must take neither width nor spacing, or its 999 would upset the row.
    hidden->GetNode().SetActive(false);
    Canvas::RefreshAll();
    // 50 + 20 + 80 = 150 of 380 inner width, pushed right; each centred vertically in 90.
    EXPECT_EQ(PlacementOf(*a).topLeft, glm::vec2(400 - 10 - 150, 5 + 25));
    EXPECT_EQ(PlacementOf(*b).topLeft, glm::vec2(400 - 10 - 80, 5 + 15));
    EXPECT_EQ(PlacementOf(*a).size, glm::vec2(50, 40));
}

TEST_F(LayoutTest, ControlledChildrenShareTheRoomByFlexibleSize) {
    auto column = Box(normal, "Column", {100, 300});
    auto group = column->GetNode().Add<VerticalLayoutGroup>();
    group->SetControlChildSize(true, true);
    group->SetChildForceExpand(true, false);
    group->SetSpacing(10);
    auto fixed = Box(column->GetNodeRef(), "Fixed", {0, 0});
    // The -1 leaves that axis unset: the width comes from the group's expansion.
    fixed->GetNode().Add<LayoutElement>()->SetPreferredSize({-1, 80});
    auto one = Box(column->GetNodeRef(), "One", {0, 0});
    one->GetNode().Add<LayoutElement>()->SetFlexibleSize({-1, 1});
    auto two = Box(column->GetNodeRef(), "Two", {0, 0});
    two->GetNode().Add<LayoutElement>()->SetFlexibleSize({-1, 2});
    Canvas::RefreshAll();
    // 300 - 80 - 2 x 10 = 200 left, split 1 : 2; widths stretch to the column.
    EXPECT_EQ(PlacementOf(*fixed).size, glm::vec2(100, 80));
    EXPECT_NEAR(PlacementOf(*one).size.y, 200 / 3.0f, 1e-3f);
    EXPECT_NEAR(PlacementOf(*two).size.y, 400 / 3.0f, 1e-3f);
    EXPECT_NEAR(PlacementOf(*two).topLeft.y, 80 + 10 + 200 / 3.0f + 10, 1e-3f);
}

TEST_F(LayoutTest, GridFillsFromTheStartCorner) {
    auto grid = Box(normal, "Grid", {330, 500});
    auto group = grid->GetNode().Add<GridLayoutGroup>();
    group->SetCellSize({100, 50});
    group->SetSpacing({10, 5});
    std::vector<Ref<RectTransform>> cells;
    // The 1 x 1 boxes are given the cell size. Three columns need 3 x 100 + 2 x 10 = 320 of 330; a
    // fourth would need 430.
    for (int i = 0; i < 5; ++i) cells.push_back(Box(grid->GetNodeRef(), "Cell", {1, 1}));
    Canvas::RefreshAll();
    // Three columns fit in 330: rows of 3 and 2, row by row from the top left.
    EXPECT_EQ(PlacementOf(*cells[0]).topLeft, glm::vec2(0, 0));
    EXPECT_EQ(PlacementOf(*cells[2]).topLeft, glm::vec2(220, 0));
    EXPECT_EQ(PlacementOf(*cells[3]).topLeft, glm::vec2(0, 55));
    EXPECT_EQ(PlacementOf(*cells[4]).size, glm::vec2(100, 50));

    group->SetStart(GridCorner::LowerRight, GridAxis::Vertical);
    group->SetConstraint(GridConstraint::FixedRowCount, 2);
    Canvas::RefreshAll();
    // Column by column from the bottom right, two cells a column, the grid packed at the top left.
    EXPECT_EQ(PlacementOf(*cells[0]).topLeft, glm::vec2(220, 55));
    EXPECT_EQ(PlacementOf(*cells[1]).topLeft, glm::vec2(220, 0));
    // Five cells in columns of two make three columns; the fifth stands alone in the leftmost, at
    // the bottom, where each column starts.
    EXPECT_EQ(PlacementOf(*cells[4]).topLeft, glm::vec2(0, 55));
}

TEST_F(LayoutTest, FitterGrowsWithItsGroupAndRebuildsOnlyWhenSomethingChanged) {
    auto list = Box(normal, "List", {200, 0});
    auto group = list->GetNode().Add<VerticalLayoutGroup>();
    group->SetPadding({0, 0, 10, 10});
    group->SetChildForceExpand(false, false);
    list->GetNode().Add<ContentSizeFitter>()->SetFit(FitMode::Unconstrained, FitMode::PreferredSize);
    Box(list->GetNodeRef(), "Row", {200, 40});
    Canvas::RefreshAll();
    // Padding and one row: 10 + 40 + 10 = 60. Further down, a second row of 40 gives 100,
    // shrinking it to 10 gives 70, and hiding it gives 60 again.
    EXPECT_EQ(list->GetSize(), glm::vec2(200, 60));

    // The version shows a rebuild that an equal size would hide.
    const auto version = list->GetVersion();
    Canvas::RefreshAll();
    EXPECT_EQ(list->GetVersion(), version) << "a layout with no change is left alone";

    auto second = Box(list->GetNodeRef(), "Row", {200, 40});
    Canvas::RefreshAll();
    EXPECT_EQ(list->GetSize(), glm::vec2(200, 100));
    second->SetSizeDelta({200, 10});
    Canvas::RefreshAll();
    EXPECT_EQ(list->GetSize(), glm::vec2(200, 70));
    second->GetNode().SetActive(false);
    Canvas::RefreshAll();
    EXPECT_EQ(list->GetSize(), glm::vec2(200, 60));
}

TEST_F(LayoutTest, IgnoredChildKeepsItsPlace) {
    auto row = Box(normal, "Row", {300, 100});
    row->GetNode().Add<HorizontalLayoutGroup>()->SetChildForceExpand(false, false);
    auto badge = Box(row->GetNodeRef(), "Badge", {20, 20}, {77, 33});
    // Were the badge laid out, the item would start at 20, not 0.
    badge->GetNode().Add<LayoutElement>()->SetIgnoreLayout(true);
    auto item = Box(row->GetNodeRef(), "Item", {50, 50});
    Canvas::RefreshAll();
    EXPECT_EQ(badge->GetAnchoredPosition(), glm::vec2(77, 33));
    EXPECT_EQ(PlacementOf(*item).topLeft, glm::vec2(0, 0));
}

TEST_F(LayoutTest, LabelSizesItsFitterAndFollowsNewText) {
    auto box = Box(normal, "Label", {10, 10});
    auto label = box->GetNode().Add<Text>();
    label->SetWrapping(false);
    label->SetText("Merge three");
    box->GetNode().Add<ContentSizeFitter>()->SetFit(FitMode::PreferredSize, FitMode::PreferredSize);
    Canvas::RefreshAll();
    // The expected size is measured with the label's own settings, so no glyph widths are written
    // into the test.
    EXPECT_EQ(box->GetSize(), TextLayout::Measure(label->GetSettings(), "Merge three"));
    label->SetText("Merge three, then five");
    Canvas::RefreshAll();
    EXPECT_EQ(box->GetSize(), TextLayout::Measure(label->GetSettings(), "Merge three, then five"));
}

}  // namespace
}  // namespace torv::test
