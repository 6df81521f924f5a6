#pragma once
/// When the host object was made: the first moment of the game that the start-up timing can name.

namespace torv::core {

struct LaunchTimeEntity {
    /// Real time since the process started, in seconds, taken when the host object is created.
    static inline float Time = 0;
};

}  // namespace torv::core
