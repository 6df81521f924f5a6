/*
 * Drives the look of one element. The constructor completes the template's nodes and records its
 * resting position and scale; the animation methods kill the tween in _anim and start the next one
 * from or towards that rest. The element's own position changes by a separate path: MoveTo fills
 * _move and Tick advances it, so a move and a tween can run together. Popdown and Dispose clear
 * _isAlive, after which new moves, highlights and pop animations are refused. The loop effects
 * each have a flag that turns repeated starts into no-ops.
 */
#include "world/element/actor/element_actor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "catalog/res_define.h"
#include "core/assets/asset_uri.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/entity/template_child.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/ease.h"
#include "engine/render/sprite_renderer.h"
#include "world/element/actor/element_debugger.h"
#include "world/element/anim/element_anim_helper.h"
#include "world/element/element_layer.h"
#include "world/element/entities/element_main_entity.h"
#include "world/element/rules/element_produce_handler.h"
#include "world/factory/world_factory.h"
#include "world/map/matrix_util.h"
#include "world/query/world_helper.h"

namespace torv::world {

namespace {

Ref<Node> Child(const Ref<Node>& root, std::string_view path) {
    return core::FindTemplateChild(root, path);
}

std::string RendererName(int index) {
    return index == 0 ? std::string("renderer") : "renderer" + std::to_string(index);
}

bool IsRendererGroup(std::string_view name) {
    for (int i = 1; i < ElementActor::kMaxRendererCount; ++i)
        if (name == RendererName(i)) return true;
    return false;
}

Color ToEngineColor(glm::vec4 c) {
    return {c.r, c.g, c.b, c.a};
}

void FlattenPicture(const Ref<Node>& root) {
    // A flat picture: its sprites and children move under base/renderer, so that the tweens have
    // a picture to move apart from the element's own placement. Its further renderer groups
    // (renderer1 to renderer9, another state of the picture) go beside renderer.
    Ref<Node> base = Node::Create("base", root);
    Ref<Node> renderer = Node::Create("renderer", base);
    // Collected first, because SetParent takes nodes out of the very child list the loop would be
    // walking.
    std::vector<Ref<Node>> children;
    for (const auto& child : root->Children())
        if (child.get() != base.Get()) children.push_back(child->Self());
    for (const Ref<Node>& child : children)
        child->SetParent(IsRendererGroup(child->GetName()) ? base : renderer, false);
    // The root's own sprite is copied and then disabled, or the picture would be drawn twice, once
    // by a sprite that tweens on base do not move. One already disabled is not copied.
    if (auto* own = root->TryGet<SpriteRenderer>(); own && own->IsEnabled()) {
        Ref<SpriteRenderer> picture = renderer->Add<SpriteRenderer>();
        picture->SetSprite(own->GetSprite());
        picture->SetColor(own->GetColor());
        picture->SetFlip(own->GetFlipX(), own->GetFlipY());
        picture->SetMaterial(own->GetMaterial());
        picture->SetSortingOrder(own->GetSortingOrder());
        own->SetEnabled(false);
    }
}

// Each part is added only when its name is missing, so a template keeps a highlight or position of
// its own and a second call adds nothing.
void AddHighlightAndAnchors(const Ref<Node>& root) {
    if (!root->TryFind("highlight")) {
        Ref<Node> highlight = Node::Create("highlight", root);
        highlight->SetSiblingIndex(0);
        Ref<SpriteRenderer> glow = highlight->Add<SpriteRenderer>();
        // Through the factory, which holds the picture's sheet open: element templates do not
        // bring the effect pictures with them.
        WorldFactory::ShowSprite(glow, ElementActor::kHighlightSheet, std::string(ElementActor::kHighlightPicture));
        highlight->SetLocalScale(glm::vec3(ElementActor::kHighlightScale, ElementActor::kHighlightScale * 0.6f, 1.0f));
        Node::Create("pin", highlight);
    }
    if (!root->TryFind("position")) {
        Ref<Node> position = Node::Create("position", root);
        Node::Create("progress", position)->SetLocalPosition(glm::vec3(0.0f, 1.0f, 0.0f));
        Node::Create("collect", position)->SetLocalPosition(glm::vec3(0.0f, 0.4f, 0.0f));
        Node::Create("produce", position)->SetLocalPosition(glm::vec3(0.0f, 0.5f, 0.0f));
    }
}

}  // namespace

void ElementActor::EnsureParts(const Ref<Node>& root) {
    if (!root) return;
    // Must run before the highlight and anchors are added: it moves the root's children under base
    // and would take those along.
    if (!root->TryFind("base")) FlattenPicture(root);
    AddHighlightAndAnchors(root);
}

ElementActor::ElementActor(ElementMainEntity& master, const design_data::ConfElement* row)
    : _master(master), _row(row) {
    const Ref<Node>& root = master.GetTransform();
    EnsureParts(root);
    _baseTrans = Child(root, "base");
    _renderTrans = Child(_baseTrans, "renderer");
    _progressTrans = Child(root, "position/progress");
    _collectTrans = Child(root, "position/collect");
    _produceTrans = Child(root, "position/produce");
    _highlight = Child(root, "highlight");
    _pin = Child(_highlight, "pin");
    if (_highlight) {
        glm::vec3 p = _highlight->GetLocalPosition();
        _highlight->SetLocalPosition(glm::vec3(p.x, p.y, kHighlightDepth));
    }
    if (_baseTrans) {
        // Taken before any tween runs: resets and later scales are worked out from these values.
        _baseScale = _baseTrans->GetLocalScale();
        _basePosition = glm::vec2(_baseTrans->GetLocalPosition());
    }
    _targetScale = _baseScale;
    // Stepping aside goes 0.3 tiles towards smaller tile x, whichever neighbour is the cause.
    _avoidPosition = _basePosition - MatrixUtil::TileToWorldVector(glm::vec2(kAvoidDistance, 0));
    CollectRenderers();
    _hasClickableEffectConfig = row && !row->ClickableEffect.empty();
}

ElementActor::~ElementActor() {
    _anim.Kill();
}

void ElementActor::CollectRenderers() {
    _renderers.clear();
    if (!_baseTrans) return;
    // A template with renderer, renderer1 and renderer3 gives two groups; renderer3 is then not
    // reached by the alpha reset, the grey look or the sort order.
    for (int i = 0; i < kMaxRendererCount; ++i) {
        // The groups after the first are optional: the search stops at the first one missing.
        Ref<Node> group = i == 0 ? core::FindTemplateChild(_baseTrans, RendererName(i))
                                 : core::FindOptionalTemplateChild(_baseTrans, RendererName(i));
        if (!group) break;
        _renderers.push_back(std::move(group));
    }
}

bool ElementActor::CanDrag() const {
    return _isAlive && !_move.active;
}

// A negative time, the default, means kDefaultMoveTime, while 0 places the element at once.
void ElementActor::MoveToTilePos(core::Tile tile, Action finished, float time) {
    ElementLayer* layer = _master.GetLayer();
    const glm::vec2 target =
        layer && layer->GetWorld() ? layer->GetWorldPosition(tile) : MatrixUtil::TileIndexToWorldPos(tile);
    MoveTo(target, time < 0 ? kDefaultMoveTime : time, std::move(finished));
}

void ElementActor::MoveTo(glm::vec2 worldPosition, float time, Action finished) {
    if (!_isAlive) return;
    // A new move starts from where the element is now and replaces a running one, whose `finished`
    // is dropped unrun.
    _move = Move{true, _master.GetPosition(), worldPosition, std::max(time, 0.0f), 0, std::move(finished)};
    // With no time to spend, the element arrives and `finished` runs before MoveTo returns. That
    // callback may start another move, so `active` is read again before the ticks are woken.
    if (_move.time <= 0) StepMove(0);
    if (_move.active) _master.WakeTicks();
}

void ElementActor::SetToPosition(glm::vec2 worldPosition) {
    if (!_isAlive) return;
    // Cancels a running move without its `finished`; otherwise the next tick would pull the
    // element back onto the old path.
    _move = Move{};
    _master.SetPosition(worldPosition);
}

void ElementActor::StepMove(float deltaTime) {
    if (!_move.active) return;
    _move.elapsed += deltaTime;
    // A time of 0 counts as arrived, which also avoids dividing by it. With time 0.3 and elapsed
    // 0.15, k is 0.5 and OutQuad gives 0.75: three quarters of the way in half the time.
    const float k = _move.time <= 0 ? 1.0f : std::min(_move.elapsed / _move.time, 1.0f);
    const float eased = ApplyEase(Ease::OutQuad, k);
    _master.SetPosition(_move.from + (_move.to - _move.from) * eased);
    if (k < 1.0f) return;
    // Cleared before the callback runs, or a next move started by the callback would be wiped out
    // by the reset.
    Action finished = std::move(_move.finished);
    _move = Move{};
    if (finished) finished();
}

// The flight takes 0.5 seconds and the shrink follows for 0.25, so `finished` runs after 0.75. The
// sequence is tied to the root's lifeline and not stored in _anim, so a later StopAnim does not
// end it. Without a root or base `finished` runs at once.
void ElementActor::MoveToMergeSelf(glm::vec2 centre, Action finished) {
    _anim.Kill();
    const Ref<Node>& root = _master.GetTransform();
    if (!root || !_baseTrans) {
        if (finished) finished();
        return;
    }
    Sequence seq = Sequence::Create(root->GetLifeline());
    seq.Append(Tween::Move(root, glm::vec3(centre, root->GetWorldPosition().z), 0.5f));
    seq.Append(Tween::Scale(_baseTrans, glm::vec3(0.0f), 0.25f));
    seq.AppendCallback(std::move(finished));
}

void ElementActor::StartAnim(Tween tween) {
    _anim = std::move(tween);
}

void ElementActor::StartAnim(Sequence sequence) {
    _anim = std::move(sequence);
}

// Goes back to rest first, so an interrupted tween leaves no half-way scale or alpha behind;
// Quiver, Shake, Land and MergePop do the same. On a dead actor or one without a base nothing
// plays and `finished` does not run.
void ElementActor::Popup(Action finished) {
    if (!_isAlive || !_baseTrans) return;
    StopAnimAndResetTransform();
    StartAnim(ElementAnimHelper::AppearAnim(_baseTrans, _targetScale).OnComplete(std::move(finished)));
}

void ElementActor::Popdown(Action finished) {
    if (!_isAlive) return;
    // Cleared first, so a second Popdown returns early without running its `finished`. A move
    // under way goes on, since StepMove does not look at _isAlive.
    _isAlive = false;
    StopAnimAndResetTransform();
    _master.UnRegisterTouch();
    if (!_baseTrans) {
        if (finished) finished();
        return;
    }
    StartAnim(ElementAnimHelper::DestroyAnim(_baseTrans, kPopdownTime).OnComplete(std::move(finished)));
}

void ElementActor::Quiver() {
    if (!_isAlive || !_baseTrans) return;
    StopAnimAndResetTransform();
    StartAnim(ElementAnimHelper::QuiverAnim(_baseTrans, _targetScale));
}

void ElementActor::Shake() {
    if (!_isAlive || !_baseTrans) return;
    StopAnimAndResetTransform();
    StartAnim(ElementAnimHelper::RandomShakeAnim(_baseTrans, _basePosition, _targetScale));
}

void ElementActor::PlayAutoProduceAnim() {
    if (!_isAlive || !_baseTrans) return;
    StopAnimAndResetTransform();
    StartAnim(ElementAnimHelper::AutoProduceAnim(_baseTrans, _targetScale, kAutoProduceAnimTime));
}

void ElementActor::Land() {
    if (!_isAlive || !_baseTrans) return;
    StopAnimAndResetTransform();
    StartAnim(ElementAnimHelper::LandAnim(_baseTrans, _targetScale));
}

void ElementActor::MergePop() {
    if (!_isAlive || !_baseTrans) return;
    StopAnimAndResetTransform();
    StartAnim(ElementAnimHelper::MergePopAnim(_baseTrans, _targetScale));
}

// Only kills the tween, without the reset of the pop animations, so the base is not snapped to its
// rest before it goes aside or back.
void ElementActor::Avoid(bool enabled) {
    if (!_isAlive || !_baseTrans) return;
    _anim.Kill();
    StartAnim(ElementAnimHelper::AvoidAnim(_baseTrans, enabled ? _avoidPosition : _basePosition, _targetScale));
}

void ElementActor::Magnetic(bool enabled, std::optional<core::Tile> targetTile, bool isMerge) {
    if (!_isAlive) return;
    if (enabled) {
        _anim.Kill();
        // Without a target tile the running tween is ended and neither pull nor highlight starts.
        if (!targetTile || !_baseTrans) return;
        const core::Tile main = _master.GetLocation().GetPosition();
        glm::vec2 dir(static_cast<float>(targetTile->x - main.x), static_cast<float>(targetTile->y - main.y));
        const float length = std::sqrt(dir.x * dir.x + dir.y * dir.y);
        // Normalised so that a diagonal neighbour pulls no further than a straight one: from (4,4)
        // to (5,5) the offset (1,1) becomes about (0.71,0.71), then 0.21 tiles on each axis. The
        // element's own tile gives a zero vector, which must not be divided and pulls nowhere.
        if (length > 0) dir /= length;
        const glm::vec2 pulled = _basePosition + MatrixUtil::TileToWorldVector(dir * kAvoidDistance);
        StartAnim(ElementAnimHelper::MagneticAnim(_baseTrans, _basePosition, pulled, _targetScale, kMagneticTime));
        Highlight(true, isMerge);
        return;
    }
    StopAnimAndResetTransformWithAnim();
    Highlight(false, false);
}

// Works from _baseScale, not from the last target, so repeated calls do not multiply: with a
// template scale of 0.8, a value of 1.5 gives 1.2 and a following 1 gives 0.8 again. The target is
// stored even when no tween starts, and later resets return to it.
void ElementActor::ScaleTo(float value) {
    _anim.Kill();
    // Relative to the template's own scale, which a production scale of 1 keeps.
    _targetScale = _baseScale * glm::vec3(value, value, 1.0f);
    if (_isAlive && _baseTrans) StartAnim(ElementAnimHelper::Scale(_baseTrans, _targetScale, kScaleTime));
}

void ElementActor::SetScale(float value) {
    _anim.Kill();
    // Relative to the template's own scale, which a production scale of 1 keeps.
    _targetScale = _baseScale * glm::vec3(value, value, 1.0f);
    if (_baseTrans) _baseTrans->SetLocalScale(_targetScale);
}

void ElementActor::ShowInLevel() {
    if (!_isAlive || !_baseTrans) return;
    StopAnimAndResetTransform();
    ElementAnimHelper::ShowInLevel(_baseTrans, _targetScale);
    core::AudioManager::PlaySound("ui/se_event_produce_auto");
}

void ElementActor::StopAnim() {
    _anim.Kill();
}

void ElementActor::StopAnimAndResetTransform() {
    _anim.Kill();
    ResetTransform();
    ResetAlpha();
}

void ElementActor::ResetTransform() {
    if (!_baseTrans) return;
    // The resting depth is 0; only x and y of the template's base are remembered.
    _baseTrans->SetLocalPosition(glm::vec3(_basePosition, 0.0f));
    _baseTrans->SetLocalScale(_targetScale);
}

// Full opacity is the rest state: a sprite of the renderer groups with alpha below 1 is raised to
// it, its colour kept.
void ElementActor::ResetAlpha() {
    for (const Ref<Node>& group : _renderers) {
        std::vector<SpriteRenderer*> sprites;
        group->CollectInChildren(sprites, true);
        for (SpriteRenderer* sprite : sprites) {
            Color c = sprite->GetColor();
            if (c.a < 1.0f) sprite->SetColor({c.r, c.g, c.b, 1.0f});
        }
    }
}

void ElementActor::StopAnimAndResetTransformWithAnim() {
    _anim.Kill();
    if (_baseTrans) StartAnim(ElementAnimHelper::ResetAnim(_baseTrans, _basePosition, _targetScale));
}

void ElementActor::Highlight(bool enabled, bool isMerge) {
    if (!_isAlive) return;
    _highlighted = enabled;
    if (!_highlight) return;
    auto* frame = _highlight->TryGet<SpriteRenderer>();
    if (frame) frame->SetEnabled(enabled);
    if (!enabled) {
        if (_pin) _pin->SetActive(true);
        return;
    }
    // Switched on before the colour is asked for, because GetHighlightColor hides the pin on a
    // locked tile. For the same reason the call is made for a merge too, although white then
    // replaces its colour.
    if (_pin) _pin->SetActive(true);
    glm::vec4 colour = GetHighlightColor();
    if (isMerge) colour = glm::vec4(1.0f);
    if (frame) frame->SetColor(ToEngineColor(colour));
}

// The first match counts: red for a locked tile, the configured pin colour for an element that
// cannot move, white for one that can merge, black otherwise. An element without a layer is taken
// as unlocked. Though const, the method can hide the pin.
glm::vec4 ElementActor::GetHighlightColor() const {
    ElementLayer* layer = _master.GetLayer();
    const bool unlocked = !layer || layer->IsUnlockLocation(_master.GetLocation());
    if (!unlocked) {
        if (_pin) _pin->SetActive(false);
        return {1.0f, 0.0f, 0.0f, 1.0f};
    }
    if (!_master.IsMoveAble) return design_data::Configure::World::ElementPinColor;
    return _master.IsMergeAble ? glm::vec4(1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
}

void ElementActor::Focus(bool enabled) {
    // While BeAttacking is set neither focus nor its removal goes through, so the highlight stays
    // as it was.
    if (!_isAlive || _master.BeAttacking) return;
    Highlight(enabled, false);
    if (enabled) Quiver();
}

void ElementActor::EnableHsv(bool enabled) {
    if (!_isAlive) return;
    _grey = enabled;
    for (const Ref<Node>& group : _renderers) {
        std::vector<SpriteRenderer*> sprites;
        group->CollectInChildren(sprites, true);
        for (SpriteRenderer* sprite : sprites) sprite->SetMaterial(enabled ? Material::Grey : Material::Default);
    }
}

void ElementActor::SetDecDisplay(int count) {
    if (!_decFound) {
        // Set even when no decoration turns up, so the search runs once per actor. Missing numbers
        // are skipped and the list closes up: with only dec0 and dec2 present, a count of 2 shows
        // both.
        _decFound = true;
        for (int i = 0; i < kMaxDecCount && _renderTrans; ++i) {
            // A picture has as many decorations as it shows, from none to ten.
            if (Ref<Node> dec = core::FindOptionalTemplateChild(_renderTrans, "dec" + std::to_string(i)))
                _decList.push_back(std::move(dec));
        }
    }
    for (int i = 0; i < static_cast<int>(_decList.size()); ++i) _decList[i]->SetActive(i < count);
}

// Gives 0 until SetDecDisplay has run, because that call fills the list.
int ElementActor::GetShownDecCount() const {
    return static_cast<int>(
        std::count_if(_decList.begin(), _decList.end(), [](const Ref<Node>& d) { return d->IsActiveSelf(); }));
}

void ElementActor::SetElementSortOrder(int order) {
    for (const Ref<Node>& group : _renderers) {
        std::vector<SpriteRenderer*> sprites;
        group->CollectInChildren(sprites, true);
        for (SpriteRenderer* sprite : sprites) sprite->SetSortingOrder(order);
    }
}

void ElementActor::SetVisible(bool value) {
    _master.SetActive(value);
}

// The two halves are independent: an empty name skips its own half, and a missing base drops only
// the effect.
void ElementActor::PlayEffectAndAudio(std::string_view effectName, std::string_view soundPath) {
    if (!effectName.empty() && _baseTrans) {
        core::AssetUri uri(kEffectFolder, effectName);
        core::SfxManager::PlayParticleSfx(_baseTrans, &uri);
    }
    if (!soundPath.empty()) core::AudioManager::PlaySound(soundPath, false, 1.0f);
}

void ElementActor::PlayAppearEffectAndAudio() {
    if (_row) PlayEffectAndAudio(_row->AppearEffect, _row->AppearSound);
}
void ElementActor::PlayDestroyEffectAndAudio() {
    if (_row) PlayEffectAndAudio(_row->AttackEffect, _row->AttackSound);
}
void ElementActor::PlayClickProduceEffectAndAudio() {
    if (_row) PlayEffectAndAudio(_row->ClickEffect, _row->ClickSound);
}
void ElementActor::PlayAutoProduceEffectAndAudio() {
    if (_row) PlayEffectAndAudio(_row->AutoProductEffect, _row->AutoProductSound);
}

void ElementActor::PlayLoopEffect(bool isUnlock) {
    if (_ownLoopOn || !_row || _row->OwnEffect.empty()) return;
    // A locked element shows its loop only when the row sets EffectDisplay. This return leaves
    // _ownLoopOn false, so a later call with `isUnlock` true can still start it.
    if (!isUnlock && !_row->EffectDisplay) return;
    _ownLoopOn = true;
    if (_baseTrans) {
        core::AssetUri uri(kEffectFolder, _row->OwnEffect);
        _ownLoopEffect = core::SfxManager::PlayParticleSfx(_baseTrans, &uri, true);
    }
}

void ElementActor::StopLoopEffect() {
    _ownLoopOn = false;
    if (_ownLoopEffect) core::SfxManager::StopSfx(_ownLoopEffect, true);
    _ownLoopEffect.reset();
}

void ElementActor::PlayClickableEffect() {
    // _hasClickableEffectConfig is true only with a row, so _row needs no check of its own below.
    if (_clickableOn || !_hasClickableEffectConfig) return;
    _clickableOn = true;
    if (_baseTrans) {
        core::AssetUri uri(kEffectFolder, _row->ClickableEffect);
        _clickableEffect = core::SfxManager::PlayParticleSfx(_baseTrans, &uri, true);
    }
}

void ElementActor::StopClickableEffect() {
    if (!_clickableOn) return;
    _clickableOn = false;
    if (_clickableEffect) core::SfxManager::StopSfx(_clickableEffect, true);
    _clickableEffect.reset();
}

void ElementActor::UpdateClickableEffectStatus() {
    if (!_hasClickableEffectConfig) return;
    // RestsBetweenTicks compares _clickableOn with this same condition; change the two together,
    // or the effect would count as unsettled there and keep the element from resting.
    if (_master.IsUnlocked && ElementProduceHandler::CanClickProduce(_master))
        PlayClickableEffect();
    else
        StopClickableEffect();
}

// Acts only when the worker list has become empty or stopped being empty since the last call;
// _workOn remembers which, so repeated calls do not restart the effect.
void ElementActor::CheckAndPlayCollectOrBuildSfx() {
    if (_master.WorkerList.empty()) {
        if (!_workOn) return;
        _workOn = false;
        // Marked ended; the effect manager removes it at its next tick.
        if (_collectOrBuildSfx) core::SfxManager::StopSfx(_collectOrBuildSfx);
        _collectOrBuildSfx.reset();
        return;
    }
    if (_workOn) return;
    // Set before the base and the packing are checked, so an effect that cannot play is not tried
    // again while workers remain.
    _workOn = true;
    if (!_baseTrans) return;
    const bool building = _master.Type == design_data::ElementType::BuildSite;
    using Effects = catalog::ResDefine::SfxWorld;
    const core::AssetUri& uri = building ? Effects::EffElementBuild.Uri() : Effects::EffCommonNpcwork.Uri();
    // An effect that is not packed is not played.
    if (WorldHelper::IsEffectPacked(uri))
        _collectOrBuildSfx = core::SfxManager::PlayParticleSfx(_baseTrans, &uri, building);
}

void ElementActor::Tick(float deltaTime) {
    StepMove(deltaTime);
}

bool ElementActor::RestsBetweenTicks() const {
    // The tap effect follows the element's taps and lock, and whatever changes those wakes it.
    const bool effectSettled = !_hasClickableEffectConfig ||
                               _clickableOn == (_master.IsUnlocked && ElementProduceHandler::CanClickProduce(_master));
    // Both _workOn and WorkerList are tested because they can differ between updates: workers
    // without _workOn still need their effect started, and _workOn without workers still needs it
    // stopped.
    return effectSettled && !_move.active && !_workOn && _master.WorkerList.empty();
}

void ElementActor::SwitchElementStatesShow(bool show) {
    const Ref<Node>& root = _master.GetTransform();
    if (!root) return;
    ElementDebugger* overlay = root->TryGet<ElementDebugger>();
    if (!overlay) {
        // The overlay is created at the first showing and afterwards only enabled or disabled;
        // hiding one that was never shown adds nothing.
        if (!show) return;
        overlay = root->Add<ElementDebugger>().Get();
        overlay->SetMaster(_master.SharedMain());
    }
    overlay->SetEnabled(show);
}

// Ends a running move without its `finished`. With _isAlive false, a later MoveTo or Popup starts
// nothing.
void ElementActor::Dispose() {
    StopLoopEffect();
    _move = Move{};
    _anim.Kill();
    _isAlive = false;
}

}  // namespace torv::world
