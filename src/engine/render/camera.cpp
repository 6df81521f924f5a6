#include "engine/render/camera.h"

#include <algorithm>
#include <vector>

#include "engine/scene/field_values.h"
#include "engine/scene/node.h"

// TODO(render): the renderer's own camera replaces these plain bodies.
namespace torv {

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

void Camera::Describe(ComponentFields<Camera>& f) {
    f.Field("orthographicSize", &Camera::_orthographicSize);
}

glm::vec2 Camera::GetViewSize() const {
    const float height = _orthographicSize * 2;
    return {height * Screen::GetWidth() / std::max(1, Screen::GetHeight()), height};
}

float Camera::GetUnitsPerPixel() const {
    return _orthographicSize * 2 / std::max(1, Screen::GetHeight());
}

glm::vec2 Camera::WorldToScreen(const glm::vec3& world) const {
    const glm::vec3 eye = GetNode().GetWorldPosition();
    return (glm::vec2(world) - glm::vec2(eye)) / GetUnitsPerPixel() + glm::vec2(Screen::GetSize()) * 0.5f;
}

glm::vec3 Camera::ScreenToWorld(const glm::vec2& screen) const {
    const glm::vec3 eye = GetNode().GetWorldPosition();
    const glm::vec2 p = glm::vec2(eye) + (screen - glm::vec2(Screen::GetSize()) * 0.5f) * GetUnitsPerPixel();
    return {p, 0};
}

}  // namespace torv
