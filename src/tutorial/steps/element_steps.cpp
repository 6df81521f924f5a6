/*
 * Points the player at board elements with tips, a hand or a ground effect, and takes the pointer
 * away once the matching event arrives. The tip actions keep a current target and a tip handle:
 * element events pick a new target through FindTarget, and PlayGuideAnim and StopGuideAnim show or
 * hide the tip on it. The steps subscribe in OnStart, finish from their event handlers and let go
 * of everything in one Release, which their destructors also call. Handlers check that their step
 * or action is still running before they act.
 */
#include "tutorial/steps/element_steps.h"

#include <utility>

#include "core/audio/sfx_manager.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/npc_events.h"
#include "core/framework/events/world_events.h"
#include "tutorial/core/guide_manager.h"
#include "tutorial/steps/step_support.h"
#include "tutorial/ui/guide_hand_ui.h"
#include "ui/core/base_ui.h"
#include "ui/core/ui_manager.h"
#include "ui/scene/scene_helper.h"
#include "world/camera/camera_operator.h"
#include "world/core/game_world.h"
#include "world/element/entities/element_main_entity.h"
#include "world/map/map_entity.h"
#include "world/npc/commands/npc_command.h"
#include "world/npc/npc_layer.h"
#include "world/stone/stone_layer.h"

