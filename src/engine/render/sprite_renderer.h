#pragma once
/// A picture in world space: a sprite frame by name, placed by its node at 100 px to the unit
/// around the frame's pivot, tinted, flipped and drawn with one of the materials. Only the frame's
/// outline is drawn, or for a small picture the box around what it shows, and an opaque picture
/// without blending.
#include <array>
#include <string>
#include <string_view>

#include "engine/render/drawable.h"
#include "engine/render/sprite_outline.h"

namespace torv {

struct SpriteFrame;

class SpriteRenderer : public Drawable, public Colorable {
public:
    static void Describe(ComponentFields<SpriteRenderer>& fields);

    const std::string& GetSprite() const { return _sprite; }
    void SetSprite(std::string_view name);

    Color GetColor() const override { return ToColor(_color); }
    void SetColor(const Color& color) override;

    bool GetFlipX() const { return _flipX; }
    bool GetFlipY() const { return _flipY; }
    void SetFlip(bool x, bool y);

    Material GetMaterial() const { return _material; }
    void SetMaterial(Material material);
    /// For the HsvShift material: hue in degrees, saturation and value factors (1 keeps them).
    void SetHsvShift(float hueDegrees, float saturation, float value);

    /// The frame's size in world units (before the node's scale).
    glm::vec2 GetSize() const;

    void Emit(DrawList& list, const DrawKey& key) override;
    bool GetBounds(glm::vec2& min, glm::vec2& max) const override;
    bool HasSteadyBounds() const override { return true; }
    bool HasSteadyLook() const override { return true; }

private:
    /// Rebuilds the world-space quad when the node moved, the frame or the look changed.
    void Refresh() const;
    const SpriteFrame& Frame() const;
    /// The rectangle's part that holds every pixel the picture shows at `pixelsPerUnit`, filtered
    /// and mip-mapped edges included; the whole rectangle when that is not known.
    const std::array<Vertex, 4>& ShownBox(float pixelsPerUnit) const;

    // What every frame reads comes first, together: the checks of the cache, then the quad.
    mutable const SpriteFrame* _frame = nullptr;
    mutable const void* _builtFor = nullptr;  // the node whose placement the quad follows
    mutable std::uint32_t _framesVersion = 0;
    mutable std::uint32_t _transformVersion = 0;
    Color32 _color;
    Material _material = Material::Default;
    mutable bool _dirty = true;
    mutable bool _opaque = false;  // drawn without blending: an opaque frame, tint and material
    mutable glm::vec2 _boundsMin{0}, _boundsMax{0};
    // The frame's rectangle in world units, as last built. A picture large on screen is drawn by
    // its outline, placed over this rectangle when drawn; a small one by the rectangle, where the
    // extra triangles would cost more than the corners they leave out.
    mutable std::array<Vertex, 4> _quad{};
    // The box around what the frame shows, with the margin its filtering needs at the zoom it was
    // built for: what a small picture is drawn by.
    mutable std::array<Vertex, 4> _box{};
    mutable float _boxPixelsPerUnit = 0;

    std::string _sprite;
    bool _flipX = false;
    bool _flipY = false;
    float _hue = 0, _saturation = 1, _value = 1;
};

/// Registers the render layer's component types for templates.
void RegisterRenderComponents();

}  // namespace torv
