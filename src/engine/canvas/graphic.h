#pragma once
/// Something drawn on a canvas inside its rectangle: a colour, a material and whether pointers
/// hit it. Subclasses build quads in the rectangle's local space; vertex modifiers on the same node
/// may then edit them (a typewriter, a gradient) before they go to the world.
#include <vector>

#include "engine/canvas/rect_transform.h"
#include "engine/render/drawable.h"

namespace torv {

class Graphic : public Drawable, public Colorable {
public:
    Color GetColor() const override { return _color; }
    void SetColor(const Color& color) override { _color = color; }
    Material GetMaterial() const { return _material; }
    void SetMaterial(Material material) { _material = material; }
    bool IsRaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool on) { _raycastTarget = on; }

    RectTransform& GetRectTransform() const;
    /// Whether a point in local coordinates counts as a hit, given the graphic's rectangle (the
    /// rectangle itself by default).
    virtual bool HitsLocal(glm::vec2 local, const Rect& rect) const { return rect.Contains(local); }

    /// The quads in local space, four vertices each, after the vertex modifiers.
    void BuildLocalQuads(std::vector<Vertex>& out);
    void Emit(DrawList& list, const DrawKey& key) override;
    bool GetBounds(glm::vec2& min, glm::vec2& max) const override;

    void Awake() override;

protected:
    template <class T>
    static void DescribeGraphic(ComponentFields<T>& f) {
        f.template Field<Color>("color", &Graphic::_color)
            .template Field<bool>("raycastTarget", &Graphic::_raycastTarget);
    }
    /// Appends quads in local space (bottom left, bottom right, top right, top left).
    virtual void Populate(std::vector<Vertex>& quads) = 0;
    /// The texture the quads sample, null for flat colour.
    virtual const Texture* GetTexture() const { return nullptr; }
    /// Emits quads that each carry their own texture (text with several glyph pages).
    virtual bool HasMixedTextures() const { return false; }
    virtual const Texture* GetQuadTexture(std::size_t quad) const { return GetTexture(); }

    /// Adds a quad over a local rectangle with a uv rectangle, in the graphic's colour.
    void AddQuad(std::vector<Vertex>& quads, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax) const;
    Color32 GetVertexColor() const;

    Color _color{};
    bool _raycastTarget = true;
    Material _material = Material::Default;

private:
    std::vector<Vertex> _scratch;
};

/// Edits a graphic's local quads before they are drawn; add it to the graphic's node.
class VertexModifier : public Component {
public:
    virtual void ModifyQuads(std::vector<Vertex>& quads, const Graphic& graphic) = 0;
};

/// Receives hits over its rectangle and draws nothing.
class HitArea : public Graphic {
public:
    static void Describe(ComponentFields<HitArea>& fields);

protected:
    void Populate(std::vector<Vertex>& quads) override {}
};

/// Alpha, interactivity and hit blocking for a subtree.
class CanvasGroup : public Component, public Colorable {
public:
    static void Describe(ComponentFields<CanvasGroup>& fields);

    float GetAlpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    bool IsInteractable() const { return _interactable; }
    void SetInteractable(bool on) { _interactable = on; }
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }
    bool IgnoresParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }

    Color GetColor() const override { return {1, 1, 1, _alpha}; }
    void SetColor(const Color& color) override { _alpha = color.a; }

    /// The product of the alphas of the groups at and above a node.
    static float AlphaOf(const Node& node);
    /// False when a group at or above the node is not interactable.
    static bool IsInteractable(const Node& node);

private:
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

/// Clips its subtree to its rectangle, for drawing and for hits.
class RectMask : public ClipScope {
public:
    static void Describe(ComponentFields<RectMask>& fields) {}
    bool GetClip(ClipRect& out) const override;
    /// Whether a screen point lies inside the mask.
    bool ContainsScreenPoint(glm::vec2 screen) const;
};

}  // namespace torv
