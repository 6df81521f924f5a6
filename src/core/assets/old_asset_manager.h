#pragma once
/// The older loader of scene objects, still the one place through which they are destroyed.
#include "engine/scene/node.h"

namespace torv::core {

class OldAssetManager {
public:
    /// Destroys an engine object made from a loaded template and releases what it held.
    static void DeleteAsset(Ref<Node> node);
};

}  // namespace torv::core
