#pragma once
/// The three bases of everything that lives in a world: entities (things on the map), layers (one
/// container of entities per kind, owned by the world) and systems (world-wide rules).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/framework/container/copy_on_write_list.h"
#include "core/framework/entity/game_entity.h"
#include "core/framework/geometry/tile.h"
#include "world/core/world_types.h"

namespace torv::world {

class GameWorld;
class MapEntity;
class BaseNpc;
class UnlockBlessingEntity;
class WorldBaseEntity;

/// What hits an entity: who, and how hard.
struct WorldDamageData {
    WorldDamageData(WorldBaseEntity* attacker, int value)
        : Attacker(attacker), Value(static_cast<std::int16_t>(value)) {}
    WorldBaseEntity* Attacker = nullptr;
    std::int16_t Value = 0;  // narrowed as stored: 70000 holds 4464
};

class WorldBaseEntity : public core::GameEntity {
public:
    WorldBaseEntity(std::string name, Ref<Node> trans) : core::GameEntity(std::move(name), std::move(trans)) {}

    virtual void OnDamage(const WorldDamageData& damage) {}
    virtual void OnOffline(std::int64_t seconds) {}
    virtual void OnClick() {}
    virtual void OnDoubleClick() {}

    /// Held by its layer's grid right now (the element layer sets and clears it).
    bool IsAttachLayer = false;
};

class WorldBaseLayer {
public:
    WorldBaseLayer(WorldLayerType layerType, GameWorld* world) : layerType(layerType), world(world) {}
    virtual ~WorldBaseLayer() = default;
    WorldBaseLayer(const WorldBaseLayer&) = delete;
    WorldBaseLayer& operator=(const WorldBaseLayer&) = delete;

    /// Ticks every entity of a snapshot of the list, in list order.
    virtual void Tick(float deltaTime);
    /// Deletes every entity of a snapshot through the world factory, then clears the list.
    virtual void Dispose();
    virtual void Generate() = 0;
    virtual void Archive() = 0;
    virtual bool IsValidPosition(int x, int y) const;
    /// Whether the layer took a tap on the tile.
    virtual bool OnTileClick(core::Tile tilePos) { return false; }
    virtual void RemoveEntity(const std::shared_ptr<WorldBaseEntity>& entity) {}

    /// Depth of a tile inside a layer: x / 5000 - y / 25 + 8.
    static float GetZOrder(float x, float y) { return x / 5000.0f + (y / -25.0f + 8.0f); }
    glm::vec2 GetWorldPosition(core::Tile tile) const;
    core::Tile GetTileIndexWithWorldPos(float x, float y) const;
    core::Tile GetTileIndexWithScreenPos(float x, float y) const;
    GameWorld* GetWorld() const { return world; }
    MapEntity* GetMap() const;
    Ref<Node> GetMapLayer(WorldLayerType type) const;
    /// The map's transform for this layer's own kind.
    Ref<Node> GetTransform() const { return GetMapLayer(layerType); }
    /// A copy of every entity the layer holds, in push order.
    std::vector<std::shared_ptr<WorldBaseEntity>> SnapshotEntities() const { return entityList.GetRaw(); }
    /// The live list, in push order, for a walk that neither adds nor removes entities.
    const std::vector<std::shared_ptr<WorldBaseEntity>>& Entities() const { return entityList.GetRaw(); }

protected:
    WorldLayerType layerType;
    GameWorld* world;
    core::CopyOnWriteList<std::shared_ptr<WorldBaseEntity>> entityList;
};

class WorldBaseSystem {
public:
    explicit WorldBaseSystem(GameWorld* world) : world(world) {}
    virtual ~WorldBaseSystem() = default;
    WorldBaseSystem(const WorldBaseSystem&) = delete;
    WorldBaseSystem& operator=(const WorldBaseSystem&) = delete;

    virtual void Tick(float deltaTime) = 0;
    virtual void Dispose() = 0;

protected:
    GameWorld* world;
};

}  // namespace torv::world
