/*
 * Makes scene objects from templates through the asset manager, queuing callbacks until their
 * templates have loaded.
 */
#include "core/assets/old_asset_manager.h"

namespace torv::core {

bool OldAssetManager::Startup() {
    VisitorHolder.clear();
    AsyncInfoList.clear();
    return true;
}

void OldAssetManager::Shutdown() {
    VisitorHolder.clear();
    AsyncInfoList.clear();
}

void OldAssetManager::Update() {
    // The count is taken up front, so each queued item is checked once: with A unready and B
    // ready, B runs and A waits at the back. Requests added by a callback wait for the next
    // update.
    for (std::size_t n = AsyncInfoList.size(); n > 0; --n) {
        TempAsyncItem item = std::move(AsyncInfoList.front());
        AsyncInfoList.pop_front();
        if (item.Check())
            item.CallBack();
        else
            AsyncInfoList.push_back(std::move(item));
    }
}

Ref<Node> OldAssetManager::CreateTemplateSync(const AssetUri& uri) {
    return AssetManager::GetInstance().LoadSceneObjectAsset(uri);
}

void OldAssetManager::CreateTemplateAsync(const AssetUri& uri, std::function<void(Ref<Node>)> callback) {
    auto visitor = AssetManager::GetInstance().GetSceneObjectVisitor(uri);
    if (!callback) return;
    // Both lambdas hold the visitor, keeping the handle until the callback has run.
    AsyncInfoList.push_back(
        {[visitor] { return visitor->IsLoaded(); },
         [visitor, callback = std::move(callback)] { callback(visitor->CreateAssetInstance(true)); }});
}

void OldAssetManager::DeleteAsset(const Ref<Node>& node) {
    if (node && node->IsAlive() && !node->IsDestroying()) node->Destroy();
}

}  // namespace torv::core
