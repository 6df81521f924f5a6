#pragma once
/// Sounds and music of the game, played by their event address.
#include <string_view>

namespace torv::core {

class AudioManager {
public:
    /// Plays the sound once (or looping) and answers its id; 0 when nothing plays.
    static int PlaySound(std::string_view address, bool isLoop = false, float volume = 1.0f);
};

}  // namespace torv::core
