/*
 * Derives the camera sizes from the screen's shape; a screen without area leaves the header's
 * defaults in place.
 */
#include "world/map/camera_define.h"

#include "design_data/constants/configure.h"
#include "engine/render/camera.h"

namespace torv::world {

void CameraDefine::Init() {
    const glm::vec2 screen(Screen::GetSize());
    if (screen.x <= 0 || screen.y <= 0) return;
    using Camera_ = design_data::Configure::Camera;
    // A 1080 by 1920 screen gives 9.6 / 1.5 = 6.4, the same as 720 by 1280.
    BaseOrthographicSize = screen.y / 100.0f * 0.5f / (screen.x / 720.0f);
    ReferenceCampCameraSize = BaseOrthographicSize / Camera_::ReferenceCampCameraScale;
    PreferCampCameraSize = BaseOrthographicSize / Camera_::PreferCampCameraScale;
    // Size is the inverse of scale, so the largest scale gives the smallest size.
    MinWorldCameraSize = BaseOrthographicSize / Camera_::MaxWorldCameraScale;
    MaxWorldCampCameraSize = BaseOrthographicSize / Camera_::MinWorldCameraScale;
    if (Camera* camera = Camera::Main()) camera->SetOrthographicSize(BaseOrthographicSize);
}

}  // namespace torv::world
