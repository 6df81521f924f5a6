#pragma once
/// The asset manager: one shared prototype per asset kind and address, loaded from its bundle at
/// once or over frames, handed out as counted handles (`AssetVisitor`), and released 5 s after
/// its last handle has gone, which in turn lets go of its bundles.
///
/// Handles may be dropped on any thread: counts change atomically and release checks pass through
/// a locked queue that only the main thread consumes.
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets/asset_pack_pool.h"
#include "core/assets/asset_uri.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/template.h"

namespace torv {
template <class T>
class ComponentFields;
}

namespace torv::core {

enum class AssetPrototypeEntityType { TypeStandby = 0, TypeWaitAssetPack = 1, TypeLoading = 2, TypeReady = 3 };

/// What every prototype has, whatever its kind.
class AssetPrototypeEntityCommon {
public:
    AssetPrototypeEntityCommon(std::shared_ptr<IAssetPackRef> bundleRef, std::string assetName,
                               std::function<void(const std::string&)> onNoReferenced);
    virtual ~AssetPrototypeEntityCommon();

    /// Steps a load over frames; true when ready.
    virtual bool ONLoadAsyncUpdate() = 0;
    virtual std::string GetPoolKey() const = 0;
    /// Gives the bundle reference back; once.
    virtual void Dispose();

    const std::string& AssetName() const { return _assetName; }
    const std::string& BundleName() const { return _bundleName; }
    AssetPrototypeEntityType LoadState() const { return _loadState; }
    int ReferencedCount() const { return _referencedCount.load(); }
    /// Why it will not become ready over frames; empty while nothing failed.
    std::string GetError() const { return _bundleRef ? _bundleRef->GetError() : std::string(); }

    void IncReferencedCount() { ++_referencedCount; }
    /// Safe on any thread.
    void DecReferencedCount();

protected:
    std::shared_ptr<IAssetPackRef> _bundleRef;
    std::string _assetName;
    std::string _bundleName;
    std::function<void(const std::string&)> _onNoReferenced;
    AssetPrototypeEntityType _loadState = AssetPrototypeEntityType::TypeStandby;
    std::atomic<int> _referencedCount{0};
    bool _disposed = false;
};

/// The prototype of one asset of kind T.
template <class T>
class AssetPrototypeEntity final : public AssetPrototypeEntityCommon {
public:
    using AssetPrototypeEntityCommon::AssetPrototypeEntityCommon;

    static std::string GetPoolKey(std::string_view bundle, std::string_view asset) {
        return std::string(AssetKindTraits<T>::kTypeName) + "_" + std::string(bundle) + "_" + std::string(asset);
    }
    std::string GetPoolKey() const override { return GetPoolKey(_bundleName, _assetName); }

    bool IsDone() const { return _loadState == AssetPrototypeEntityType::TypeReady; }
    const std::shared_ptr<const T>& GetAsset() const { return _asset; }

    void LoadAsync() {
        if (_loadState != AssetPrototypeEntityType::TypeStandby) return;
        if (_bundleRef->IsLoaded()) {
            _request = _bundleRef->template LoadAssetAsync<T>(_assetName);
            _loadState = AssetPrototypeEntityType::TypeLoading;
        } else {
            _loadState = AssetPrototypeEntityType::TypeWaitAssetPack;
        }
    }

    void LoadImmediately() {
        if (_loadState == AssetPrototypeEntityType::TypeReady) return;
        if (!_bundleRef->IsLoaded()) _bundleRef->LoadAssetPackImmediately();
        _asset = _bundleRef->template LoadAsset<T>(_assetName);
        _request.reset();
        _loadState = AssetPrototypeEntityType::TypeReady;
    }

    bool ONLoadAsyncUpdate() override {
        switch (_loadState) {
            case AssetPrototypeEntityType::TypeStandby:
                if (_bundleRef->IsLoaded()) LoadAsync();
                return false;
            case AssetPrototypeEntityType::TypeWaitAssetPack:
                if (!_bundleRef->IsLoaded()) return false;
                _request = _bundleRef->template LoadAssetAsync<T>(_assetName);
                if (_request && !_request->isDone) {
                    _loadState = AssetPrototypeEntityType::TypeLoading;
                    return false;
                }
                return Complete();
            case AssetPrototypeEntityType::TypeLoading:
                if (_request && !_request->isDone) return false;
                return Complete();
            case AssetPrototypeEntityType::TypeReady:
                return true;
        }
        return false;
    }

