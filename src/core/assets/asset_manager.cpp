/*
 * Keeps one shared prototype per key in a table and takes it from loading to release. Handles
 * count on their prototype; when the count falls to zero only a timed check is queued, and Update
 * later disposes the prototype if nobody has taken it up again. Instances made from templates
 * carry a SceneObjectQuoter with a handle of its own, so they keep the prototype in use after the
 * caller's handle has gone. Initialize has to finish before assets are asked for, because their
 * bundle references need the manifest it sets up.
 */
#include "core/assets/asset_manager.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/component_type.h"
#include "engine/scene/field_values.h"

namespace torv::core {

// --- Prototypes ---------------------------------------------------------------------------------

AssetPrototypeEntityCommon::AssetPrototypeEntityCommon(std::shared_ptr<IAssetPackRef> bundleRef, std::string assetName,
                                                       std::function<void(const std::string&)> onNoReferenced)
    : _bundleRef(std::move(bundleRef)),
      _assetName(std::move(assetName)),
      _bundleName(_bundleRef ? _bundleRef->AssetPackName() : std::string()),
      _onNoReferenced(std::move(onNoReferenced)) {}

AssetPrototypeEntityCommon::~AssetPrototypeEntityCommon() = default;

void AssetPrototypeEntityCommon::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_bundleRef) _bundleRef->Dispose();
}

// Reaching zero releases nothing here: the callback merely queues the pool key, so the prototype
// stays in the table and can be taken up again before its check comes due.
void AssetPrototypeEntityCommon::DecReferencedCount() {
    if (--_referencedCount <= 0 && _onNoReferenced) _onNoReferenced(GetPoolKey());
}

// --- The holder on instances --------------------------------------------------------------------

void SceneObjectQuoter::Describe(ComponentFields<SceneObjectQuoter>& fields) {
    fields.Field("visitorKey", &SceneObjectQuoter::visitorKey);
}

// Does nothing while a handle is held, so repeated calls count once. GetVisitorByKey throws when
// the table has no template prototype under the key.
void SceneObjectQuoter::TakeHandle() {
    if (visitorKey.empty() || _theVisitor) return;
    _theVisitor = AssetManager::GetInstance().GetVisitorByKey<Template>(visitorKey);
}

void SceneObjectQuoter::SetVisitorKey(std::string key) {
    visitorKey = std::move(key);
    // The old handle has to go first, since TakeHandle keeps whatever is already held.
    _theVisitor.reset();
    TakeHandle();
}

void SceneObjectQuoter::Awake() {
    _isWoken = true;
    TakeHandle();
}

void SceneObjectQuoter::OnCloned(const Component& source) {
    // A copy holds the prototype from its making, woken or not, as its source does.
    _theVisitor = static_cast<const SceneObjectQuoter&>(source)._theVisitor;
    // Takes effect only when the source held no handle; the copy then looks the prototype up by
    // its own key.
    TakeHandle();
}

void SceneObjectQuoter::OnDestroy() {
    _isWoken = false;
    _theVisitor.reset();
}

namespace {

void RegisterComponents() {
    // GetInstance comes through here on every call, so the lookup keeps the type from being
    // registered twice.
    if (!ComponentTypes::Find(typeid(SceneObjectQuoter)))
        ComponentTypes::Register<SceneObjectQuoter>("SceneObjectQuoter");
}

}  // namespace

// --- Manager ------------------------------------------------------------------------------------

AssetManager& AssetManager::GetInstance() {
    static AssetManager manager;
    RegisterComponents();
    return manager;
}

Task<> AssetManager::Initialize(std::string manifestName) {
    co_await AssetPackPool::GetInstance().Initialize(manifestName);
    _mUpdateRealTime = static_cast<float>(Clock::RealTime());
    _prototypePool.clear();
    _loadingPrototypeQueue.clear();
    Log::Info("AssetManager Initialized!!!");
}

