#pragma once
/// A bubble drifting over the map from left to right. A normal bubble carries elements of one
/// kind; a tap puts them on the board and it bursts once it is empty.
#include "world/core/world_base.h"

namespace torv::world_overlays {

class FloatingNormalEntity : public world::WorldBaseEntity {
public:
    /// World units per second.
    static constexpr float kMoveSpeed = 0.8f;

    FloatingNormalEntity(Ref<Node> trans, world::GameWorld* world, int elementId, int elementCount);

    /// Drifts right and is done past the map's right edge.
    void Tick(float deltaTime) override;
    /// Puts out what fits; the bubble is done when nothing is left.
    void OnClick() override;
    void Pause(bool paused) { _isPause = paused; }

    int GetElementId() const { return _elementId; }
    int GetElementCount() const { return _elementCount; }
    bool IsDone() const { return _done; }

private:
    world::GameWorld* _world;
    int _elementId;
    int _elementCount;
    bool _isPause = false;
    bool _done = false;
};

}  // namespace torv::world_overlays
