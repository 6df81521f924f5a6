#pragma once
/// Publishes the main camera's zoom scale every frame, for authored scene content that grows or
/// shrinks with the zoom.
#include "engine/scene/node.h"

namespace torv {
class Camera;
}

namespace torv::world {

class SceneCameraBehaviour : public Component {
public:
    /// The zoom scale of the main camera: the base size over its orthographic size.
    float Scale = 0;

    static void Describe(ComponentFields<SceneCameraBehaviour>& fields);
    /// Makes the component known to templates (once).
    static void Register();

    void Start() override;
    void Update(float dt) override;

private:
    Ref<Camera> _mainCamera;
};

}  // namespace torv::world
