#include "engine/render/sprite.h"

namespace torv {

std::vector<std::string> Sprites::Names() {
    return {};
}  // TODO(render): from the frame registry

}  // namespace torv
