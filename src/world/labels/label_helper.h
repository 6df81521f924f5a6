#pragma once
/// Short texts shown in the world: points gained, the missing-space notice and the like. Each is a
/// small world-space text screen that pops in, rises and vanishes by itself.
#include <string_view>

#include <glm/vec2.hpp>

namespace torv::world {

class LabelHelper {
public:
    /// "+{value}" over the elements; nothing below 1.
    static void ShowWorldPointFloatLabel(glm::vec2 worldPos, int value);
    /// The bonus notice over a merge of five.
    static void ShowWorldBonusLabel(glm::vec2 worldPos);
    /// The combo count over a chain of merges, by its depth.
    static void ShowComboFloatLabel(glm::vec2 worldPos, int depthIndex);
    /// The notice that the board has no room here.
    static void ShowNoPlaceLabel(glm::vec2 worldPos);
    /// The currency gained from the board, over the tile it came from.
    static void ShowCurrencySceneLabel(glm::vec2 worldPos, int curType, int value);
    /// A notice over the world with a sound.
    static void ShowScene(std::string_view msg, glm::vec2 worldPos);

    /// How big a point label pops, by the points it shows.
    static float GetScaleValueByPoint(int point);
};

}  // namespace torv::world
