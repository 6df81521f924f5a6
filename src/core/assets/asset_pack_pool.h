#pragma once
/// The bundle pool: one entity per bundle name, read over frames or at once, counted by the
/// references that include it, and unloaded 1 s after its count has fallen to zero. A reference
/// joins a bundle with every bundle it depends on (from the manifest) and is loaded when all are.
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/assets/asset_kinds.h"
#include "engine/assets/bundles.h"
#include "engine/task/task.h"

namespace torv::core {

/// Values of the asset system fixed at build time.
struct GameConst {
    static constexpr bool AssetPackMode = true;
    /// Seconds after which a bundle with no reference is released.
    static constexpr float AssetPackReleaseDelay = 1.0f;
    /// Seconds after which an asset prototype with no handle is released.
    static constexpr float PrototypeReleaseDelay = 5.0f;
};

/// A release check: due once real time is later than `CheckTime`.
struct NoReferencedCheckItem {
    float CheckTime = 0;
    std::string CheckKey;
};

enum class AssetPackEntityStateType { TypeStandby = 0, TypeLoading = 1, TypeLoaded = 2 };

/// One bundle file.
class AssetPackEntity {
public:
    explicit AssetPackEntity(std::string name) : _name(std::move(name)) {}

    const std::string& AssetPackName() const { return _name; }
    AssetPackEntityStateType GetState() const { return _state; }
    bool IsDisposed() const { return _disposed; }
    bool SupportLoadSync() const { return true; }
    int GetReferencedCount() const { return _referencedCount; }
    bool WillUnload() const { return _referencedCount < 1; }
    float LoadProgress() const;
    /// The open bundle, or null.
    Bundle* GetBundle() const { return _bundle ? _bundle.Get() : nullptr; }
    /// Why a read over frames failed; empty while none did. Such an entity is never loaded over
    /// frames, so whoever waits on it can show the error instead of waiting for ever.
    const std::string& GetError() const { return _error; }

    void LoadAsync();
    /// Takes the finished read; false while it runs or once it has failed.
    bool Update();
    /// Reads the file now; throws an error naming the bundle when it cannot be read.
    void LoadImmediately();
    void Unload();

    void IncReferencedCount() { ++_referencedCount; }
    void DecReferencedCount();

private:
    std::string _name;
    AssetPackEntityStateType _state = AssetPackEntityStateType::TypeStandby;
    bool _disposed = false;
    int _referencedCount = 0;
    std::optional<BundleRequest> _request;
    BundleHandle _bundle;
    std::string _error;
};

/// An asynchronous read of one asset from an open bundle. Bundles decode their assets when they
/// open, so the read is done as soon as it is made.
template <class T>
struct AssetPackRequest {
    bool isDone = true;
    float progress = 1;
    std::shared_ptr<const T> asset;
};

/// What a prototype holds: a bundle (with its dependencies), and reads of its assets.
class IAssetPackRef {
public:
    virtual ~IAssetPackRef() = default;

    bool SupportLoadSync() const { return _supportLoadSync; }
    bool IsLoaded() const { return _isLoaded; }
    float Progress() const { return _progress; }
    bool IsDisposed() const { return _disposed; }
    const std::string& AssetPackName() const { return _main->AssetPackName(); }
    /// The first error of a bundle it includes; empty while none failed.
    std::string GetError() const;

    /// Reads the bundle and its dependencies now (when sync loads are supported).
    virtual void LoadAssetPackImmediately() = 0;
    /// Settles `IsLoaded` and `Progress` from the entities.
    virtual void Update() = 0;
    /// Gives the counts back, once.
    void Dispose();

    /// The asset read now; null when not loaded, missing, or of another kind.
    template <class T>
    std::shared_ptr<const T> LoadAsset(std::string_view name) const {
        Bundle* bundle = _isLoaded ? _main->GetBundle() : nullptr;
        return bundle ? AssetKindTraits<T>::Read(*bundle, name) : nullptr;
    }
    /// A read over frames; none when not loaded.
    template <class T>
    std::optional<AssetPackRequest<T>> LoadAssetAsync(std::string_view name) const {
        if (!_isLoaded) return std::nullopt;
        return AssetPackRequest<T>{true, 1, LoadAsset<T>(name)};
    }
    /// Every asset name in the bundle; none when not loaded.
    std::optional<std::vector<std::string>> ListAllAssetNames() const;

protected:
    explicit IAssetPackRef(std::shared_ptr<AssetPackEntity> main) : _main(std::move(main)) {}
    /// Every entity it includes, the main one first.
    virtual std::vector<AssetPackEntity*> Entities() const = 0;

    std::shared_ptr<AssetPackEntity> _main;
    bool _supportLoadSync = true;
    bool _isLoaded = false;
    float _progress = 0;
    bool _disposed = false;
};

/// The bundle alone.
class IndependentStandardAssetPackRef final : public IAssetPackRef {
public:
    explicit IndependentStandardAssetPackRef(std::shared_ptr<AssetPackEntity> main);
    void LoadAssetPackImmediately() override;
    void Update() override;

protected:
    std::vector<AssetPackEntity*> Entities() const override { return {_main.get()}; }
};

/// The bundle and every bundle it depends on, in the manifest's order.
class DependentStandardAssetPackRef final : public IAssetPackRef {
public:
    DependentStandardAssetPackRef(std::shared_ptr<AssetPackEntity> main,
                                  std::shared_ptr<const std::vector<std::shared_ptr<AssetPackEntity>>> dependencies);
    void LoadAssetPackImmediately() override;
    void Update() override;

protected:
    std::vector<AssetPackEntity*> Entities() const override;

private:
    std::shared_ptr<const std::vector<std::shared_ptr<AssetPackEntity>>> _dependenceList;
};

class AssetPackPool {
public:
    static AssetPackPool& GetInstance();

    /// Reads the manifest; the engine's bundles must be initialised before.
    Task<> Initialize(std::string manifestName);
    bool IsInitialized() const { return _manifest != nullptr; }

    /// A reference; none for a dependent one before the manifest is read.
    std::shared_ptr<IAssetPackRef> LoadAssetPackAsync(std::string_view name, bool independent = false);
    /// The entity, made and queued for reading when new.
    std::shared_ptr<AssetPackEntity> GetAssetPackInternal(const std::string& name);
    /// The entity if the pool holds it.
    std::shared_ptr<AssetPackEntity> Find(std::string_view name) const;

    void Update();
    void ONNoReferenceAssetPack(const std::string& name);
    void Shutdown();

private:
    AssetPackPool() = default;

    const Manifest* _manifest = nullptr;
    std::map<std::string, std::shared_ptr<AssetPackEntity>, std::less<>> _assetPackEntityPool;
    std::deque<std::string> _inProgressAssetPackEntities;
    std::map<std::string, std::shared_ptr<const std::vector<std::shared_ptr<AssetPackEntity>>>, std::less<>>
        _dependenciesEntityCache;
    std::deque<NoReferencedCheckItem> _assetPackEntityNoReferencedCheckQueue;
    float _updateRealTime = 0;
    std::deque<std::shared_ptr<IAssetPackRef>> _inProgressAssetPackVisitors;
};

}  // namespace torv::core
