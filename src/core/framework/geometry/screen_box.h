#pragma once
/// A box on the screen, in pixels from its bottom left.
#include <glm/vec2.hpp>

namespace torv::core {

struct ScreenBox {
    glm::vec2 min{0}, max{0};

    bool Meets(const ScreenBox& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
};

}  // namespace torv::core
