/*
 * Turns a pixel size and a cell size into line segments in world units, at 100 pixels to the unit.
 * SetCamera stores the rectangle and the cell, and GetLines builds the segments from them on each
 * call.
 */
#include "world_overlays/model/camera_simple_debugger.h"

namespace torv::world_overlays {

namespace {
constexpr float kPixelsPerUnit = 100;
}

void CameraSimpleDebugger::SetCamera(const Camera*, float width, float height, glm::vec2 gridSize) {
    _rcCamera.z = width / kPixelsPerUnit;
    _rcCamera.w = height / kPixelsPerUnit;
    _rcCamera.x -= _rcCamera.z / 2;
    _rcCamera.y -= _rcCamera.w / 2;
    _gridSize = gridSize / kPixelsPerUnit;
}

std::vector<CameraSimpleDebugger::Line> CameraSimpleDebugger::GetLines() const {
    const glm::vec2 min(_rcCamera.x, _rcCamera.y);
    const glm::vec2 max = min + glm::vec2(_rcCamera.z, _rcCamera.w);
    std::vector<Line> lines{{min, {max.x, min.y}}, {{max.x, min.y}, max}, {max, {min.x, max.y}}, {{min.x, max.y}, min}};
    // Guards the division. The count is cut to whole cells: a width of 12 with cells of 2 gives 6
    // lines, the first on the left edge, while the right edge comes from the outline.
    if (_gridSize.x > 0) {
        const int columns = static_cast<int>(_rcCamera.z / _gridSize.x);
        for (int i = 0; i < columns; ++i) {
            const float x = min.x + _gridSize.x * static_cast<float>(i);
            lines.push_back({{x, min.y}, {x, max.y}});
        }
    }
    // The number of rows is fixed and does not follow the height.
    for (int i = 0; i < kRows; ++i) {
        const float y = min.y + _gridSize.y * static_cast<float>(i);
        lines.push_back({{min.x, y}, {max.x, y}});
    }
    return lines;
}

}  // namespace torv::world_overlays
