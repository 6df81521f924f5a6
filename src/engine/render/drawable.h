#pragma once
/// Components that draw. The renderer walks the active tree in order, asks each drawable for its
/// quads, and honours the sorting and clipping scopes on the way down (canvases and masks).
#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"
#include "engine/scene/component.h"

namespace torv {

class Drawable : public Component {
public:
    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) {
        if (order == _sortingOrder) return;
        _sortingOrder = order;
        MarkLookChanged();
    }
    /// Appends this frame's quads. `key` holds the effective order and the tree index.
    virtual void Emit(DrawList& list, const DrawKey& key) = 0;
    /// World-space bounds for culling; false when unknown (never culled).
    virtual bool GetBounds(glm::vec2& min, glm::vec2& max) const { return false; }
    /// True for a type whose bounds change only with its node's transform, the loaded sprites, or
    /// a `Node::MarkSubtreeChanged` of its own. The renderer then keeps the bounds of whole
    /// subtrees of such drawables and skips those off screen without visiting them. Asked once
    /// per type.
    virtual bool HasSteadyBounds() const { return false; }
    /// True for a type whose quads change only with its node's transform, the loaded sprites,
    /// its texture's content, or a `Node::MarkSubtreeChanged` of its own (every setter of its
    /// look makes one). While none of these changed, the renderer may show such a drawable from
    /// a kept picture without asking it for its quads. Asked once per type.
    virtual bool HasSteadyLook() const { return false; }

protected:
    /// Tells the tree that what this drawable shows changed.
    void MarkLookChanged();

    int _sortingOrder = 0;  // protected so that subclasses can declare it as a template field
};

/// Something whose colour can be set: sprites, images, texts, groups (alpha only).
class Colorable {
public:
    virtual ~Colorable() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& color) = 0;
};

/// A node whose subtree draws at one sorting order (a canvas). Nested scopes either keep the
/// inherited order or override it.
class SortingScope : public Component {
public:
    virtual bool OverridesOrder() const = 0;
    virtual int GetScopeOrder() const = 0;
};

/// A node that clips its subtree to a screen-aligned rectangle (a mask).
class ClipScope : public Component {
public:
    virtual bool GetClip(ClipRect& out) const = 0;
};

}  // namespace torv
