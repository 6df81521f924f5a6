#pragma once
/// Dead land and its healing: the world's land record, the list of dead tiles that blessings aim
/// at, and the unlocked-tile rule the whole board relies on.
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/framework/events/subscriptions.h"
#include "core/framework/geometry/tile.h"
#include "engine/scene/ref.h"
#include "world/core/world_base.h"
#include "world/records/unlock_records.h"

namespace torv::core {
class WorldLocation;
class MergeElementEvent;
class UnlockFogEvent;
}  // namespace torv::core

namespace torv::world {

class UnlockBlessingLayer;

/// An `Object` so that its event handlers end with it.
class UnlockSystem : public WorldBaseSystem, public Object {
public:
    /// What a SuperDead tile needs: blessing cannot heal it.
    static constexpr std::int32_t kNoBlessingHeals = std::numeric_limits<std::int32_t>::max();

    explicit UnlockSystem(GameWorld* world);
    ~UnlockSystem() override;

    /// Rebuilds the dead list from the record and the fog.
    void Generate();
    void Tick(float deltaTime) override;
    void Dispose() override;

    /// Inside the map, no land node, and the fog gone or opening. Land is not asked for.
    bool IsUnlockPosition(int x, int y) const;
    bool IsUnlockPosition(core::Tile tile) const { return IsUnlockPosition(tile.x, tile.y); }
    bool IsUnlockLocation(const core::WorldLocation& location) const;
    bool IsSuperDeadLocation(const core::WorldLocation& location) const;
    bool IsLockPosition(core::Tile tile) const;
    bool IsSuperDeadPosition(int x, int y) const;
    UnlockState GetUnlockState(core::Tile tile) const;
    std::int32_t GetNeedBlessing(core::Tile tile) const;
    std::int32_t GetCurrentBlessing(core::Tile tile) const;
    std::int32_t GetUnlockBlessing(core::Tile tile) const;
    std::int32_t GetUnlockBlessing(int x, int y) const { return GetUnlockBlessing(core::Tile{x, y}); }

    /// Pours blessing into a tile, healing it when its need is met; whether the tile took it.
    bool AppendBlessingInPosition(core::Tile tile, int value);
    /// Heals a tile: points, a healthy stone, the element on it woken, the announcement.
    void UnlockPosition(int x, int y);
    /// Kills a healthy tile (a polluting enemy, a developer key).
    void SetStoneLock(core::Tile tile, int value);
    /// Heals a tile with no points, loot, effect or toast.
    void UnlockPositionDebug(core::Tile tile);

    const std::vector<core::Tile>& GetAllDeadList() const { return _allDeadList; }
    int GetAllDeadListCount() const { return static_cast<int>(_allDeadList.size()); }
    /// Every uncovered healthy land tile, x-major.
    std::vector<core::Tile> GetAllNormalList() const;
    /// The dead list followed by the healthy land.
    std::vector<core::Tile> GetNpcWanderMapList() const;
    int GetMapUnlockMaxDiameter() const;
    /// (x, y, width, height) in tiles, one tile of margin round the uncovered land.
    glm::vec4 GetNpcWanderRect() const;
    int GetUnlockCount() const { return _info.GetUnlockCount(); }

    /// Hands blessing from a source to the particles, with the talent bonus applied once.
    void DeliverBlessing(core::Tile basePosition, glm::vec2 position, int value, bool skipSelfPosition);
    /// The same from the tile's own world point.
    void DeliverBlessing(core::Tile tile, int value);
    void DeliverBlessingToPositions(glm::vec2 position, int value, std::span<const core::Tile> targetPositions);
    void SetHighProPositions(std::span<const core::Tile> positions);
    void ClearHighProPositions();
    UnlockBlessingLayer* GetBlessingLayer() const { return _blessingLayer.get(); }

    /// World points for healing a tile of that dead value.
    static int GetCureDeadPoint(int deadValue);

private:
    void OnMergeElementEvent(const core::MergeElementEvent& e);
    void OnUnlockFogEvent(const core::UnlockFogEvent& e);
    bool IsInMap(core::Tile tile) const;
    bool HasLand(core::Tile tile) const;
    bool NeedsHealing(core::Tile tile) const;
    void RemoveFromDeadList(core::Tile tile);
    void SetStoneHealthy(core::Tile tile, bool healthy) const;
    /// The main element over a healed tile wakes, or turns into an orb when it is loot.
    void WakeElementAt(core::Tile tile, bool releaseLoot) const;
    void ShowCuredToastWhenDone() const;

    UnlockSystemInfo& _info;
    std::vector<core::Tile> _allDeadList;
    std::unique_ptr<UnlockBlessingLayer> _blessingLayer;
    core::Subscriptions _subscriptions;
};

}  // namespace torv::world
