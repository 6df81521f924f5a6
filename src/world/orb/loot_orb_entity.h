#pragma once
/// One loot orb on the map: a bubble that holds items and releases them onto the board, last
/// first, for as long as there is room.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "world/core/world_base.h"
#include "world/orb/loot_orb_data_handler.h"

namespace torv::core {
class BaseSfx;
class TouchEntity;
}  // namespace torv::core

namespace torv::world {
class InertialMoveController;
class LootOrbLayer;
class NoneLinearMoveController;
}  // namespace torv::world

namespace torv::world_overlays {

class LootOrbEntity : public world::WorldBaseEntity {
public:
    using Dispatcher = std::function<world::DispatchResult(const world::LootOrbItemInfo&)>;
    /// Seconds between the items the bubble shows in turn.
    static constexpr float kItemChangeInterval = 6.0f;

    /// Half the side of the square that takes the finger, when the model brings no collider.
    static constexpr float kTouchSize = 1.4f;
    /// Seconds of an eased move.
    static constexpr float kMoveTime = 0.3f;

    LootOrbEntity(Ref<Node> trans, world::LootOrbLayer* layer, std::shared_ptr<world::LootOrbInfo> info);
    ~LootOrbEntity() override;

    void Tick(float deltaTime) override;
    /// Opens the orb onto the board.
    void OnClick() override;
    /// Releases items from the last to the first until one finds no room; returns how many were
    /// released. An orb left empty is marked dead.
    int OpenItems(const Dispatcher& dispatch);
    void PopSelf();

    /// The touch receiver on the ball (the whole orb when the model has none), made once.
    std::shared_ptr<core::TouchEntity> RegisterTouch();
    void UnRegisterTouch();
    /// An eased move to the world point; the record takes the place on arrival.
    void MoveTo(glm::vec2 position);
    /// A glide on at the velocity (world units a second), slowing to a stop.
    void ApplyInertial(glm::vec2 velocity);
    /// Ends a move or a glide where the orb stands.
    void StopMoving();
    /// The record takes the orb's place.
    void OnMoved();

    /// Names the orb: the key goes into the record and its text over the bubble. An empty key
    /// changes nothing.
    void SetNameID(const std::string& key);
    /// The focus ring shows, and the shadow hides, while the orb is held or chosen.
    void Highlight(bool enabled);
    void Focus(bool enabled) { Highlight(enabled); }
    /// The bubble squashes and stretches into place, as an element appears.
    void PlayAppearAnim();

    const std::shared_ptr<world::LootOrbInfo>& GetInfo() const { return Info; }
    /// The item the bubble shows now, -1 for none.
    int GetCurrentDisplayId() const { return _currentDisplayId; }
    bool IsDead() const { return _dead; }
    /// The bubble's "ball" child, where its effects play.
    Ref<Node> GetBall() const { return _ball; }
    /// The world canvas that carries the orb's name, shown only for a named orb.
    Ref<Node> GetNameCanvas() const { return _canvas; }
    void Dispose() override;

private:
    void RefreshDisplayList();
    /// Shows the next item of the display list in the bubble.
    void ChangeElementDisplay();

    std::shared_ptr<world::LootOrbInfo> Info;
    world::LootOrbLayer* _layer;
    Ref<Node> _ball;
    Ref<Node> _highlightObj;
    Ref<Node> _shadowObj;
    Ref<Node> _canvas;
    /// Where the name stands over the ball, before it slides clear of the buttons.
    glm::vec3 _canvasRest{0};
    Ref<Node> _elementActorTrans;
    Ref<Node> _npcActorTrans;
    /// Where the ball sits in the orb: items fly out from there.
    glm::vec2 _ballPosition{0};
    glm::vec3 _elementScale{1};
    int _orbDefaultOrder = 0;
    std::shared_ptr<core::BaseSfx> _loopSfx;
    std::shared_ptr<core::TouchEntity> _touch;
    std::unique_ptr<world::NoneLinearMoveController> _mover;
    std::unique_ptr<world::InertialMoveController> _inertia;
    std::vector<int> _sortItemList;
    int _itemIndex = -1;
    int _currentDisplayId = -1;
    float _itemChangeTime = 0;
    bool _dead = false;
};

}  // namespace torv::world_overlays
