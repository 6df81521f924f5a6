#include "world/map/map_entity.h"

#include <fmt/format.h>

#include "core/framework/entity/game_entity.h"
#include "engine/scene/node.h"
#include "world/map/matrix_util.h"

namespace torv::world {

namespace {

constexpr const char* kLayerNames[kWorldLayerCount] = {
    "Stone",   "Fog",      "ElementBack", "Element",  "ElementFront",
    "LootOrb", "Blessing", "Npc",         "Floating", "ElementFloating"};
/// Each later layer lies this much further toward the camera.
constexpr float kLayerDepthStep = -10;

}  // namespace

// TODO(world): the background, the camera operator, the shaker and the map's collider.
MapEntity::MapEntity() {
    _mapRoot = Node::Create("GameMap");
    for (int i = 0; i < kWorldLayerCount; ++i) {
        _layerList[i] = Node::Create(fmt::format("{} Layer", kLayerNames[i]), _mapRoot);
        _layerList[i]->SetLocalPosition(glm::vec3(0, 0, kLayerDepthStep * static_cast<float>(i)));
    }
}

MapEntity::~MapEntity() = default;

void MapEntity::Initialize(MapLayerInfo& info, int width, int height, glm::vec4 stoneRange, core::Tile centerPos,
                           float scale) {
    _info = &info;
    Width = width;
    Height = height;
    StoneRange = stoneRange;
    const glm::vec2 a = MatrixUtil::TileIndexToWorldPos({0, 0});
    const glm::vec2 b = MatrixUtil::TileIndexToWorldPos({width - 1, height - 1});
    MinX = std::min(a.x, b.x);
    MaxX = std::max(a.x, b.x);
    MinY = std::min(a.y, b.y);
    MaxY = std::max(a.y, b.y);
}

void MapEntity::Tick(float deltaTime) {}

void MapEntity::Dispose() {
    for (auto& layer : _layerList)
        if (layer) layer->Destroy();
    if (_mapRoot) _mapRoot->Destroy();
}

Ref<Node> MapEntity::GetLayer(WorldLayerType layer) const {
    return _layerList[static_cast<int>(layer)];
}

void MapEntity::AddToLayer(WorldLayerType layer, core::GameEntity& entity) const {
    entity.SetParent(GetLayer(layer), false);
}

core::Tile MapEntity::GetTileIndexWithScreenPos(float x, float y) const {
    // TODO(world): through the camera operator's screen-to-world point.
    return MatrixUtil::WorldToTileIndex(x, y);
}

core::Tile MapEntity::GetTileIndexWithWorldPos(float x, float y) const {
    return MatrixUtil::WorldToTileIndex(x, y);
}

void MapEntity::MoveTo(core::Tile tileIndex, float size, float time, std::function<void(bool)> finished) {
    const glm::vec2 to = MatrixUtil::TileIndexToWorldPos(tileIndex);
    MoveTo(glm::vec3(to, 0), size, time, std::move(finished));
}
// TODO(world): the camera operator's focus move.
void MapEntity::MoveTo(glm::vec3 to, float size, float time, std::function<void(bool)> finished) {
    if (finished) finished(false);
}
void MapEntity::MoveTo(core::Tile tileIndex, float time, std::function<void(bool)> finished) {
    MoveTo(glm::vec3(MatrixUtil::TileIndexToWorldPos(tileIndex), 0), time, std::move(finished));
}
void MapEntity::MoveTo(glm::vec3 to, float time, std::function<void(bool)> finished) {
    if (finished) finished(false);
}

void MapEntity::StartShake(glm::vec2 direction, float maxDistance, float speed) {}
void MapEntity::StopShake() {}
void MapEntity::StartBackgroundMove() {
    if (_mapBackground) _mapBackground->SetActive(true);
}
void MapEntity::StopBackgroundMove() {
    if (_mapBackground) _mapBackground->SetActive(false);
}

}  // namespace torv::world
