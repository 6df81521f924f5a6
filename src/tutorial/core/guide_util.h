#pragma once
/// Dead-land queries on the loaded world for the tutorial's steps.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

namespace torv::world {
class ElementMainEntity;
}

namespace torv::tutorial {

class GuideUtil {
public:
    /// The number of stone tiles still standing.
    static int GetUnlockStoneCount();
    /// The heavily dead tile nearest the tile under the screen centre; false and (-1, -1) with none.
    static bool FindNearestSuperDeadPosition(glm::ivec2& nearestPos);
    /// The element on the heavily dead tile nearest the screen centre, or null.
    static std::shared_ptr<world::ElementMainEntity> FindNearestOnSuperDeadElement();
    /// The ids of the elements on heavily dead tiles, nearest the screen centre first.
    static std::vector<int> FindOnSuperDeadElementIdsSortByCampDis();
};

}  // namespace torv::tutorial
