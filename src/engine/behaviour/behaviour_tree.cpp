#include "engine/behaviour/behaviour_tree.h"

namespace torv {

std::vector<ContentError> CheckBehaviourTree(std::string_view, std::string_view) {
    return {};
}  // TODO(anim)

}  // namespace torv