namespace torv::tutorial {

using core::EventManager;

namespace {

constexpr float kTipDelay = 1.5f;
constexpr float kEffectCameraSize = 8.f;
constexpr float kEffectCameraTime = 0.5f;
constexpr glm::vec3 kHandOffset{0, 0.3f, 0};

// A handle that is set is not enough, because a tip can close itself and leave the handle behind.
bool Open(const Ref<ui::BaseUI>& ui) {
    return ui && !ui->IsClosed();
}

// The caller's handle is emptied even when the UI had already closed, so a repeated call finds
// nothing to do.
void Close(Ref<ui::BaseUI>& ui) {
    if (Open(ui)) ui::UIManager::CloseUI(ui);
    ui = {};
}

/// Whether the target of a creature's command is this element.
bool Targets(const core::NpcCommandRef& command, const std::shared_ptr<world::ElementMainEntity>& element) {
    // Compares the objects and not their ids: a command on another element of the same id does not
    // count.
    return command && element && command->Target.get() == element.get();
}

/// Plays a looping effect under the ground piece of a tile, or nothing when the tile has none.
std::shared_ptr<core::BaseSfx> PlayOnTile(core::Tile tile, const core::AssetUri& effect) {
    world::GameWorld* world = steps::LoadedWorld();
    // The caller gets null when the world, the stone layer or the tile's ground piece is missing,
    // and has to accept that no effect plays.
    if (!world || !world->GetStoneLayer()) return nullptr;
    world::StoneEntity* stone = world->GetStoneLayer()->GetStone(tile);
    if (!stone) return nullptr;
    return core::SfxManager::PlayParticleSfx(stone->GetTransform(), &effect, true);
}

/// A creature standing in front of the element the lesson points at leaves the lesson's taps to it.
void LeaveTapsTo(const std::shared_ptr<world::ElementMainEntity>& element) {
    if (world::GameWorld* world = steps::LoadedWorld(); world && world->GetNpcLayer())
        world->GetNpcLayer()->LeaveTapsTo(element);
}

}  // namespace

// --- ClickElementAction -----------------------------------------------------------------------

ClickElementAction::ClickElementAction(std::vector<int> ids) : _ids(std::move(ids)) {}
// The flag, not the value of the chain id, decides which lookup FindTarget and PointsAt use.
ClickElementAction::ClickElementAction(int chainId) : _chainId(chainId), _isChainId(true) {}

ClickElementAction::~ClickElementAction() {
    _delayRoutine.Stop();
}

bool ClickElementAction::IsTipShown() const {
    return Open(_tipTextUI);
}

void ClickElementAction::FindTarget() {
    if (!steps::LoadedWorld()) return;
    auto found = _isChainId ? steps::FirstLiveElementOfChain(_chainId) : steps::FirstLiveElement(_ids);
    // When the lookup finds nothing, the former target is kept. That shows no tip on an element
    // that has gone, because PlayGuideAnim checks that it is live.
    if (found) _entity = std::move(found);
    LeaveTapsTo(_entity);
}

bool ClickElementAction::PointsAt(glm::vec2 screen) const {
    // The tip stands on one, but a tap on any of them does what the lesson asks.
    return _isChainId ? steps::LiveChainElementShowsAt(_chainId, screen) : steps::LiveElementShowsAt(_ids, screen);
}

void ClickElementAction::OnStart() {
    FindTarget();
    // The handlers are active during the delay, so an element placed within the first 1.5 seconds
    // brings the tip up early; ShowLater then finds it open and adds no second one. The call is
    // virtual, so a derived action's own handlers are registered here too.
    RegisterEvent();
    _delayRoutine.Stop();
    _delayRoutine = core::RoutineHandle::Start(ShowLater(kTipDelay), *this);
}

Task<> ClickElementAction::ShowLater(float seconds) {
    co_await Seconds{seconds};
    // The target is read after the wait, so the tip goes to the element that is current by then
    // and not the one found at the start.
    if (_isStarted) PlayGuideAnim(_entity);
}

void ClickElementAction::PlayGuideAnim(const std::shared_ptr<world::ElementMainEntity>& element) {
    // An open tip is left alone, so moving it to another element takes a StopGuideAnim first.
    if (!steps::IsLive(element) || IsTipShown()) return;
    _tipTextUI = GuideManager::ShowElementTipText(*element, element->TipOffset(), world::ElementMainEntity::kTipTapText,
                                                  true, false);
}

void ClickElementAction::StopGuideAnim() {
    Close(_tipTextUI);
}

void ClickElementAction::RegisterEvent() {
    EventManager::Register(this, &ClickElementAction::OnElementPush);
    EventManager::Register(this, &ClickElementAction::OnElementPop);
    EventManager::Register(this, &ClickElementAction::OnPreUnloadWorld);
}

// Must mirror RegisterEvent line for line: a handler left registered would go on being called
// after the action has stopped.
void ClickElementAction::UnRegisterEvent() {
    EventManager::UnRegister(this, &ClickElementAction::OnElementPush);
    EventManager::UnRegister(this, &ClickElementAction::OnElementPop);
    EventManager::UnRegister(this, &ClickElementAction::OnPreUnloadWorld);
}

// A send under way when the action stops still reaches these handlers; a stopped action shows
// nothing more.
void ClickElementAction::OnElementPush(const core::PushElementEvent&) {
    // While a tip is up, new elements do not draw it away; a placed element matters only when no
    // tip is showing.
    if (!_isStarted || IsTipShown()) return;
    FindTarget();
    PlayGuideAnim(_entity);
}

void ClickElementAction::OnElementPop(const core::PopElementEvent& e) {
    // Only the loss of the current target counts. The order below matters: the old tip must close
    // before PlayGuideAnim runs, since an open tip makes it return early.
    if (!_isStarted || !e.Master || e.Master != _entity) return;
    StopGuideAnim();
    FindTarget();
    PlayGuideAnim(_entity);
}

void ClickElementAction::OnPreUnloadWorld(const core::PreUnloadWorldEvent&) {
    // Stops ahead of the unload, because OnStop reaches the creature layer only through a loaded
    // world.
    Stop();
}

void ClickElementAction::OnStop() {
    // The delay goes first, so that ShowLater cannot open a tip after the one below has been
    // closed.
    _delayRoutine.Stop();
    LeaveTapsTo(nullptr);
    StopGuideAnim();
    UnRegisterEvent();
}

// --- CollectElementAction ---------------------------------------------------------------------

CollectElementAction::CollectElementAction(std::vector<int> ids) : ClickElementAction(std::move(ids)) {}
CollectElementAction::~CollectElementAction() = default;

// Unlike the base version, an open tip does not stop this one: it is closed and replaced, so the
// call can be repeated for the same element.
void CollectElementAction::PlayGuideAnim(const std::shared_ptr<world::ElementMainEntity>& element) {
    if (!steps::IsLive(element)) return;
    // A fresh tip each time: the last one closed itself with its double tap.
    Close(_tipTextUI);
    _tipTextUI = GuideManager::ShowElementTipText(*element, element->TipOffset(), "GuideText_TipDoubleTap", true, true);
}

void CollectElementAction::StopGuideAnim() {
    ClickElementAction::StopGuideAnim();
}

void CollectElementAction::RegisterEvent() {
    // The base handlers stay in use, so this tip also follows elements as they come and go.
    // UnRegisterEvent calls its base in the same way, and OnStop's single call undoes both sets.
    ClickElementAction::RegisterEvent();
    EventManager::Register(this, &CollectElementAction::OnContractStart);
    EventManager::Register(this, &CollectElementAction::OnContractAbort);
    EventManager::Register(this, &CollectElementAction::OnContractComplete);
}

void CollectElementAction::UnRegisterEvent() {
    ClickElementAction::UnRegisterEvent();
    EventManager::UnRegister(this, &CollectElementAction::OnContractStart);
    EventManager::UnRegister(this, &CollectElementAction::OnContractAbort);
    EventManager::UnRegister(this, &CollectElementAction::OnContractComplete);
}

void CollectElementAction::OnContractStart(const core::NpcBeginDoCommandEvent& e) {
    // The target itself is kept while the tip is hidden, so that the fail and success handlers can
    // recognise it and bring the tip back.
    if (_isStarted && Targets(e.Command, _entity)) StopGuideAnim();
}

void CollectElementAction::OnContractAbort(const core::NpcDoCommandFailEvent& e) {
    if (_isStarted && Targets(e.Command, _entity)) PlayGuideAnim(_entity);
}

void CollectElementAction::OnContractComplete(const core::NpcDoCommandSuccessEvent& e) {
    // Only a finished collection brings the tip back here. If it used the element up, the live
    // check in PlayGuideAnim keeps the tip away, and OnElementPop moves on to the next target.
    if (!_isStarted || !e.Command || e.Command->CommandType != world::NpcCommandType::Collect) return;
    if (Targets(e.Command, _entity)) PlayGuideAnim(_entity);
}

// --- DoubleClickElement -----------------------------------------------------------------------

DoubleClickElement::DoubleClickElement(int guideId, int elementId) : GuideStep(guideId), _elementId(elementId) {}

DoubleClickElement::~DoubleClickElement() {
    Release();
}

void DoubleClickElement::OnStart() {
    auto element = steps::FirstLiveElement(_elementId);
    // With no element to point at, the step finishes before it opens a hand or subscribes.
    if (!element) {
        Finish();
        return;
    }
    _handUI = ui::SceneHelper::OpenUI<GuideHandSceneUI>(*element, kHandOffset,
                                                        ui::UIParams{std::any(HandMotionType::DoubleClickElement)});
    // The check keeps a second start from subscribing the handler twice, which would call it twice
    // for one double tap.
    if (!_subscriptions.Active()) _subscriptions.Add(this, &DoubleClickElement::OnDoubleClickElement);
}

void DoubleClickElement::OnDoubleClickElement(const core::DoubleClickElementEvent& e) {
    if (IsGuiding && e.Master && world::GetElementId(*e.Master) == _elementId) Finish();
}

void DoubleClickElement::CloseHand() {
    // The hand may have closed by itself; either way the handle is dropped, so a later Release has
    // no hand to close.
    if (_handUI && !_handUI->IsClosed()) ui::SceneHelper::CloseUI(Ref<ui::SceneUI>(_handUI));
    _handUI = {};
}

void DoubleClickElement::Release() {
    CloseHand();
    _subscriptions.End();
}

void DoubleClickElement::OnFinish() {
    Release();
}

void DoubleClickElement::OnClear() {
    Release();
}

// --- PlayMergeEffect --------------------------------------------------------------------------

PlayMergeEffect::PlayMergeEffect(int guideId, core::Tile tile, core::AssetUri effectUrl)
    : GuideStep(guideId), _tileIndies(tile), _effectUrl(std::move(effectUrl)) {}

PlayMergeEffect::~PlayMergeEffect() {
    Release();
}

void PlayMergeEffect::OnStart() {
    if (world::GameWorld* world = steps::LoadedWorld(); world && world->GetMap()) {
        // The step does not wait for this move or block input, so a tap or drag during the half
        // second already finishes it. Without a camera the effect still plays.
        if (auto* camera = world->GetMap()->GetCameraOperator())
            camera->MoveTo(world->GetTileWorldPosWithIndex(_tileIndies), kEffectCameraSize, kEffectCameraTime);
    }
    // The effect loops, so one from an earlier start must be stopped before its handle is
    // overwritten; nothing else could stop it afterwards.
    StopEffect();
    _effect = PlayOnTile(_tileIndies, _effectUrl);
    // One check covers both subscriptions, as they are added together and ended together in
    // Release.
    if (!_subscriptions.Active()) {
        _subscriptions.Add(this, &PlayMergeEffect::OnClickElement);
        _subscriptions.Add(this, &PlayMergeEffect::OnDragElement);
    }
}

void PlayMergeEffect::OnClickElement(const core::ClickElementEvent&) {
    if (IsGuiding) Finish();
}

void PlayMergeEffect::OnDragElement(const core::DragElementEvent&) {
    if (IsGuiding) Finish();
}

void PlayMergeEffect::StopEffect() {
    // The member is emptied before the stop call, so a second call finds null and does nothing. A
    // null from PlayOnTile is passed over in the same way.
    if (auto effect = std::exchange(_effect, nullptr)) core::SfxManager::StopSfx(effect);
}

void PlayMergeEffect::Release() {
    StopEffect();
    _subscriptions.End();
}

void PlayMergeEffect::OnFinish() {
    Release();
}

void PlayMergeEffect::OnClear() {
    Release();
}

// --- PlayMergeEffectAction --------------------------------------------------------------------

PlayMergeEffectAction::PlayMergeEffectAction(core::Tile tile, core::AssetUri effectUrl)
    : _tileIndies(tile), _effectUrl(std::move(effectUrl)) {}

PlayMergeEffectAction::~PlayMergeEffectAction() {
    // Covers an action destroyed while its effect still plays; after OnStop the handle is already
    // null.
    if (auto effect = std::exchange(_effect, nullptr)) core::SfxManager::StopSfx(effect);
}

void PlayMergeEffectAction::OnStart() {
    // On a tile with no ground piece the handle stays null, and the action runs without an effect.
    _effect = PlayOnTile(_tileIndies, _effectUrl);
}

void PlayMergeEffectAction::OnStop() {
    if (auto effect = std::exchange(_effect, nullptr)) core::SfxManager::StopSfx(effect);
}

}  // namespace torv::tutorial
