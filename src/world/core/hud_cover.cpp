#include "world/core/hud_cover.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include <glm/common.hpp>

#include "engine/render/camera.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/element/element_layer.h"
#include "world/element/entities/element_main_entity.h"
#include "world/fog/fog_layer.h"
#include "world/map/map_entity.h"
#include "world/map/matrix_util.h"

namespace torv::world {

namespace {

/// How far an element's picture rises above its tile's centre and reaches to each side of it, in
/// world units: the largest of the items, which stand narrower than their tiles.
constexpr float kPictureRise = 1.4f, kPictureHalfWidth = 0.85f;
/// The steps, in pixels, in which the start view is tried to either side, and the least it must
/// bring into sight to move, as a share of an element's box.
constexpr float kFrameStep = 4, kFrameGain = 0.1f;

HudCover::Source& CurrentSource() {
    static HudCover::Source source;
    return source;
}

}  // namespace

void HudCover::SetSource(Source source) {
    CurrentSource() = std::move(source);
}

void HudCover::Clear() {
    CurrentSource() = nullptr;
}

std::vector<ScreenBox> HudCover::Boxes() {
    std::vector<ScreenBox> boxes;
    if (CurrentSource()) CurrentSource()(boxes);
    return boxes;
}

HudSight::HudSight() : _camera(Camera::Main()), _covered(HudCover::Boxes()) {}

ScreenBox HudSight::BoxOf(core::Tile tile, core::Tile size) const {
    const glm::vec2 half = MatrixUtil::TileSize * 0.5f;
    const core::Tile last{tile.x + std::max(size.x, 1) - 1, tile.y + std::max(size.y, 1) - 1};
    glm::vec2 low{0}, high{0};
    bool first = true;
    for (const core::Tile corner : {tile, core::Tile{last.x, tile.y}, core::Tile{tile.x, last.y}, last}) {
        const glm::vec2 at = MatrixUtil::TileIndexToWorldPos(corner);
        const glm::vec2 bottom = at - glm::vec2(kPictureHalfWidth, half.y),
                        top = at + glm::vec2(kPictureHalfWidth, kPictureRise);
        low = first ? bottom : glm::min(low, bottom);
        high = first ? top : glm::max(high, top);
        first = false;
    }
    if (!_camera) return {low, high};
    const glm::vec2 a = _camera->WorldToScreen(glm::vec3(low, 0));
    const glm::vec2 b = _camera->WorldToScreen(glm::vec3(high, 0));
    return {glm::min(a, b), glm::max(a, b)};
}

bool HudSight::Covers(core::Tile tile, core::Tile size) const {
    if (!_camera || _covered.empty()) return false;
    const ScreenBox box = BoxOf(tile, size);
    return std::ranges::any_of(_covered, [&](const ScreenBox& hud) { return hud.Meets(box); });
}

bool HudSight::Clear(core::Tile tile, core::Tile size) const {
    return !_camera || Clear(BoxOf(tile, size));
}

bool HudSight::Clear(const ScreenBox& box) const {
    const glm::vec2 screen(Screen::GetSize());
    if (box.min.x < 0 || box.min.y < 0 || box.max.x > screen.x || box.max.y > screen.y) return false;
    return std::ranges::none_of(_covered, [&](const ScreenBox& hud) { return hud.Meets(box); });
}

bool HudCover::FrameOpenLand(GameWorld& world) {
    const HudSight sight;
    MapEntity* map = world.GetMap();
    CameraOperator* rig = map ? map->GetCameraOperator() : nullptr;
    const Camera* camera = Camera::Main();
    ElementLayer* layer = world.GetElementLayer();
    if (!sight.HasCover() || !rig || !camera || !layer || rig->IsMoving()) return false;
    const FogLayer* fog = world.GetFogLayer();
    const ScreenBox screen{{0, 0}, glm::vec2(Screen::GetSize())};
    std::vector<ScreenBox> shown;
    for (const auto& entity : layer->SnapshotEntities()) {
        const auto* element = dynamic_cast<const ElementMainEntity*>(entity.get());
        if (!element || !element->IsAttachLayer) continue;
        const core::WorldLocation& at = element->GetLocation();
        if (fog && fog->GetFog(at.GetPosition())) continue;
        // Only what the view shows, or shows in part: the view is framed, not taken elsewhere.
        const ScreenBox box = sight.BoxOf(at.GetPosition(), at.GetSize());
        if (box.Meets(screen)) shown.push_back(box);
    }
    float reach = 0;
    for (const ScreenBox& box : HudCover::Boxes()) reach = std::max(reach, box.max.x - box.min.x);
    // A shift of the camera by s pixels moves every box by -s. What a view hides of the elements
    // is the area of their boxes under the HUD or beyond the screen's sides; a shift is taken only
    // if it hides less by a tenth of an element at least and leaves in sight all that showed whole.
    // The smallest of the best wins.
    const auto moved = [](const ScreenBox& box, float s) {
        return ScreenBox{box.min - glm::vec2(s, 0), box.max - glm::vec2(s, 0)};
    };
    const auto overlap = [](const ScreenBox& a, const ScreenBox& b) {
        const glm::vec2 size = glm::max(glm::min(a.max, b.max) - glm::max(a.min, b.min), glm::vec2(0));
        return size.x * size.y;
    };
    const auto hiddenAt = [&](float s) -> std::optional<float> {
        float hidden = 0;
        for (const ScreenBox& box : shown) {
            const ScreenBox at = moved(box, s);
            if (sight.Clear(box) && !sight.Clear(at)) return std::nullopt;
            const glm::vec2 size = at.max - at.min;
            hidden += size.x * size.y - overlap(at, screen);
            for (const ScreenBox& hud : HudCover::Boxes()) hidden += overlap(at, hud);
        }
        return hidden;
    };
    const float elementArea = shown.empty() ? 0 : (shown[0].max.x - shown[0].min.x) * (shown[0].max.y - shown[0].min.y);
    float best = 0;
    float least = *hiddenAt(0) - elementArea * kFrameGain;
    for (float step = kFrameStep; step <= reach; step += kFrameStep)
        for (const float s : {-step, step})
            if (const auto hidden = hiddenAt(s); hidden && *hidden < least) {
                best = s;
                least = *hidden;
            }
    if (best == 0) return false;
    const glm::vec2 middle = glm::vec2(Screen::GetSize()) * 0.5f;
    const glm::vec2 delta =
        glm::vec2(camera->ScreenToWorld(middle + glm::vec2(best, 0))) - glm::vec2(camera->ScreenToWorld(middle));
    rig->SetTo(rig->Center() + delta);
    return true;
}

}  // namespace torv::world
