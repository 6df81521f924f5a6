#pragma once
/// Float comparison, direction angles, rectangle overlap and random points and colours.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/canvas/rect_transform.h"
#include "engine/render/draw_list.h"

namespace torv::core {

class MathHelper {
public:
    /// Equal within the smallest positive float: in effect, equal.
    static bool Eq(float a, float b);
    static bool Ge(float a, float b) { return a > b || Eq(a, b); }
    static bool Lt(float a, float b) { return a < b && !Eq(a, b); }

    /// Degrees from +y turning towards +x, in [0, 360); z is ignored.
    static float GetAngle(glm::vec3 offset);
    static float GetAngle(glm::vec3 source, glm::vec3 destination) { return GetAngle(destination - source); }
    /// The rotation about the screen axis that faces the offset.
    static float GetEngineAngle(glm::vec3 offset) { return -GetAngle(offset); }
    static float GetEngineAngle(glm::vec3 source, glm::vec3 destination) { return -GetAngle(source, destination); }
    /// Radians between the direction and up, going round to 2 pi on the left side.
    static float CalcYaw(glm::vec3 direction);
    /// Touching edges count as overlap.
    static bool Intersect(const Rect& a, const Rect& b);

    static Color RandColor();
    static glm::vec2 RandVec2(float radius);
    /// A point at a distance in [1, radius] from the origin, at a whole number of degrees.
    static glm::vec2 RandCircle(float radius);
    static glm::vec2 RandRing(float minRadius, float maxRadius);
};

}  // namespace torv::core
