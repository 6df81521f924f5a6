#pragma once
/// Automatic layout. Sources report minimum, preferred and flexible sizes per axis (texts,
/// images, groups, layout elements); controllers set sizes and positions from them (groups for
/// their children, fitters for their own rectangle). Changes mark a layout root dirty; dirty
/// roots are rebuilt once before the frame is drawn: widths first, then heights, which may depend
/// on the widths (wrapped text).
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/enum.h"
#include "engine/scene/component.h"

namespace torv {

class RectTransform;

/// A component that feeds layout; values below 0 mean "no opinion".
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    /// Groups gather their children's sizes here, children first.
    virtual void CalculateLayoutInput(int axis) {}
    virtual float GetMinSize(int axis) const { return 0; }
    virtual float GetPreferredSize(int axis) const { return 0; }
    virtual float GetFlexibleSize(int axis) const { return -1; }
    /// The source with the highest priority on a node decides each value it has an opinion on.
    virtual int GetLayoutPriority() const { return 0; }
};

/// A component that sets rectangles from layout sizes.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void SetLayout(int axis) = 0;
};

/// The combined opinion of the layout sources on a node.
namespace LayoutUtility {
float GetMinSize(const Node& node, int axis);
float GetPreferredSize(const Node& node, int axis);
float GetFlexibleSize(const Node& node, int axis);
/// Left out of groups (a layout element with ignoreLayout).
bool IgnoresLayout(const Node& node);
}  // namespace LayoutUtility

class LayoutRebuilder {
public:
    /// The layout that a change on this node affects needs a rebuild before the next draw.
    static void MarkDirty(Node& node);
    /// What canvases need before a frame is drawn: screen canvases placed over the camera as it
    /// is now (after every late update moved it), rectangles caught up, dirty layouts rebuilt.
    static void RebuildDirty();
    /// Only the layouts: every dirty root, after checking groups for children that came, went or
    /// changed size.
    static void RebuildDirtyLayouts();
    /// Rebuilds the layout under a node now.
    static void Rebuild(Node& root);
};

/// Overrides the sizes a node reports to its group.
class LayoutElement : public Component, public LayoutSource {
public:
    static void Describe(ComponentFields<LayoutElement>& fields);

    void SetIgnoreLayout(bool on);
    bool IgnoresLayout() const { return _ignoreLayout; }
    void SetMinSize(glm::vec2 size);
    void SetPreferredSize(glm::vec2 size);
    void SetFlexibleSize(glm::vec2 size);

    float GetMinSize(int axis) const override { return _min[axis]; }
    float GetPreferredSize(int axis) const override { return _preferred[axis]; }
    float GetFlexibleSize(int axis) const override { return _flexible[axis]; }
    int GetLayoutPriority() const override { return 1; }

private:
    bool _ignoreLayout = false;
    glm::vec2 _min{-1}, _preferred{-1}, _flexible{-1};
};

TORV_ENUM(FitMode, std::uint8_t, Unconstrained = 0, MinSize = 1, PreferredSize = 2)

/// Sizes its own rectangle to what its content asks for.
class ContentSizeFitter : public Component, public LayoutController {
public:
    static void Describe(ComponentFields<ContentSizeFitter>& fields);

    void SetFit(FitMode horizontal, FitMode vertical);
    FitMode GetFit(int axis) const { return axis == 0 ? _horizontal : _vertical; }
    void SetLayout(int axis) override;
    void OnEnable() override;

private:
    FitMode _horizontal = FitMode::Unconstrained, _vertical = FitMode::Unconstrained;
};

}  // namespace torv
