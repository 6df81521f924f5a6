#include "world/element/element_main_entity.h"

namespace torv::world {

// TODO(world): read the element's info once the board's entities exist.
int GetElementId(const ElementMainEntity&) {
    return 0;
}
design_data::ElementType GetElementType(const ElementMainEntity&) {
    return design_data::ElementType{0};
}

core::WorldLocation GetElementLocation(const ElementMainEntity&) {
    return core::WorldLocation(core::Tile{0, 0});
}
void SetElementUnlockState(ElementMainEntity&, bool, bool, bool) {}
std::vector<int> GetElementContainRewards(const ElementMainEntity&) {
    return {};
}
void PopElement(ElementMainEntity&) {}

}  // namespace torv::world
