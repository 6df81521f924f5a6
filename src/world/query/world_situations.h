#pragma once
/// Situations arranged on the loaded world for a scripted run or the developer, and the board as
/// such a run reads it back: what stands on each tile, the blessings in flight, the merge settings.
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

namespace torv::world {

class WorldSituations {
public:
    /// Arranges one situation, such as "element 1000001 2 33"; an empty answer on success, else
    /// what was wrong. `Usage` lists the words.
    static std::string Arrange(std::string_view what);
    /// Adds the board's tiles, element counts, blessing particles and settings to `state`.
    static void Describe(nlohmann::json& state);
    /// The screen point of the bubble at that index of the floating system's list; none when
    /// there is no such bubble.
    static std::optional<glm::vec2> BubbleOnScreen(std::string_view index);
    /// The screen point of the loot orb at that index of the orb layer's list; none when there is
    /// no such orb.
    static std::optional<glm::vec2> OrbOnScreen(std::string_view index);
    /// The screen point of the floating element at that index of its layer's list; none when
    /// there is no such element.
    static std::optional<glm::vec2> FloaterOnScreen(std::string_view index);
    /// Turns the loaded world's camera so that the world point stands at the screen point, as far as
    /// the camera's bounds let it; false without a camera.
    static bool BringToScreenPoint(glm::vec2 worldPoint, glm::vec2 screenPoint);
    static constexpr std::string_view Usage =
        "clear X Y W H | element ID X Y | box BOXID X Y | fill ID X Y W H | blessing VALUE X Y | heal | "
        "pollute X Y W H | "
        "orb X Y ID:COUNT... | setting combo|five|overlay 0|1 | currency coin|wood|gem N|full | view X Y PX PY";
};

}  // namespace torv::world
