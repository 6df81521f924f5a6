#include "engine/anim/skeleton.h"

namespace torv {

std::vector<ContentError> CheckRig(std::string_view, std::string_view, const std::function<bool(std::string_view)>&,
                                   const std::function<bool(std::string_view)>&) {
    return {};  // TODO(anim)
}

}  // namespace torv
