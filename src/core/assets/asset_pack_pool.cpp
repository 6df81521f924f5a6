/*
 * Shares one entity per bundle name among counted references, reads bundles over frames or at
 * once, and unloads them some time after their last reference is disposed. A request creates the
 * missing entities in standby and returns a reference to them; Update then starts and polls the
 * reads, and afterwards refreshes the references still waiting. Ordinary requests also cover the
 * bundle's dependencies and need the manifest from Initialize, while independent ones cover a
 * single bundle and do without it. Disposing a reference only lowers counts; the unloading itself
 * happens in Update, or in Shutdown whatever the counts are.
 */
#include "core/assets/asset_pack_pool.h"

#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace torv::core {

// --- Entity -------------------------------------------------------------------------------------

float AssetPackEntity::LoadProgress() const {
    switch (_state) {
        case AssetPackEntityStateType::TypeStandby:
            return 0;
        case AssetPackEntityStateType::TypeLoading:
            // A failed read stays in the loading state with no request, so it reports 0.
            return _request ? _request->GetProgress() : 0;
        case AssetPackEntityStateType::TypeLoaded:
            return 1;
    }
    throw std::logic_error("Impossible Exception");
}

void AssetPackEntity::LoadAsync() {
    if (_state != AssetPackEntityStateType::TypeStandby) return;
    _request = Bundles::OpenAsync(_name);
    _state = AssetPackEntityStateType::TypeLoading;
}

// Returns true only in the call that brings the bundle in. After a failure the state remains at
// loading without a request, so later calls stop at the first check. The stored error must not be
// empty, since the pool tells a failed read from a running one by it.
bool AssetPackEntity::Update() {
    if (_state != AssetPackEntityStateType::TypeLoading || !_request || !_request->IsDone()) return false;
    BundleResult result = _request->TakeResult();
    _request.reset();
    if (!result.handle) {
        // The engine has reported the fault; the error is kept so that waiting screens can show it.
        _error = result.error.empty() ? "The bundle " + _name + " could not be read" : result.error;
        Log::Error("Bundle {} could not be read: {}", _name, _error);
        return false;
    }
    _bundle = std::move(result.handle);
    _state = AssetPackEntityStateType::TypeLoaded;
    return true;
}

// Also the way out of a failed read over frames: with no request left, the file is opened anew,
// and success clears the kept error. Throws when the bundle cannot be read.
void AssetPackEntity::LoadImmediately() {
    if (_state == AssetPackEntityStateType::TypeLoaded) return;
    BundleResult result;
    if (_state == AssetPackEntityStateType::TypeLoading && _request && _request->IsDone()) {
        // A read over frames that has finished is taken as it is, not read again.
        result = _request->TakeResult();
    } else {
        // The engine completes a read that is still running before it opens the file again.
        _request.reset();
        result = Bundles::Open(_name);
    }
    _request.reset();
    if (!result.handle) throw std::runtime_error("The bundle " + _name + " could not be read: " + result.error);
    _bundle = std::move(result.handle);
    _error.clear();
    _state = AssetPackEntityStateType::TypeLoaded;
}

void AssetPackEntity::Unload() {
    // Cached dependency lists may still point to this entity after the pool has dropped it; the
    // flag tells LoadAssetPackAsync to build such a list again.
    _disposed = true;
    _request.reset();
    _bundle.Reset();
}

void AssetPackEntity::DecReferencedCount() {
    // Only queues a check under the name. The bundle stays open until the pool's Update decides,
    // so a new reference in the meantime saves a second read.
    if (--_referencedCount <= 0) AssetPackPool::GetInstance().ONNoReferenceAssetPack(_name);
}

// --- References ---------------------------------------------------------------------------------

std::string IAssetPackRef::GetError() const {
    // One failed entity is enough to give the whole reference an error; the first one found in the
    // order of Entities is reported.
    for (const AssetPackEntity* e : Entities())
        if (!e->GetError().empty()) return e->GetError();
    return {};
}

// Lowers each count once, however often it is called, to match the single increase made in the
// constructors.
void IAssetPackRef::Dispose() {
    if (_disposed) return;
    _disposed = true;
    for (AssetPackEntity* e : Entities()) e->DecReferencedCount();
}

// Lists the main bundle only, not its dependencies. No value means that the reference is not
// loaded, as opposed to the empty list of a bundle without entries.
std::optional<std::vector<std::string>> IAssetPackRef::ListAllAssetNames() const {
    Bundle* bundle = _isLoaded ? _main->GetBundle() : nullptr;
    if (!bundle) return std::nullopt;
    std::vector<std::string> names;
    for (const BundleEntry& e : bundle->Entries()) names.push_back(e.name);
    return names;
}

