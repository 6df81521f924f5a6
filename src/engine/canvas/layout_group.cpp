/*
 * Measures and places the children of rows, columns and grids. For each axis, CalculateLayoutInput
 * adds up what the children need and stores it through SetLayoutInput; SetLayout then divides the
 * size the group really got and places each child through SetChildAlongAxis. The height pass comes
 * last and ends with RememberLayout, whose record HasChangedSinceLayout later compares with the
 * present state to find changes nobody reported. Positions count from the left and top edges, and
 * setters that affect the layout mark it dirty.
 */
#include "engine/canvas/layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

#include "engine/scene/field_values.h"
#include "engine/scene/node.h"

namespace torv {

namespace {
constexpr float kCountSlack = 0.001f;  // keeps a cell that fits exactly from spilling into a new row
}

// Each group is in the shared list from construction to destruction, which lets the rebuilder
// check all of them for unreported changes.
LayoutGroup::LayoutGroup() {
    _all.push_back(this);
}
LayoutGroup::~LayoutGroup() {
    std::erase(_all, this);
}

void LayoutGroup::Awake() {
    GetNode().GetOrAdd<RectTransform>();
}

void LayoutGroup::OnEnable() {
    Dirty();
}
void LayoutGroup::OnDisable() {
    // Marking starts at the parent, since a group above may have taken its sizes from this one.
    if (auto parent = GetNode().GetParent()) LayoutRebuilder::MarkDirty(*parent);
}

void LayoutGroup::Dirty() {
    LayoutRebuilder::MarkDirty(GetNode());
}

void LayoutGroup::SetPadding(Padding p) {
    _paddingLeft = p.left;
    _paddingRight = p.right;
    _paddingTop = p.top;
    _paddingBottom = p.bottom;
    Dirty();
}

void LayoutGroup::SetChildAlignment(Alignment alignment) {
    _childAlignment = alignment;
    Dirty();
}

// Returns the children that take part, in sibling order. ChildSignature repeats the same
// conditions; if the two differ, the group misses changes or rebuilds for children it does not
// place.
std::vector<RectTransform*> LayoutGroup::GetLayoutChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& child : GetNode().Children()) {
        if (!child->IsActiveSelf() || child->IsDestroying() || LayoutUtility::IgnoresLayout(*child)) continue;
        if (auto* rect = child->TryGet<RectTransform>()) out.push_back(rect);
    }
    return out;
}

// Folds each child's address and version into one number. The multiplication makes order count, so
// swapping two siblings changes the result, as does adding, removing or altering a child. Overflow
// simply wraps, as the type is unsigned.
std::size_t LayoutGroup::ChildSignature() const {
    std::size_t signature = 0;
    for (const auto& node : GetNode().Children()) {
        if (!node->IsActiveSelf() || node->IsDestroying() || LayoutUtility::IgnoresLayout(*node)) continue;
        if (const RectTransform* child = node->TryGet<RectTransform>()) {
            signature = signature * 31 + std::hash<const void*>{}(child);
            signature = signature * 31 + child->GetVersion();
        }
    }
    return signature;
}

bool LayoutGroup::HasChangedSinceLayout() {
    const std::size_t signature = ChildSignature();
    const auto* rect = GetNode().TryGet<RectTransform>();
    const glm::vec2 size = rect ? rect->GetSize() : glm::vec2(0);
    // The group's own size counts too: a resized group has to place its children again even if
    // none of them changed.
    return signature != _childSignature || size != _laidOutSize;
}

void LayoutGroup::RememberLayout() {
    // Taken after placing the children, whose versions moved while they were placed.
    _childSignature = ChildSignature();
    const auto* rect = GetNode().TryGet<RectTransform>();
    _laidOutSize = rect ? rect->GetSize() : glm::vec2(0);
}

