/*
 * Turns a graphic's local quads into world-space quads in the draw list, and answers what groups
 * and masks above a node do to it. `Emit` has the subclass populate a scratch buffer, lets the
 * modifiers edit it, then applies the node's matrix and the combined group alpha. The group
 * queries climb from the node to the root, passing over disabled groups and stopping at one that
 * ignores its parents.
 */
#include "engine/canvas/graphic.h"

#include <algorithm>
#include <typeinfo>

#include "engine/scene/field_values.h"
#include "engine/scene/node.h"

namespace torv {

RectTransform& Graphic::GetRectTransform() const {
    // Needs the rectangle that `Awake` adds; the result is dereferenced without a check.
    return *GetNode().Get<RectTransform>();
}

void Graphic::Awake() {
    GetNode().GetOrAdd<RectTransform>();
}

Color32 Graphic::GetVertexColor() const {
    return ToColor32(_color);
}

void Graphic::AddQuad(std::vector<Vertex>& quads, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin,
                      glm::vec2 uvMax) const {
    // Four vertices go in per call, counter-clockwise from the bottom left. `Emit` cuts the list
    // into groups of four, so a partial quad would shift all that follow.
    const Color32 c = GetVertexColor();
    quads.push_back({{min.x, min.y}, {uvMin.x, uvMin.y}, c});
    quads.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, c});
    quads.push_back({{max.x, max.y}, {uvMax.x, uvMax.y}, c});
    quads.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, c});
}

void Graphic::BuildLocalQuads(std::vector<Vertex>& out) {
    out.clear();
    Populate(out);
    // Modifiers run in component order, each seeing the edits of those before it.
    for (const auto& c : GetNode().Components())
        if (auto* modifier = dynamic_cast<VertexModifier*>(c.get()); modifier && modifier->IsEnabled())
            modifier->ModifyQuads(out, *this);
}

void Graphic::Emit(DrawList& list, const DrawKey& key) {
    // The buffer is a member so that its capacity is reused from frame to frame. It ends up
    // holding world positions, which is harmless because the next build clears it.
    BuildLocalQuads(_scratch);
    if (_scratch.empty()) return;
    const float groupAlpha = CanvasGroup::AlphaOf(GetNode());
    if (groupAlpha <= 0) return;
    const glm::mat4& world = GetNode().GetWorldMatrix();
    for (Vertex& v : _scratch) {
        // Depth is dropped here: only x and y of the world position reach the vertex.
        v.position = glm::vec2(world * glm::vec4(v.position, 0, 1));
        v.color.a = static_cast<std::uint8_t>(std::lround(v.color.a * groupAlpha));
    }
    if (!HasMixedTextures()) {
        list.AddQuads(key, GetTexture(), _material, _scratch);
        return;
    }
    // The texture is looked up by the quad's index after the modifiers ran, so with mixed textures
    // a modifier has to keep the number and order of quads.
    for (std::size_t q = 0; q * 4 < _scratch.size(); ++q)
        list.AddQuad(key, GetQuadTexture(q), _material, std::span<const Vertex, 4>(_scratch.data() + q * 4, 4));
}

bool Graphic::GetBounds(glm::vec2& min, glm::vec2& max) const {
    const auto corners = GetRectTransform().GetWorldCorners();
    // Starts from a real corner, not from zero, so the box does not stretch to the origin. Taking
    // all four corners keeps it right for a rotated rectangle.
    min = max = glm::vec2(corners[0]);
    for (const auto& c : corners) {
        min = glm::min(min, glm::vec2(c));
        max = glm::max(max, glm::vec2(c));
    }
    return true;
}

void HitArea::Describe(ComponentFields<HitArea>& f) {
    f.Field<bool>("raycastTarget", &HitArea::_raycastTarget);
}

void CanvasGroup::Describe(ComponentFields<CanvasGroup>& f) {
    f.Field("alpha", &CanvasGroup::_alpha)
        .Field("interactable", &CanvasGroup::_interactable)
        .Field("blocksRaycasts", &CanvasGroup::_blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::_ignoreParentGroups);
}

namespace {
/// The node's group, found by its exact type (nothing derives from it): every graphic asks this of
/// all its ancestors each frame, and a cast per component of each costs more than the drawing.
const CanvasGroup* GroupOn(const Node& node) {
    for (const auto& c : node.Components()) {
        const Component& component = *c;
        // `typeid` on the reference gives the object's dynamic type, which is what makes the
        // static cast valid.
        if (&typeid(component) == &typeid(CanvasGroup) && component.IsAlive())
            return static_cast<const CanvasGroup*>(&component);
    }
    return nullptr;
}
}  // namespace

float CanvasGroup::AlphaOf(const Node& node) {
    float alpha = 1;
    for (const Node* n = &node; n; n = n->GetParent().Get()) {
        const CanvasGroup* group = GroupOn(*n);
        if (!group || !group->IsEnabled()) continue;
        alpha *= group->_alpha;
        if (group->_ignoreParentGroups) break;
    }
    return alpha;
}

bool CanvasGroup::IsInteractable(const Node& node) {
    for (const Node* n = &node; n; n = n->GetParent().Get()) {
        const CanvasGroup* group = GroupOn(*n);
        if (!group || !group->IsEnabled()) continue;
        // Tested before the ignore flag, so a group that ignores its parents can still switch
        // itself off.
        if (!group->_interactable) return false;
        if (group->_ignoreParentGroups) break;
    }
    return true;
}

bool RectMask::GetClip(ClipRect& out) const {
    const auto* rect = GetNode().TryGet<RectTransform>();
    if (!rect) return false;
    // The clip is the upright box around the corners, larger than the mask when it is rotated,
    // whereas `ContainsScreenPoint` asks the rectangle itself. Without a rectangle, `out` is left
    // untouched.
    const auto corners = rect->GetWorldCorners();
    out.min = out.max = glm::vec2(corners[0]);
    for (const auto& c : corners) {
        out.min = glm::min(out.min, glm::vec2(c));
        out.max = glm::max(out.max, glm::vec2(c));
    }
    return true;
}

bool RectMask::ContainsScreenPoint(glm::vec2 screen) const {
    const auto* rect = GetNode().TryGet<RectTransform>();
    return rect && rect->ContainsScreenPoint(screen);
}

}  // namespace torv
