/*
 * Draws a camera operator's limits, its current view and the creatures' wander area over the
 * running game. World points are turned into GUI points first, and the rectangles and lines are
 * built from those. Nothing of the operator or the wander area is drawn unless a main camera and a
 * map exist and the map uses the very operator that was set.
 */
#include "world/camera/camera_debugger.h"

#include "engine/gui/gui.h"
#include "engine/render/camera.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/map/map_entity.h"
#include "world/map/matrix_util.h"
#include "world/unlock/unlock_system.h"

namespace torv::world {

namespace {

const Color kRed{1, 0, 0, 1}, kGrey{0.5f, 0.5f, 0.5f, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

/// A world point in GUI units (origin top left).
glm::vec2 ToGui(const Camera& camera, glm::vec2 world) {
    // Screen y grows upwards and GUI y downwards, so y is mirrored: on a screen 1080 high, y 1000
    // becomes 80.
    const glm::vec2 screen = camera.WorldToScreen({world, 0});
    return {screen.x, gui::ScreenSize().y - screen.y};
}

void Outline(const Camera& camera, const WorldRect& rect, const Color& color) {
    // The upper left and lower right world corners are taken, so that after the mirroring the
    // width and height both come out positive.
    const glm::vec2 a = ToGui(camera, {rect.x, rect.y + rect.w});
    const glm::vec2 b = ToGui(camera, {rect.x + rect.z, rect.y});
    gui::RectOutlineAt({a.x, a.y, b.x - a.x, b.y - a.y}, color, 2);
}

void Dot(const Camera& camera, glm::vec2 world, const Color& color) {
    Outline(camera,
            {world.x - CameraDebugger::kCornerRadius, world.y - CameraDebugger::kCornerRadius,
             2 * CameraDebugger::kCornerRadius, 2 * CameraDebugger::kCornerRadius},
            color);
}

}  // namespace

// The corners go round the rectangle in order, which lets OnGUI join each one to the next; they
// are converted one by one, so the shape need not stay upright in world space.
std::array<glm::vec2, 4> CameraDebugger::TileRectToWorld(glm::vec4 r) {
    return {MatrixUtil::TileToWorldPos(r.x, r.y), MatrixUtil::TileToWorldPos(r.x + r.z, r.y),
            MatrixUtil::TileToWorldPos(r.x + r.z, r.y + r.w), MatrixUtil::TileToWorldPos(r.x, r.y + r.w)};
}

void CameraDebugger::OnGUI() {
    if (showMousePosition) _ShowMouseInfo();
    if (showUICorner) _ShowUICorner();
    const MapEntity* map = WorldManager::GetMap();
    const Camera* camera = Camera::Main();
    // The operator's address is compared with the map's before it is dereferenced, so a pointer
    // kept from an earlier map is not followed.
    if (!_cameraOperator || !camera || !map || map->GetCameraOperator() != _cameraOperator) return;
    const CameraOperator& op = *_cameraOperator;

    Outline(*camera, op.BouncedLimit(), kRed);
    Outline(*camera, op.RectLimit(), kRed);
    Outline(*camera, op.ElementPositionLimit(), kGrey);
    Outline(*camera, op.CameraRect(), kGreen);
    const WorldRect limit = op.RectLimit();
    for (const glm::vec2 corner :
         {glm::vec2{limit.x, limit.y}, glm::vec2{limit.x, limit.y + limit.w}, glm::vec2{limit.x + limit.z, limit.y},
          glm::vec2{limit.x + limit.z, limit.y + limit.w}})
        Dot(*camera, corner, kGreen);

    const GameWorld* world = WorldManager::GetWorld();
    // Without an unlock system the rectangle is all zero, its four corners coincide and the lines
    // below have no length.
    const glm::vec4 wander = world && world->GetUnlockSys() ? world->GetUnlockSys()->GetNpcWanderRect() : glm::vec4{0};
    const auto corners = TileRectToWorld(wander);
    for (std::size_t i = 0; i < corners.size(); ++i)
        gui::LineAt(ToGui(*camera, corners[i]), ToGui(*camera, corners[(i + 1) % corners.size()]), kBlue, 2);
}

}  // namespace torv::world
