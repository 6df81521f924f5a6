#pragma once
/// The view of one main element: finds the parts of its template, keeps its resting position and
/// scale, runs at most one transform tween at a time, moves it with an eased move, draws its
/// highlight and grey look, and plays its effects, sounds and loop effects.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/framework/geometry/tile.h"
#include "engine/anim/tween.h"
#include "engine/scene/node.h"

namespace torv::design_data {
struct ConfElement;
}

namespace torv::core {
class ParticleSfx;
}

namespace torv::world {

class ElementMainEntity;

/// The collect radius and anchors of an element template; nothing else.
class ElementPositionNodeBehaviour;

class ElementActor {
public:
    static constexpr int kMaxRendererCount = 10;
    static constexpr int kMaxDecCount = 10;
    static constexpr float kDefaultMoveTime = 0.3f;
    static constexpr float kDefaultCollectRadius = 0.6f;
    /// How far a neighbour steps aside or leans in, in tiles.
    static constexpr float kAvoidDistance = 0.3f;
    static constexpr float kHighlightDepth = 1.2f;
    /// The glow under a flat picture that brings no highlight of its own, and its size in units.
    static constexpr std::string_view kHighlightSheet = "art/fx", kHighlightPicture = "glow";
    static constexpr float kHighlightScale = 1.6f;
    static constexpr float kPopdownTime = 0.2f;
    static constexpr float kAutoProduceAnimTime = 0.5f;
    static constexpr float kMagneticTime = 1.2f;
    static constexpr float kScaleTime = 0.4f;
    static constexpr std::string_view kEffectFolder = "sfx/element";
    using Action = std::function<void()>;

    ElementActor(ElementMainEntity& master, const design_data::ConfElement* row);
    ~ElementActor();
    ElementActor(const ElementActor&) = delete;
    ElementActor& operator=(const ElementActor&) = delete;

    Ref<Node> GetBaseTransform() const { return _baseTrans; }
    Ref<Node> GetRenderTransform() const { return _renderTrans; }
    Ref<Node> GetCollectTransform() const { return _collectTrans; }
    float GetCollectRadius() const { return _collectRadius; }
    Ref<Node> GetProgressTransform() const { return _progressTrans; }
    Ref<Node> GetProduceTransform() const { return _produceTrans; }
    /// Alive and not moving.
    bool CanDrag() const;
    bool IsAlive() const { return _isAlive; }
    bool IsMoving() const { return _move.active; }

    /// Moves the element to the tile's world position; `finished` runs only on arrival.
    void MoveToTilePos(core::Tile tile, Action finished = {}, float time = -1);
    void MoveTo(glm::vec2 worldPosition, float time, Action finished = {});
    void SetToPosition(glm::vec2 worldPosition);
    /// Flies to the centre and shrinks away; runs even when the actor is no longer alive.
    void MoveToMergeSelf(glm::vec2 centre, Action finished);

    void Popup(Action finished = {});
    /// Not alive afterwards; `finished` runs when the shrink ends.
    void Popdown(Action finished = {});
    void Quiver();
    void Shake();
    void PlayAutoProduceAnim();
    void Avoid(bool enabled);
    void Magnetic(bool enabled, std::optional<core::Tile> targetTile, bool isMerge);
    /// The resting scale becomes the template's scale times `value`, over a tween or at once.
    void ScaleTo(float value);
    void SetScale(float value);
    void ShowInLevel();
    /// A short squash when the element lands after a drop or a move.
    void Land();
    /// A pop for an element a merge just made.
    void MergePop();
    void StopAnim();
    void StopAnimAndResetTransform();
    void ResetTransform();
    void ResetAlpha();
    void StopAnimAndResetTransformWithAnim();

    void Highlight(bool enabled, bool isMerge);
    glm::vec4 GetHighlightColor() const;
    void Focus(bool enabled);
    void EnableHsv(bool enabled);
    void SetDecDisplay(int count);
    void SetElementSortOrder(int order);
    void SetVisible(bool value);

    void PlayAppearEffectAndAudio();
    void PlayDestroyEffectAndAudio();
    void PlayClickProduceEffectAndAudio();
    void PlayAutoProduceEffectAndAudio();
    void PlayEffectAndAudio(std::string_view effectName, std::string_view soundPath);

    void PlayLoopEffect(bool isUnlock);
    void StopLoopEffect();
    void PlayClickableEffect();
    void StopClickableEffect();
    void UpdateClickableEffectStatus();
    void CheckAndPlayCollectOrBuildSfx();
    void Tick(float deltaTime);
    /// Nothing for the element's tick to do here: no move, no tap effect to keep, no workers.
    bool RestsBetweenTicks() const;
    /// Asks the cache for what a tick reads of the view.
    void PrefetchTick() const {
        __builtin_prefetch(&_hasClickableEffectConfig);
        __builtin_prefetch(&_move);
    }
    void Dispose();
    /// Shows or hides the production timers over the element (a developer aid).
    void SwitchElementStatesShow(bool show);

    /// The rest the tweens return to.
    glm::vec2 GetBasePosition() const { return _basePosition; }
    glm::vec3 GetTargetScale() const { return _targetScale; }
    bool IsHighlighted() const { return _highlighted; }
    bool IsGrey() const { return _grey; }
    bool HasClickableEffect() const { return _clickableOn; }
    bool HasLoopEffect() const { return _ownLoopOn; }
    bool HasWorkEffect() const { return _workOn; }
    int GetRendererCount() const { return static_cast<int>(_renderers.size()); }
    /// Decorations shown now.
    int GetShownDecCount() const;
    /// Gives a flat template the parts the view works on: base/renderer, highlight, position.
    static void EnsureParts(const Ref<Node>& root);

private:
    void StartAnim(Tween tween);
    void StartAnim(Sequence sequence);
    void StepMove(float deltaTime);
    void CollectRenderers();

    ElementMainEntity& _master;
    const design_data::ConfElement* _row;
    std::vector<Ref<Node>> _decList;
    bool _decFound = false;
    std::vector<Ref<Node>> _renderers;
    Ref<Node> _highlight, _pin;
    glm::vec3 _baseScale{1.0f};
    glm::vec2 _basePosition{0.0f};
    glm::vec2 _avoidPosition{0.0f};
    bool _hasClickableEffectConfig = false;
    glm::vec3 _targetScale{1.0f};
    /// Whether each loop runs; the effect itself is absent when its template is missing.
    bool _ownLoopOn = false;
    bool _clickableOn = false;
    bool _workOn = false;
    std::shared_ptr<core::ParticleSfx> _ownLoopEffect, _clickableEffect, _collectOrBuildSfx;
    bool _isAlive = true;
    bool _highlighted = false;
    bool _grey = false;
    Ref<Node> _baseTrans, _renderTrans, _progressTrans, _collectTrans, _produceTrans;
    float _collectRadius = kDefaultCollectRadius;
    TweenHandle _anim;

    /// The eased move of the master's position.
    struct Move {
        bool active = false;
        glm::vec2 from{0.0f}, to{0.0f};
        float time = 0, elapsed = 0;
        Action finished;
    } _move;
};

}  // namespace torv::world