Ref<Node> AssetManager::LoadSceneObjectAsset(const IAssetUri& uri) {
    // The temporary handle lives until the end of this statement, by when the instance's quoter
    // has taken its own, so the count does not touch zero in between.
    return GetSceneObjectVisitor(uri)->CreateAssetInstance(true);
}

Ref<Node> AssetManager::LoadSceneObjectAsset(const IAssetUri& uri, const Ref<Node>& parent) {
    Ref<Node> instance = LoadSceneObjectAsset(uri);
    if (instance) instance->SetParent(parent, false);
    return instance;
}

std::vector<std::string> AssetManager::ListAssetNames(std::string_view bundle) {
    auto ref = GetAssetPackRef(bundle);
    if (!ref) return {};
    std::vector<std::string> names;
    try {
        ref->LoadAssetPackImmediately();
        names = ref->ListAllAssetNames().value_or(std::vector<std::string>{});
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
    }
    // Reached after a caught failure too, so this query does not keep the bundle referenced.
    ref->Dispose();
    return names;
}

void AssetManager::Update() {
    // Bundles step first, so a prototype waiting for one can go on in the same frame in which it
    // opens.
    AssetPackPool::GetInstance().Update();
    _mUpdateRealTime = static_cast<float>(Clock::RealTime());

    // The count is taken before the loop: keys put back at the end wait for the next frame instead
    // of being polled again in this one. Keys whose prototype has left the table drop out.
    for (std::size_t n = _loadingPrototypeQueue.size(); n > 0; --n) {
        std::string key = std::move(_loadingPrototypeQueue.front());
        _loadingPrototypeQueue.pop_front();
        const auto it = _prototypePool.find(key);
        if (it != _prototypePool.end() && !it->second->ONLoadAsyncUpdate())
            _loadingPrototypeQueue.push_back(std::move(key));
    }

    bool pending = false;
    {
        // The lock ends with this block because CheckAndReleasePrototype takes the same mutex,
        // which is not recursive.
        const std::lock_guard lock(_checkQueueLock);
        pending = !PrototypeNoReferencedCheckQueue.empty();
    }
    if (pending) CheckAndReleasePrototype(_mUpdateRealTime);
}

void AssetManager::ONPrototypeNoReferenced(const std::string& key) {
    const std::lock_guard lock(_checkQueueLock);
    // Each item gets the same delay on top of the last frame's time, so the front is the earliest
    // due. With a delay of 5, a handle dropped at 100 is checked in the first frame later than
    // 105.
    PrototypeNoReferencedCheckQueue.push_back({_mUpdateRealTime + GameConst::PrototypeReleaseDelay, key});
}

void AssetManager::CheckAndReleasePrototype(float now) {
    NoReferencedCheckItem head;
    {
        const std::lock_guard lock(_checkQueueLock);
        if (PrototypeNoReferencedCheckQueue.empty() || now <= PrototypeNoReferencedCheckQueue.front().CheckTime) return;
        head = std::move(PrototypeNoReferencedCheckQueue.front());
        PrototypeNoReferencedCheckQueue.pop_front();
    }
    const auto it = _prototypePool.find(head.CheckKey);
    // A prototype in use again is left alone; its next fall to zero queues a new check.
    if (it == _prototypePool.end() || it->second->ReferencedCount() != 0) return;
    auto prototype = it->second;
    _prototypePool.erase(it);
    prototype->Dispose();
}

void AssetManager::Shutdown() {
    // Prototypes give their bundle references back before the pool shuts down, so the bundle
    // checks this queues are cleared along with the pool's other queues.
    for (auto& [key, prototype] : _prototypePool) prototype->Dispose();
    _loadingPrototypeQueue.clear();
    {
        const std::lock_guard lock(_checkQueueLock);
        PrototypeNoReferencedCheckQueue.clear();
    }
    AssetPackPool::GetInstance().Shutdown();
}

}  // namespace torv::core
