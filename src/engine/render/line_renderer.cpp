/*
 * Turns a polyline into one quad per segment, in world space. Emit takes the points through the
 * node's matrix and hands each pair to SegmentQuad, which AddLine shares for single segments given
 * in world units. GetBounds runs over the same transformed points for culling. Neither steady
 * query is overridden, so the walk does not skip a line on kept notes, and the setters need not
 * mark a change.
 */
#include "engine/render/line_renderer.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/render/texture.h"
#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"
#include "engine/scene/node.h"

namespace torv {

namespace {

/// Four vertices of a segment; a zero-length one gives nothing.
bool SegmentQuad(glm::vec2 a, glm::vec2 b, float width, Color32 color, Vertex out[4]) {
    const glm::vec2 along = b - a;
    const float length = glm::length(along);
    if (length <= 0) return false;
    // Half a width past each end, so that joints between segments have no notch.
    const glm::vec2 dir = along / length, side = glm::vec2(-dir.y, dir.x) * (width * 0.5f);
    const glm::vec2 cap = dir * (width * 0.5f);
    const glm::vec2 from = a - cap, to = b + cap;
    // With a = (0, 0), b = (4, 0) and width 2 the corners run (-1, -1), (5, -1), (5, 1), (-1, 1).
    out[0] = {from - side, {0, 1}, color};
    out[1] = {to - side, {1, 1}, color};
    out[2] = {to + side, {1, 0}, color};
    out[3] = {from + side, {0, 0}, color};
    return true;
}

}  // namespace

void AddLine(DrawList& list, const DrawKey& key, glm::vec2 a, glm::vec2 b, float width, Color32 color) {
    Vertex quad[4];
    if (SegmentQuad(a, b, width, color, quad)) list.AddQuad(key, &Texture::White(), Material::Default, quad);
}

void LineRenderer::Describe(ComponentFields<LineRenderer>& fields) {
    fields.Field("width", &LineRenderer::_width)
        .Field("color", &LineRenderer::_color)
        .Field("loop", &LineRenderer::_loop)
        .Field("sortingOrder", static_cast<int LineRenderer::*>(&LineRenderer::_sortingOrder));
}

void LineRenderer::SetPoints(std::span<const glm::vec2> points) {
    _points.assign(points.begin(), points.end());
}

void LineRenderer::Emit(DrawList& list, const DrawKey& key) {
    if (_points.size() < 2 || _color.a == 0) return;
    const glm::mat4& world = GetNode().GetWorldMatrix();
    _scratch.clear();
    // Four points give three segments, or four when looped, the modulo below pairing the last with
    // the first.
    const std::size_t segments = _loop ? _points.size() : _points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        // Transformed before the width is applied, so the node's scale moves the points but does
        // not thicken the line.
        const glm::vec2 a(world * glm::vec4(_points[i], 0, 1));
        const glm::vec2 b(world * glm::vec4(_points[(i + 1) % _points.size()], 0, 1));
        Vertex quad[4];
        if (SegmentQuad(a, b, _width, _color, quad)) _scratch.insert(_scratch.end(), quad, quad + 4);
    }
    list.AddQuads(key, &Texture::White(), Material::Default, _scratch);
}

bool LineRenderer::GetBounds(glm::vec2& min, glm::vec2& max) const {
    if (_points.empty()) return false;
    const glm::mat4& world = GetNode().GetWorldMatrix();
    min = glm::vec2(1e30f);
    max = glm::vec2(-1e30f);
    for (const glm::vec2& p : _points) {
        const glm::vec2 w(world * glm::vec4(p, 0, 1));
        min = glm::min(min, w);
        max = glm::max(max, w);
    }
    // A corner lies about 0.71 widths from its point, half a width along and half across, so a
    // whole width covers turned lines too.
    min -= glm::vec2(_width);
    max += glm::vec2(_width);
    return true;
}

}  // namespace torv
