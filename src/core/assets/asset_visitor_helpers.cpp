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

// --- Image --------------------------------------------------------------------------------------

void ImageVisitorQuoter::Show(SpriteVisitor sprite) {
    Image& image = *GetNode().Get<Image>();
    image.SetSprite(SpriteName(sprite));
    image.SetEnabled(true);
    _sprite = std::move(sprite);
    _spriteCandidate.reset();
    _needCheckCandidate = false;
}

void ImageVisitorQuoter::SetSprite(SpriteVisitor sprite) {
    Image& image = *GetNode().Get<Image>();
    if (!sprite) {
        _sprite.reset();
        _spriteCandidate.reset();
        _needCheckCandidate = false;
        image.SetEnabled(false);
        image.SetSprite("");
        return;
    }
    if (sprite->IsLoaded()) {
        Show(std::move(sprite));
        return;
    }
    _spriteCandidate = std::move(sprite);
    _needCheckCandidate = true;
    if (image.GetSprite().empty()) image.SetEnabled(false);
}

void ImageVisitorQuoter::Update(float) {
    if (!_needCheckCandidate) return;
    if (!_spriteCandidate) {
        _needCheckCandidate = false;
        return;
    }
    if (_spriteCandidate->IsLoaded()) Show(std::move(_spriteCandidate));
}

void ImageVisitorQuoter::OnCloned(const Component& source) {
    // A copy shows the same sprite, so it holds the same handle.
    _sprite = static_cast<const ImageVisitorQuoter&>(source)._sprite;
}

// --- Sprite renderer ----------------------------------------------------------------------------

void SpriteRendererVisitorQuoter::Show(SpriteVisitor sprite) {
    GetNode().Get<SpriteRenderer>()->SetSprite(SpriteName(sprite));
    _sprite = std::move(sprite);
    _spriteCandidate.reset();
    _needCheckCandidate = false;
}

void SpriteRendererVisitorQuoter::SetSprite(SpriteVisitor sprite, bool forceSync) {
    if (!sprite) {
        _sprite.reset();
        _spriteCandidate.reset();
        _needCheckCandidate = false;
        GetNode().Get<SpriteRenderer>()->SetSprite("");
        return;
    }
    if (forceSync || sprite->IsLoaded()) {
        Show(std::move(sprite));  // the handle's asset is read at once when not ready
        return;
    }
    _spriteCandidate = std::move(sprite);
    _needCheckCandidate = true;
}

void SpriteRendererVisitorQuoter::Update(float) {
    if (!_needCheckCandidate) return;
    if (!_spriteCandidate) {
        _needCheckCandidate = false;
        return;
    }
    if (_spriteCandidate->IsLoaded()) Show(std::move(_spriteCandidate));
}

void SpriteRendererVisitorQuoter::OnCloned(const Component& source) {
    _sprite = static_cast<const SpriteRendererVisitorQuoter&>(source)._sprite;
}

// --- Skeleton -----------------------------------------------------------------------------------

void SkeletonAnimationVisitorVisitorQuoter::SetSkeletonDataAsset(SkeletonDataVisitor data) {
    const auto rig = data->CreateAssetInstance();
    GetNode().Get<Skeleton>()->SetRig(rig ? std::string_view(rig->name) : std::string_view());
    skeletonDataAsset = std::move(data);
}

void SkeletonAnimationVisitorVisitorQuoter::OnCloned(const Component& source) {
    skeletonDataAsset = static_cast<const SkeletonAnimationVisitorVisitorQuoter&>(source).skeletonDataAsset;
}

// --- Binders ------------------------------------------------------------------------------------

void ImageAssetHelper::SetSpriteAssetVisitor(Ref<Image> image, SpriteVisitor sprite) {
    HolderOn<ImageVisitorQuoter>(image->GetNode()).SetSprite(std::move(sprite));
}

void SpriteRendererAssetHelper::SetSprite(Ref<SpriteRenderer> renderer, SpriteVisitor sprite, bool forceSync) {
    HolderOn<SpriteRendererVisitorQuoter>(renderer->GetNode()).SetSprite(std::move(sprite), forceSync);
}

void SkeletonAnimationAssetHelper::SetSkeletonDataAsset(Ref<Skeleton> skeleton, SkeletonDataVisitor data) {
    HolderOn<SkeletonAnimationVisitorVisitorQuoter>(skeleton->GetNode()).SetSkeletonDataAsset(std::move(data));
}

}  // namespace torv::core
