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

/// Shows a sprite handle on the image of its node.
class ImageVisitorQuoter final : public Component {
public:
    static void Describe(ComponentFields<ImageVisitorQuoter>& fields) {}

    /// None hides the image; a loaded handle shows at once; one still loading waits, the image
    /// hidden meanwhile only when it showed nothing.
    void SetSprite(SpriteVisitor sprite);
    void Update(float dt) override;
    void OnCloned(const Component& source) override;

    const SpriteVisitor& GetShown() const { return _sprite; }
    const SpriteVisitor& GetCandidate() const { return _spriteCandidate; }

private:
    void Show(SpriteVisitor sprite);

    SpriteVisitor _sprite;
    SpriteVisitor _spriteCandidate;
    bool _needCheckCandidate = false;
};

/// Shows a sprite handle on the sprite renderer of its node; never hides it while waiting.
class SpriteRendererVisitorQuoter final : public Component {
public:
    static void Describe(ComponentFields<SpriteRendererVisitorQuoter>& fields) {}

    void SetSprite(SpriteVisitor sprite, bool forceSync);
    void Update(float dt) override;
    void OnCloned(const Component& source) override;

    const SpriteVisitor& GetShown() const { return _sprite; }

private:
    void Show(SpriteVisitor sprite);

    SpriteVisitor _sprite;
    SpriteVisitor _spriteCandidate;
    bool _needCheckCandidate = false;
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
    static void SetSpriteAssetVisitor(Ref<Image> image, SpriteVisitor sprite);
};

class SpriteRendererAssetHelper {
public:
    static void SetSprite(Ref<SpriteRenderer> renderer, SpriteVisitor sprite, bool forceSync = false);
};

class SkeletonAnimationAssetHelper {
public:
    static void SetSkeletonDataAsset(Ref<Skeleton> skeleton, SkeletonDataVisitor data);
};

}  // namespace torv::core
