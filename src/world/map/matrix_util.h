#pragma once
/// Tile and world coordinates of the slanted map: a tile (tx, ty) has its centre at world
/// (1.84 tx + 0.92 ty, 0.48 tx - 0.96 ty); the inverse takes a world point to the tile it lies in.
#include <cmath>

#include <glm/vec2.hpp>

#include "core/framework/geometry/tile.h"

namespace torv::world {

class MatrixUtil {
public:
    static constexpr glm::vec2 TileSize{2.76f, 1.44f};
    static constexpr glm::vec2 WorldToTileMatrixCol0{1.2f / TileSize.x, 0.6f / TileSize.x};
    static constexpr glm::vec2 WorldToTileMatrixCol1{0.6f / TileSize.y, -1.2f / TileSize.y};
    static constexpr glm::vec2 TileToWorldMatrixCol0{TileSize.x * 0.6666667f, TileSize.y * 0.33333334f};
    static constexpr glm::vec2 TileToWorldMatrixCol1{TileSize.x * 0.33333334f, TileSize.y * -0.6666667f};

    static constexpr glm::vec2 Matrix2x2MultiplyPoint(glm::vec2 col0, glm::vec2 col1, glm::vec2 p) {
        return col0 * p.x + col1 * p.y;
    }
    /// Tile coordinates (fractions too) to the world.
    static constexpr glm::vec2 TileToWorldPos(glm::vec2 tile) {
        return Matrix2x2MultiplyPoint(TileToWorldMatrixCol0, TileToWorldMatrixCol1, tile);
    }
    static constexpr glm::vec2 TileToWorldPos(float x, float y) { return TileToWorldPos(glm::vec2(x, y)); }
    static constexpr glm::vec2 TileToWorldVector(glm::vec2 v) { return TileToWorldPos(v); }
    /// A world point to fractional tile coordinates.
    static constexpr glm::vec2 WorldToTilePos(glm::vec2 world) {
        return Matrix2x2MultiplyPoint(WorldToTileMatrixCol0, WorldToTileMatrixCol1, world);
    }
    static constexpr glm::vec2 WorldToTilePos(float x, float y) { return WorldToTilePos(glm::vec2(x, y)); }
    static constexpr glm::vec2 WorldToTileVector(glm::vec2 v) { return WorldToTilePos(v); }
    /// The world point of a tile's centre.
    static constexpr glm::vec2 TileIndexToWorldPos(core::Tile tile) {
        return TileToWorldPos(static_cast<float>(tile.x), static_cast<float>(tile.y));
    }
    /// The tile a world point lies in.
    static core::Tile WorldToTileIndex(glm::vec2 world) {
        const glm::vec2 t = WorldToTilePos(world + kLocationOffset);
        return {ToTileInt(t.x), ToTileInt(t.y)};
    }
    static core::Tile WorldToTileIndex(float x, float y) { return WorldToTileIndex(glm::vec2(x, y)); }
    /// Floor, except that a value within 0.001 of 0.00001 is 0.
    static int ToTileInt(float v) {
        if (std::fabs(v - 0.00001f) < 0.001f) return 0;
        return static_cast<int>(std::floor(v));
    }

private:
    /// Half a tile in each tile axis, in world units.
    static constexpr glm::vec2 kLocationOffset{TileSize.x * 0.5f, TileSize.y / -6.0f};
};

}  // namespace torv::world
