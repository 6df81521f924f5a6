#include "engine/anim/clip.h"

namespace torv {

std::vector<ContentError> CheckClip(std::string_view, std::string_view) {
    return {};
}  // TODO(anim)

}  // namespace torv
