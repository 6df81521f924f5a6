#include "engine/render/camera.h"

#include <vector>

#include "engine/scene/component_type.h"
#include "engine/scene/node.h"

namespace torv {

// TODO(render): the camera proper. These bodies keep the contract so that the programs run:
// an orthographic view centred on the node, y up, origin of the screen bottom left.

namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Screen::Set(glm::ivec2 logical, float pixelScale) {
    _size = logical;
    _pixelScale = pixelScale;
}

Camera* Camera::Main() {
    return Cameras().empty() ? nullptr : Cameras().front();
}

Camera::Camera() {
    Cameras().push_back(this);
}

Camera::~Camera() {
    std::erase(Cameras(), this);
}

void Camera::Describe(ComponentFields<Camera>&) {}

glm::vec2 Camera::GetViewSize() const {
    const float height = _orthographicSize * 2;
    return {height * static_cast<float>(Screen::GetWidth()) / static_cast<float>(Screen::GetHeight()), height};
}

float Camera::GetUnitsPerPixel() const {
    return _orthographicSize * 2 / static_cast<float>(Screen::GetHeight());
}

glm::vec2 Camera::WorldToScreen(const glm::vec3& world) const {
    const glm::vec3 centre = GetNode().GetWorldPosition();
    return glm::vec2(world.x - centre.x, world.y - centre.y) / GetUnitsPerPixel() + glm::vec2(Screen::GetSize()) * 0.5f;
}

glm::vec3 Camera::ScreenToWorld(const glm::vec2& screen) const {
    const glm::vec3 centre = GetNode().GetWorldPosition();
    const glm::vec2 offset = (screen - glm::vec2(Screen::GetSize()) * 0.5f) * GetUnitsPerPixel();
    return {centre.x + offset.x, centre.y + offset.y, 0};
}

}  // namespace torv
