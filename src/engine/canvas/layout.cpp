/*
 * Finds which parts of the node tree need a new layout and rebuilds them. MarkDirty climbs from a
 * changed node to the top of its chain of layout nodes and queues that root once;
 * RebuildDirtyLayouts takes the queue and rebuilds each outermost root. A rebuild gathers sizes
 * from the leaves up, then sets rectangles from the root down, first for widths and then for
 * heights. LayoutUtility merges what the sources on one node report, for groups and fitters to
 * read.
 */
#include "engine/canvas/layout.h"

#include <algorithm>

#include "engine/canvas/canvas.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/fault.h"
#include "engine/scene/field_values.h"
#include "engine/scene/node.h"

namespace torv {

namespace {

// The shared queue of roots. It holds references, so a node may be gone by the time the queue is
// worked through.
std::vector<Ref<Node>>& DirtyRoots() {
    static std::vector<Ref<Node>> roots;
    return roots;
}

bool IsLayoutNode(const Node& node) {
    for (const auto& c : node.Components())
        if (c->IsEnabled() && dynamic_cast<LayoutController*>(c.get())) return true;
    return false;
}

// Merges one value over the enabled sources of a node. If a source of priority 0 says 80 and one
// of priority 1 says 120, the result is 120; if the second says -1 it is skipped and 80 stands.
// Equal priorities give the larger value.
template <class Value>
float Combined(const Node& node, int axis, Value value, float fallback) {
    float result = fallback;
    int priority = -1;
    for (const auto& c : node.Components()) {
        auto* source = dynamic_cast<const LayoutSource*>(c.get());
        if (!source || !c->IsEnabled()) continue;
        const float v = value(*source);
        if (v < 0) continue;
        const int p = source->GetLayoutPriority();
        if (p > priority) {
            result = v;
            priority = p;
        } else if (p == priority) {
            result = std::max(result, v);
        }
    }
    return result;
}

// Children go first because a group adds up the sizes its children report. An inactive node ends
// the descent, so nothing below it is measured.
void CalculateTree(Node& node, int axis) {
    if (!node.IsActiveSelf()) return;
    for (const auto& child : node.Children()) CalculateTree(*child, axis);
    for (const auto& c : node.Components())
        if (auto* source = dynamic_cast<LayoutSource*>(c.get()); source && c->IsEnabled())
            source->CalculateLayoutInput(axis);
}

// Parents go first, the reverse of CalculateTree: a child that is itself a group divides the size
// its parent has just given it.
void SetTree(Node& node, int axis) {
    if (!node.IsActiveSelf()) return;
    // A node's own size first (fitters), then what it does to its children (groups).
    for (const auto& c : node.Components())
        if (auto* fitter = dynamic_cast<ContentSizeFitter*>(c.get()); fitter && c->IsEnabled()) fitter->SetLayout(axis);
    for (const auto& c : node.Components())
        if (auto* group = dynamic_cast<LayoutGroup*>(c.get()); group && c->IsEnabled()) group->SetLayout(axis);
    // Other controllers (a list that measures its own items) come after the node's groups.
    for (const auto& c : node.Components())
        if (auto* other = dynamic_cast<LayoutController*>(c.get()); other && c->IsEnabled() &&
                                                                    !dynamic_cast<LayoutGroup*>(c.get()) &&
                                                                    !dynamic_cast<ContentSizeFitter*>(c.get()))
            other->SetLayout(axis);
    for (const auto& child : node.Children()) SetTree(*child, axis);
}

}  // namespace

namespace LayoutUtility {

float GetMinSize(const Node& node, int axis) {
    return Combined(node, axis, [axis](const LayoutSource& s) { return s.GetMinSize(axis); }, 0);
}

float GetPreferredSize(const Node& node, int axis) {
    const float preferred = Combined(node, axis, [axis](const LayoutSource& s) { return s.GetPreferredSize(axis); }, 0);
    // A preferred size below the minimum is raised to it: minimum 60 and preferred 40 give 60.
    // Groups rely on this when they blend between the two.
    return std::max(preferred, GetMinSize(node, axis));
}

float GetFlexibleSize(const Node& node, int axis) {
    return Combined(node, axis, [axis](const LayoutSource& s) { return s.GetFlexibleSize(axis); }, 0);
}

bool IgnoresLayout(const Node& node) {
    auto* element = node.TryGet<LayoutElement>();
    return element && element->IsEnabled() && element->IgnoresLayout();
}

}  // namespace LayoutUtility

void LayoutRebuilder::MarkDirty(Node& node) {
    // The root is the highest node in an unbroken chain of layout nodes above this one, so that a
    // label's new size reaches the group that holds it and the fitter around that.
    Node* root = IsLayoutNode(node) ? &node : nullptr;
    // Stops at the first ancestor without an enabled controller, as nothing there passes a size
    // further up.
    for (Node* n = node.GetParent().Get(); n && IsLayoutNode(*n); n = n->GetParent().Get()) root = n;
    if (!root) return;
    auto& roots = DirtyRoots();
    if (std::none_of(roots.begin(), roots.end(), [root](const Ref<Node>& r) { return r.Get() == root; }))
        roots.push_back(root->Self());
}

void LayoutRebuilder::RebuildDirty() {
    Canvas::RefreshAll();
}

void LayoutRebuilder::RebuildDirtyLayouts() {
    // Catches changes that nobody marked, by comparing each live group with what it remembered
    // after its last layout.
    for (LayoutGroup* group : LayoutGroup::All())
        if (group->IsAlive() && group->IsActiveAndEnabled() && group->HasChangedSinceLayout())
            MarkDirty(group->GetNode());
    // The queue is emptied before any rebuild, so a node marked during one waits for the next run
    // and does not disturb this loop.
    auto roots = std::move(DirtyRoots());
    DirtyRoots().clear();
    // A root inside another dirty root is rebuilt with it.
    for (const auto& root : roots) {
        // Roots that are gone or inactive are dropped here, not kept for a later run.
        if (!root || !root->IsActiveInHierarchy()) continue;
        const bool nested = std::any_of(roots.begin(), roots.end(), [&](const Ref<Node>& other) {
            return other && other.Get() != root.Get() && root->IsDescendantOf(*other);
        });
        // One broken layout (a fault) leaves the others to be built.
        if (!nested) Faults::Guard("layout", [&] { Rebuild(*root); });
    }
}

void LayoutRebuilder::Rebuild(Node& root) {
    // Widths are final before heights are measured, so a height may depend on the width. Swapping
    // the loops would measure heights against old widths.
    for (int axis = 0; axis < 2; ++axis) {
        CalculateTree(root, axis);
        SetTree(root, axis);
    }
    RectTransform::SyncTree(root);
}

void LayoutElement::Describe(ComponentFields<LayoutElement>& f) {
    f.Field("ignoreLayout", &LayoutElement::_ignoreLayout)
        .Field("minSize", &LayoutElement::_min)
        .Field("preferredSize", &LayoutElement::_preferred)
        .Field("flexibleSize", &LayoutElement::_flexible);
}

void LayoutElement::SetIgnoreLayout(bool on) {
    _ignoreLayout = on;
    LayoutRebuilder::MarkDirty(GetNode());
}

// Like the other setters here, it queues the layout that reads the value; the rectangle itself
// does not change until the rebuild.
void LayoutElement::SetMinSize(glm::vec2 size) {
    _min = size;
    LayoutRebuilder::MarkDirty(GetNode());
}

void LayoutElement::SetPreferredSize(glm::vec2 size) {
    _preferred = size;
    LayoutRebuilder::MarkDirty(GetNode());
}

void LayoutElement::SetFlexibleSize(glm::vec2 size) {
    _flexible = size;
    LayoutRebuilder::MarkDirty(GetNode());
}

void ContentSizeFitter::Describe(ComponentFields<ContentSizeFitter>& f) {
    f.Field("horizontalFit", &ContentSizeFitter::_horizontal).Field("verticalFit", &ContentSizeFitter::_vertical);
}

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::MarkDirty(GetNode());
}

void ContentSizeFitter::SetFit(FitMode horizontal, FitMode vertical) {
    _horizontal = horizontal;
    _vertical = vertical;
    LayoutRebuilder::MarkDirty(GetNode());
}

// Reads the sizes that CalculateTree gathered on this axis, so it has to run after it.
void ContentSizeFitter::SetLayout(int axis) {
    const FitMode fit = GetFit(axis);
    if (fit == FitMode::Unconstrained) return;
    auto rect = GetNode().GetOrAdd<RectTransform>();
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(GetNode(), axis)
                                               : LayoutUtility::GetPreferredSize(GetNode(), axis);
    // Only the given axis changes: a size of (200, 50) with a preferred height of 80 becomes (200,
    // 80) in the height pass.
    glm::vec2 s = rect->GetSize();
    s[axis] = size;
    rect->SetSize(s);
}

}  // namespace torv
