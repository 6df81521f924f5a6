#pragma once
/// One loot orb on the map: a bubble that holds items and releases them onto the board, last
/// first, for as long as there is room.
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "world/core/world_base.h"
#include "world/orb/loot_orb_data_handler.h"

namespace torv::core {
class BaseSfx;
}

namespace torv::world {
class LootOrbLayer;
}

namespace torv::world_overlays {

class LootOrbEntity : public world::WorldBaseEntity {
public:
    using Dispatcher = std::function<world::DispatchResult(const world::LootOrbItemInfo&)>;
    /// Seconds between the items the bubble shows in turn.
    static constexpr float kItemChangeInterval = 6.0f;

    LootOrbEntity(Ref<Node> trans, world::LootOrbLayer* layer, std::shared_ptr<world::LootOrbInfo> info);

    void Tick(float deltaTime) override;
    /// Opens the orb onto the board.
    void OnClick() override;
    /// Releases items from the last to the first until one finds no room; returns how many were
    /// released. An orb left empty is marked dead.
    int OpenItems(const Dispatcher& dispatch);
    void PopSelf();

    const std::shared_ptr<world::LootOrbInfo>& GetInfo() const { return Info; }
    /// The item the bubble shows now, -1 for none.
    int GetCurrentDisplayId() const { return _currentDisplayId; }
    bool IsDead() const { return _dead; }
    /// The bubble's "ball" child, where its effects play.
    Ref<Node> GetBall() const { return _ball; }
    void Dispose() override;

private:
    void RefreshDisplayList();
    void ShowNextItem();

    std::shared_ptr<world::LootOrbInfo> Info;
    world::LootOrbLayer* _layer;
    Ref<Node> _ball;
    std::shared_ptr<core::BaseSfx> _loopSfx;
    std::vector<int> _sortItemList;
    int _itemIndex = -1;
    int _currentDisplayId = -1;
    float _itemChangeTime = 0;
    bool _dead = false;
};

}  // namespace torv::world_overlays
