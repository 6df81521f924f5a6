/*
 * Answers the tutorial's questions about dead land by taking the tile list, the screen centre and
 * the element layer from the loaded world, then scanning the tiles by squared distance. Each query
 * gathers these afresh, so nothing is kept between calls, and without a world the results are
 * empty, zero, null or false.
 */
#include "tutorial/core/guide_util.h"

#include <algorithm>
#include <utility>

#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/element/entities/element_main_entity.h"
#include "world/records/unlock_records.h"
#include "world/unlock/unlock_system.h"

namespace torv::tutorial {
namespace {

/// The heavily dead tiles of the loaded world, in the record's order, with the tile under the
/// screen centre; no tiles without a world.
struct SuperDeadTiles {
    std::vector<glm::ivec2> tiles;
    glm::ivec2 centre{0, 0};
    // Borrowed from the loaded world, so it must not be kept beyond the query that fetched it.
    const world::ElementLayer* elements = nullptr;
};

SuperDeadTiles LoadedSuperDeadTiles() {
    SuperDeadTiles out;
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    if (!loaded) return out;
    out.tiles = loaded->GetUnlockSystemInfo().GetAllSuperDeadPositions();
    const core::Tile centre = loaded->GetScreenCenterTileIndex();
    out.centre = {centre.x, centre.y};
    out.elements = loaded->GetElementLayer();
    return out;
}

// Squared distances sort in the same order as real ones and stay whole numbers: (3, 4) from (0, 0)
// gives 25.
int SquaredDistance(glm::ivec2 a, glm::ivec2 b) {
    const glm::ivec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

std::shared_ptr<world::ElementMainEntity> ElementOn(const SuperDeadTiles& dead, glm::ivec2 tile) {
    return dead.elements ? dead.elements->GetMainElement(tile.x, tile.y) : nullptr;
}

}  // namespace

int GuideUtil::GetUnlockStoneCount() {
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    const world::UnlockSystem* unlock = loaded ? loaded->GetUnlockSys() : nullptr;
    return unlock ? static_cast<int>(unlock->GetAllNormalList().size()) : 0;
}

bool GuideUtil::FindNearestSuperDeadPosition(glm::ivec2& nearestPos) {
    nearestPos = {-1, -1};
    const SuperDeadTiles dead = LoadedSuperDeadTiles();
    // Has no meaning until `found` is set, as 0 would otherwise beat every tile.
    int best = 0;
    bool found = false;
    for (const glm::ivec2 tile : dead.tiles) {
        // With the centre at (10, 10), tiles (12, 10), (10, 12) and (11, 11) score 4, 4 and 2, so
        // the last wins; without it, (12, 10) would stay.
        const int distance = SquaredDistance(tile, dead.centre);
        // Only a strictly nearer tile replaces the best, so the record's order breaks ties.
        if (found && distance >= best) continue;
        best = distance;
        nearestPos = tile;
        found = true;
    }
    return found;
}

std::shared_ptr<world::ElementMainEntity> GuideUtil::FindNearestOnSuperDeadElement() {
    const SuperDeadTiles dead = LoadedSuperDeadTiles();
    std::shared_ptr<world::ElementMainEntity> nearest;
    int best = 0;
    for (const glm::ivec2 tile : dead.tiles) {
        auto element = ElementOn(dead, tile);
        // Tiles without an element drop out before distances are compared, so the result may lie
        // farther off than the tile `FindNearestSuperDeadPosition` gives.
        if (!element) continue;
        const int distance = SquaredDistance(tile, dead.centre);
        // A non-null `nearest` serves as the found flag here.
        if (nearest && distance >= best) continue;
        best = distance;
        nearest = std::move(element);
    }
    return nearest;
}

std::vector<int> GuideUtil::FindOnSuperDeadElementIdsSortByCampDis() {
    const SuperDeadTiles dead = LoadedSuperDeadTiles();
    std::vector<std::pair<int, int>> byDistance;
    for (const glm::ivec2 tile : dead.tiles)
        if (const auto element = ElementOn(dead, tile))
            byDistance.emplace_back(SquaredDistance(tile, dead.centre), element->ElementID);
    // Compares distances only, and the sort is not stable, so the order of ids at equal distance
    // is unspecified. An id shared by the elements of several tiles is listed once for each.
    std::ranges::sort(byDistance, {}, &std::pair<int, int>::first);
    std::vector<int> ids;
    ids.reserve(byDistance.size());
    for (const auto& [distance, id] : byDistance) ids.push_back(id);
    return ids;
}

}  // namespace torv::tutorial