    float Progress() const {
        switch (_loadState) {
            case AssetPrototypeEntityType::TypeStandby:
            case AssetPrototypeEntityType::TypeWaitAssetPack:
                return 0;
            case AssetPrototypeEntityType::TypeLoading:
                return _request ? _request->progress : 0;
            case AssetPrototypeEntityType::TypeReady:
                return 1;
        }
        throw std::logic_error("Impossible Error!");
    }

    /// Loads at once when not ready. A template gives a new instance (inactive when asked), any
    /// other kind the shared asset itself.
    auto CreateInstance(bool active) {
        LoadImmediately();
        if constexpr (AssetKindTraits<T>::kSceneObject) {
            if (!_asset) throw std::runtime_error("No template " + _assetName + " in the bundle " + _bundleName);
            return _asset->Instantiate({}, active);
        } else {
            return _asset;
        }
    }

    void Dispose() override {
        _request.reset();
        AssetPrototypeEntityCommon::Dispose();
    }

private:
    bool Complete() {
        if (_request) _asset = _request->asset;
        _request.reset();
        _loadState = AssetPrototypeEntityType::TypeReady;
        return true;
    }

    std::shared_ptr<const T> _asset;
    std::optional<AssetPackRequest<T>> _request;
};

/// What holders of any kind of handle can ask.
class IAssetVisitor {
public:
    virtual ~IAssetVisitor() = default;
    virtual bool IsLoaded() const = 0;
    virtual float Progress() const = 0;
    /// Why the asset will not load over frames (an unreadable bundle); empty while nothing failed.
    virtual std::string GetError() const = 0;
};

/// A counted handle on a prototype: one reference from its making until it is destroyed. Handed
/// out shared, so that the reference goes when the last holder lets go.
template <class T>
class AssetVisitor final : public IAssetVisitor {
public:
    explicit AssetVisitor(std::shared_ptr<AssetPrototypeEntity<T>> prototype) : _prototypeEntity(std::move(prototype)) {
        _prototypeEntity->IncReferencedCount();
    }
    ~AssetVisitor() override { _prototypeEntity->DecReferencedCount(); }
    AssetVisitor(const AssetVisitor&) = delete;
    AssetVisitor& operator=(const AssetVisitor&) = delete;

    bool IsLoaded() const override { return _prototypeEntity->IsDone(); }
    float Progress() const override { return _prototypeEntity->Progress(); }
    std::string GetError() const override { return _prototypeEntity->GetError(); }

    /// A new instance of a template (the instance holds the prototype for as long as it lives),
    /// or the shared asset of any other kind.
    auto CreateAssetInstance(bool active = true);

    /// The kind's name followed by the prototype key.
    std::string GetPoolKey() const {
        return std::string(AssetKindTraits<T>::kTypeName) + _prototypeEntity->GetPoolKey();
    }
    static std::string GetPoolKey(std::string_view asset, std::string_view bundle);
    const std::string& GetPrototypeKey() const { return _key.empty() ? (_key = _prototypeEntity->GetPoolKey()) : _key; }
    const AssetPrototypeEntity<T>& GetPrototype() const { return *_prototypeEntity; }

private:
    std::shared_ptr<AssetPrototypeEntity<T>> _prototypeEntity;
    mutable std::string _key;
};

/// Added to every template instance a handle makes: it holds its own handle on the prototype, so
/// the instance keeps its template and bundles for as long as it exists. The key is a declared
/// field, so copies of the instance carry it and take their own handle.
class SceneObjectQuoter final : public Component {
public:
    static void Describe(ComponentFields<SceneObjectQuoter>& fields);

    /// Stores the key and takes a handle by it; the instance holds its prototype from now on,
    /// also while it is inactive.
    void SetVisitorKey(std::string key);
    const std::string& GetVisitorKey() const { return visitorKey; }
    bool IsHolding() const { return _theVisitor != nullptr; }
    bool IsWoken() const { return _isWoken; }

    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Component& source) override;

private:
    void TakeHandle();

    std::string visitorKey;
    std::shared_ptr<IAssetVisitor> _theVisitor;
    bool _isWoken = false;
};

class AssetManager {
public:
    static AssetManager& GetInstance();

    /// Runs the bundle pool's initialisation to its end, then empties the tables.
    Task<> Initialize(std::string manifestName);

