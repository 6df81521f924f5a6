#pragma once
/// A developer aid: outlines the camera operator's rectangles and the loaded world's NPC wander
/// area over the game, so that bounds and camera moves can be checked by eye. Nothing in the game
/// hands it an operator; a developer does, through `SetCameraOperator`.
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/component.h"

namespace torv::world {

class CameraOperator;

class CameraDebugger final : public Component {
public:
    bool showMousePosition = true;
    bool showUICorner = false;
    static constexpr float kCornerRadius = 0.5f;

    /// The operator to outline; it is drawn only while it is the loaded map's own.
    void SetCameraOperator(CameraOperator* cameraOperator) { _cameraOperator = cameraOperator; }

    void OnGUI() override;

    /// The four corners of a tile rectangle (x, y, width, height) in world space.
    static std::array<glm::vec2, 4> TileRectToWorld(glm::vec4 tileRect);

private:
    void _ShowMouseInfo() {}
    void _ShowUICorner() {}
    CameraOperator* _cameraOperator = nullptr;
};

}  // namespace torv::world
