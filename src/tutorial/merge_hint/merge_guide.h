#pragma once
/// The merge hint: finds two equal elements and a third within reach, and shows a hand that drags
/// the third onto the best tile beside the pair.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/scene/ref.h"

namespace torv::world {
class ElementMainEntity;
enum class UnlockState : std::uint8_t;
}  // namespace torv::world

namespace torv::tutorial {

class MergeGuideHand;

/// What the search reads of a board: its size, the element anchored on each tile, the tile's
/// land and whether an element may be dropped there at all (free of fog, with ground).
struct MergeBoard {
    using ElementPtr = std::shared_ptr<world::ElementMainEntity>;

    int width = 0, height = 0;
    /// x-major, as the element grid: index x * height + y.
    std::vector<ElementPtr> elements;
    /// The element standing over each tile, the whole footprint of a larger one included; may be
    /// left empty, when only single tiles stand.
    std::vector<ElementPtr> covering;
    std::vector<world::UnlockState> land;
    std::vector<bool> open;

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(x) * height + y; }
    const ElementPtr& At(int x, int y) const { return elements[Index(x, y)]; }
    /// What stands on a tile: the element on it or the larger one whose footprint covers it.
    const ElementPtr& Occupant(std::size_t index) const {
        return index < covering.size() && covering[index] ? covering[index] : elements[index];
    }
    /// The loaded world's board; an empty one without a world.
    static MergeBoard FromWorld();
};

class MergeUtil {
public:
    using ElementPtr = std::shared_ptr<world::ElementMainEntity>;
    /// A drop tile that already holds an element counts as this much farther away.
    static constexpr int kOccupiedPenalty = 2000;

    /// The search over a given board: the pair, the third element and the drop tile. The
    /// heavily-dead variant wants the pair's first element on heavily dead land.
    static bool FindMergeable(const MergeBoard& board, int elementId, int maxDistance, bool inSuperDead,
                              std::vector<ElementPtr>& pair, ElementPtr& third, glm::ivec2& dropTile);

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
    /// As `GuideAny`, for a lesson: when the only drop lies under a piece that never merges (the
    /// nest between its eggs, say), that piece first steps aside to the nearest free tile, so the
    /// hand drops onto free land rather than seeming to ask for the egg to go into the nest.
    static Ref<MergeGuideHand> GuideAnyMakingRoom(int elementId, int maxDistance);
};

}  // namespace torv::tutorial
