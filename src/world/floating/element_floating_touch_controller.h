#pragma once
/// The finger on the hovering elements: a drag carries one anywhere over the map, and a tap
/// makes it produce.
#include <map>
#include <memory>

#include <glm/vec2.hpp>

#include "engine/scene/ref.h"

namespace torv::core {
struct EventSystemData;
}

namespace torv::world {

class ElementFloatingEntity;
class ElementFloatingLayer;

class ElementFloatingTouchController {
public:
    explicit ElementFloatingTouchController(ElementFloatingLayer* layer) : _layer(layer) {}

    /// Listens to the floater's press, drag, release, tap and long press.
    void Register(const std::shared_ptr<ElementFloatingEntity>& entity);
    void UnRegister(const std::shared_ptr<ElementFloatingEntity>& entity);

    /// Presses and taps act only while enabled.
    bool Enabled = true;

private:
    using FloatingPtr = std::shared_ptr<ElementFloatingEntity>;
    void OnPointerDown(const FloatingPtr& entity, glm::vec2 screen);
    void OnDrag(const FloatingPtr& entity, glm::vec2 screen);
    void OnPointerUp(const FloatingPtr& entity);
    void OnClick(const FloatingPtr& entity);
    /// The finger's point in the floater's parent space.
    glm::vec2 ParentLocal(const ElementFloatingEntity& entity, glm::vec2 screen) const;

    ElementFloatingLayer* _layer;
    glm::vec2 _dragBeginPosition{0};
    glm::vec2 _dragOffsetPosition{0};
    std::map<const ElementFloatingEntity*, bool> _isDown;
    Object _owner;
};

}  // namespace torv::world
