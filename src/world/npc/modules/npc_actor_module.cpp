/*
 * Drives what the player sees of one creature: clips, facing, carried item, effects and scripted
 * motions. The constructor looks up the child nodes by path, and most methods tolerate a missing
 * one. Arrival pops run in _motion and merge flights in _sequence; each new motion first calls
 * StopMotion, so they don't fight over the same body. Facing is shared state: SetDirection stores
 * it, and the sleep effect and the scale of the pops read it. The sleep effect is polled from the
 * work module on each Tick, not pushed by it.
 */
#include "world/npc/modules/npc_actor_module.h"

#include <cmath>
#include <numbers>

#include "catalog/res_define.h"
#include "core/assets/asset_uri.h"
#include "core/audio/sfx_manager.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/ease.h"
#include "engine/anim/skeleton.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/random.h"
#include "engine/render/drawable.h"
#include "engine/scene/node.h"
#include "world/element/actor/actor_helper.h"
#include "world/npc/commands/behaviour_tree_helper.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/entity/npc_states_script.h"
#include "world/npc/npc_layer.h"
#include "world/npc/work/npc_helper.h"
#include "world/query/world_helper.h"

namespace torv::world {

namespace {

/// Height of a model without a name label, in world units.
constexpr float kDefaultHeight = 1.2f;
/// Canvas units to world units.
constexpr float kCanvasScale = 0.01f;
constexpr std::string_view kNewEffectFolder = "sfx/world";

/// Eases a share of time in and out: the flight out of a merge starts fast and lands softly.
float EaseOutCubic(float t) {
    // Half of the time covers 0.875 of the way.
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

/// The body grows past its size and settles, as the merge curves do.
float Overshoot(float t) {
    // Two pieces that meet at 1.15: the rise takes the first 60% of the time, the settling the
    // rest. At 0.8 the result is 1.15 - 0.15 * 0.5 = 1.075, and at 1 it is exactly 1.
    if (t < 0.6f) return 1.15f * EaseOutCubic(t / 0.6f);
    return 1.15f - 0.15f * ((t - 0.6f) / 0.4f);
}

/// Every picture of a subtree goes clear, then fades in over `seconds` inside the sequence.
void FadeIn(Sequence& sequence, const Ref<Node>& node, float seconds) {
    if (!node) return;
    std::vector<Drawable*> drawables;
    node->CollectInChildren(drawables, true);
    bool first = true;
    for (Drawable* d : drawables) {
        auto* colorable = dynamic_cast<Colorable*>(d);
        if (!colorable) continue;
        Color c = colorable->GetColor();
        c.a = 0;
        // Cleared right now and not by the tween, so nothing shows at full strength before the
        // sequence starts.
        colorable->SetColor(c);
        const Tween fade = Tween::Fade(*colorable, 1, seconds);
        // Both callers append a single tween before this call, so joining it and inserting at 0
        // start all the fades together. A call later in a sequence would split them: the first
        // fade with the latest tween, the others at the beginning.
        if (first)
            sequence.Join(fade);
        else
            sequence.Insert(0, fade);
        first = false;
    }
}

/// Every picture of a subtree fully shown again (a fade broken off leaves none clear).
void Opaque(const Ref<Node>& node) {
    if (!node) return;
    std::vector<Drawable*> drawables;
    node->CollectInChildren(drawables, true);
    for (Drawable* d : drawables)
        if (auto* colorable = dynamic_cast<Colorable*>(d)) {
            Color c = colorable->GetColor();
            c.a = 1;
            colorable->SetColor(c);
        }
}

void SetSorting(const Ref<Node>& node, int order) {
    if (!node) return;
    std::vector<Drawable*> drawables;
    node->CollectInChildren(drawables, true);
    for (Drawable* d : drawables) d->SetSortingOrder(order);
}

}  // namespace

// --- The flight out of a merge -------------------------------------------------------------------

float NpcPopupFromMergeAnimationInfo::DistanceAt(float t) const {
    return EaseOutCubic(std::clamp(t, 0.0f, 1.0f));
}

float NpcPopupFromMergeAnimationInfo::ScaleAt(float t) const {
    return Overshoot(std::clamp(t, 0.0f, 1.0f));
}

Sequence NpcPopupFromMergeAnimationInfo::GetPopupFromMergeSequence(const Ref<Node>& moved, const Ref<Node>& scaled,
                                                                   NpcDirection& outDirection,
                                                                   const Object& owner) const {
    const int angle = Random::Range(popAngelMin, popAngelMax);
    const float radians = static_cast<float>(angle) * std::numbers::pi_v<float> / 180.0f;
    // A unit vector, so the flight is `distance` long whatever the angle. With 60 degrees,
    // distance 2 and a start at x 5, the end lies at x 6 and the creature faces right.
    const glm::vec2 way(std::cos(radians), std::sin(radians));
    const glm::vec3 start = moved ? moved->GetLocalPosition() : glm::vec3(0);
    const glm::vec2 end = glm::vec2(start) + way * distance;
    outDirection = start.x < end.x ? NpcDirection::Right : NpcDirection::Left;
    Sequence sequence = Sequence::Create(owner);
    const float duration = time;
    const float dist = distance;
    // The nodes can be destroyed during the flight. The raw pointers are used only after the
    // matching lifeline has been locked and still has its object.
    std::weak_ptr<Lifeline> movedLife = moved ? moved.GetLifeline() : nullptr;
    Node* movedNode = moved.Get();
    Node* scaledNode = scaled.Get();
    std::weak_ptr<Lifeline> scaledLife = scaled ? scaled.GetLifeline() : nullptr;
    sequence.Append(Tween::Value<float>(owner, 0.0f, 1.0f, duration, [=, this](const float& t) {
        if (auto life = movedLife.lock(); life && life->object)
            movedNode->SetLocalPosition(glm::vec3(glm::vec2(start) + way * (DistanceAt(t) * dist), start.z));
        // Moving and scaling are checked apart, so losing one node doesn't stop the other.
        if (auto life = scaledLife.lock(); life && life->object) scaledNode->SetLocalScale(ScaleAt(t));
    }));
    return sequence;
}

// --- The view ------------------------------------------------------------------------------------

NpcActorModule::NpcActorModule(BaseNpc* master) : NpcBaseModule(master) {
    _baseTrans = master->FindChild(kBasePath);
    _highlightObj = master->FindChild(kHighlightPath);
    _nameObj = master->FindChild(kCanvasPath);
    _collectTransform = master->FindChild(kCarryPath);
    // The resting place of the body, kept because Popup moves the body and can be broken off
    // halfway; PopupFromMerge puts it back here.
    if (_baseTrans) _baseLocalPos = _baseTrans->GetLocalPosition();
    Ref<Skeleton> skeleton = _baseTrans ? _baseTrans->GetInChildren<Skeleton>(true) : Ref<Skeleton>();
    _animation = std::make_unique<NpcAnimation>(skeleton);
    Height = kDefaultHeight;
    // The label's canvas height replaces the default: an anchored y of 120 gives 1.2 world units.
    if (Ref<Node> name = master->FindChild(kNamePath))
        if (auto* rect = name->TryGet<RectTransform>()) Height = rect->GetAnchoredPosition().y * kCanvasScale;
    // Starts without focus and without a carried item, whatever the prefab shows.
    Highlight(false);
    ShowCarry(0, false);
}

NpcActorModule::~NpcActorModule() = default;

void NpcActorModule::Tick(float) {
    // Runs every tick, which is cheap because both calls return early when the effect is already
    // in the wanted state. An effect that could not be played is tried again on the next tick.
    if (Master().Work && Master().Work->ShowSleepSfx())
        PlaySleepEffect();
    else
        StopSleepEffect();
}

void NpcActorModule::Dispose() {
    StopNewEffect();
    StopMotion();
    if (_animation) _animation->Dispose();
}

void NpcActorModule::Highlight(bool enabled) {
    if (_highlightObj) _highlightObj->SetActive(enabled);
    if (_nameObj) _nameObj->SetActive(enabled);
}

void NpcActorModule::SetDirection(NpcDirection direction) {
    // Stored before the refresh, since PlaySleepEffect picks its asset from Direction.
    Direction = direction;
    _animation->SetDirection(direction);
    RefreshSleepEffect();
}

void NpcActorModule::PlayIdleAnimLoop() {
    _animation->Play(NpcClip::Idle, true);
}
void NpcActorModule::PlayMagicAnimLoop() {
    _animation->Play(NpcClip::Magic, true);
}
void NpcActorModule::PlayAttackAnim() {
    // Played once, unlike the looping clips, so AnimationIsEnd can become true; it stays false
    // while a loop is current.
    _animation->Play(NpcClip::Attack, false);
}
void NpcActorModule::PlayBuildAnimLoop() {
    _animation->Play(NpcClip::Build, true);
}
void NpcActorModule::PlayCollectAnimLoop() {
    _animation->Play(NpcClip::Collect, true);
}
void NpcActorModule::PlayDieAnim() {
    _animation->Play(NpcClip::Die, false);
}
void NpcActorModule::PlaySpecialAnimLoopRandom() {
    _animation->Play(GetNpcAnimationName(), true);
}
void NpcActorModule::PlayAnimation(std::string_view name, bool loop) {
    _animation->Play(name, loop);
}

std::string NpcActorModule::GetNpcAnimationName() const {
    // Enemies get the plain idle clip only. For others a drawn 0 falls to the default, which is
    // the same plain clip.
    if (Master().IsEnemy()) return std::string(NpcClip::Idle);
    switch (Random::Range(0, 4)) {
        case 1:
            return std::string(NpcClip::IdleLook);
        case 2:
            return std::string(NpcClip::IdleSpecial1);
        case 3:
            return std::string(NpcClip::IdleSpecial2);
        default:
            return std::string(NpcClip::Idle);
    }
}

bool NpcActorModule::AnimationIsEnd() const {
    return _animation->IsEnd();
}

const std::string& NpcActorModule::GetCurrentAnimation() const {
    return _animation->GetCurrentName();
}

void NpcActorModule::ShowCarry(int id, bool isBox) {
    if (isBox)
        if (const auto* box = design_data::ConfElementBox::Get(id)) id = box->ElementID;
    Ref<Node> sub = ActorHelper::SetSubActor(_collectTransform, id,
                                             [](const Ref<Node>& model) { SetSorting(model, kCarrySortingOrder); });
    // Nothing to show, as after putting an item down, so there is no pop to play.
    if (!sub) return;
    // The model's own scale must be read before it is set to 0, as the pop ends on it. With s = 2
    // the steps are 0, 2.3, 1.7, 2.1 and 2, in 0.6 seconds overall.
    const float s = sub->GetLocalScale().x;
    sub->SetLocalScale(glm::vec3(0, 0, 1));
    Sequence pop = Sequence::Create(_owner);
    pop.Append(Tween::Scale(sub, glm::vec3(1.15f * s, 1.15f * s, 1), 0.15f));
    FadeIn(pop, sub, 0.1f);
    pop.Append(Tween::Scale(sub, glm::vec3(0.85f * s, 0.85f * s, 1), 0.15f));
    pop.Append(Tween::Scale(sub, glm::vec3(1.05f * s, 1.05f * s, 1), 0.15f));
    pop.Append(Tween::Scale(sub, glm::vec3(s, s, 1), 0.15f));
}

void NpcActorModule::PlaySleepEffect() {
    if (_sleepSfx) return;
    // The picture goes to the side opposite the facing. Any direction but Left, None included,
    // takes the second asset.
    const auto& uri = Direction == NpcDirection::Left ? catalog::ResDefine::SfxWorld::ElementNpcSleepright
                                                      : catalog::ResDefine::SfxWorld::ElementNpcSleepleft;
    if (!WorldHelper::IsEffectPacked(uri.Uri())) return;
    // Looping and attached to the creature at half its height, 0.6 units up with the default.
    _sleepSfx = core::SfxManager::PlayParticleSfx(Master().GetTransform(), &uri.Uri(), true, glm::vec2(0, Height / 2));
}

void NpcActorModule::StopSleepEffect() {
    if (!_sleepSfx) return;
    core::SfxManager::StopSfx(_sleepSfx);
    _sleepSfx.reset();
}

void NpcActorModule::RefreshSleepEffect() {
    // Without this return, every turn of a creature that is awake would start the effect.
    if (!_sleepSfx) return;
    StopSleepEffect();
    PlaySleepEffect();
}

float NpcActorModule::FacingSign() const {
    // The turn is a mirrored x scale. When the skeleton sits on the body node itself, a pop that
    // wrote a plain scale would turn the creature back to the right; when it sits deeper, the body
    // can be scaled freely.
    const bool bodyTurns = _animation && _animation->GetNode() == _baseTrans.Get();
    return bodyTurns && Direction == NpcDirection::Left ? -1.0f : 1.0f;
}

void NpcActorModule::Popup() {
    StopMotion();
    if (!_baseTrans) return;
    // The landing place, read before the body is moved to the origin below.
    const glm::vec3 p = _baseTrans->GetLocalPosition();
    const float f = FacingSign();
    // Only x carries the sign: facing left, size(0.8) is (-0.8, 0.8, 0.8).
    const auto size = [f](float s) { return glm::vec3(f * s, s, s); };
    _baseTrans->SetLocalScale(size(0));
    _baseTrans->SetLocalPosition(glm::vec3(0, 0, p.z));
    // Appear at 0.8 size, hop 0.2 up while stretching, drop back while squashing, then settle at
    // full size: 0.05 + 0.08 + 0.04 + 0.1 = 0.27 seconds.
    _motion = Sequence::Create(_owner);
    _motion.Append(Tween::Scale(_baseTrans, size(0.8f), 0.05f));
    FadeIn(_motion, _baseTrans, 0.05f);
    _motion.Append(Tween::MoveLocal(_baseTrans, glm::vec3(0, 0.2f, p.z), 0.08f));
    _motion.Join(Tween::Scale(_baseTrans, size(1.15f), 0.08f));
    _motion.Append(Tween::MoveLocal(_baseTrans, p, 0.04f));
    _motion.Join(Tween::Scale(_baseTrans, size(0.85f), 0.04f));
    _motion.Append(Tween::Scale(_baseTrans, size(1.0f), 0.1f));
    PlayNewEffect();
}

void NpcActorModule::PlayNewEffect() {
    // At most one arrival effect at a time; the earlier one ends even if no new one follows.
    StopNewEffect();
    const auto* row = Master().GetConfig();
    if (!row || row->AppearEffect.empty() || !_baseTrans) return;
    const core::AssetUri uri(kNewEffectFolder, row->AppearEffect);
    if (!WorldHelper::IsEffectPacked(uri)) return;
    _newSfx = core::SfxManager::PlayParticleSfx(_baseTrans, &uri, false, glm::vec2(0));
    // Two sorting steps lower, to sit behind the body.
    if (_newSfx) core::EngineHelper::AddSortingOrder(_newSfx->GetTransform(), -2);
}

void NpcActorModule::StopNewEffect() {
    if (!_newSfx) return;
    // An effect that has run out needs no stopping; only the handle is let go.
    if (!_newSfx->IsEnd()) core::SfxManager::StopSfx(_newSfx);
    _newSfx.reset();
}

void NpcActorModule::PopupFromMerge(glm::vec2) {
    StopMotion();
    if (!_baseTrans) return;
    _baseTrans->SetLocalScale(0.0f);
    _baseTrans->SetLocalPosition(_baseLocalPos);
    const NpcPopupFromMergeAnimationInfo info;
    NpcDirection out = NpcDirection::None;
    // The whole creature travels while only the body grows from 0, so the ring and name keep their
    // size. Building the sequence also fills `out`, which is why SetDirection comes after it.
    _sequence = info.GetPopupFromMergeSequence(Master().GetTransform(), _baseTrans, out, _owner);
    std::weak_ptr<BaseNpc> weak = Master().weak_from_this();
    // The creature's position counts as moved only once it has landed. The weak pointer keeps the
    // sequence from holding the creature alive.
    _sequence.OnComplete(_owner, [weak] {
        if (auto npc = weak.lock()) npc->OnMoved();
    });
    SetDirection(out);
    // The flight scales the body as a whole; a body that carries the turn keeps it.
    if (FacingSign() < 0)
        _sequence.OnUpdate(_owner, [base = _baseTrans] {
            if (!base) return;
            glm::vec3 s = base->GetLocalScale();
            // The absolute value makes this repeatable: 0.5 becomes -0.5, and -0.5 stays as it is
            // on a later update.
            s.x = -std::abs(s.x);
            base->SetLocalScale(s);
        });
}

void NpcActorModule::MoveToMergeSelf(glm::vec2 centre, std::function<void()> finished) {
    StopMotion();
    _sequence = Sequence::Create(_owner);
    const float z = Master().GetTransform()->GetLocalPosition().z;
    // Half a second of moving, then a quarter of shrinking, then the callback. Without a body the
    // shrink is skipped and the callback comes after the move. The creature's z is kept, so its
    // depth doesn't change.
    _sequence.Append(Tween::MoveLocal(Master().GetTransform(), glm::vec3(centre, z), 0.5f));
    if (_baseTrans) _sequence.Append(Tween::Scale(_baseTrans, 0.0f, 0.25f));
    if (finished) _sequence.AppendCallback(_owner, std::move(finished));
}

void NpcActorModule::ShowLabel(TweenHandle tween) {
    // Held here so that StopMotion can end it together with the other motions.
    _labelSequence = std::move(tween);
}

void NpcActorModule::StopMotion() {
    // Must be asked before the kill: a pop cut short during its fade would leave the sprites half
    // clear. Scale and position are not restored; Popup and PopupFromMerge set their own starting
    // values.
    if (_motion.IsValid() && !_motion.IsDone()) Opaque(_baseTrans);
    _motion.Kill();
    _sequence.Kill();
    _labelSequence.Kill();
}

void NpcActorModule::SwitchNpcStates() {
    const NpcLayer* layer = Master().GetLayer();
    const bool show = layer && layer->NpcStatesIsShow;
    Ref<Node> node = Master().GetTransform();
    if (!node) return;
    auto* script = node->TryGet<NpcStatesScript>();
    // The label component is added the first time it is wanted and afterwards only switched on and
    // off. A creature without a layer counts as hidden.
    if (!script && show) {
        auto added = node->Add<NpcStatesScript>();
        added->SetMaster(Master().weak_from_this());
        script = added.Get();
    }
    if (script) script->SetEnabled(show);
}

}  // namespace torv::world
