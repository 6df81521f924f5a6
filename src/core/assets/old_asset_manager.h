#pragma once
/// The template facade most game code uses to make and destroy scene objects: instances now,
/// instances handed to a callback once their template has loaded over frames, and destruction.
/// Its callbacks run in `Update`, each frame right after the asset manager's.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/assets/asset_manager.h"
#include "core/assets/asset_uri.h"
#include "engine/scene/node.h"

namespace torv::core {

/// A callback waiting for its asset.
struct TempAsyncItem {
    std::function<bool()> Check;
    std::function<void()> CallBack;
};

class OldAssetManager {
public:
    static bool Startup();
    static void Shutdown();
    /// Runs the callbacks whose asset is ready, in the order they were asked for.
    static void Update();

    /// An active instance; the template is read at once when it is not ready.
    static Ref<Node> CreateTemplateSync(const AssetUri& uri);
    /// Loads over frames; the callback, when given, gets an active instance once loaded, never
    /// within this call.
    static void CreateTemplateAsync(const AssetUri& uri, std::function<void(Ref<Node>)> callback = {});

    /// Loads over frames and keeps the first handle per kind and address until the next
    /// `Startup` or `Shutdown`; the callback gets the asset once loaded.
    template <class T>
    static void CreateAssetAsync(const AssetUri& uri, std::function<void(std::shared_ptr<const T>)> callback = {}) {
        auto visitor = AssetManager::GetInstance().LoadAsset<T>(uri);
        VisitorHolder.try_emplace(visitor->GetPoolKey(), visitor);
        if (!callback) return;
        AsyncInfoList.push_back(
            {[visitor] { return visitor->IsLoaded(); },
             [visitor, callback = std::move(callback)] { callback(visitor->CreateAssetInstance()); }});
    }

    /// Destroys an engine object made from a loaded template and releases what it held.
    static void DeleteAsset(const Ref<Node>& node);

    static std::size_t PendingCount() { return AsyncInfoList.size(); }
    static std::size_t HeldCount() { return VisitorHolder.size(); }

private:
    static inline std::map<std::string, std::shared_ptr<IAssetVisitor>, std::less<>> VisitorHolder;
    static inline std::deque<TempAsyncItem> AsyncInfoList;
};

}  // namespace torv::core
