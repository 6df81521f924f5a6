/*
 * Tests tiles against a footprint, and hashes and prints it.
 */
#include "core/framework/geometry/world_location.h"

#include <fmt/format.h>

namespace torv::core {

bool WorldLocation::Contains(int x, int y) const {
    if (_isSingle) return x == _position.x && y == _position.y;
    // The far edges are excluded: x = 5 with width 2 covers 5 and 6, not 7.
    return x >= _position.x && x < _position.x + _size.x && y >= _position.y && y < _position.y + _size.y;
}

// Leaves out the id that Equals compares, so a copy hashes alike yet is unequal. Position (5,7)
// with size 2x3 gives 0x00050007 ^ 0x00020003 = 0x00070004.
int WorldLocation::GetHashCode() const {
    return SInt::Vector2IntToPos(_position) ^ SInt::Vector2IntToPos(_size);
}

std::string WorldLocation::ToString() const {
    return fmt::format("({},{})-({}x{})", _position.x, _position.y, _size.x, _size.y);
}

}  // namespace torv::core
