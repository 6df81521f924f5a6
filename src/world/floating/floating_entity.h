#pragma once
/// A bubble drifting over the map from left to right. A normal bubble carries elements of one
/// kind; a tap puts them on the board and it bursts once it is empty.
#include <memory>

#include <glm/vec2.hpp>

#include "world/core/world_base.h"

namespace torv::core {
class TouchEntity;
}

namespace torv::world_overlays {

class FloatingNormalEntity : public world::WorldBaseEntity {
public:
    /// World units per second.
    static constexpr float kMoveSpeed = 0.8f;

    /// The area a finger taps a bubble by, in world units.
    static constexpr glm::vec2 kTouchSize{1.4f, 1.4f};

    /// Takes taps on its own node, in front of the board below it.
    FloatingNormalEntity(Ref<Node> trans, world::GameWorld* world, int elementId, int elementCount);
    ~FloatingNormalEntity() override;

    /// Drifts right and is done past the map's right edge.
    void Tick(float deltaTime) override;
    /// Puts out what fits; the bubble is done when nothing is left.
    void OnClick() override;
    void Pause(bool paused) { _isPause = paused; }
    /// The ring round a bubble the finger holds.
    void Highlight(bool enabled);
    /// Presses and taps act only while enabled; a held bubble stops and follows the finger.
    bool Enabled = true;

    int GetElementId() const { return _elementId; }
    int GetElementCount() const { return _elementCount; }
    bool IsDone() const { return _done; }
    void Dispose() override;

private:
    void UnRegisterTouch();
    void OnPointerDown(glm::vec2 screen);
    void OnDrag(glm::vec2 screen);
    void OnPointerUp();
    /// The finger's point in the bubble's parent space.
    glm::vec2 ParentLocal(glm::vec2 screen) const;

    world::GameWorld* _world;
    int _elementId;
    int _elementCount;
    bool _isPause = false;
    bool _done = false;
    bool _isDown = false;
    glm::vec2 _dragOffsetPosition{0};
    std::shared_ptr<core::TouchEntity> _touch;
    /// Ends the tap connection with the bubble.
    Object _owner;
};

}  // namespace torv::world_overlays
