#pragma once
/// The open land a creature may stand on and walk over, and its ways across it. Open land is
/// every tile with land whose mist is gone, healthy or dead: the tiles the wander rectangle is
/// drawn round. The rectangle also holds sky and closed mist wherever the island is not a
/// rectangle, so a wander point is brought onto the land the creature can walk to, and a walk
/// whose straight line would cross sky or mist goes round by the land when the land allows it.
/// Mist cleared beyond closed mist leaves open land in parts that no way over the land joins; a
/// walk from one to another keeps to the land up to where the gap between them is narrowest, and
/// crosses there.
///
/// A snapshot: it is taken when a creature picks a point or starts a walk, and not kept.
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "core/framework/geometry/tile.h"

namespace torv::world {

class UnlockSystem;

class LandWay {
public:
    /// The open tiles of a map of that size, as the unlock system lists them.
    LandWay(const UnlockSystem& unlock, int width, int height);
    /// From a list of open tiles; the rest of the map is sky.
    LandWay(const std::vector<core::Tile>& open, int width, int height);

    bool IsEmpty() const { return _open.empty(); }
    bool IsOpen(core::Tile tile) const;
    /// The tile a point in tile coordinates lies in.
    static core::Tile TileAt(glm::vec2 tilePos);
    /// The open tile whose centre is nearest to the point (tile coordinates); the first in the
    /// list on a tie; none on a map without open land.
    std::optional<core::Tile> Nearest(glm::vec2 tilePos) const;
    /// The point itself when it lies on the open land that a walker at `from` reaches without
    /// leaving the land, else the centre of the nearest tile of that land (tile coordinates). A
    /// walker off the land reaches what the open tile nearest to it does.
    glm::vec2 OntoLand(glm::vec2 tilePos, glm::vec2 from) const;
    /// Whether the straight line between the points (tile coordinates) stays on open land.
    bool IsClear(glm::vec2 from, glm::vec2 to) const;
    /// The points to walk through from `from` to `to` (tile coordinates), `to` the last of them:
    /// `to` alone when the straight line is clear. Otherwise the shortest chain of open tiles
    /// (eight neighbours, a diagonal step only between two open sides), with every corner cut
    /// that the land allows. Where no chain of open tiles joins them, the chain that walks the least
    /// off the land, the shortest of those: over the land to the narrowest gap, tile by tile
    /// across it. A walker off the land first heads for the nearest open tile, and
    /// one bound off it leaves the land at the open tile nearest its goal.
    std::vector<glm::vec2> Way(glm::vec2 from, glm::vec2 to) const;

private:
    int Index(core::Tile tile) const { return tile.x * _height + tile.y; }
    bool InMap(core::Tile tile) const { return tile.x >= 0 && tile.x < _width && tile.y >= 0 && tile.y < _height; }
    /// A step from `at` by (dx, dy) that keeps to the land: onto an open tile, and for a diagonal
    /// one between two open sides.
    bool IsLandStep(core::Tile at, int dx, int dy) const;
    /// Which tiles the open tile `from` reaches without leaving the land, by index.
    std::vector<bool> Reach(core::Tile from) const;
    std::vector<core::Tile> Chain(core::Tile from, core::Tile to) const;

    int _width = 0, _height = 0;
    std::vector<core::Tile> _open;
    std::vector<bool> _isOpen;
};

}  // namespace torv::world
