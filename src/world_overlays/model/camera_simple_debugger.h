#pragma once
/// A development aid that outlines a camera's grid of cells (the model stage's) as lines in world
/// units; a game build draws nothing with it.
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/scene/node.h"

namespace torv {
class Camera;
}

namespace torv::world_overlays {

class CameraSimpleDebugger : public Component {
public:
    /// A line from one point to another.
    struct Line {
        glm::vec2 from, to;
    };

    /// The rectangle of width x height pixels, centred on the origin, cut by the grid (pixels).
    /// The camera is not kept.
    void SetCamera(const Camera* camera, float width, float height, glm::vec2 gridSize);
    /// (x, y, width, height) in world units.
    glm::vec4 GetRect() const { return _rcCamera; }
    /// The outline, the vertical lines from the left edge and six horizontal ones from the bottom.
    std::vector<Line> GetLines() const;

private:
    static constexpr int kRows = 6;
    glm::vec4 _rcCamera{0};
    glm::vec2 _gridSize{0};
};

}  // namespace torv::world_overlays
