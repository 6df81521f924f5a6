#pragma once
/// Bouncing arrows beside something the player should tap: a button of the HUD, a mission slot,
/// a loot orb or an element on the board. One-shot arrows bounce and remove themselves; repeating
/// ones bounce until their caller destroys them.
#include <glm/vec3.hpp>

#include "engine/scene/ref.h"
#include "ui/toast/toast_arrow_ui.h"

namespace torv {
class Node;
}

namespace torv::tutorial {

class ArrowHelper {
public:
    using ArrowType = ui::ArrowType;

    static constexpr float kMoveSeconds = 0.8f;
    static constexpr float kUiSwing = 20.0f, kUiShift = 100.0f;
    static constexpr float kSceneSwing = 0.4f, kSceneScale = 0.01f;
    /// The loot arrow draws this far above the orb's own canvas.
    static constexpr int kLootOrderAbove = 5;

    /// The left and right arrows for those types; the scene arrow for every other.
    static Ref<Node> PlayArrow(ArrowType type, glm::vec3 offset, const Ref<Node>& parent, glm::vec3 scale);
    /// The level, camp, star-chest and shop arrows for those types; the scene arrow for every other.
    static Ref<Node> PlayArrowSpecial(ArrowType type, glm::vec3 offset, const Ref<Node>& parent, glm::vec3 scale);
    static Ref<Node> PlayLootArrow(glm::vec3 offset, const Ref<Node>& parent, glm::vec3 scale);

    /// Points left at a control, from its right; the only arrow that takes the given scale.
    static Ref<Node> ExecuteLeftUIMotion(glm::vec3 offset, const Ref<Node>& parent, glm::vec3 scale);
    static Ref<Node> ExecuteRightUIMotion(glm::vec3 offset, const Ref<Node>& parent, glm::vec3 scale);
    static Ref<Node> ExecuteSceneMotion(glm::vec3 offset, const Ref<Node>& parent, glm::vec3 scale);
    static Ref<Node> ExecuteLevelMotion(glm::vec3 offset, const Ref<Node>& parent, glm::vec3 scale);
    static Ref<Node> ExecuteCampMotion(glm::vec3 offset, const Ref<Node>& parent, glm::vec3 scale);
    static Ref<Node> ExecuteShopMotion(glm::vec3 offset, const Ref<Node>& parent, glm::vec3 scale);
    static Ref<Node> ExecuteStarChestMotion(glm::vec3 offset, const Ref<Node>& parent, glm::vec3 scale);
};

}  // namespace torv::tutorial
