#pragma once
/// Rules over the loaded world that screens call.
#include <glm/vec2.hpp>

#include "core/framework/geometry/tile.h"

namespace torv::world {

class ElementLayer;

class WorldDataHandler {
public:
    /// Pays `price` gems and places element or box `id` on the jar's board at `position` or the
    /// nearest free tile, flying in from `beginPos`; nothing without enough gems. `from` is the
    /// jar's element id.
    static void UnlockJar(ElementLayer& board, int from, int id, int price, core::Tile position, glm::vec2 beginPos);
};

}  // namespace torv::world
