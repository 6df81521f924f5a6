#pragma once
/// Holders that keep the handle of what a display shows for as long as it shows it: a UI image,
/// a sprite renderer, a skeleton. Each binder takes the holder already on the display's node or
/// adds one. Image and sprite holders can wait over frames for a handle still loading; the
/// display keeps showing the previous sprite meanwhile.
#include <memory>

#include "core/assets/asset_manager.h"
#include "engine/scene/component.h"

namespace torv {
class Image;
class SpriteRenderer;
class Skeleton;
template <class T>
class ComponentFields;
}  // namespace torv

namespace torv::core {

using SpriteVisitor = std::shared_ptr<AssetVisitor<SpriteFrame>>;
using SkeletonDataVisitor = std::shared_ptr<AssetVisitor<Rig>>;

/// The sprite handle a display shows and the one waiting to replace it.
class SpriteSlot {
public:
    const SpriteVisitor& GetShown() const { return _sprite; }
    const SpriteVisitor& GetCandidate() const { return _spriteCandidate; }

    void Show(SpriteVisitor sprite);
    void Wait(SpriteVisitor candidate);
    void Clear();
    /// The candidate once it has loaded, taken out; null while it loads or when there is none.
    SpriteVisitor TakeReady();

private:
    SpriteVisitor _sprite;
    SpriteVisitor _spriteCandidate;
    bool _needCheckCandidate = false;
};

/// Shows a sprite handle on the image of its node.
class ImageVisitorQuoter final : public Component {
public:
    static void Describe(ComponentFields<ImageVisitorQuoter>& fields) {}

    /// None hides the image; a loaded handle shows at once; one still loading waits, the image
    /// hidden meanwhile only when it showed nothing.
    void SetSprite(SpriteVisitor sprite);
    void Update(float dt) override;
    /// A copy shows the same sprite, so it holds the same handle.
    void OnCloned(const Component& source) override;

    const SpriteSlot& GetSlot() const { return _slot; }

private:
    void Show(SpriteVisitor sprite);
    SpriteSlot _slot;
};

/// Shows a sprite handle on the sprite renderer of its node; never hides it while waiting.
class SpriteRendererVisitorQuoter final : public Component {
public:
    static void Describe(ComponentFields<SpriteRendererVisitorQuoter>& fields) {}

    void SetSprite(SpriteVisitor sprite, bool forceSync);
    void Update(float dt) override;
    void OnCloned(const Component& source) override;

    const SpriteSlot& GetSlot() const { return _slot; }

private:
    void Show(SpriteVisitor sprite);
    SpriteSlot _slot;
};

/// Keeps the skeleton data handle of the skeleton on its node.
class SkeletonAnimationVisitorVisitorQuoter final : public Component {
public:
    static void Describe(ComponentFields<SkeletonAnimationVisitorVisitorQuoter>& fields) {}

    void SetSkeletonDataAsset(SkeletonDataVisitor data);
    void OnCloned(const Component& source) override;

private:
    SkeletonDataVisitor skeletonDataAsset;
};

class ImageAssetHelper {
public:
    static void SetSpriteAssetVisitor(const Ref<Image>& image, SpriteVisitor sprite);
};

class SpriteRendererAssetHelper {
public:
    static void SetSprite(const Ref<SpriteRenderer>& renderer, SpriteVisitor sprite, bool forceSync = false);
};

class SkeletonAnimationAssetHelper {
public:
    static void SetSkeletonDataAsset(const Ref<Skeleton>& skeleton, SkeletonDataVisitor data);
};

}  // namespace torv::core
