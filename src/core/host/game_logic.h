#pragma once
/// The main logic: applies the screen settings and owns the game-state machine.
#include <glm/vec2.hpp>

namespace torv::core {

/// How the root canvas fits a screen of a given shape.
struct ScreenFit {
    bool isWidthDevice = false;
    glm::vec2 referenceResolution{720, 1280};
    /// 1 matches by height, 0 by width.
    float match = 0;
    bool isWidthMatchForCameraMove = false;
};

class GameLogic {
public:
    /// Height over width above which the device counts as a phone.
    static constexpr float PhoneOrPadScreenAspectThreshold = 1.5f;
    static constexpr glm::vec2 PhoneReferenceResolution{720, 1280};
    static constexpr glm::vec2 PadReferenceResolution{960, 1280};
    /// Drag threshold as a fraction of the shorter screen side.
    static constexpr float DragThreshold = 0.01f;
    /// 16:9 and taller screens move the camera matched by width.
    static constexpr float WideCameraAspect = 1.7777778f;

    /// `seed`: the generator's seed; none seeds it from the clock.
    explicit GameLogic(glm::ivec2 screenSize, bool seeded = false);

    bool Startup();
    void Tick(float dt);
    void Shutdown();
    /// The back action (Escape): acts only while playing and while keys are enabled.
    void OnQuit();

    static ScreenFit FitScreen(glm::ivec2 screenSize);
    static int DragThresholdPixels(glm::ivec2 screenSize);

    int GetDragThreshold() const { return _dragThreshold; }
    const ScreenFit& GetScreenFit() const { return _fit; }

private:
    glm::ivec2 _screenSize;
    int _dragThreshold = 0;
    ScreenFit _fit;
};

}  // namespace torv::core
