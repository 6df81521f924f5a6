#pragma once
/// A canvas: the root of a tree of rectangles that draws at one sorting order. A screen canvas
/// follows the main camera, so its nodes have world positions in the board's space and icons can
/// fly between a tile and a bar; a world canvas (scale 0.01) hangs under a board node. A nested
/// canvas either overrides the sorting order or reports the inherited one.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

#include "engine/core/enum.h"
#include "engine/render/drawable.h"

namespace torv {

class RectTransform;

TORV_ENUM(CanvasMode, std::uint8_t, Screen = 0, World = 1)

class Canvas : public SortingScope {
public:
    Canvas();
    ~Canvas() override;
    static void Describe(ComponentFields<Canvas>& fields);

    CanvasMode GetMode() const { return _mode; }
    void SetMode(CanvasMode mode) { _mode = mode; }
    bool IsOverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool on) { _overrideSorting = on; }
    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    /// No canvas above it.
    bool IsRoot() const;
    /// The order it draws at: its own when it is a root or overrides, else the inherited one.
    int GetEffectiveOrder() const;
    /// Canvas units per logical screen pixel's worth of layout: the scaler's factor on a root
    /// screen canvas, 1 otherwise.
    float GetScaleFactor() const;
    /// The nearest canvas at or above a node, or null.
    static Canvas* Of(const Node& node);

    bool OverridesOrder() const override { return IsRoot() || _overrideSorting; }
    int GetScopeOrder() const override { return _sortingOrder; }

    void Awake() override;
    void LateUpdate(float dt) override;

    /// Places screen canvases over the camera, brings rectangles up to date and rebuilds dirty
    /// layouts. Runs from the canvases' late update, and again just before drawing (through
    /// `LayoutRebuilder::RebuildDirty`), so that a camera moved late in the frame does not leave
    /// the screen canvases a frame behind.
    static void RefreshAll();
    static const std::vector<Canvas*>& All() { return _all; }

private:
    void FollowCamera();

    CanvasMode _mode = CanvasMode::Screen;
    bool _overrideSorting = false;
    int _sortingOrder = 0;
    std::uint64_t _syncedStamp = 0;  // the root's subtree stamp when its rectangles were last synced
    static inline std::vector<Canvas*> _all;
    static inline std::pair<std::int64_t, double> _refreshedFrame{-1, -1};
};

TORV_ENUM(ScaleMatch, std::uint8_t, Width = 0, Height = 1)

/// Scales a screen canvas so that a reference size fits the screen, matched by width, by height or
/// between them (0 width, 1 height).
class CanvasScaler : public Component {
public:
    static void Describe(ComponentFields<CanvasScaler>& fields);

    glm::vec2 GetReferenceSize() const { return _referenceSize; }
    void SetReferenceSize(glm::vec2 size) { _referenceSize = size; }
    float GetMatch() const { return _match; }
    void SetMatch(float match) { _match = match; }

    /// Screen pixels per canvas unit for a screen of this size.
    float GetScaleFactor(glm::vec2 screenSize) const;

private:
    glm::vec2 _referenceSize{720, 1280};
    float _match = 0;
};

/// Hit tests of one canvas. A canvas without one is hit-tested; switching one off makes the
/// canvas's own graphics (not those of nested canvases with their own) ignore pointers.
class GraphicRaycaster : public Component {
public:
    static void Describe(ComponentFields<GraphicRaycaster>& fields) {}
};

/// Fits a rectangle to the screen's safe area (notches and rounded corners).
class SafeArea : public Component {
public:
    static void Describe(ComponentFields<SafeArea>& fields) {}
    void Awake() override { Apply(); }
    void LateUpdate(float dt) override { Apply(); }
    void Apply();

private:
    glm::vec4 _applied{-1};
};

/// Points between the board's world, the screen and canvas rectangles, through the main camera.
namespace CanvasPoints {
glm::vec2 WorldToScreen(glm::vec3 world);
glm::vec3 ScreenToWorld(glm::vec2 screen);
/// A screen point in a rectangle's local coordinates; (0, 0) without a camera.
glm::vec2 ScreenToCanvas(const RectTransform& rect, glm::vec2 screen);
glm::vec2 WorldToCanvas(const RectTransform& rect, glm::vec3 world);
/// Where a node shows on the screen: the centre of its rectangle, or its position.
glm::vec2 NodeToScreen(const Node& node);
}  // namespace CanvasPoints

/// Creates the start scene's canvas: "Canvas" over the screen, holding "UI", "Canvas-Bottom",
/// "Canvas-Normal" and "Canvas-Top", each stretched over it.
Ref<Node> CreateRootCanvas(glm::vec2 referenceSize = {720, 1280}, float match = 0);

}  // namespace torv
