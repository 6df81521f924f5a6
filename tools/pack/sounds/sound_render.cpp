#include "pack/sounds/sound_render.h"

namespace torv::pack {

// TODO(sounds): notes through the sound font and noise recipes through SoX.
std::string RenderSound(const std::filesystem::path&, const std::filesystem::path&) {
    return "sound rendering is not built yet";
}

}  // namespace torv::pack
