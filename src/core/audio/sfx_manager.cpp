/*
 * Puts effect instances under a parent node and ends them through one shared list. The play
 * methods get an instance, either a node made from a particle effect or a template, and Place
 * wraps it, lists it, starts it and sorts it above its parent. An effect ends when its alive flag
 * is cleared, by its own Tick or by a stop from outside; SfxManager::Tick then disposes and
 * unlists it. `finished` is called from an effect's own Tick, so one stopped from outside before
 * its end does not report.
 */
#include "core/audio/sfx_manager.h"

#include <algorithm>
#include <cctype>

#include "core/assets/old_asset_manager.h"
#include "engine/anim/particles.h"
#include "engine/anim/skeleton.h"
#include "engine/assets/bundles.h"
#include "engine/canvas/canvas.h"
#include "engine/core/emissions.h"
#include "engine/render/drawable.h"

namespace torv::core {

namespace {

bool IsBlank(std::string_view text) {
    // An empty text counts as blank, as all_of is true over nothing. The character is taken as
    // unsigned because isspace is undefined for most negative values.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

// --- Particles ----------------------------------------------------------------------------------

ParticleSfx::ParticleSfx(std::string name, const Ref<Node>& trans) : BaseSfx(std::move(name), trans) {
    if (trans) _particle = Ref<ParticleSystem>(trans->TryGet<ParticleSystem>());
}

void ParticleSfx::Play(std::string_view, bool isLoop, Finished finished) {
    if (_particle) {
        _particle->Clear(true);
        _particle->Play(true);
    }
    _isLoop = isLoop;
    _time = 0;
    // A loop has no end to report, so its callback is dropped.
    _finished = isLoop ? Finished{} : std::move(finished);
}

bool ParticleSfx::IsEnd() const {
    if (_isLoop) return false;
    if (!_particle) return true;
    // Strictly longer: with a duration of 1 and ticks of 0.5, the time is 1.0 after two ticks and
    // the effect goes on; the third makes it 1.5 and ends it.
    return _time > _particle->GetDuration();
}

void ParticleSfx::Tick(float deltaTime) {
    if (!IsAlive()) return;
    if (_isLoop && !GetTransform()) {
        Stop();  // a loop whose instance was destroyed elsewhere would otherwise stay listed for ever
        return;
    }
    _time += deltaTime;
    const bool ended = IsEnd();
    if (!ended) return;
    // Stopped first, so the callback finds the effect no longer alive. The callback runs from a
    // local, so replacing _finished from within does not destroy the function being run.
    Stop();
    if (auto finished = std::move(_finished)) finished();
}

void ParticleSfx::Pause() {
    if (_particle) _particle->Pause(true);
}

void ParticleSfx::Resume() {
    if (_particle) _particle->Play(true);
}

// --- Skeletons ----------------------------------------------------------------------------------

SkeletonSfx::SkeletonSfx(std::string name, const Ref<Node>& trans) : BaseSfx(std::move(name), trans) {
    if (trans) _animation = Ref<Skeleton>(trans->TryGet<Skeleton>());
    if (_animation) _animation->Reinitialize();
}

void SkeletonSfx::Play(std::string_view animation, bool isLoop, Finished finished) {
    // With an unknown clip `finished` is not kept; if track 0 is empty, the next tick stops the
    // effect.
    if (!_animation || !_animation->HasClip(animation)) return;
    _animation->Play(animation, isLoop, 0);
    _finished = std::move(finished);
}

bool SkeletonSfx::IsEnd() const {
    if (!_animation || _animation->GetCurrentClip(0).empty()) return true;
    return _animation->IsComplete(0);
}

void SkeletonSfx::Tick(float) {
    if (!IsAlive()) return;
    // The finished callback reports the first completed pass, also of a looping clip.
    if (_finished && _animation && !_animation->GetCurrentClip(0).empty() && _animation->IsComplete(0))
        std::exchange(_finished, {})();
    // Asked again because the callback may have disposed the effect, which empties _animation.
    if (!_animation || _animation->GetCurrentClip(0).empty()) {
        Stop();
        return;
    }
    // A looping clip also counts as complete after its first pass, so looping is asked first.
    if (!_animation->IsLooping(0) && IsEnd()) Stop();
}

void SkeletonSfx::Pause() {
    if (_animation) _animation->SetTimeScale(0);
}

void SkeletonSfx::Resume() {
    if (_animation) _animation->SetTimeScale(1);
}

void SkeletonSfx::Dispose() {
    // Done before the base call, which destroys the instance the skeleton sits on. A second call,
    // such as Tick's after an immediate StopSfx, finds _animation empty and skips this.
    if (_animation) {
        _animation->Reinitialize();
        _animation->ClearTracks();
    }
    _animation = {};
    GameEntity::Dispose();
}

// --- Manager ------------------------------------------------------------------------------------

bool SfxManager::Startup() {
    _SfxList.Clear();
    return true;
}

void SfxManager::Shutdown() {
    for (const auto& sfx : _SfxList.GetCurrent()) sfx->Dispose();
    _SfxList.Clear();
}

void SfxManager::Tick(float deltaTime) {
    // Effects made or stopped meanwhile count next tick. The copy is taken out while in use, so
    // that a tick started from an effect's gets a list of its own.
    std::vector<std::shared_ptr<BaseSfx>> snapshot = std::move(_tickSnapshot);
    // This list can be refilled when an effect's tick changes the list and a nested tick asks for
    // it, which would break a loop over it. The copy also keeps the effects in memory until the
    // pass is over.
    const auto& current = _SfxList.GetCurrent();
    snapshot.assign(current.begin(), current.end());
    for (const auto& sfx : snapshot) {
        sfx->Tick(deltaTime);
        if (sfx->IsAlive()) continue;
        sfx->Dispose();
        _SfxList.Remove(sfx);
    }
    snapshot.clear();
    _tickSnapshot = std::move(snapshot);
}

template <class Sfx>
std::shared_ptr<Sfx> SfxManager::Place(const Ref<Node>& parent, const Ref<Node>& instance, const AssetUri& uri,
                                       bool isLoop, std::optional<glm::vec2> position, std::string_view animation,
                                       BaseSfx::Finished finished) {
    Emissions::Note(EmissionKind::Effect, uri.AssetName());
    auto sfx = std::make_shared<Sfx>(uri.AssetName(), instance);
    _SfxList.Add(sfx);
    sfx->SetParent(parent, false);
    sfx->Play(animation, isLoop, std::move(finished));
    // Without a position the instance goes to the parent's origin, whatever position it had
    // before.
    const glm::vec2 at = position.value_or(glm::vec2(0));
    instance->SetLocalPosition(glm::vec3(at, 0));
    // The search starts at the parent, so the instance's own canvases do not count.
    EngineHelper::AddSortingOrder(instance, EngineHelper::GetSortingOrderUpper(parent));
    return sfx;
}

namespace {

/// A particle effect written as an effect (not a template) becomes a node of its own.
Ref<Node> SpawnEffect(const AssetUri& uri) {
    const BundleResult opened = Bundles::Open(uri.AssetPackName());
    // An empty answer is not final: the callers go on to try a template.
    if (!opened.handle) return {};
    const auto effect = Effects::Find(uri.AssetName());
    if (!effect) return {};
    Ref<Node> node = Node::Create(uri.AssetName());
    node->Add<ParticleSystem>()->SetEffect(*effect);
    return node;
}

}  // namespace

std::shared_ptr<ParticleSfx> SfxManager::PlayParticleSfx(const Ref<Node>& parent, const AssetUri* uri, bool isLoop,
                                                         std::optional<glm::vec2> position,
                                                         BaseSfx::Finished finished) {
    if (!uri || !parent) return nullptr;
    Ref<Node> instance = SpawnEffect(*uri);
    if (!instance) instance = OldAssetManager::CreateTemplateSync(*uri);
    if (!instance) return nullptr;
    return Place<ParticleSfx>(parent, instance, *uri, isLoop, position, "", std::move(finished));
}

void SfxManager::PlayParticleSfxAsync(const Ref<Node>& parent, const AssetUri* uri, ParticleCallback callback,
                                      bool isLoop, std::optional<glm::vec2> position, BaseSfx::Finished finished) {
    if (!uri || !parent) return;
    if (Ref<Node> effect = SpawnEffect(*uri)) {
        auto sfx = Place<ParticleSfx>(parent, effect, *uri, isLoop, position, "", std::move(finished));
        // Here the callback runs before this method returns, so callers must be ready for it at
        // once.
        if (callback) callback(std::move(sfx));
        return;
    }
    // The address is copied, as `uri` may be gone when the template arrives; `mutable` lets the
    // callbacks be moved out.
    OldAssetManager::CreateTemplateAsync(
        *uri, [parent, address = *uri, callback = std::move(callback), isLoop, position,
               finished = std::move(finished)](const Ref<Node>& instance) mutable {
            if (!instance) return;
            if (!parent) {
                // The parent went away during the load, so the instance has no place to go.
                // Neither callback is called.
                OldAssetManager::DeleteAsset(instance);
                return;
            }
            auto sfx = Place<ParticleSfx>(parent, instance, address, isLoop, position, "", std::move(finished));
            if (callback) callback(std::move(sfx));
        });
}

std::shared_ptr<SkeletonSfx> SfxManager::PlaySkeletonSfx(const Ref<Node>& parent, const AssetUri* uri, bool isLoop,
                                                         std::optional<glm::vec2> position, std::string animation,
                                                         BaseSfx::Finished finished) {
    if (!uri || !parent) return nullptr;
    if (IsBlank(animation)) animation = uri->AssetName();
    // A look written as particles plays as particles; its end is the animation's end.
    if (Ref<Node> effect = SpawnEffect(*uri)) {
        // The nullptr returned below does not mean failure: the particles are playing. `finished`
        // reports their end, except for a loop, where ParticleSfx drops it while a skeleton would
        // report its first pass.
        Place<ParticleSfx>(parent, effect, *uri, isLoop, position, "", std::move(finished));
        return nullptr;
    }
    Ref<Node> instance = OldAssetManager::CreateTemplateSync(*uri);
    if (!instance) return nullptr;
    return Place<SkeletonSfx>(parent, instance, *uri, isLoop, position, animation, std::move(finished));
}

void SfxManager::PlaySkeletonSfxAsync(const Ref<Node>& parent, const AssetUri* uri, SkeletonCallback callback,
                                      bool isLoop, std::optional<glm::vec2> position, std::string animation,
                                      BaseSfx::Finished finished) {
    if (!uri || !parent) return;
    if (IsBlank(animation)) animation = uri->AssetName();
    // A look written as particles plays as particles; its end is the animation's end.
    if (Ref<Node> effect = SpawnEffect(*uri)) {
        // `callback` takes a SkeletonSfx, so it is not called for particles.
        Place<ParticleSfx>(parent, effect, *uri, isLoop, position, "", std::move(finished));
        return;
    }
    OldAssetManager::CreateTemplateAsync(
        *uri, [parent, address = *uri, callback = std::move(callback), isLoop, position,
               animation = std::move(animation), finished = std::move(finished)](const Ref<Node>& instance) mutable {
            if (!instance) return;
            if (!parent) {
                OldAssetManager::DeleteAsset(instance);
                return;
            }
            auto sfx = Place<SkeletonSfx>(parent, instance, address, isLoop, position, animation, std::move(finished));
            if (callback) callback(std::move(sfx));
        });
}

void SfxManager::StopSfx(const std::shared_ptr<BaseSfx>& sfx, bool immediately) {
    if (!sfx) return;
    // Without `immediately` the instance stays until the next SfxManager::Tick. With it the
    // instance goes now, yet the entry stays in the list, and in Count, until that tick.
    sfx->Stop();
    if (immediately) sfx->Dispose();
}

// --- Sorting ------------------------------------------------------------------------------------

int EngineHelper::GetSortingOrderUpper(const Ref<Node>& node) {
    // The whole chain is searched for a canvas first, so a far canvas beats a near drawable: with
    // a drawable of order 5 on `node` and an overriding canvas of order 20 two levels up, the
    // answer is 20.
    for (Node* n = node ? node.Get() : nullptr; n; n = n->GetParent() ? n->GetParent().Get() : nullptr)
        if (const auto* canvas = n->TryGet<Canvas>(); canvas && canvas->OverridesOrder())
            return canvas->GetSortingOrder();
    for (Node* n = node ? node.Get() : nullptr; n; n = n->GetParent() ? n->GetParent().Get() : nullptr)
        if (const auto* drawable = n->TryGet<Drawable>()) return drawable->GetSortingOrder();
    return 0;
}

void EngineHelper::AddSortingOrder(const Ref<Node>& node, int order) {
    if (!node || order == 0) return;
    std::vector<Drawable*> drawables;
    node->CollectInChildren(drawables, true);
    // Adding keeps the order within the subtree: 0 and 3 raised by 20 become 20 and 23. A second
    // call would raise them again.
    for (Drawable* d : drawables) d->SetSortingOrder(d->GetSortingOrder() + order);
    std::vector<Canvas*> canvases;
    node->CollectInChildren(canvases, true);
    for (Canvas* c : canvases) c->SetSortingOrder(c->GetSortingOrder() + order);
}

}  // namespace torv::core
