#pragma once
/// The bubbles drifting over the map from left to right. A normal bubble carries elements of one
/// kind; a tap puts them on the board and it bursts once it is empty. Every bubble can be held:
/// it stops, lights up and follows the finger, and drifts on from where it is let go.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "world/core/world_base.h"

namespace torv::core {
class TouchEntity;
}

namespace torv::world_overlays {

class FloatingEntityAbstract : public world::WorldBaseEntity {
public:
    /// The area a finger taps a bubble by, in world units, round its child "element".
    static constexpr glm::vec2 kTouchSize{1.4f, 1.4f};

    /// Finds the children "highlight" and "shadow" and shows the bubble at rest.
    FloatingEntityAbstract(std::string name, Ref<Node> trans, world::GameWorld* world);
    ~FloatingEntityAbstract() override;

    /// Drifts right unless held, and is done past the map's right edge.
    void Tick(float deltaTime) override;
    /// Bubbles further right lie deeper: clamp(x / 10, -10, 10).
    float GetZOrder(float x, float y) const override;
    void Dispose() override;
    /// World units per second.
    virtual float MoveSpeed() const = 0;
    /// The area a finger taps the bubble by, when its look brings none.
    virtual glm::vec2 TouchSize() const { return kTouchSize; }

    /// The highlight shows while enabled, the shadow while not.
    void Highlight(bool enabled);
    void Pause() { _isPause = true; }
    void Resume() { _isPause = false; }
    bool IsPaused() const { return _isPause; }
    bool IsDone() const { return _done; }

    /// Registers the child "element" for touches, once; later calls return the same registration.
    const std::shared_ptr<core::TouchEntity>& RegisterTouch();
    void UnRegisterTouch();
    /// Ends the touch connections with the bubble.
    const Object& TouchOwner() const { return _owner; }

protected:
    world::GameWorld* _world;
    bool _done = false;

private:
    Ref<Node> _highlightObj;
    Ref<Node> _shadowObj;
    bool _isPause = false;
    std::shared_ptr<core::TouchEntity> _touch;
    Object _owner;
};

class FloatingNormalEntity : public FloatingEntityAbstract {
public:
    static constexpr float kMoveSpeed = 0.8f;

    FloatingNormalEntity(Ref<Node> trans, world::GameWorld* world, int elementId, int elementCount);

    float MoveSpeed() const override { return kMoveSpeed; }
    /// Puts out what fits; the bubble is done when nothing is left.
    void OnClick() override;

    int GetElementId() const { return _elementId; }
    int GetElementCount() const { return _elementCount; }

private:
    int _elementId;
    int _elementCount;
};

/// Presses, drags and taps of the bubbles of one spawner: a held bubble stops and follows the
/// finger, lit up, and drifts on from where it is let go.
class FloatingTouchController {
public:
    /// Presses and taps act only while enabled.
    bool Enabled = true;

    void Register(FloatingEntityAbstract& bubble);
    void UnRegister(FloatingEntityAbstract& bubble);
    void OnPointerDown(FloatingEntityAbstract& bubble, glm::vec2 screen);
    void OnDrag(FloatingEntityAbstract& bubble, glm::vec2 screen);
    void OnPointerUp(FloatingEntityAbstract& bubble, glm::vec2 screen);
    void OnClick(FloatingEntityAbstract& bubble);

private:
    /// Whether the bubble is held; null when it was never registered.
    bool* Pressed(const FloatingEntityAbstract& bubble);

    glm::vec2 _dragBeginPosition{0};
    glm::vec3 _dragOffsetPosition{0};
    std::vector<std::pair<const FloatingEntityAbstract*, bool>> _pressed;
};

}  // namespace torv::world_overlays