IndependentStandardAssetPackRef::IndependentStandardAssetPackRef(std::shared_ptr<AssetPackEntity> main)
    : IAssetPackRef(std::move(main)) {
    _supportLoadSync = _main->SupportLoadSync();
    _main->IncReferencedCount();
    // Picks up the state at once, so a reference to a bundle that is already open starts as loaded
    // and is never queued for polling.
    Update();
}

void IndependentStandardAssetPackRef::Update() {
    _isLoaded = _main->GetState() == AssetPackEntityStateType::TypeLoaded;
    _progress = _isLoaded ? 1 : _main->LoadProgress();
}

void IndependentStandardAssetPackRef::LoadAssetPackImmediately() {
    // Without support for synchronous reads this returns quietly and the reference stays as it
    // was, so callers have to look at IsLoaded afterwards.
    if (!_supportLoadSync) return;
    _main->LoadImmediately();
    Update();
}

DependentStandardAssetPackRef::DependentStandardAssetPackRef(
    std::shared_ptr<AssetPackEntity> main,
    std::shared_ptr<const std::vector<std::shared_ptr<AssetPackEntity>>> dependencies)
    : IAssetPackRef(std::move(main)), _dependenceList(std::move(dependencies)) {
    // Counts on every entity, dependencies included, so none is unloaded while this reference is
    // held. A single entity without synchronous reads rules them out for the whole reference.
    for (AssetPackEntity* e : Entities()) {
        _supportLoadSync = _supportLoadSync && e->SupportLoadSync();
        e->IncReferencedCount();
    }
    Update();
}

// The main entity comes first, so the list is never empty. The plain pointers hold because the
// reference itself shares ownership of the entities.
std::vector<AssetPackEntity*> DependentStandardAssetPackRef::Entities() const {
    std::vector<AssetPackEntity*> all{_main.get()};
    for (const auto& d : *_dependenceList) all.push_back(d.get());
    return all;
}

// Loaded means that every entity is loaded; until then the progress is their plain average. With
// the main bundle at 1 and two dependencies at 0.5 and 0, it is 1.5 / 3 = 0.5.
void DependentStandardAssetPackRef::Update() {
    const auto all = Entities();
    bool loaded = true;
    float sum = 0;
    for (const AssetPackEntity* e : all) {
        loaded = loaded && e->GetState() == AssetPackEntityStateType::TypeLoaded;
        sum += e->LoadProgress();
    }
    _isLoaded = loaded;
    _progress = loaded ? 1 : sum / static_cast<float>(all.size());
}

// An entity that cannot be read throws out of here before the flags are set, so the reference is
// not marked loaded with a dependency missing.
void DependentStandardAssetPackRef::LoadAssetPackImmediately() {
    if (!_supportLoadSync) return;
    _main->LoadImmediately();
    for (const auto& d : *_dependenceList) d->LoadImmediately();
    _isLoaded = true;
    _progress = 1;
}

// --- Pool ---------------------------------------------------------------------------------------

AssetPackPool& AssetPackPool::GetInstance() {
    static AssetPackPool pool;
    return pool;
}

Task<> AssetPackPool::Initialize(std::string manifestName) {
    _manifest = nullptr;  // a restart reads it anew
    // Without bundles the manifest stays null, so ordinary requests are refused with an error and
    // a null reference.
    if (!GameConst::AssetPackMode) {
        Log::Info("AssetPackPool Initialized (no bundles)");
        co_return;
    }
    // The engine reads the manifest when its bundles are initialised. Without it every request
    // fails at once with an error, rather than waiting for a manifest that will not come.
    if (!Bundles::IsInitialized()) {
        Log::Error("AssetPackPool: the manifest {} was not read; no bundle can load", manifestName);
        co_return;
    }
    _manifest = &Bundles::GetManifest();
    Log::Info("AssetPackPool Initialized with {}", manifestName);
}

std::shared_ptr<AssetPackEntity> AssetPackPool::Find(std::string_view name) const {
    const auto it = _assetPackEntityPool.find(name);
    return it == _assetPackEntityPool.end() ? nullptr : it->second;
}

// A new entity is only put in line here; its read starts in the next Update or with a synchronous
// load.
std::shared_ptr<AssetPackEntity> AssetPackPool::GetAssetPackInternal(const std::string& name) {
    if (auto found = Find(name)) return found;
    auto entity = std::make_shared<AssetPackEntity>(name);
    _assetPackEntityPool.emplace(name, entity);
    _inProgressAssetPackEntities.push_back(name);
    return entity;
}

