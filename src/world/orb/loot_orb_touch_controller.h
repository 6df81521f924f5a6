#pragma once
/// The finger on the loot orbs: a tap opens one, a press focuses it, a drag carries it and a
/// release flings it on, or sends it back when it was let go outside the element area.
#include <map>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/ref.h"

namespace torv::core {
struct EventSystemData;
}

namespace torv::world_overlays {
class LootOrbEntity;
}

namespace torv::world {

class LootOrbLayer;

class LootOrbTouchController {
public:
    explicit LootOrbTouchController(LootOrbLayer* layer);

    /// Listens to the orb's press, drag, release, tap and long press.
    void Register(const std::shared_ptr<world_overlays::LootOrbEntity>& orb);
    void UnRegister(const std::shared_ptr<world_overlays::LootOrbEntity>& orb);

    /// Press, tap and long press act only while enabled.
    bool Enabled = true;

private:
    using OrbPtr = std::shared_ptr<world_overlays::LootOrbEntity>;
    void OnPress(const OrbPtr& orb, const core::EventSystemData& e);
    void OnDrag(const OrbPtr& orb, const core::EventSystemData& e);
    void OnRelease(const OrbPtr& orb, const core::EventSystemData& e);
    void OnTap(const OrbPtr& orb);
    void OnLongPress(const OrbPtr& orb);
    /// The finger's point in the layer's own space.
    glm::vec2 LayerLocal(glm::vec2 screen) const;

    LootOrbLayer* _lootOrbLayer;
    /// (x min, y min, x max, y max) of the camera's element area, taken when the layer was made.
    glm::vec4 _positionLimit;
    glm::vec2 _dragBeginPosition{0};
    glm::vec2 _dragOffsetPosition{0};
    std::map<const world_overlays::LootOrbEntity*, bool> _isDown;
    Object _owner;
};

}  // namespace torv::world
