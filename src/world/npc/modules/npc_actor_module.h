#pragma once
/// The view of a creature: its clips and facing, the focus ring and name, the carried item on its
/// back, the sleep effect while it is exhausted, and the pops of arrival and merges.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/tween.h"
#include "world/npc/entity/npc_animation.h"
#include "world/npc/modules/npc_modules.h"

namespace torv {
class AnimationCurve;
}
namespace torv::core {
class BaseMotion;
class ParticleSfx;
}  // namespace torv::core

namespace torv::world {

/// The curves of the flight out of a merge.
struct NpcPopupFromMergeAnimationInfo {
    static constexpr std::string_view kAssetName = "NpcPopupFromMergeAnimationInfo";

    /// Share of the distance flown at a share of the time.
    float DistanceAt(float t) const;
    /// Scale of the body at a share of the time.
    float ScaleAt(float t) const;
    /// The flight from the creature's place: a pause of `time` that moves `moved` and scales
    /// `scaled` on every update. `outDirection` learns the way it faces.
    Sequence GetPopupFromMergeSequence(const Ref<Node>& moved, const Ref<Node>& scaled, NpcDirection& outDirection,
                                       const Object& owner) const;

    float time = 1.5f;
    float distance = 2;
    int popAngelMin = 0;
    int popAngelMax = 360;
};

class NpcActorModule : public NpcBaseModule {
public:
    static constexpr std::string_view kBasePath = "base";
    static constexpr std::string_view kCarryPath = "base/element";
    static constexpr std::string_view kHighlightPath = "highlight";
    static constexpr std::string_view kCanvasPath = "Canvas";
    static constexpr std::string_view kNamePath = "Canvas/Name";
    /// Sorting order of a carried item's sprites.
    static constexpr int kCarrySortingOrder = 12;

    explicit NpcActorModule(BaseNpc* master);
    ~NpcActorModule() override;

    void Tick(float deltaTime) override;
    void Dispose() override;

    void Highlight(bool enabled);
    void SetDirection(NpcDirection direction);
    void PlayIdleAnimLoop();
    void PlayMagicAnimLoop();
    void PlayAttackAnim();
    void PlayBuildAnimLoop();
    void PlayCollectAnimLoop();
    void PlayDieAnim();
    void PlaySpecialAnimLoopRandom();
    void PlayAnimation(std::string_view name, bool loop);
    std::string GetNpcAnimationName() const;
    bool AnimationIsEnd() const;
    const std::string& GetCurrentAnimation() const;
    void ShowCarry(int id, bool isBox);
    void PlaySleepEffect();
    void StopSleepEffect();
    void RefreshSleepEffect();
    bool IsSleepEffectShown() const { return _sleepSfx != nullptr; }
    /// The arrival pop of a new creature.
    void Popup();
    void PlayNewEffect();
    void StopNewEffect();
    /// The flight out of a merge; it starts from the creature's own place.
    void PopupFromMerge(glm::vec2 centre);
    /// Walks into the merge centre and shrinks away.
    void MoveToMergeSelf(glm::vec2 centre, std::function<void()> finished = {});
    void ShowLabel(TweenHandle tween);
    void StopMotion();
    void SwitchNpcStates();

    NpcDirection Direction = NpcDirection::None;
    /// World units from the feet to the name label.
    float Height = 0;
    Ref<Node> GetBaseTransform() const { return _baseTrans; }
    Ref<Node> GetCarryTransform() const { return _collectTransform; }

private:
    /// -1 while the body itself carries the turned skeleton and faces left: its pops keep the turn.
    float FacingSign() const;

    std::unique_ptr<NpcAnimation> _animation;
    Ref<Node> _highlightObj, _nameObj, _collectTransform, _baseTrans;
    glm::vec3 _baseLocalPos{0.0f};
    Object _owner;
    Sequence _sequence;
    TweenHandle _labelSequence;
    Sequence _motion;
    std::shared_ptr<core::ParticleSfx> _newSfx, _sleepSfx;
};

}  // namespace torv::world
