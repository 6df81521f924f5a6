/*
 * Drifts cloud pictures across their bands and keeps a gradient stretched behind them. AddView
 * makes a band's node and its items once; after that LateUpdate moves the items in the band's own
 * space, shifts the band nodes by the camera's position and refits the gradient to the view. Items
 * refer to their band by its index in _views, so the bands must keep their order while items
 * exist.
 */
#include "world/map/map_background.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "world/factory/world_factory.h"

namespace torv::world {

namespace {
constexpr std::string_view kSkyBundle = "atlas/tile_land";
/// Below the land and everything on it; the sky's gradient below its clouds.
constexpr int kSkySortingOrder = -900;
constexpr int kSkyGradientOrder = -1000;
/// The sky reaches this far past the view's edges, so a shake or a late frame shows no border.
constexpr float kSkyMargin = 1.1f;

// Both edges count as inside, so an item put back at exactly rect.x drifts on in the next frame
// instead of being placed again.
bool Inside(glm::vec4 rect, glm::vec2 p) {
    return p.x >= rect.x && p.x <= rect.x + rect.z && p.y >= rect.y && p.y <= rect.y + rect.w;
}
}  // namespace

void MapBackground::View::Random() {
    // The integer range leaves out its upper end, hence the + 1: limits of 2 and 4 draw 2, 3 or 4.
    _number = Random::Range(minNumber, maxNumber + 1);
}

Ref<Node> MapBackground::View::Create() const {
    if (sprites.empty()) return {};
    const std::string& sprite = sprites[static_cast<std::size_t>(Random::Range(0, static_cast<int>(sprites.size())))];
    Ref<Node> node = Node::Create(sprite, transform);
    auto renderer = node->Add<SpriteRenderer>();
    renderer->SetSortingOrder(kSkySortingOrder);
    WorldFactory::ShowSprite(renderer, kSkyBundle, sprite);
    return node;
}

glm::vec3 MapBackground::View::GetRandomPosition() const {
    return {Random::Range(rect.x, rect.x + rect.z), Random::Range(rect.y, rect.y + rect.w), 0};
}

float MapBackground::View::GetRandomMoveSpeed() const {
    return Random::Range(minMoveSpeed, maxMoveSpeed);
}

float MapBackground::View::GetRandomScale() const {
    return Random::Range(minScale, maxScale);
}

void MapBackground::MovingItem::RandomProperty(const View& from) {
    speed = from.GetRandomMoveSpeed();
    const float s = from.GetRandomScale();
    if (instance) instance->SetLocalScale(glm::vec3(s, s, 1));
}

void MapBackground::AddView(View view) {
    view.transform = Node::Create(view.name, GetNode().Self());
    view.transform->SetLocalPosition(glm::vec3(0));
    const float length =
        std::sqrt(view.moveDirection.x * view.moveDirection.x + view.moveDirection.y * view.moveDirection.y);
    // With length 1 the item's speed alone sets the distance per second: (3, 4) becomes (0.6,
    // 0.8). A zero direction skips the division and leaves the items standing.
    if (length > 0) view.moveDirection /= length;
    // Drawn before the band is copied into _views, since the loop below takes its count from the
    // stored copy.
    view.Random();
    const std::size_t index = _views.size();
    _views.push_back(view);
    const View& band = _views.back();
    for (int i = 0; i < band.GetNumber() && !band.sprites.empty(); ++i) {
        MovingItem item{index, band.Create(), 0};
        item.RandomProperty(band);
        item.instance->SetLocalPosition(band.GetRandomPosition());
        _movingList.push_back(item);
    }
}

void MapBackground::SetSky(const std::string& sprite) {
    if (!_sky) _sky = Node::Create("Sky", GetNode().Self());
    auto renderer = _sky->GetOrAdd<SpriteRenderer>();
    renderer->SetSortingOrder(kSkyGradientOrder);
    WorldFactory::ShowSprite(renderer, kSkyBundle, sprite);
    // UpdateSky divides by this size and leaves the node alone while either side is zero.
    _skySize = renderer->GetSize();
    UpdateSky();
}

void MapBackground::LateUpdate(float dt) {
    UpdateItemsPosition(dt);
    UpdateViewsOffset();
    UpdateSky();
}

void MapBackground::UpdateSky() {
    const Camera* camera = Camera::Main();
    if (!_sky || !camera || _skySize.x <= 0 || _skySize.y <= 0) return;
    const glm::vec2 view = camera->GetViewSize() * kSkyMargin;
    const glm::vec3 eye = camera->GetNode().GetWorldPosition();
    const glm::vec3 at = _sky->GetWorldPosition();
    if (glm::vec2(at) != glm::vec2(eye)) _sky->SetWorldPosition(glm::vec3(eye.x, eye.y, at.z));
    // With the margin, a view of 7.2 by 12.8 and a picture of 2 by 4 give a scale of 3.96 by 3.52.
    const glm::vec3 scale(view / _skySize, 1);
    if (_sky->GetLocalScale() != scale) _sky->SetLocalScale(scale);
}

void MapBackground::UpdateItemsPosition(float dt) {
    for (MovingItem& item : _movingList) {
        if (!item.instance) continue;
        const View& view = _views[item.view];
        const glm::vec3 at = item.instance->GetLocalPosition();
        if (Inside(view.rect, glm::vec2(at))) {
            item.instance->SetLocalPosition(at + glm::vec3(view.moveDirection * item.speed * dt, 0));
        } else {
            // Back in at the band's left edge, whatever the direction.
            item.RandomProperty(view);
            item.instance->SetLocalPosition(
                glm::vec3(view.rect.x, Random::Range(view.rect.y, view.rect.y + view.rect.w), 0));
        }
    }
}

void MapBackground::UpdateViewsOffset() {
    const Camera* camera = Camera::Main();
    if (!camera || farDepth == nearDepth) return;
    const glm::vec2 eye(camera->GetNode().GetWorldPosition());
    const glm::vec2 self(GetNode().GetWorldPosition());
    for (const View& view : _views) {
        if (!view.transform) continue;
        // The share of the way from the background to the camera: with depths from 0 to 1, a band
        // at 0.25 stands at x = 2 when the background is at 0 and the camera at 8. A share of 1
        // stays with the camera, a share of 0 with the background.
        const float t = std::clamp(std::clamp(view.depth, nearDepth, farDepth) / (farDepth - nearDepth), 0.0f, 1.0f);
        const glm::vec3 world = view.transform->GetWorldPosition();
        view.transform->SetWorldPosition(glm::vec3(self + t * (eye - self), world.z));
    }
}

}  // namespace torv::world
