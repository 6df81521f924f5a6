#pragma once
/// The floating labels of the world: points, bonuses and combos over the board.
#include <glm/vec2.hpp>

namespace torv::world {

// TODO(world): the world's labels.
class LabelHelper {
public:
    static void ShowWorldPointFloatLabel(glm::vec2 worldPos, int points) {}
    static void ShowWorldBonusLabel(glm::vec2 worldPos) {}
    static void ShowComboFloatLabel(glm::vec2 worldPos, int depthIndex) {}
};

}  // namespace torv::world
