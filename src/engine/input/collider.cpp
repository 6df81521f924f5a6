/*
 * Tests whether a world point lies in a box or polygon. OverlapPoint moves the point into the
 * node's space, less the offset, and ContainsLocal decides per shape. Colliders are listed in a
 * shared registry from construction to destruction.
 */
#include "engine/input/collider.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/fault.h"
#include "engine/scene/field_values.h"
#include "engine/scene/node.h"

namespace torv {

Collider2D::Collider2D() {
    _all.push_back(this);
}
Collider2D::~Collider2D() {
    std::erase(_all, this);
}

bool Collider2D::OverlapPoint(glm::vec3 world) const {
    // The node's depth replaces the point's, so the caller's z has no effect.
    world.z = GetNode().GetWorldPosition().z;
    return ContainsLocal(glm::vec2(GetNode().WorldToLocal(world)) - _offset);
}

void BoxCollider2D::Describe(ComponentFields<BoxCollider2D>& f) {
    f.Field<glm::vec2>("offset", &BoxCollider2D::_offset).Field("size", &BoxCollider2D::_size);
}

bool BoxCollider2D::ContainsLocal(glm::vec2 p) const {
    // A negative size works like a positive one: (4, -2) accepts x within 2 and y within 1, edges
    // included.
    const glm::vec2 half = glm::abs(_size) * 0.5f;
    return std::abs(p.x) <= half.x && std::abs(p.y) <= half.y;
}

void PolygonCollider2D::Describe(ComponentFields<PolygonCollider2D>& f) {
    f.Field<glm::vec2>("offset", &PolygonCollider2D::_offset).Field("points", &PolygonCollider2D::_pointsText);
}

void PolygonCollider2D::Awake() {
    // Points already present are kept, not parsed again.
    if (_pointsText.empty() || !_points.empty()) return;
    std::istringstream in(_pointsText);
    std::string pair;
    while (in >> pair) {
        glm::vec2 p;
        if (auto error = detail::ParseFloats(pair, &p.x, 2); !error.empty()) {
            Faults::Report("PolygonCollider2D",
                           fmt::format("bad point \"{}\" on {}: {}", pair, GetNode().GetPath(), error));
            // One bad pair drops the whole outline, which then contains nothing.
            _points.clear();
            return;
        }
        _points.push_back(p);
    }
}

bool PolygonCollider2D::ContainsLocal(glm::vec2 p) const {
    // Even-odd rule: a ray to the right crosses the outline an odd number of times from inside.
    bool inside = false;
    // j trails i, starting at the last point to close the outline.
    for (std::size_t i = 0, j = _points.size() - 1; i < _points.size(); j = i++) {
        const glm::vec2 a = _points[i], b = _points[j];
        // The first test rules out horizontal edges, so the division never meets zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace torv
