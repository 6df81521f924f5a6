#include "core/audio/audio_manager.h"

namespace torv::core {

int AudioManager::PlaySound(std::string_view, bool, float) {
    return 0;  // TODO(audio): the sound player
}

}  // namespace torv::core
