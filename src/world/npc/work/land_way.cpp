/*
 * Turns a set of open tiles into answers about where a walker can go. The constructor fills a flat
 * table of flags and a list of the same tiles, which the queries only read. OntoLand moves a goal
 * with the help of the flood in Reach, while Way tries the straight line, then asks Chain for a
 * tile path and thins it with IsClear. Index checks no bounds, so a tile has to be known to lie in
 * the map before it is used as an index.
 */
#include "world/npc/work/land_way.h"

#include <algorithm>
#include <cmath>
#include <compare>
#include <limits>
#include <queue>

#include <glm/geometric.hpp>

#include "world/unlock/unlock_system.h"

namespace torv::world {

namespace {

/// Samples a tenth of a tile apart: no tile corner is stepped over unseen.
constexpr float kSampleStep = 0.1f;
constexpr float kDiagonalCost = 1.41421356f;

}  // namespace

LandWay::LandWay(const UnlockSystem& unlock, int width, int height)
    : LandWay(unlock.GetNpcWanderMapList(), width, height) {}

LandWay::LandWay(const std::vector<core::Tile>& open, int width, int height)
    : _width(std::max(0, width)), _height(std::max(0, height)) {
    _isOpen.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), false);
    for (const core::Tile& tile : open) {
        // Skipping marked tiles keeps _open free of duplicates and in the order given.
        if (!InMap(tile) || _isOpen[Index(tile)]) continue;
        _isOpen[Index(tile)] = true;
        _open.push_back(tile);
    }
}

bool LandWay::IsOpen(core::Tile tile) const {
    return InMap(tile) && _isOpen[Index(tile)];
}

core::Tile LandWay::TileAt(glm::vec2 tilePos) {
    // Tile centres lie on whole numbers, so 2.4 gives 2 and 2.5 gives 3. A bare cast would round
    // towards zero and put -0.6 in tile 0 instead of -1.
    return {static_cast<int>(std::floor(tilePos.x + 0.5f)), static_cast<int>(std::floor(tilePos.y + 0.5f))};
}

std::optional<core::Tile> LandWay::Nearest(glm::vec2 tilePos) const {
    std::optional<core::Tile> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const core::Tile& tile : _open) {
        const glm::vec2 d = glm::vec2(tile.x, tile.y) - tilePos;
        const float distance = glm::dot(d, d);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = tile;
        }
    }
    return best;
}

glm::vec2 LandWay::OntoLand(glm::vec2 tilePos, glm::vec2 from) const {
    const auto start = IsOpen(TileAt(from)) ? std::optional(TileAt(from)) : Nearest(from);
    if (!start) return tilePos;
    const std::vector<bool> reach = Reach(*start);
    // IsOpen has to come first: it also proves that the tile is in the map, which Index takes for
    // granted.
    if (IsOpen(TileAt(tilePos)) && reach[Index(TileAt(tilePos))]) return tilePos;
    std::optional<core::Tile> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const core::Tile& tile : _open) {
        if (!reach[Index(tile)]) continue;
        const glm::vec2 d = glm::vec2(tile.x, tile.y) - tilePos;
        if (const float distance = glm::dot(d, d); distance < bestDistance) {
            bestDistance = distance;
            best = tile;
        }
    }
    return best ? glm::vec2(best->x, best->y) : tilePos;
}

bool LandWay::IsClear(glm::vec2 from, glm::vec2 to) const {
    const float length = glm::distance(from, to);
    // At least one step, so equal points do not divide by zero. A length of 0.25 gives 3 steps and
    // 4 samples, both ends included.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / kSampleStep)));
    for (int i = 0; i <= steps; ++i)
        if (!IsOpen(TileAt(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))))) return false;
    return true;
}

bool LandWay::IsLandStep(core::Tile at, int dx, int dy) const {
    if (!IsOpen({at.x + dx, at.y + dy})) return false;
    // A diagonal step passes between its two sides: both must be land.
    return dx == 0 || dy == 0 || (IsOpen({at.x + dx, at.y}) && IsOpen({at.x, at.y + dy}));
}

