#pragma once
/// The energy icons that fly, one after another, from the energy display to the start button
/// when a level is started.
#include <functional>

#include <glm/vec2.hpp>

#include "engine/scene/ref.h"

namespace torv {
class Node;
}

namespace torv::ui {

class UserPowerCostAnimHelper {
public:
    /// The curve's bulge: the control point lies this share of the distance right of and above
    /// the start.
    static constexpr float kBulge = 0.3f;
    /// Each icon swells to this many times its scale in a fifth of its flight and settles back.
    static constexpr float kPulseScale = 1.5f;
    static constexpr float kPulseShare = 0.2f;
    /// Between the last arrival and the final callback.
    static constexpr float kFinishPause = 0.5f;

    /// Starts the flight and returns at once. `eachFinished` runs at each arrival, `allFinished`
    /// once at the end; with no icons, 0.5 s after the start.
    static void PlayUserPowerFlyItemsQueue(const Ref<Node>& parent, glm::vec2 begin, glm::vec2 end, float duration,
                                           int count, std::function<void()> allFinished = {}, float scale = 1,
                                           float flyInterval = 0, std::function<void()> eachFinished = {});

    /// The point of the flight's curve at `t` (0 to 1).
    static glm::vec2 PointAt(glm::vec2 begin, glm::vec2 end, float t);
};

}  // namespace torv::ui