std::shared_ptr<IAssetPackRef> AssetPackPool::LoadAssetPackAsync(std::string_view asked, bool independent) {
    const std::string name(asked);
    if (independent) {
        auto ref = std::make_shared<IndependentStandardAssetPackRef>(GetAssetPackInternal(name));
        if (!ref->IsLoaded()) _inProgressAssetPackVisitors.push_back(ref);
        return ref;
    }
    if (!_manifest) {
        Log::Error("The bundle manifest must be initialised before {} is asked for", name);
        return nullptr;
    }
    auto main = GetAssetPackInternal(name);
    // A cached list is reused only while none of its entities has been unloaded. If A needs B and
    // B was unloaded, the old list still points to the closed B, so a new list is made with a
    // fresh entity for B.
    auto cached = _dependenciesEntityCache.find(name);
    bool reuse = cached != _dependenciesEntityCache.end();
    if (reuse)
        for (const auto& d : *cached->second) reuse = reuse && !d->IsDisposed();
    std::shared_ptr<const std::vector<std::shared_ptr<AssetPackEntity>>> list;
    if (reuse) {
        list = cached->second;
    } else {
        auto fresh = std::make_shared<std::vector<std::shared_ptr<AssetPackEntity>>>();
        for (const std::string& dep : _manifest->AllDependencies(name)) fresh->push_back(GetAssetPackInternal(dep));
        list = fresh;
        // Replaces the cached list rather than changing it: earlier references share the old one
        // and must lower the counts of the same entities they raised.
        _dependenciesEntityCache[name] = list;
    }
    auto ref = std::make_shared<DependentStandardAssetPackRef>(std::move(main), std::move(list));
    if (!ref->IsLoaded()) _inProgressAssetPackVisitors.push_back(ref);
    return ref;
}

void AssetPackPool::ONNoReferenceAssetPack(const std::string& name) {
    // The delay is the same for each item, so the queue stays in order of time and Update need
    // only look at its front.
    _assetPackEntityNoReferencedCheckQueue.push_back({_updateRealTime + GameConst::AssetPackReleaseDelay, name});
}

void AssetPackPool::Update() {
    _updateRealTime = static_cast<float>(Clock::RealTime());

    // At most one check is handled per frame, which spreads the unloading out. An entity that
    // WillUnload turns down stays in the pool, and its check is used up.
    if (!_assetPackEntityNoReferencedCheckQueue.empty() &&
        _updateRealTime > _assetPackEntityNoReferencedCheckQueue.front().CheckTime) {
        // The key is moved out before the pop, which destroys the item it came from.
        const std::string key = std::move(_assetPackEntityNoReferencedCheckQueue.front().CheckKey);
        _assetPackEntityNoReferencedCheckQueue.pop_front();
        if (auto it = _assetPackEntityPool.find(key); it != _assetPackEntityPool.end() && it->second->WillUnload()) {
            Log::Warning("Unloading the bundle {}", key);
            auto entity = it->second;
            _assetPackEntityPool.erase(it);
            entity->Unload();
        }
    }

    // The size is fixed up front, so names put back are polled once per frame. Since the queue
    // holds names, an entity that has left the pool is simply not found and drops out.
    for (std::size_t n = _inProgressAssetPackEntities.size(); n > 0; --n) {
        std::string name = std::move(_inProgressAssetPackEntities.front());
        _inProgressAssetPackEntities.pop_front();
        const auto entity = Find(name);
        if (!entity) continue;
        if (entity->GetState() == AssetPackEntityStateType::TypeStandby) entity->LoadAsync();
        if (entity->GetState() == AssetPackEntityStateType::TypeLoading) entity->Update();
        // A failed read is not polled again: it stays failed until a synchronous load.
        if (entity->GetState() != AssetPackEntityStateType::TypeLoaded && entity->GetError().empty())
            _inProgressAssetPackEntities.push_back(std::move(name));
    }

    // Runs after the entities, so a read finished in this frame shows in its references at once. A
    // reference with a failed bundle stays queued, and so notices if a later synchronous load
    // succeeds.
    for (std::size_t m = _inProgressAssetPackVisitors.size(); m > 0; --m) {
        auto ref = std::move(_inProgressAssetPackVisitors.front());
        _inProgressAssetPackVisitors.pop_front();
        if (ref->IsDisposed() || ref->IsLoaded()) continue;
        ref->Update();
        if (!ref->IsLoaded()) _inProgressAssetPackVisitors.push_back(std::move(ref));
    }
}

void AssetPackPool::Shutdown() {
    _dependenciesEntityCache.clear();
    _inProgressAssetPackEntities.clear();
    _inProgressAssetPackVisitors.clear();
    _assetPackEntityNoReferencedCheckQueue.clear();
    // Unloads whatever the counts are. References that are still held keep their entities alive,
    // but with the bundles closed.
    for (auto& [name, entity] : _assetPackEntityPool) entity->Unload();
    _assetPackEntityPool.clear();
    _manifest = nullptr;
}

}  // namespace torv::core
