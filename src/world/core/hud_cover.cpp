#include "world/core/hud_cover.h"

#include <algorithm>
#include <array>
#include <utility>

#include <glm/common.hpp>

#include "engine/render/camera.h"
#include "world/map/matrix_util.h"

namespace torv::world {

namespace {

/// How far an element's picture rises above its tile's centre, in world units: the tallest of the
/// early items, whose tops are what a player looks for.
constexpr float kPictureRise = 1.4f;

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
        const glm::vec2 bottom = at - half, top = at + glm::vec2(half.x, kPictureRise);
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
    if (!_camera) return true;
    const ScreenBox box = BoxOf(tile, size);
    const glm::vec2 screen(Screen::GetSize());
    if (box.min.x < 0 || box.min.y < 0 || box.max.x > screen.x || box.max.y > screen.y) return false;
    return std::ranges::none_of(_covered, [&](const ScreenBox& hud) { return hud.Meets(box); });
}

}  // namespace torv::world
