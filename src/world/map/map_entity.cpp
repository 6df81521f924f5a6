/*
 * Builds the scene tree a world is drawn into and steers the main camera over it. The MapEntity
 * constructor makes root, background and layers once; Initialize then stores the world's record
 * and bounds, which CreateController needs to build a camera operator. From there signals flow
 * back: position and size changes are written into the MapLayerInfo record, from which the next
 * controller may restore its view, and clicks become tiles on ClickTile. Tick drives the operator
 * first and the shaker after it. Without an operator, focus moves report failure at once and drag
 * calls have no effect.
 */
#include "world/map/map_entity.h"

#include <fmt/format.h>
#include <algorithm>

#include "core/assets/asset_manager.h"
#include "core/assets/asset_uri.h"
#include "core/framework/entity/game_entity.h"
#include "core/input/touch_system.h"
#include "engine/core/log.h"
#include "engine/input/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "world/camera/camera_operator.h"
#include "world/factory/world_factory.h"
#include "world/map/camera_define.h"
#include "world/map/map_background.h"
#include "world/map/matrix_util.h"
#include "world/records/map_layer_info.h"

namespace torv::world {

namespace {

// The order must match the values of WorldLayerType, because GetLayer uses the enum value as the
// index into the layers made from this list.
constexpr const char* kLayerNames[kWorldLayerCount] = {
    "Stone",   "Fog",      "ElementBack", "Element",  "ElementFront",
    "LootOrb", "Blessing", "Npc",         "Floating", "ElementFloating"};
/// Each later layer lies this much further toward the camera.
constexpr float kLayerDepthStep = -10;
/// The map's touch area: large enough that a touch anywhere on the map lands on it.
constexpr float kTouchAreaSize = 600;
constexpr std::string_view kBackgroundBundle = "map/background";
constexpr std::string_view kBackgroundAsset = "mapbackground";
// Behind the first layer, which lies at z 0, since later layers go toward negative z.
constexpr float kBackgroundDepth = 10;
/// A saved view farther than this from the origin is no view.
constexpr float kMaxSavedViewDistance2 = 1'000'000;
constexpr std::string_view kRigName = "Camera Rig";

/// The sky on the background: a gradient over the view and two bands of clouds, the far one
/// smaller, slower and lagging the camera less.
void AddSky(Node& sky) {
    // A loaded background may already carry this component, in which case it is reused.
    auto background = sky.GetOrAdd<MapBackground>();
    background->SetSky("sky");
    const std::vector<std::string> clouds = {"sky_cloud", "sky_cloud2", "sky_cloud3"};
    MapBackground::View far{"Far Clouds", {-12, -16, 24, 32}, clouds, 14, 18, {1, 0}, 0.1f, 0.25f, 0.7f, 1.2f, 0.92f};
    MapBackground::View near{"Near Clouds", {-14, -18, 28, 36}, clouds, 6, 8, {1, 0}, 0.25f, 0.5f, 1.4f, 2.0f, 0.7f};
    // A bank low in the view, where the island ends and the sky would be bare.
    MapBackground::View low{"Low Clouds", {-9, -11, 18, 3}, clouds, 4, 5, {1, 0}, 0.08f, 0.2f, 2.2f, 2.8f, 0.97f};
    background->AddView(std::move(far));
    background->AddView(std::move(near));
    background->AddView(std::move(low));
}

}  // namespace

// With no main camera at this moment the rest position stays at the origin.
MapShaker::MapShaker() {
    if (const Ref<Node> camera = CameraNode()) _originCameraPos = camera->GetLocalPosition();
}

// Looked up anew on each use, so a replaced or absent main camera is noticed; callers must check
// for null.
Ref<Node> MapShaker::CameraNode() const {
    Camera* camera = Camera::Main();
    return camera ? camera->GetNode().Self() : Ref<Node>();
}

// Calling this during a shake restarts it with the new values. The speed is the distance taken off
// after each jolt, not a rate in time, and must be positive for the shake to end by itself.
void MapShaker::Start(glm::vec2 direction, float maxDistance, float speed) {
    _curDir = direction;
    _nonceDistance = maxDistance;
    _decDistance = speed;
    _count = 0;
    _timerCount = 0;
    _isShake = true;
}

// Also puts the camera back when no shake is running, so anything else that moved it locally is
// overridden.
void MapShaker::Stop() {
    if (const Ref<Node> camera = CameraNode()) camera->SetLocalPosition(_originCameraPos);
    _nonceDistance = 0;
    _isShake = false;
}

// Even steps push the camera out, odd steps bring it back. With a distance of 0.1 and a speed of
// 0.04 the pushes are 0.1, 0.06 and 0.02; the third leaves -0.02, which is below
// SHAKE_END_DISTANCE, so Stop restores the camera within that same step.
void MapShaker::Tick(float deltaTime) {
    if (!_isShake) return;
    _timerCount += deltaTime;
    if (_timerCount < SHAKE_SPEED) return;
    // The surplus time is dropped, so a long frame makes one step and not several.
    _timerCount = 0;
    const Ref<Node> camera = CameraNode();
    if (_count % 2 == 0) {
        if (camera) {
            const glm::vec3 at = camera->GetLocalPosition();
            camera->SetLocalPosition(glm::vec3(glm::vec2(at) + _curDir * _nonceDistance, _originCameraPos.z));
        }
        // Shrinks even without a camera, so the shake still comes to its end.
        _nonceDistance -= _decDistance;
    } else if (camera) {
        camera->SetLocalPosition(_originCameraPos);
    }
    ++_count;
    if (_nonceDistance <= SHAKE_END_DISTANCE) Stop();
}

MapEntity::MapEntity() {
    _mapRoot = Node::Create("GameMap");
    // The collider sits on the root because the camera operator is given the root to work with.
    _mapRoot->Add<BoxCollider2D>()->SetSize(glm::vec2(kTouchAreaSize));
    try {
        const core::AssetUri uri(kBackgroundBundle, kBackgroundAsset);
        // An absent background is an expected case and passes silently; only a failing load is
        // logged. Both end in the plain node made below, so _mapBackground is set from here on.
        if (WorldFactory::HasAsset(uri.AssetPackName(), uri.AssetName())) {
            _mapBackground = core::AssetManager::GetInstance().LoadSceneObjectAsset(uri, _mapRoot);
            if (_mapBackground) _mapBackground->SetLocalPosition(glm::vec3(0, 0, kBackgroundDepth));
        }
    } catch (const std::exception& e) {
        Log::Warning("The map's background is not there: {}", e.what());
    }
    if (!_mapBackground) _mapBackground = Node::Create("MapBackground", _mapRoot);
    _mapBackground->SetLocalPosition(glm::vec3(0, 0, kBackgroundDepth));
    AddSky(*_mapBackground);
    for (int i = 0; i < kWorldLayerCount; ++i) {
        _layerList[i] = Node::Create(fmt::format("{} Layer", kLayerNames[i]), _mapRoot);
        // Layer 0 lies at z 0, layer 1 at -10 and layer 9 at -90.
        _layerList[i]->SetLocalPosition(glm::vec3(0, 0, kLayerDepthStep * static_cast<float>(i)));
    }
    _shaker = std::make_unique<MapShaker>();
}

MapEntity::~MapEntity() {
    if (_cameraOperator) _cameraOperator->Dispose();
}

// Only the address of the record is kept, so it must outlive its use here: later camera moves
// write into it. The fields are set first because CreateController reads them.
void MapEntity::Initialize(MapLayerInfo& info, int width, int height, glm::vec4 stoneRange, core::Tile centerPos,
                           float scale) {
    _info = &info;
    Width = width;
    Height = height;
    StoneRange = stoneRange;
    CreateController(centerPos, scale);
}

// An existing parent is taken as the rig, whatever it is. Otherwise the camera's placement is
// split: a camera at (3, 4, -10) gives a rig at (3, 4, 0) and a camera at (0, 0, -10) inside it,
// so the view does not jump. This leaves the camera's local position free for the shaker.
Ref<Node> MapEntity::CameraRig() {
    Camera* camera = Camera::Main();
    if (!camera) return {};
    Node& node = camera->GetNode();
    if (const Ref<Node> parent = node.GetParent()) return parent;
    Ref<Node> rig = Node::Create(std::string(kRigName));
    rig->SetLocalPosition(glm::vec3(glm::vec2(node.GetLocalPosition()), 0));
    node.SetParent(rig, false);
    node.SetLocalPosition(glm::vec3(0, 0, node.GetLocalPosition().z));
    return rig;
}

void MapEntity::CreateController(core::Tile centerPos, float scale) {
    const glm::vec2 a = MatrixUtil::TileIndexToWorldPos({0, 0});
    const glm::vec2 b = MatrixUtil::TileIndexToWorldPos({Width - 1, Height - 1});
    // Sorted per axis, so the bounds hold whichever way the tile axes run in world space.
    MinX = std::min(a.x, b.x);
    MaxX = std::max(a.x, b.x);
    MinY = std::min(a.y, b.y);
    MaxY = std::max(a.y, b.y);
    glm::vec2 centre = MatrixUtil::TileIndexToWorldPos(centerPos);
    // The operator of the previous map goes before its successor is made, so the two never
    // coexist.
    if (_cameraOperator) {
        _cameraOperator->Dispose();
        _cameraOperator.reset();
    }
    if (_info) {
        const glm::vec3 saved = _info->Position;
        const float length2 = saved.x * saved.x + saved.y * saved.y + saved.z * saved.z;
        // The saved view counts only if it passes the three tests together; then its scale
        // replaces the argument too. The limit is a squared length, so 1,000,000 means 1000 units.
        // A position with NaN fails the comparison and is rejected.
        if (length2 <= kMaxSavedViewDistance2 && IsInRect(StoneRange, glm::vec2(saved)) && _info->Scale > 0) {
            centre = glm::vec2(saved);
            scale = _info->Scale;
        }
    }
    // A scale of zero or less means no wish, and the base size is used.
    const float size = scale > 0 ? CameraDefine::ScaleToSize(scale) : CameraDefine::BaseOrthographicSize;
    _cameraOperator =
        std::make_unique<CameraOperator>(CameraRig(), _mapRoot, StoneRange, size, CameraDefine::MinWorldCameraSize,
                                         CameraDefine::MaxWorldCampCameraSize, centre);
    // The record takes the centre and size the operator settled on, not those asked for. This is
    // done by hand because the signals are connected only afterwards.
    if (_info) _info->SetPosition(glm::vec3(_cameraOperator->Center(), 0));
    OnCameraSizeChange(_cameraOperator->Size());
    _cameraOperator->OnClampedPositionChange.Connect(&_owner, [this](glm::vec3 p) { OnCameraPositionChange(p); });
    _cameraOperator->OnSizeChange.Connect(&_owner, [this](float s) { OnCameraSizeChange(s); });
    _cameraOperator->OnClick.Connect(&_owner, [this](glm::vec2 p) { OnCameraClick(p); });
    core::TouchSystem::Instance().SetMapTouchEntity(_cameraOperator->TouchEntity());
}

void MapEntity::OnCameraPositionChange(glm::vec3 location) {
    if (_info) _info->SetPosition(location);
}

// A size that is not positive is ignored, so it cannot reach the conversion or the stored scale.
void MapEntity::OnCameraSizeChange(float size) {
    if (_info && size > 0) _info->SetScale(CameraDefine::SizeToScale(size));
}

void MapEntity::OnCameraClick(glm::vec2 screenPos) {
    ClickTile.Emit(GetTileIndexWithScreenPos(screenPos.x, screenPos.y));
}

void MapEntity::Tick(float deltaTime) {
    if (_cameraOperator) _cameraOperator->Tick(deltaTime);
    if (_shaker) _shaker->Tick(deltaTime);
}

// The operator goes first, while the root it works on still exists. Stopping the shake returns the
// camera, which is not part of this tree, to its rest position. Layers are destroyed before their
// parent.
void MapEntity::Dispose() {
    if (_cameraOperator) {
        _cameraOperator->Dispose();
        _cameraOperator.reset();
    }
    StopShake();
    for (auto& layer : _layerList)
        if (layer) layer->DestroyImmediate();
    if (_mapRoot) _mapRoot->DestroyImmediate();
}

bool MapEntity::GetEnableDrag() const {
    return _cameraOperator && _cameraOperator->EnableDrag();
}

void MapEntity::SetEnableDrag(bool value) {
    if (_cameraOperator) _cameraOperator->SetDragEnable(value);
}

Ref<Node> MapEntity::GetLayer(WorldLayerType layer) const {
    return _layerList[static_cast<int>(layer)];
}

void MapEntity::AddToLayer(WorldLayerType layer, core::GameEntity& entity) const {
    entity.SetParent(GetLayer(layer), false);
}

core::Tile MapEntity::GetTileIndexWithScreenPos(float x, float y) const {
    // With no operator the input is taken as a world position already.
    const glm::vec3 world = _cameraOperator ? _cameraOperator->ScreenToWorldPos({x, y}, _mapRoot) : glm::vec3(x, y, 0);
    return MatrixUtil::WorldToTileIndex(world.x, world.y);
}

core::Tile MapEntity::GetTileIndexWithWorldPos(float x, float y) const {
    return MatrixUtil::WorldToTileIndex(x, y);
}

// With no main camera the world position is returned unconverted.
glm::vec2 MapEntity::GetScreenPosOfTile(core::Tile tile) const {
    const Camera* camera = Camera::Main();
    const glm::vec2 world = MatrixUtil::TileIndexToWorldPos(tile);
    return camera ? camera->WorldToScreen(glm::vec3(world, 0)) : world;
}

// The tile and point forms end in the same operator call, with the z of the target dropped.
void MapEntity::MoveTo(core::Tile tileIndex, float size, float time, std::function<void(bool)> finished) {
    MoveTo(glm::vec3(MatrixUtil::TileIndexToWorldPos(tileIndex), 0), size, time, std::move(finished));
}
void MapEntity::MoveTo(glm::vec3 to, float size, float time, std::function<void(bool)> finished) {
    if (_cameraOperator)
        _cameraOperator->MoveTo(glm::vec2(to), size, time, std::move(finished));
    else if (finished)
        finished(false);
}
void MapEntity::MoveTo(core::Tile tileIndex, float time, std::function<void(bool)> finished) {
    MoveTo(glm::vec3(MatrixUtil::TileIndexToWorldPos(tileIndex), 0), time, std::move(finished));
}
void MapEntity::MoveTo(glm::vec3 to, float time, std::function<void(bool)> finished) {
    if (_cameraOperator)
        _cameraOperator->MoveTo(glm::vec2(to), time, std::move(finished));
    else if (finished)
        finished(false);
}

void MapEntity::StartShake(glm::vec2 direction, float maxDistance, float speed) {
    if (_shaker) _shaker->Start(direction, maxDistance, speed);
}
void MapEntity::StopShake() {
    if (_shaker) _shaker->Stop();
}
void MapEntity::StartBackgroundMove() {
    if (_mapBackground) _mapBackground->SetActive(true);
}
// Deactivates the whole background node, not just the drift of its clouds.
void MapEntity::StopBackgroundMove() {
    if (_mapBackground) _mapBackground->SetActive(false);
}

}  // namespace torv::world
