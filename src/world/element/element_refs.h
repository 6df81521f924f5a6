#pragma once
/// How the board's code names its elements: shared handles to main elements, and lists of them.
#include <memory>
#include <vector>

namespace torv::world {

class ElementLayer;
class ElementMainEntity;
using ElementPtr = std::shared_ptr<ElementMainEntity>;
using ElementPtrList = std::vector<ElementPtr>;

}  // namespace torv::world
