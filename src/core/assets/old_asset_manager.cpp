#include "core/assets/old_asset_manager.h"

namespace torv::core {

void OldAssetManager::DeleteAsset(Ref<Node> node) {
    // TODO(assets): release the asset handle that the instance holds.
    if (node) node->Destroy();
}

}  // namespace torv::core