    template <class T>
    std::shared_ptr<AssetVisitor<T>> LoadAsset(const IAssetUri& uri, bool isAsync = true) {
        return std::make_shared<AssetVisitor<T>>(
            GetAssetPrototypeInternal<T>(uri.AssetPackName(), uri.AssetName(), !isAsync));
    }
    std::shared_ptr<AssetVisitor<Template>> GetSceneObjectVisitor(const IAssetUri& uri) {
        return LoadAsset<Template>(uri);
    }
    /// An active instance; the template is read at once when it is not ready.
    Ref<Node> LoadSceneObjectAsset(const IAssetUri& uri);
    /// The same, then moved under `parent` keeping its local placement.
    Ref<Node> LoadSceneObjectAsset(const IAssetUri& uri, const Ref<Node>& parent);

    /// A new handle on an existing prototype; throws for a key not in the table.
    template <class T>
    std::shared_ptr<AssetVisitor<T>> GetVisitorByKey(const std::string& key) {
        const auto it = _prototypePool.find(key);
        if (it == _prototypePool.end()) throw std::runtime_error("No asset prototype " + key);
        auto typed = std::dynamic_pointer_cast<AssetPrototypeEntity<T>>(it->second);
        if (!typed) throw std::runtime_error("The asset prototype " + key + " is of another kind");
        return std::make_shared<AssetVisitor<T>>(std::move(typed));
    }

    /// Every asset name of a bundle, read at once; empty when it cannot be read.
    std::vector<std::string> ListAssetNames(std::string_view bundle);
    std::shared_ptr<IAssetPackRef> GetAssetPackRef(std::string_view bundle) {
        return AssetPackPool::GetInstance().LoadAssetPackAsync(bundle);
    }

    /// First thing in every frame.
    void Update();
    void Shutdown();

    /// Queues a release check; safe on any thread.
    static void ONPrototypeNoReferenced(const std::string& key);
    void CheckAndReleasePrototype(float now);

    bool HasPrototype(std::string_view key) const { return _prototypePool.contains(key); }
    std::size_t LoadingCount() const { return _loadingPrototypeQueue.size(); }

private:
    AssetManager() = default;

    template <class T>
    std::shared_ptr<AssetPrototypeEntity<T>> GetAssetPrototypeInternal(const std::string& bundle,
                                                                       const std::string& asset, bool sync) {
        const std::string key = AssetPrototypeEntity<T>::GetPoolKey(bundle, asset);
        if (const auto it = _prototypePool.find(key); it != _prototypePool.end()) {
            auto typed = std::static_pointer_cast<AssetPrototypeEntity<T>>(it->second);
            if (sync && !typed->IsDone()) typed->LoadImmediately();
            return typed;
        }
        auto ref = GetAssetPackRef(bundle);
        if (!ref) throw std::runtime_error("No bundle reference for " + bundle + "(" + asset + ")");
        auto prototype = std::make_shared<AssetPrototypeEntity<T>>(std::move(ref), asset, &ONPrototypeNoReferenced);
        _prototypePool.emplace(key, prototype);
        if (sync)
            prototype->LoadImmediately();
        else
            _loadingPrototypeQueue.push_back(key);
        return prototype;
    }

    std::map<std::string, std::shared_ptr<AssetPrototypeEntityCommon>, std::less<>> _prototypePool;
    std::deque<std::string> _loadingPrototypeQueue;

    static inline std::mutex _checkQueueLock;
    static inline std::deque<NoReferencedCheckItem> PrototypeNoReferencedCheckQueue;
    static inline std::atomic<float> _mUpdateRealTime{0};
};

template <class T>
auto AssetVisitor<T>::CreateAssetInstance(bool active) {
    if constexpr (AssetKindTraits<T>::kSceneObject) {
        Ref<Node> instance = _prototypeEntity->CreateInstance(active);
        if (instance) instance->template GetOrAdd<SceneObjectQuoter>()->SetVisitorKey(GetPrototypeKey());
        return instance;
    } else {
        return _prototypeEntity->CreateInstance(active);
    }
}

template <class T>
std::string AssetVisitor<T>::GetPoolKey(std::string_view asset, std::string_view bundle) {
    std::string lower(bundle);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::string(AssetKindTraits<T>::kTypeName) + AssetPrototypeEntity<T>::GetPoolKey(lower, asset);
}

}  // namespace torv::core
