#pragma once
/// The view of one main element: its moves, highlight and the small animations of the board.
#include <functional>
#include <optional>

#include <glm/vec2.hpp>

#include "core/framework/geometry/tile.h"

namespace torv::world {

// TODO(world): the element view; the board needs only what is declared here.
class ElementActor {
public:
    static constexpr float kDefaultMoveTime = 0.3f;
    using Action = std::function<void()>;

    bool CanDrag() const { return true; }
    /// `finished` runs on arrival only.
    void MoveToTilePos(core::Tile tile, Action finished = {}, float time = -1) {}
    void SetToPosition(glm::vec2 worldPosition) {}
    void Popup(Action finished = {}) {}
    void Quiver() {}
    void Avoid(bool enabled) {}
    void Magnetic(bool enabled, std::optional<core::Tile> targetTile, bool isMerge) {}
    void Highlight(bool enabled, bool isMerge) {}
};

}  // namespace torv::world
