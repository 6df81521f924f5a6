/*
 * Keeps a public scale field in step with the main camera: Start looks the camera up once, and
 * each Update converts its current orthographic size.
 */
#include "world/camera/scene_camera_behaviour.h"

#include "engine/render/camera.h"
#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"
#include "world/map/camera_define.h"

namespace torv::world {

void SceneCameraBehaviour::Describe(ComponentFields<SceneCameraBehaviour>& fields) {
    fields.Field("Scale", &SceneCameraBehaviour::Scale);
}

void SceneCameraBehaviour::Register() {
    if (!ComponentTypes::Find(typeid(SceneCameraBehaviour)))
        ComponentTypes::Register<SceneCameraBehaviour>("SceneCameraBehaviour");
}

void SceneCameraBehaviour::Start() {
    _mainCamera = Ref<Camera>(Camera::Main());
}

void SceneCameraBehaviour::Update(float) {
    // With no camera, Scale keeps its last value, which is 0 at first.
    if (_mainCamera) Scale = CameraDefine::ScaleToSize(_mainCamera->GetOrthographicSize());
}

}  // namespace torv::world
