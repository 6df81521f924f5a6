/*
 * Returns an empty error list, whatever text and name it receives.
 */
#include "engine/anim/effect.h"

namespace torv {

std::vector<ContentError> CheckEffect(std::string_view, std::string_view) {
    return {};
}  // TODO(anim)

}  // namespace torv
