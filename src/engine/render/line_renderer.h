#pragma once
/// A polyline of even width in the node's space: paths, outlines, debug shapes.
#include <glm/vec2.hpp>
#include <span>
#include <vector>

#include "engine/render/drawable.h"

namespace torv {

class LineRenderer : public Drawable, public Colorable {
public:
    static void Describe(ComponentFields<LineRenderer>& fields);

    /// Points in the node's local space.
    void SetPoints(std::span<const glm::vec2> points);
    std::span<const glm::vec2> GetPoints() const { return _points; }
    /// Width in world units.
    void SetWidth(float width) { _width = width; }
    float GetWidth() const { return _width; }
    /// Joins the last point back to the first.
    void SetLoop(bool loop) { _loop = loop; }

    Color GetColor() const override { return ToColor(_color); }
    void SetColor(const Color& color) override { _color = ToColor32(color); }

    void Emit(DrawList& list, const DrawKey& key) override;
    bool GetBounds(glm::vec2& min, glm::vec2& max) const override;

private:
    std::vector<glm::vec2> _points;
    std::vector<Vertex> _scratch;  // reused from frame to frame
    float _width = 0.05f;
    Color32 _color;
    bool _loop = false;
};

/// Appends a straight segment of `width` from `a` to `b` as one quad (world units).
void AddLine(DrawList& list, const DrawKey& key, glm::vec2 a, glm::vec2 b, float width, Color32 color);

}  // namespace torv
