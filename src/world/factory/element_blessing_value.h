#pragma once
/// An element that is only an amount of blessing: made where it would stand, it is delivered at
/// once to the dead land around that tile and never stands on the board.
#include "core/framework/geometry/tile.h"

namespace torv::world {

class GameWorld;

class ElementBlessingValue {
public:
    /// The blessing of element `elementId` (its row's `Param`; none when it is not a blessing value).
    ElementBlessingValue(int elementId, core::Tile position);

    /// Sends the blessing off from the tile to the dead land around it, the tile itself left out.
    void Delivery(GameWorld& world) const;
    int GetBlessingValue() const { return _blessingValue; }

private:
    core::Tile _position;
    int _blessingValue = 0;
};

}  // namespace torv::world
