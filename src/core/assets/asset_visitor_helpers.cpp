/*
 * Binds asset handles to the displays that use them, through a holder component on the display's
 * node. A binder finds or adds the holder and passes it the handle; the holder writes the asset's
 * name to the display and keeps the handle. Sprite holders share the slot logic: a handle still
 * loading is parked as candidate, and the holder's `Update` shows it once it has loaded. Skeleton
 * holders have no such wait and read their data at once.
 */
#include "core/assets/asset_visitor_helpers.h"

#include "engine/anim/skeleton.h"
#include "engine/canvas/image.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_type.h"

namespace torv::core {

namespace {

/// The name the display shows the handle's sprite by; empty for a missing sprite.
std::string SpriteName(const SpriteVisitor& sprite) {
    const auto frame = sprite->CreateAssetInstance();
    return frame ? frame->name : std::string();
}

// Returns the one holder of this type on the node, so repeated binds reuse the same slot. The
// first missing type registers all three together, which is why testing for `T` alone is enough.
template <class T>
T& HolderOn(Node& node) {
    if (!ComponentTypes::Find(typeid(T))) {
        // Registered so that copies of a node keep their holder (and, through it, their assets).
        ComponentTypes::Register<ImageVisitorQuoter>("ImageVisitorQuoter");
        ComponentTypes::Register<SpriteRendererVisitorQuoter>("SpriteRendererVisitorQuoter");
        ComponentTypes::Register<SkeletonAnimationVisitorVisitorQuoter>("SkeletonAnimationVisitorVisitorQuoter");
    }
    return *node.GetOrAdd<T>();
}

}  // namespace

// --- Sprite slots -------------------------------------------------------------------------------

void SpriteSlot::Show(SpriteVisitor sprite) {
    // Showing a sprite also drops the candidate, so an earlier request that finishes loading later
    // cannot replace it.
    _sprite = std::move(sprite);
    _spriteCandidate.reset();
    _needCheckCandidate = false;
}

// Leaves `_sprite` alone, because the display still shows it and needs its handle. A second call
// before the first candidate has loaded replaces that candidate.
void SpriteSlot::Wait(SpriteVisitor candidate) {
    _spriteCandidate = std::move(candidate);
    _needCheckCandidate = true;
}

void SpriteSlot::Clear() {
    _sprite.reset();
    _spriteCandidate.reset();
    _needCheckCandidate = false;
}

// Polled each update; the flag makes the usual case, nothing waiting, a single test. A candidate
// still loading stays in place for the next call.
SpriteVisitor SpriteSlot::TakeReady() {
    if (!_needCheckCandidate) return nullptr;
    if (!_spriteCandidate) {
        _needCheckCandidate = false;
        return nullptr;
    }
    if (!_spriteCandidate->IsLoaded()) return nullptr;
    _needCheckCandidate = false;
    // Moving out of the shared pointer leaves the member null, so a candidate is handed over once.
    return std::move(_spriteCandidate);
}

// --- Image --------------------------------------------------------------------------------------

void ImageVisitorQuoter::Show(SpriteVisitor sprite) {
    Image& image = *GetNode().Get<Image>();
    // The name is read before the handle is moved into the slot. The slot comes last, so the
    // previous handle is held until the image has its new sprite.
    image.SetSprite(SpriteName(sprite));
    image.SetEnabled(true);
    _slot.Show(std::move(sprite));
}

void ImageVisitorQuoter::SetSprite(SpriteVisitor sprite) {
    Image& image = *GetNode().Get<Image>();
    if (!sprite) {
        // Clearing also cancels a waiting candidate, which would otherwise turn the image on again
        // when it loaded.
        _slot.Clear();
        image.SetEnabled(false);
        image.SetSprite("");
    } else if (sprite->IsLoaded()) {
        Show(std::move(sprite));
    } else {
        _slot.Wait(std::move(sprite));
        // An image with no sprite name has nothing to show while waiting; `Show` enables it again.
        if (image.GetSprite().empty()) image.SetEnabled(false);
    }
}

void ImageVisitorQuoter::Update(float) {
    if (auto ready = _slot.TakeReady()) Show(std::move(ready));
}

void ImageVisitorQuoter::OnCloned(const Component& source) {
    // Only the shown handle is copied; a candidate still waiting on the source is not.
    _slot.Show(static_cast<const ImageVisitorQuoter&>(source)._slot.GetShown());
}

// --- Sprite renderer ----------------------------------------------------------------------------

void SpriteRendererVisitorQuoter::Show(SpriteVisitor sprite) {
    GetNode().Get<SpriteRenderer>()->SetSprite(SpriteName(sprite));
    _slot.Show(std::move(sprite));
}

void SpriteRendererVisitorQuoter::SetSprite(SpriteVisitor sprite, bool forceSync) {
    // Null is tested first, since the next branch calls through the handle.
    if (!sprite) {
        _slot.Clear();
        GetNode().Get<SpriteRenderer>()->SetSprite("");
    } else if (forceSync || sprite->IsLoaded()) {
        Show(std::move(sprite));  // the handle's asset is read at once when not ready
    } else {
        _slot.Wait(std::move(sprite));
    }
}

void SpriteRendererVisitorQuoter::Update(float) {
    if (auto ready = _slot.TakeReady()) Show(std::move(ready));
}

void SpriteRendererVisitorQuoter::OnCloned(const Component& source) {
    _slot.Show(static_cast<const SpriteRendererVisitorQuoter&>(source)._slot.GetShown());
}

// --- Skeleton -----------------------------------------------------------------------------------

void SkeletonAnimationVisitorVisitorQuoter::SetSkeletonDataAsset(SkeletonDataVisitor data) {
    // The handle must not be null. The local `rig` keeps the name alive while `SetRig` reads it; a
    // missing rig passes an empty name.
    const auto rig = data->CreateAssetInstance();
    GetNode().Get<Skeleton>()->SetRig(rig ? std::string_view(rig->name) : std::string_view());
    skeletonDataAsset = std::move(data);
}

void SkeletonAnimationVisitorVisitorQuoter::OnCloned(const Component& source) {
    skeletonDataAsset = static_cast<const SkeletonAnimationVisitorVisitorQuoter&>(source).skeletonDataAsset;
}

// --- Binders ------------------------------------------------------------------------------------

void ImageAssetHelper::SetSpriteAssetVisitor(const Ref<Image>& image, SpriteVisitor sprite) {
    HolderOn<ImageVisitorQuoter>(image->GetNode()).SetSprite(std::move(sprite));
}

void SpriteRendererAssetHelper::SetSprite(const Ref<SpriteRenderer>& renderer, SpriteVisitor sprite, bool forceSync) {
    HolderOn<SpriteRendererVisitorQuoter>(renderer->GetNode()).SetSprite(std::move(sprite), forceSync);
}

void SkeletonAnimationAssetHelper::SetSkeletonDataAsset(const Ref<Skeleton>& skeleton, SkeletonDataVisitor data) {
    HolderOn<SkeletonAnimationVisitorVisitorQuoter>(skeleton->GetNode()).SetSkeletonDataAsset(std::move(data));
}

}  // namespace torv::core
