#pragma once
/// The close-up on a rare find: when a merge of level-4 creatures leaves an element on the board,
/// the camera moves in on it, the fairy banner shows and an effect plays over it. The player's
/// input is off meanwhile and comes back however the close-up ends.
#include <memory>

#include "core/framework/events/subscriptions.h"
#include "engine/scene/ref.h"

namespace torv::core {
class AssetUri;
class NpcMergeOutElementEvent;
}  // namespace torv::core
namespace torv::world {
class ElementMainEntity;
}

namespace torv::player {

class ElementFocusSystem : public Object {
public:
    static constexpr float FocusCameraSize = 6;
    /// The creature level whose merge earns a close-up.
    static constexpr int NpcHiLevel = 4;
    static constexpr float kFocusMoveTime = 0.25f;
    /// Above the element's foot: where the camera looks and where the effect plays.
    static constexpr float kTargetLift = 1.5f, kEffectLift = 2.3f;

    ElementFocusSystem();
    ~ElementFocusSystem() override;
    virtual void Dispose();

    void FocusOnElement(const std::shared_ptr<world::ElementMainEntity>& element, const core::AssetUri& effect);

    /// Close-ups under way: while any is, the player's input stays off.
    static int ActiveFocusCount();

private:
    void OnMergeNpcFinish(const core::NpcMergeOutElementEvent& e);
    core::Subscriptions _subscriptions;
};

}  // namespace torv::player
