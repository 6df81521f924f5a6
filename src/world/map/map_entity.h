#pragma once
/// The one map object of the process: the scene root with one transform per world layer, the
/// map's size and bounds, the camera operator, the shaker and the drifting background. Kept across
/// world loads; each world initialises it for its map.
#include <functional>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/framework/entity/base_entity.h"
#include "core/framework/geometry/tile.h"
#include "engine/core/signal.h"
#include "engine/scene/ref.h"
#include "world/core/world_types.h"

namespace torv {
class Node;
}
namespace torv::core {
class GameEntity;
}

namespace torv::world {

class MapLayerInfo;
class CameraOperator;

/// Jolts the main camera inside its rig: offsets that shrink step by step, each followed by a
/// return to the rest position.
class MapShaker {
public:
    static constexpr float SHAKE_SPEED = 0.04f;
    static constexpr float SHAKE_END_DISTANCE = 0.005f;

    /// Remembers the camera's local position as the rest position.
    MapShaker();
    void Start(glm::vec2 direction, float maxDistance, float speed);
    void Stop();
    void Tick(float deltaTime);
    bool IsShake() const { return _isShake; }

private:
    Ref<Node> CameraNode() const;

    bool _isShake = false;
    glm::vec2 _curDir{0};
    float _nonceDistance = 0;
    float _decDistance = 0;
    int _count = 0;
    float _timerCount = 0;
    glm::vec3 _originCameraPos{0};
};

class MapEntity : public core::ISubstance {
public:
    MapEntity();
    ~MapEntity() override;

    /// Raised with the tile under a tap on the map (not after a drag).
    Signal<core::Tile> ClickTile;

    /// Stores the camera record, size and stone range, then makes the camera operator.
    void Initialize(MapLayerInfo& info, int width, int height, glm::vec4 stoneRange, core::Tile centerPos, float scale);
    void Tick(float deltaTime) override;
    void Dispose() override;

    Ref<Node> GetLayer(WorldLayerType layer) const;
    /// Re-parents the entity's object under a layer, keeping its local placement.
    void AddToLayer(WorldLayerType layer, core::GameEntity& entity) const;
    core::Tile GetTileIndexWithScreenPos(float x, float y) const;
    core::Tile GetTileIndexWithWorldPos(float x, float y) const;
    bool IsInMapRange(int tileX, int tileY) const {
        return tileX >= 0 && tileX < Width && tileY >= 0 && tileY < Height;
    }

    /// Focus moves of the camera; `finished` gets true on arrival, false when replaced.
    void MoveTo(core::Tile tileIndex, float size, float time, std::function<void(bool)> finished = {});
    void MoveTo(glm::vec3 to, float size, float time, std::function<void(bool)> finished = {});
    void MoveTo(core::Tile tileIndex, float time, std::function<void(bool)> finished = {});
    void MoveTo(glm::vec3 to, float time, std::function<void(bool)> finished = {});

    void StartShake(glm::vec2 direction, float maxDistance, float speed);
    void StopShake();
    void StartBackgroundMove();
    void StopBackgroundMove();

    /// Makes the camera operator for the map: the saved view when it lies on the map, else the enter tile.
    void CreateController(core::Tile centerPos, float scale);
    CameraOperator* GetCameraOperator() const { return _cameraOperator.get(); }
    bool GetEnableDrag() const;
    void SetEnableDrag(bool value);
    bool IsInRect(glm::vec4 rect, glm::vec2 pos) const {
        return pos.x >= rect.x && pos.x <= rect.x + rect.z && pos.y >= rect.y && pos.y <= rect.y + rect.w;
    }
    Ref<Node> GetRoot() const { return _mapRoot; }
    /// The screen point of a tile's centre.
    glm::vec2 GetScreenPosOfTile(core::Tile tile) const;

    int Width = 0, Height = 0;
    float MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
    glm::vec4 StoneRange{0};

private:
    void OnCameraPositionChange(glm::vec3 location);
    void OnCameraSizeChange(float size);
    void OnCameraClick(glm::vec2 screenPos);
    /// The parent of the main camera; one is made when the camera has none.
    static Ref<Node> CameraRig();

    Ref<Node> _mapRoot;
    Ref<Node> _layerList[kWorldLayerCount];
    Ref<Node> _mapBackground;
    MapLayerInfo* _info = nullptr;
    std::unique_ptr<CameraOperator> _cameraOperator;
    std::unique_ptr<MapShaker> _shaker;
    /// Ends the camera operator's connections with the map.
    Object _owner;
};

}  // namespace torv::world