// Floods with a stack. Tiles are marked when pushed, so each enters the frontier once; a closed
// start gives all false.
std::vector<bool> LandWay::Reach(core::Tile from) const {
    std::vector<bool> reached(_isOpen.size(), false);
    if (!IsOpen(from)) return reached;
    std::vector<core::Tile> frontier{from};
    reached[Index(from)] = true;
    while (!frontier.empty()) {
        const core::Tile at = frontier.back();
        frontier.pop_back();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                if ((dx == 0 && dy == 0) || !IsLandStep(at, dx, dy)) continue;
                const core::Tile next{at.x + dx, at.y + dy};
                if (reached[Index(next)]) continue;
                reached[Index(next)] = true;
                frontier.push_back(next);
            }
    }
    return reached;
}

// Dijkstra's search. Both tiles must be in the map, as they are indexed unchecked. Closed tiles
// can be entered at a price, so a chain is always found, and it holds both ends.
std::vector<core::Tile> LandWay::Chain(core::Tile from, core::Tile to) const {
    // By the length walked off the land first, then by the whole length: over every tile of the
    // map, so that parts of the land that nothing joins are crossed where the gap is narrowest.
    struct Cost {
        float offLand = std::numeric_limits<float>::max();
        float length = std::numeric_limits<float>::max();
        // Compares the members in the order they are declared, so swapping them would change which
        // way wins.
        auto operator<=>(const Cost&) const = default;
    };
    const std::size_t n = _isOpen.size();
    std::vector<Cost> cost(n);
    std::vector<int> previous(n, -1);
    using Entry = std::pair<Cost, int>;
    const auto later = [](const Entry& a, const Entry& b) { return b.first < a.first; };
    std::priority_queue<Entry, std::vector<Entry>, decltype(later)> frontier(later);
    cost[Index(from)] = {0.0f, 0.0f};
    frontier.push({cost[Index(from)], Index(from)});
    while (!frontier.empty()) {
        const auto [c, index] = frontier.top();
        frontier.pop();
        // A tile whose cost improves is pushed again, not updated in place; its older, dearer
        // entry is dropped here.
        if (cost[index] < c) continue;
        // Undoes Index: with a height of 5, tile (2, 3) has index 13, and 13 / 5 and 13 % 5 give 2
        // and 3 back.
        const core::Tile at{index / _height, index % _height};
        if (at == to) break;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const core::Tile next{at.x + dx, at.y + dy};
                if ((dx == 0 && dy == 0) || !InMap(next)) continue;
                const float length = dx != 0 && dy != 0 ? kDiagonalCost : 1.0f;
                // A diagonal onto open land past a closed side counts in full as off the land,
                // adding 1.41 to both parts.
                const Cost step{c.offLand + (IsLandStep(at, dx, dy) ? 0.0f : length), c.length + length};
                if (!(step < cost[Index(next)])) continue;
                cost[Index(next)] = step;
                previous[Index(next)] = index;
                frontier.push({step, Index(next)});
            }
    }
    std::vector<core::Tile> chain;
    // The start keeps -1, since no step can cost less than its zero, and that ends the walk back.
    for (int index = Index(to); index >= 0; index = previous[index])
        chain.push_back({index / _height, index % _height});
    std::reverse(chain.begin(), chain.end());
    return chain;
}

std::vector<glm::vec2> LandWay::Way(glm::vec2 from, glm::vec2 to) const {
    if (IsClear(from, to)) return {to};
    const core::Tile fromTile = TileAt(from), toTile = TileAt(to);
    const auto start = IsOpen(fromTile) ? std::optional(fromTile) : Nearest(from);
    const auto end = IsOpen(toTile) ? std::optional(toTile) : Nearest(to);
    if (!start || !end) return {to};
    std::vector<glm::vec2> points;
    // The tile the walker stands in is left out, so it does not first go back to that tile's
    // centre.
    for (const core::Tile& tile : Chain(*start, *end))
        if (tile != fromTile) points.emplace_back(tile.x, tile.y);
    points.push_back(to);
    // From each point, on to the farthest one the straight line reaches over the land; off the
    // land, on to the next.
    std::vector<glm::vec2> way;
    glm::vec2 at = from;
    for (std::size_t i = 0; i < points.size();) {
        std::size_t next = i;
        // Tried from the far end, so the first clear line is the longest skip. If none is clear,
        // next stays at i and that point is taken as it is, which keeps the loop moving and
        // carries the walk over a gap.
        for (std::size_t j = points.size(); j-- > i + 1;)
            if (IsClear(at, points[j])) {
                next = j;
                break;
            }
        way.push_back(points[next]);
        at = points[next];
        i = next + 1;
    }
    return way;
}

}  // namespace torv::world
