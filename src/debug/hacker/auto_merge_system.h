#pragma once
/// The developer's board-gather tool: for every element id with two or more unlocked, mergeable
/// elements on the board, moves the others next to the first one met, filling the free tiles
/// around it outward, so that equal elements stand together and merge.
#include <memory>
#include <vector>

#include "core/framework/geometry/tile.h"
#include "world/element/element_refs.h"

namespace torv::world {
class ElementLayer;
}

namespace torv::debug::hacker {

class AutoMergeSystem {
public:
    /// Gathers the current world's board; does nothing without a loaded world. The player's
    /// overlay-merge setting is on for the synchronous pass and set back on every way out.
    static void AutoMerge();

private:
    /// One pass over one board; the moves it starts animate afterwards.
    struct Pass {
        world::ElementLayer& layer;
        int width, height;
        /// Tiles that may receive a gathered element, x-major.
        std::vector<bool> stateList;
        /// Unlocked mergeable elements by id, ids in the order first met.
        std::vector<std::pair<int, world::ElementPtrList>> elementDic;
        std::vector<core::Tile> posList;
        std::size_t posIndex = 0, findIndex = 0;

        void GetElementState();
        void FindPos(core::Tile tile);
        void MoveElement(const world::ElementPtrList& list);
        void MoveToPos(core::Tile target, const world::ElementPtr& element);
        void Gather();

        bool InGrid(core::Tile t) const { return t.x >= 0 && t.y >= 0 && t.x < width && t.y < height; }
        std::vector<bool>::reference State(core::Tile t) { return stateList[std::size_t(t.x) * height + t.y]; }
    };
};

}  // namespace torv::debug::hacker
