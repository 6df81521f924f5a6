#pragma once
/// Tiles of the board and their 32-bit keys, which saved records and tile dictionaries use.
#include <cstdint>
#include <glm/vec2.hpp>

namespace torv::core {

/// A tile (x, y) of the board's grid.
struct Tile {
    int x = 0, y = 0;
    friend bool operator==(const Tile&, const Tile&) = default;
};

/// The key of tile (x, y): x in the upper 16 bits, y in the lower 16. Both must lie in
/// -32768..32767; anything else does not survive the key.
class SInt {
public:
    static constexpr std::int32_t Position2Int(int x, int y) {
        // Shifted as unsigned, so that a negative x is not an overflow.
        return static_cast<std::int32_t>((static_cast<std::uint32_t>(x) << 16) |
                                         (static_cast<std::uint32_t>(y) & 0xFFFF));
    }
    /// The upper 16 bits, sign kept.
    static constexpr int X(std::int32_t key) { return key >> 16; }
    /// The lower 16 bits read as a signed number.
    static constexpr int Y(std::int32_t key) { return static_cast<std::int16_t>(key & 0xFFFF); }

    static glm::vec2 IntToPos(std::int32_t key) { return {static_cast<float>(X(key)), static_cast<float>(Y(key))}; }
    static constexpr Tile PosToVector2Int(std::int32_t key) { return {X(key), Y(key)}; }
    static constexpr std::int32_t Vector2IntToPos(Tile tile) { return Position2Int(tile.x, tile.y); }
    static constexpr std::int32_t Vector2ToPos(Tile tile) { return Vector2IntToPos(tile); }
};

}  // namespace torv::core
