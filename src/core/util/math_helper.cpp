/*
 * Angle, comparison and overlap tests, plus random points built from a random heading and a random
 * distance.
 */
#include "core/util/math_helper.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <limits>
#include <numbers>

#include "engine/core/random.h"

namespace torv::core {

namespace {
constexpr float kFullTurn = 360.0f;

// Heading 0 points to +y and 90 to -x, so the turn is opposite to that of `GetAngle`.
glm::vec2 AtDegrees(float length) {
    const float radians = glm::radians(static_cast<float>(Random::Range(0, static_cast<int>(kFullTurn))));
    return glm::vec2(-std::sin(radians), std::cos(radians)) * length;
}
}  // namespace

bool MathHelper::Eq(float a, float b) {
    // NaN equals nothing here, and neither do two equal infinities, whose difference is NaN.
    return std::abs(a - b) < std::numeric_limits<float>::denorm_min();
}

float MathHelper::GetAngle(glm::vec3 offset) {
    // With x passed first, `atan2` measures from +y. Adding a turn lifts negatives: (-1, 0) gives
    // -90, then 270; the `fmod` brings 360 back to 0.
    return std::fmod(glm::degrees(std::atan2(offset.x, offset.y)) + kFullTurn, kFullTurn);
}

float MathHelper::CalcYaw(glm::vec3 direction) {
    const glm::vec3 unit = glm::normalize(direction);
    // Rounding can push the dot product just past 1, where `acos` gives NaN. The direction must
    // not be zero, as it cannot be normalised.
    const float angle = std::acos(std::clamp(glm::dot(unit, glm::vec3(0, 1, 0)), -1.0f, 1.0f));
    return unit.x < 0 ? 2 * std::numbers::pi_v<float> - angle : angle;
}

bool MathHelper::Intersect(const Rect& a, const Rect& b) {
    const glm::vec2 aMax = a.Max(), bMax = b.Max();
    return !(a.min.x > bMax.x || aMax.x < b.min.x || a.min.y > bMax.y || aMax.y < b.min.y);
}

Color MathHelper::RandColor() {
    const float r = Random::Value(), g = Random::Value(), b = Random::Value();
    return {r, g, b, 1};
}

glm::vec2 MathHelper::RandVec2(float radius) {
    const float x = Random::Range(-radius, radius);
    return {x, Random::Range(-radius, radius)};
}

glm::vec2 MathHelper::RandCircle(float radius) {
    return AtDegrees(Random::Range(1.0f, radius));
}

glm::vec2 MathHelper::RandRing(float minRadius, float maxRadius) {
    // Swapped bounds still work: (5, 3) draws from 3 to 5.
    return AtDegrees(
        Random::Range(std::clamp(minRadius, 0.0f, std::max(maxRadius, 0.0f)), std::max(maxRadius, minRadius)));
}

}  // namespace torv::core
