#pragma once
/// The rectangular footprint of an object on the board: its lowest tile and its size (1 x 1 for
/// most). Footprints are compared by identity: two made separately are never equal.
#include <functional>
#include <string>

#include "core/framework/geometry/tile.h"
#include "core/framework/object/base_object.h"

namespace torv::core {

class WorldLocation final : public BaseObject {
public:
    explicit WorldLocation(Tile position, Tile size = {1, 1})
        : _position(position), _size(size), _isSingle(size == Tile{1, 1}) {}
    /// A copy of the position and size, as a new footprint with its own id.
    WorldLocation(const WorldLocation& other) : WorldLocation(other._position, other._size) {}
    WorldLocation& operator=(const WorldLocation&) = delete;

    Tile GetPosition() const { return _position; }
    Tile GetSize() const { return _size; }
    bool IsSingle() const { return _isSingle; }

    /// The same size at another position.
    WorldLocation NewPos(Tile newPosition) const { return WorldLocation(newPosition, _size); }

    /// Calls `action(x, y)` for every tile, x-major.
    template <class F>
    void Foreach(F&& action) const {
        for (int i = 0; i < Width(); ++i)
            for (int j = 0; j < Height(); ++j) action(_position.x + i, _position.y + j);
    }
    template <class F, class P>
    void Foreach(F&& action, const P& param) const {
        Foreach([&](int x, int y) { action(x, y, param); });
    }
    /// True at the first tile for which the predicate holds.
    template <class F>
    bool ForeachTrue(F&& predicate) const {
        for (int i = 0; i < Width(); ++i)
            for (int j = 0; j < Height(); ++j)
                if (predicate(_position.x + i, _position.y + j)) return true;
        return false;
    }
    /// False at the first tile for which the predicate fails.
    template <class F>
    bool ForeachFalse(F&& predicate) const {
        return !ForeachTrue([&](int x, int y) { return !predicate(x, y); });
    }

    bool Contains(int x, int y) const;
    bool Contains(Tile tile) const { return Contains(tile.x, tile.y); }

    /// The same instance: the same id, position and size.
    bool Equals(const WorldLocation& other) const {
        return GetID() == other.GetID() && _position == other._position && _size == other._size;
    }
    friend bool operator==(const WorldLocation& a, const WorldLocation& b) { return a.Equals(b); }
    /// Two absent footprints are equal; an absent and a present one are not.
    static bool Same(const WorldLocation* a, const WorldLocation* b) { return !a || !b ? !a && !b : a->Equals(*b); }

    int GetHashCode() const;
    /// "(x,y)-(width x height)", as "(5,7)-(2x3)".
    std::string ToString() const;

private:
    /// A single footprint covers exactly its position, whatever its size says.
    int Width() const { return _isSingle ? 1 : _size.x; }
    int Height() const { return _isSingle ? 1 : _size.y; }

    Tile _position;
    Tile _size;
    bool _isSingle;
};

}  // namespace torv::core
