#pragma once
/// The camera sizes of the world: the base size at which the screen is 7.2 world units wide, and the
/// limits and preferences derived from it. Computed from the screen when the game starts.
namespace torv::world {

class CameraDefine {
public:
    /// Computes the sizes from the screen and gives the main camera the base size.
    static void Init();
    /// The camera size of a zoom scale, and the scale of a size: the one formula serves both.
    static float ScaleToSize(float scale) { return BaseOrthographicSize / scale; }
    static float SizeToScale(float size) { return BaseOrthographicSize / size; }

    static inline float BaseOrthographicSize = 6.4f;
    static inline float ReferenceCampCameraSize = 6.4f;
    static inline float PreferCampCameraSize = 6.4f / 0.6f;
    static inline float MinWorldCameraSize = 6.4f / 2.13f;
    static inline float MaxWorldCampCameraSize = 6.4f / 0.16f;
};

}  // namespace torv::world
