#pragma once
/// Groups that place their active children: in a row, in a column, or in a grid of equal cells.
#include <vector>

#include "engine/canvas/layout.h"
#include "engine/canvas/rect_transform.h"

namespace torv {

/// Insets inside a group's rectangle.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public LayoutSource, public LayoutController {
public:
    LayoutGroup();
    ~LayoutGroup() override;

    Padding GetPadding() const { return {_paddingLeft, _paddingRight, _paddingTop, _paddingBottom}; }
    void SetPadding(Padding padding);
    Alignment GetChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(Alignment alignment);

    float GetMinSize(int axis) const override { return _totalMin[axis]; }
    float GetPreferredSize(int axis) const override { return _totalPreferred[axis]; }
    float GetFlexibleSize(int axis) const override { return _totalFlexible[axis]; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Children that take part: active, with a rectangle, not ignoring layout.
    std::vector<RectTransform*> GetLayoutChildren() const;
    /// Whether the children or the rectangle changed since the last layout (cheap; once a frame).
    bool HasChangedSinceLayout();
    static const std::vector<LayoutGroup*>& All() { return _all; }

protected:
    template <class T>
    static void DescribeGroup(ComponentFields<T>& f) {
        f.template Field<float>("paddingLeft", &LayoutGroup::_paddingLeft)
            .template Field<float>("paddingRight", &LayoutGroup::_paddingRight)
            .template Field<float>("paddingTop", &LayoutGroup::_paddingTop)
            .template Field<float>("paddingBottom", &LayoutGroup::_paddingBottom)
            .template Field<Alignment>("childAlignment", &LayoutGroup::_childAlignment);
    }
    void SetLayoutInput(int axis, float min, float preferred, float flexible);
    /// The offset from the start edge (left, or top) that aligns content of this size.
    float GetStartOffset(int axis, float requiredWithoutPadding) const;
    /// Places a child with its top left corner at `pos` from the group's top left, along one axis.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    void Dirty();
    void RememberLayout();

    float _paddingLeft = 0, _paddingRight = 0, _paddingTop = 0, _paddingBottom = 0;
    Alignment _childAlignment = Alignment::UpperLeft;

private:
    glm::vec2 _totalMin{0}, _totalPreferred{0}, _totalFlexible{0};
    /// The taking-part children and their versions as one number; walks them without a list.
    std::size_t ChildSignature() const;
    std::size_t _childSignature = 0;
    glm::vec2 _laidOutSize{-1};
    static inline std::vector<LayoutGroup*> _all;
};

/// A row (horizontal) or a column (vertical).
class LinearLayoutGroup : public LayoutGroup {
public:
    float GetSpacing() const { return _spacing; }
    void SetSpacing(float spacing);
    /// Whether the group sets its children's widths and heights, or only places them.
    void SetControlChildSize(bool width, bool height);
    /// Whether children share the spare room beyond their preferred sizes.
    void SetChildForceExpand(bool width, bool height);

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

protected:
    explicit LinearLayoutGroup(bool vertical) : _vertical(vertical) {}
    template <class T>
    static void DescribeLinear(ComponentFields<T>& f) {
        DescribeGroup(f);
        f.template Field<float>("spacing", &LinearLayoutGroup::_spacing)
            .template Field<bool>("controlChildWidth", &LinearLayoutGroup::_controlWidth)
            .template Field<bool>("controlChildHeight", &LinearLayoutGroup::_controlHeight)
            .template Field<bool>("childForceExpandWidth", &LinearLayoutGroup::_expandWidth)
            .template Field<bool>("childForceExpandHeight", &LinearLayoutGroup::_expandHeight);
    }

private:
    void GetChildSizes(const RectTransform& child, int axis, bool control, bool expand, float& min, float& preferred,
                       float& flexible) const;

    bool _vertical;
    float _spacing = 0;
    bool _controlWidth = false, _controlHeight = false;
    bool _expandWidth = true, _expandHeight = true;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
    static void Describe(ComponentFields<HorizontalLayoutGroup>& fields);
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
    static void Describe(ComponentFields<VerticalLayoutGroup>& fields);
};

TORV_ENUM(GridCorner, std::uint8_t, UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3)
TORV_ENUM(GridAxis, std::uint8_t, Horizontal = 0, Vertical = 1)
TORV_ENUM(GridConstraint, std::uint8_t, Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2)

/// Equal cells, filled row by row (or column by column) from a corner.
class GridLayoutGroup : public LayoutGroup {
public:
    static void Describe(ComponentFields<GridLayoutGroup>& fields);

    void SetCellSize(glm::vec2 size);
    void SetSpacing(glm::vec2 spacing);
    void SetStart(GridCorner corner, GridAxis axis);
    void SetConstraint(GridConstraint constraint, int count = 1);

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

private:
    glm::vec2 _cellSize{100};
    glm::vec2 _spacing{0};
    GridCorner _startCorner = GridCorner::UpperLeft;
    GridAxis _startAxis = GridAxis::Horizontal;
    GridConstraint _constraint = GridConstraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace torv
