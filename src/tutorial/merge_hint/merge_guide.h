#pragma once
/// The merge hint: finds two equal elements and a third within reach, and shows a hand that drags
/// the third onto the best tile beside the pair.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/ref.h"

namespace torv::world {
class ElementMainEntity;
}

namespace torv::tutorial {

class MergeGuideHand;

class MergeUtil {
public:
    using ElementPtr = std::shared_ptr<world::ElementMainEntity>;

    static bool FindMergeableAny(int elementId, int maxDistance, std::vector<ElementPtr>& pair, ElementPtr& third,
                                 glm::ivec2& dropTile);
    static bool FindMergeableInSuperDead(int elementId, int maxDistance, std::vector<ElementPtr>& pair,
                                         ElementPtr& third, glm::ivec2& dropTile);
    /// A world is loaded and at least three elements of the id lie on the grid, on any land.
    static bool MapContainThreeMoreElementIncludeDead(int elementId);
    /// A world is loaded and more than two living elements of the id stand on living land.
    static bool MapContainThreeMoreElementNotInDead(int elementId);
};

class MergeGuideManager {
public:
    /// A hint anywhere on the board, or null when there is none.
    static Ref<MergeGuideHand> GuideAny(int elementId, int maxDistance);
    /// As `GuideAny`, with the pair on heavily dead land.
    static Ref<MergeGuideHand> GuideInSuperDead(int elementId, int maxDistance);
};

}  // namespace torv::tutorial
