#pragma once
/// Tweens of placement, colour and values, advanced once a frame by the application.

namespace torv {

class Tweens {
public:
    /// Advances every running tween by this frame's scaled and unscaled time.
    static void Update(float dt, float unscaledDt);
};

}  // namespace torv
