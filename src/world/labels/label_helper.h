#pragma once
/// Short texts shown in the world: points gained, the missing-space notice and the like. Each is a
/// small world-space text screen that pops in, rises and vanishes by itself.
#include <string>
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
    /// A storage building's added room, over it.
    static void ShowStorageSceneLabel(std::string_view msg, glm::vec2 worldPos);
    /// A notice over the world with a sound.
    static void ShowScene(std::string_view msg, glm::vec2 worldPos);
    /// No creature is free for the work.
    static void ShowNoEnoughWorkerLabel(glm::vec2 worldPos);
    /// The target has all the workers it takes.
    static void ShowLimitWorkerLabel(glm::vec2 worldPos);
    /// The creature called is too tired.
    static void ShowWorkerIsTiredLabel(glm::vec2 worldPos);
    /// A creature's speech bubble over its head, after a wait.
    static void ShowWorldNpcTalkLabel(glm::vec2 worldPos, std::string_view text, float wait);
    /// The dragon power a merge brought.
    static void ShowNpcDragonSceneLabel(glm::vec2 worldPos, int value);
    /// The text of the last notice shown over the world, for tests and tools.
    static const std::string& GetLastSceneText();

    /// How big a point label pops, by the points it shows.
    static float GetScaleValueByPoint(int point);
};

}  // namespace torv::world
