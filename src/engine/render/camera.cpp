#include "engine/render/camera.h"

#include <algorithm>
#include <glm/common.hpp>
#include <vector>

#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"
#include "engine/scene/node.h"

namespace torv {

namespace {

/// Cameras in creation order; the first is the main one.
/// Never destroyed: cameras that live in the scene until the process ends remove themselves
/// from it after other statics are gone.
std::vector<Camera*>& Cameras() {
    static auto* cameras = new std::vector<Camera*>;
    return *cameras;
}

}  // namespace

void Screen::Set(glm::ivec2 logical, float pixelScale) {
    const bool safeWasFull = _safeArea == glm::vec4(0, 0, _size.x, _size.y);
    _size = glm::max(logical, glm::ivec2(1));
    _pixelScale = pixelScale > 0 ? pixelScale : 1;
    // A desktop window has no notch: the safe area follows the size unless a platform set one.
    if (safeWasFull) _safeArea = {0, 0, _size.x, _size.y};
}

Camera* Camera::Main() {
    const auto& cameras = Cameras();
    return cameras.empty() ? nullptr : cameras.front();
}

Camera::Camera() {
    Cameras().push_back(this);
}

Camera::~Camera() {
    auto& cameras = Cameras();
    cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

void Camera::Describe(ComponentFields<Camera>& fields) {
    fields.Field("orthographicSize", &Camera::_orthographicSize);
}

glm::vec2 Camera::GetViewSize() const {
    const float height = 2 * _orthographicSize;
    return {height * static_cast<float>(Screen::GetWidth()) / static_cast<float>(Screen::GetHeight()), height};
}

float Camera::GetUnitsPerPixel() const {
    return 2 * _orthographicSize / static_cast<float>(Screen::GetHeight());
}

glm::vec2 Camera::WorldToScreen(const glm::vec3& world) const {
    const glm::vec3 eye = GetNode().GetWorldPosition();
    const glm::vec2 half = glm::vec2(Screen::GetSize()) * 0.5f;
    return (glm::vec2(world) - glm::vec2(eye)) / GetUnitsPerPixel() + half;
}

glm::vec3 Camera::ScreenToWorld(const glm::vec2& screen) const {
    const glm::vec3 eye = GetNode().GetWorldPosition();
    const glm::vec2 half = glm::vec2(Screen::GetSize()) * 0.5f;
    return {glm::vec2(eye) + (screen - half) * GetUnitsPerPixel(), 0.0f};
}

}  // namespace torv
