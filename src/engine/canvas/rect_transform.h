#pragma once
/// The placement of a canvas node: a rectangle relative to its parent's, given by anchors, a
/// pivot, an anchored position and a size delta. The node's local position is the truth for where
/// the pivot sits, so moving the node directly (a tween, a flight) keeps working; the anchored
/// position is read back from it.
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/enum.h"
#include "engine/scene/component.h"

namespace torv {

/// Where content sits inside a box: texts in their rectangle, children in a layout group.
TORV_ENUM(Alignment, std::uint8_t, UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
          LowerLeft, LowerCenter, LowerRight)

/// 0, 0.5 or 1 from the left (axis 0) or from the top (axis 1).
inline float AlignmentOnAxis(Alignment a, int axis) {
    const int i = static_cast<int>(a);
    return static_cast<float>(axis == 0 ? i % 3 : i / 3) * 0.5f;
}

/// An axis-aligned rectangle: bottom left corner and size.
struct Rect {
    glm::vec2 min{0};
    glm::vec2 size{0};

    glm::vec2 Max() const { return min + size; }
    glm::vec2 Center() const { return min + size * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform final : public Component {
public:
    static void Describe(ComponentFields<RectTransform>& fields);

    glm::vec2 GetAnchorMin() const { return _anchorMin; }
    glm::vec2 GetAnchorMax() const { return _anchorMax; }
    glm::vec2 GetPivot() const { return _pivot; }
    glm::vec2 GetSizeDelta() const { return _sizeDelta; }
    /// The pivot's offset from the anchor reference point.
    glm::vec2 GetAnchoredPosition() const;

    void SetAnchorMin(glm::vec2 a);
    void SetAnchorMax(glm::vec2 a);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 pivot);
    void SetSizeDelta(glm::vec2 delta);
    void SetAnchoredPosition(glm::vec2 p);
    /// Stretches over the whole parent with the given insets (left, bottom, right, top).
    void Stretch(glm::vec4 insets = glm::vec4(0));

    /// The rectangle in local coordinates (the pivot is the origin).
    Rect GetRect() const;
    glm::vec2 GetSize() const { return GetRect().size; }
    /// Sets the size along one or both axes, whatever the anchors.
    void SetSize(glm::vec2 size);
    void SetWidth(float width);
    void SetHeight(float height);
    /// Bottom left, top left, top right, bottom right, in world units.
    std::array<glm::vec3, 4> GetWorldCorners() const;

    /// The parent's rectangle, or an empty one at the origin when the parent has no RectTransform.
    Rect GetParentRect() const;
    /// The rectangle this one has inside a given parent rectangle (for walks that go down the tree).
    Rect RectIn(const Rect& parent) const;
    /// Moves the node after the parent's rectangle changed, keeping the anchored position; the
    /// same for every RectTransform below.
    void Sync();
    /// Brings every RectTransform in the subtree up to date (after re-parenting, before drawing).
    static void SyncTree(Node& root);

    /// A point in world units to this rectangle's local coordinates, and back.
    glm::vec2 WorldToLocal(glm::vec3 world) const;
    glm::vec3 LocalToWorld(glm::vec2 local) const;
    /// A logical screen point to local coordinates, through the main camera. False without a camera.
    bool ScreenToLocal(glm::vec2 screen, glm::vec2& local) const;
    bool ContainsScreenPoint(glm::vec2 screen) const;

    /// Counts changes of this rectangle's own settings, for caches of those who draw or lay it out.
    std::uint32_t GetVersion() const { return _version; }

    void Awake() override;
    void OnCloned(const Component& source) override;

private:
    glm::vec2 AnchorReference(const Rect& parent) const;
    void SyncWith(const Rect& parent);
    void MoveKeepingAnchored(glm::vec2 anchored);
    void Changed();

    glm::vec2 _anchorMin{0.5f}, _anchorMax{0.5f};
    glm::vec2 _pivot{0.5f};
    glm::vec2 _sizeDelta{100.0f};
    glm::vec2 _anchoredField{0};     // from templates; applied when the component wakes
    glm::vec2 _appliedReference{0};  // the anchor reference the node's position was last set against
    // What the last sync of this subtree saw: the parent's rectangle and the subtree's stamp after
    // it. Both unchanged, nothing below can have moved, and the walk passes the subtree by.
    Rect _syncedParent;
    std::uint64_t _syncedStamp = 0;
    std::uint32_t _version = 0;
    bool _placed = false;  // the node's position has been set against the anchors
    bool _synced = false;
};

}  // namespace torv