void LayoutGroup::SetLayoutInput(int axis, float min, float preferred, float flexible) {
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

// Where the content starts, counted from the left or top edge. With size 300, padding 10 on both
// sides and 200 required, the surplus is 80; an alignment factor of 0.5 gives 10 + 40 = 50. When
// the content is too large the surplus is negative, so a centred block sticks out equally on both
// sides.
float LayoutGroup::GetStartOffset(int axis, float requiredWithoutPadding) const {
    const Padding p = GetPadding();
    const float required = requiredWithoutPadding + (axis == 0 ? p.Horizontal() : p.Vertical());
    const float available = GetNode().Get<RectTransform>()->GetSize()[axis];
    const float surplus = available - required;
    return (axis == 0 ? p.left : p.top) + surplus * AlignmentOnAxis(_childAlignment, axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    // Anchored at the group's top left, so that positions count from the start edges.
    glm::vec2 min = child.GetAnchorMin(), max = child.GetAnchorMax();
    // Vertical anchors count from the bottom, so the top edge is 1. With both anchors at the same
    // point, the size delta is the full size on this axis.
    min[axis] = max[axis] = axis == 0 ? 0.0f : 1.0f;
    // Each setter is called only when its value differs, so placing a child where it already is
    // leaves it untouched.
    if (min != child.GetAnchorMin() || max != child.GetAnchorMax()) child.SetAnchors(min, max);
    glm::vec2 delta = child.GetSizeDelta();
    delta[axis] = size;
    if (delta != child.GetSizeDelta()) child.SetSizeDelta(delta);
    glm::vec2 anchored = child.GetAnchoredPosition();
    const float pivot = child.GetPivot()[axis];
    // The position belongs to the pivot, not the edge. For pos 20, size 50 and pivot 0.5 this
    // gives 45 across, and -20 - 25 = -45 down, as y grows upwards.
    anchored[axis] = axis == 0 ? pos + size * pivot : -pos - size * (1 - pivot);
    if (anchored != child.GetAnchoredPosition()) child.SetAnchoredPosition(anchored);
}

// Moves a child without resizing it. The size is read before the anchors are changed, so a child
// stretched between its anchors keeps the size it had.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    SetChildAlongAxis(child, axis, pos, child.GetSize()[axis]);
}

// --- Rows and columns ----------------------------------------------------------------------------

void LinearLayoutGroup::SetSpacing(float spacing) {
    _spacing = spacing;
    Dirty();
}

void LinearLayoutGroup::SetControlChildSize(bool width, bool height) {
    _controlWidth = width;
    _controlHeight = height;
    Dirty();
}

void LinearLayoutGroup::SetChildForceExpand(bool width, bool height) {
    _expandWidth = width;
    _expandHeight = height;
    Dirty();
}

void LinearLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool control, bool expand, float& min,
                                      float& preferred, float& flexible) const {
    // A child the group does not control counts with its present size as both minimum and
    // preferred, whatever its layout sources say.
    if (!control) {
        min = preferred = child.GetSize()[axis];
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child.GetNode(), axis);
        preferred = LayoutUtility::GetPreferredSize(child.GetNode(), axis);
        flexible = LayoutUtility::GetFlexibleSize(child.GetNode(), axis);
    }
    // Forced expansion gives each child a share of at least 1. For a child that is not controlled
    // this widens only its slot, not the child.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void LinearLayoutGroup::CalculateLayoutInput(int axis) {
    const Padding p = GetPadding();
    const float padding = axis == 0 ? p.Horizontal() : p.Vertical();
    const bool control = axis == 0 ? _controlWidth : _controlHeight;
    const bool expand = axis == 0 ? _expandWidth : _expandHeight;
    // For a column the width is across and the height is along; for a row it is the other way
    // round.
    const bool across = _vertical != (axis == 1);  // the axis the children do not follow each other on
    float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
    const auto children = GetLayoutChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
        // Across, the largest child decides; along, the sizes add up. Children of 50 and 70 with
        // padding 20 in all and spacing 10 need 20 + 60 + 80 - 10 = 150 along, but 90 across.
        if (across) {
            totalMin = std::max(min + padding, totalMin);
            totalPreferred = std::max(preferred + padding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // One spacing too many was added, after the last child. An empty group added none, so it keeps
    // just its padding.
    if (!across && !children.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    SetLayoutInput(axis, totalMin, std::max(totalMin, totalPreferred), totalFlexible);
}

void LinearLayoutGroup::SetLayout(int axis) {
    const float size = GetNode().Get<RectTransform>()->GetSize()[axis];
    const bool control = axis == 0 ? _controlWidth : _controlHeight;
    const bool expand = axis == 0 ? _expandWidth : _expandHeight;
    const float alignment = AlignmentOnAxis(_childAlignment, axis);
    const bool across = _vertical != (axis == 1);
    const Padding p = GetPadding();
    const auto children = GetLayoutChildren();
    if (across) {
        const float inner = size - (axis == 0 ? p.Horizontal() : p.Vertical());
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
            // The child gets the inner room, but not less than its minimum, and not more than its
            // preferred size unless it is flexible. With size 200, padding 20, minimum 50 and
            // preferred 120 it gets 120; if flexible, 180.
            const float required =
                std::clamp(inner, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
            const float start = GetStartOffset(axis, required);
            if (control)
                SetChildAlongAxis(*child, axis, start, required);
            else
                SetChildAlongAxis(*child, axis, start + (required - child->GetSize()[axis]) * alignment);
        }
    } else {
        float pos = axis == 0 ? p.left : p.top;
        float flexibleShare = 0;
        // Compares the real size with the totals stored by CalculateLayoutInput, which must have
        // run for this axis first.
        const float surplus = size - GetPreferredSize(axis);
        if (surplus > 0) {
            // With no flexible child the spare room stays empty and the whole block is aligned in
            // it. Otherwise it is shared out: size 400, preferred 300 and a flexible total of 2
            // give 50 per unit.
            if (GetFlexibleSize(axis) == 0)
                pos = GetStartOffset(axis, GetPreferredSize(axis) - (axis == 0 ? p.Horizontal() : p.Vertical()));
            else if (GetFlexibleSize(axis) > 0)
                flexibleShare = surplus / GetFlexibleSize(axis);
        }
        // How far children grow from minimum to preferred. With totals of 100 and 300 and a size
        // of 200 it is 0.5, so a child of 40 to 120 gets 80. Below the total minimum it stays 0
        // and the children overflow. Equal totals skip the division by zero, and each child then
        // gets its minimum, which is also its preferred size.
        float towardsPreferred = 0;
        if (GetMinSize(axis) != GetPreferredSize(axis))
            towardsPreferred =
                std::clamp((size - GetMinSize(axis)) / (GetPreferredSize(axis) - GetMinSize(axis)), 0.0f, 1.0f);
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
            const float childSize = min + (preferred - min) * towardsPreferred + flexible * flexibleShare;
            if (control)
                SetChildAlongAxis(*child, axis, pos, childSize);
            else
                SetChildAlongAxis(*child, axis, pos + (childSize - child->GetSize()[axis]) * alignment);
            // Advances by the slot, not by the child's own size, so children that are not
            // controlled keep even places.
            pos += childSize + _spacing;
        }
    }
    // The height pass is the last to move children; a record taken after the widths would be
    // outdated at once.
    if (axis == 1) RememberLayout();
}

void HorizontalLayoutGroup::Describe(ComponentFields<HorizontalLayoutGroup>& f) {
    DescribeLinear(f);
}
void VerticalLayoutGroup::Describe(ComponentFields<VerticalLayoutGroup>& f) {
    DescribeLinear(f);
}

// --- Grids ---------------------------------------------------------------------------------------

void GridLayoutGroup::Describe(ComponentFields<GridLayoutGroup>& f) {
    DescribeGroup(f);
    f.Field("cellSize", &GridLayoutGroup::_cellSize)
        .Field("spacing", &GridLayoutGroup::_spacing)
        .Field("startCorner", &GridLayoutGroup::_startCorner)
        .Field("startAxis", &GridLayoutGroup::_startAxis)
        .Field("constraint", &GridLayoutGroup::_constraint)
        .Field("constraintCount", &GridLayoutGroup::_constraintCount);
}

void GridLayoutGroup::SetCellSize(glm::vec2 size) {
    _cellSize = size;
    Dirty();
}

void GridLayoutGroup::SetSpacing(glm::vec2 spacing) {
    _spacing = spacing;
    Dirty();
}

void GridLayoutGroup::SetStart(GridCorner corner, GridAxis axis) {
    _startCorner = corner;
    _startAxis = axis;
    Dirty();
}

void GridLayoutGroup::SetConstraint(GridConstraint constraint, int count) {
    _constraint = constraint;
    // The count divides the number of children later, so it is kept at 1 or more.
    _constraintCount = std::max(1, count);
    Dirty();
}

void GridLayoutGroup::CalculateLayoutInput(int axis) {
    const int n = static_cast<int>(GetLayoutChildren().size());
    const Padding p = GetPadding();
    const int count = std::max(1, _constraintCount);
    // Division rounded up: 7 children in 3 columns need 3 rows. It serves as well for columns when
    // given a number of rows.
    const auto rowsFor = [n](int columns) { return (n + columns - 1) / columns; };
    if (axis == 0) {
        int minColumns = 1, preferredColumns = 1;
        if (_constraint == GridConstraint::FixedColumnCount) {
            minColumns = preferredColumns = count;
        } else if (_constraint == GridConstraint::FixedRowCount) {
            minColumns = preferredColumns = std::max(1, rowsFor(count));
        } else {
            // Without a constraint the minimum is one column and the preferred shape is close to a
            // square: 10 children ask for 4 columns. With cells of 100, spacing 10 and padding 20
            // that is 20 + 440 - 10 = 450.
            preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
        }
        SetLayoutInput(0, p.Horizontal() + (_cellSize.x + _spacing.x) * minColumns - _spacing.x,
                       p.Horizontal() + (_cellSize.x + _spacing.x) * preferredColumns - _spacing.x, -1);
        return;
    }
    int rows = 1;
    if (_constraint == GridConstraint::FixedColumnCount) {
        rows = rowsFor(count);
    } else if (_constraint == GridConstraint::FixedRowCount) {
        // All the fixed rows are counted, even if there are too few children to fill them.
        rows = count;
    } else {
        // The width is already set when heights are measured, so the number of rows follows from
        // the columns that really fit.
        const float width = GetNode().Get<RectTransform>()->GetSize().x;
        const int columns =
            std::max(1, static_cast<int>(std::floor((width - p.Horizontal() + _spacing.x + kCountSlack) /
                                                    (_cellSize.x + _spacing.x))));
        rows = rowsFor(columns);
    }
    const float height = p.Vertical() + (_cellSize.y + _spacing.y) * rows - _spacing.y;
    SetLayoutInput(1, height, height, -1);
}

void GridLayoutGroup::SetLayout(int axis) {
    const auto children = GetLayoutChildren();
    if (axis == 0) return;  // cells are placed once both axes are known
    const int n = static_cast<int>(children.size());
    const glm::vec2 size = GetNode().Get<RectTransform>()->GetSize();
    const Padding p = GetPadding();
    int columns = 1, rows = 1;
    const auto fitting = [](float room, float cell, float spacing) {
        if (cell + spacing <= 0) return INT_MAX;
        // The spacing is added to the room because the last cell has none after it: room 320 with
        // cells of 100 and spacing 10 gives 330 / 110 = 3, where 320 / 110 would give 2. A cell
        // larger than the room still counts as one.
        return std::max(1, static_cast<int>(std::floor((room + spacing + kCountSlack) / (cell + spacing))));
    };
    if (_constraint == GridConstraint::FixedColumnCount) {
        columns = _constraintCount;
        rows = n > columns ? (n + columns - 1) / columns : 1;
    } else if (_constraint == GridConstraint::FixedRowCount) {
        rows = _constraintCount;
        columns = n > rows ? (n + rows - 1) / rows : 1;
    } else {
        columns = fitting(size.x - p.Horizontal(), _cellSize.x, _spacing.x);
        rows = fitting(size.y - p.Vertical(), _cellSize.y, _spacing.y);
    }
    // Splits the corner into two flags: value 3 gives 1 and 1, which mirrors both axes below.
    const int cornerX = static_cast<int>(_startCorner) % 2, cornerY = static_cast<int>(_startCorner) / 2;
    int perLine, actualX, actualY;
    if (_startAxis == GridAxis::Horizontal) {
        perLine = columns;
        // Counts only the columns in use, so that a part-filled grid is aligned by its visible
        // block: 3 children in 5 columns give 3 by 1.
        actualX = std::clamp(columns, 1, std::max(1, n));
        actualY = std::clamp(rows, 1, std::max(1, (n + perLine - 1) / perLine));
    } else {
        perLine = rows;
        actualY = std::clamp(rows, 1, std::max(1, n));
        actualX = std::clamp(columns, 1, std::max(1, (n + perLine - 1) / perLine));
    }
    // The size of that block without padding, which GetStartOffset adds itself: 3 cells of 100
    // with spacing 10 take 320.
    const glm::vec2 required{actualX * _cellSize.x + (actualX - 1) * _spacing.x,
                             actualY * _cellSize.y + (actualY - 1) * _spacing.y};
    const glm::vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        // The remainder runs along a line and the quotient picks the line. With 3 per line, child
        // 4 lands at column 1, row 1.
        int x = _startAxis == GridAxis::Horizontal ? i % perLine : i / perLine;
        int y = _startAxis == GridAxis::Horizontal ? i / perLine : i % perLine;
        // Mirrored within the columns in use: with 3 of them, the first child goes to column 2,
        // the rightmost.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        // Both axes are set in this one pass, and each child takes the cell size whatever its own
        // layout sources ask for.
        SetChildAlongAxis(*children[i], 0, start.x + (_cellSize.x + _spacing.x) * x, _cellSize.x);
        SetChildAlongAxis(*children[i], 1, start.y + (_cellSize.y + _spacing.y) * y, _cellSize.y);
    }
    RememberLayout();
}

}  // namespace torv
