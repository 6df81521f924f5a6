#pragma once
/// The player's hands on the creatures: a tap focuses one, a drag carries it across the map and
/// hints what it would do over the element below, a drop sends it to work there, and a quick
/// release flings it. Enemies only take double taps.
#include <map>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/framework/geometry/tile.h"
#include "engine/scene/ref.h"

namespace torv {
class Node;
}
namespace torv::ui {
class BaseUI;
}
namespace torv::core {
struct EventSystemData;
}

namespace torv::world {

class BaseNpc;
class NpcLayer;

class NpcTouchController {
public:
    explicit NpcTouchController(NpcLayer* layer);
    virtual ~NpcTouchController();
    NpcTouchController(const NpcTouchController&) = delete;
    NpcTouchController& operator=(const NpcTouchController&) = delete;

    void Register(const std::shared_ptr<BaseNpc>& npc);
    void UnRegister(const std::shared_ptr<BaseNpc>& npc);
    void CloseArrowUI();
    virtual void Dispose();
    void OnHoveredLeave(const std::shared_ptr<BaseNpc>& npc, core::Tile tile);

    // The gestures of one creature.
    void OnPress(const std::shared_ptr<BaseNpc>& npc, const core::EventSystemData& e);
    void OnDrag(const std::shared_ptr<BaseNpc>& npc, const core::EventSystemData& e);
    void OnRelease(const std::shared_ptr<BaseNpc>& npc, const core::EventSystemData& e);
    void OnTap(const std::shared_ptr<BaseNpc>& npc, const core::EventSystemData& e);
    void OnDoubleTap(const std::shared_ptr<BaseNpc>& npc, const core::EventSystemData& e);

    /// The hint over the element under a tile: its text key, or empty for none.
    std::string HintFor(core::Tile tile) const;
    bool IsArrowOpen() const { return static_cast<bool>(_arrowUI); }

    bool Enabled = true;

private:
    void OnHoverEnter(core::Tile tile);

    NpcLayer* _layer;
    glm::vec4 _positionLimit{0.0f};
    glm::vec3 _dragScreenOffset{0.0f};
    glm::vec2 _dragBeginWorldPosition{0.0f};
    core::Tile _dragHoveredTilePos{0, 0};
    bool _isDrag = false;
    bool _isFirstFocus = false;
    Ref<ui::BaseUI> _arrowUI;
    /// Per creature (by unique id): a press that began while enabled and is not yet released.
    std::map<int, bool> _isDown;
    /// Owns the gesture connections.
    Object _owner;
};

}  // namespace torv::world
