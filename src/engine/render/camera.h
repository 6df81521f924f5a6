#pragma once
/// The orthographic main camera and the screen it draws to. y is up, the screen's origin is
/// bottom left, art has 100 px to the unit.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/draw_list.h"
#include "engine/scene/component.h"

namespace torv {

/// The game's view in pixels: the logical size (720 x 1280 unless set otherwise) and the
/// window's real drawable size, letterboxed to the logical ratio.
class Screen {
public:
    static glm::ivec2 GetSize() { return _size; }  // logical pixels
    static int GetWidth() { return _size.x; }
    static int GetHeight() { return _size.y; }
    /// Real pixels per logical pixel.
    static float GetPixelScale() { return _pixelScale; }
    /// The safe area in logical pixels (min corner, size).
    static glm::vec4 GetSafeArea() { return _safeArea; }

    static void Set(glm::ivec2 logical, float pixelScale);
    static void SetSafeArea(glm::vec4 area) { _safeArea = area; }

private:
    static inline glm::ivec2 _size{720, 1280};
    static inline float _pixelScale = 1;
    static inline glm::vec4 _safeArea{0, 0, 720, 1280};
};

class Camera : public Component {
public:
    /// The camera tagged main (the first one created), or null.
    static Camera* Main();

    Camera();
    ~Camera() override;

    static void Describe(ComponentFields<Camera>& fields);

    /// Half the view's height in world units.
    float GetOrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    glm::vec2 GetViewSize() const;
    /// World units per logical screen pixel.
    float GetUnitsPerPixel() const;

    /// Logical screen pixels, origin bottom left.
    glm::vec2 WorldToScreen(const glm::vec3& world) const;
    glm::vec3 ScreenToWorld(const glm::vec2& screen) const;

    const Color& GetBackground() const { return _background; }
    void SetBackground(const Color& c) { _background = c; }

private:
    float _orthographicSize = 6.4f;
    Color _background{0.55f, 0.80f, 0.95f, 1};
};

}  // namespace torv
