/*
 * Gives several special kinds of board element their own behaviour on top of ElementMainEntity,
 * from rotating loot pictures and shaking eggs to camp power, reward packages, piles, wells and
 * upgrades. Most overrides call the base version and then add their own step, and lasting values
 * such as pile amounts and contained rewards live in the Info record. Effects that must be undone,
 * such as added power or event registrations, are paired with a later step that reverses them,
 * some guarded by a flag so that repeated calls do not count twice. Work that waits for an
 * animation holds the entity weakly and checks it again when the animation ends.
 */
#include "world/element/entities/element_kind_entities.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/world_events.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/tween.h"
#include "engine/core/random.h"
#include "engine/render/sprite_renderer.h"
#include "live_events/fire_dragon/event_fire_dragon_manager.h"
#include "live_events/missions/mission_events_registry.h"
#include "player/camp/home_manager.h"
#include "screens/world/world_bars_ui.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "tutorial/core/guide_manager.h"
#include "ui/core/base_ui.h"
#include "ui/scene/scene_helper.h"
#include "world/core/board_screens.h"
#include "world/core/game_world.h"
#include "world/element/actor/actor_helper.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_layer.h"
#include "world/element/rules/element_produce_handler.h"
#include "world/element/rules/element_up_data_handler.h"
#include "world/labels/label_helper.h"
#include "world/npc/npc_layer.h"
#include "world/query/world_helper.h"
#include "world/records/element_records.h"
#include "world/unlock/unlock_system.h"

namespace torv::world {

namespace {
/// Where an element's bars hang: its progress anchor, else the element itself.
Ref<Node> ProgressAnchorOf(const ElementMainEntity& element) {
    if (const ElementActor* actor = element.GetActor())
        if (Ref<Node> anchor = actor->GetProgressTransform()) return anchor;
    return element.GetTransform();
}
}  // namespace

namespace {

int ShakeDelay() {
    return Random::Range(ElementEggEntity::kShakeMinSeconds, ElementEggEntity::kShakeMaxSeconds);
}

// Removes an element after its shrinking animation, or at once when it has no actor to animate.
void PopDownThenPop(ElementMainEntity& element) {
    auto self = element.SharedMain();
    if (!element.GetActor()) {
        element.PopSelf();
        return;
    }
    // The callback holds a weak pointer, so a pending animation does not keep the entity alive; if
    // the entity has gone by then, nothing is popped.
    std::weak_ptr<ElementMainEntity> weak = self;
    element.GetActor()->Popdown([weak] {
        if (auto e = weak.lock()) e->PopSelf();
    });
}

}  // namespace

ElementLootEntity::ElementLootEntity(std::string name, Ref<Node> trans, ElementLayer* layer,
                                     std::shared_ptr<ElementInfo> info, const core::WorldLocation& location)
    : ElementMainEntity(std::move(name), std::move(trans), layer, std::move(info), location) {
    if (!GetTransform()) return;
    _rendererTrans = FindChild("base/renderer");
    _subActor = FindChild("base/renderer/display");
    // The resting scale is taken here, before any tween has run, because ChangeDisplay multiplies
    // it and returns to it.
    if (_rendererTrans) _orgScale = _rendererTrans->GetLocalScale();
    // The surround of a Normal orb, looping for the orb's life.
    const core::AssetUri& loop = design_data::Configure::Effect::World::OrbLevelUri[0];
    if (_rendererTrans && WorldHelper::IsEffectPacked(loop))
        _loopSfx = core::SfxManager::PlayParticleSfx(_rendererTrans, &loop, true);
}

void ElementLootEntity::Dispose() {
    // The looping effect does not end by itself, so it is stopped here; emptying the handle first
    // means a repeated Dispose will not stop it twice.
    if (auto sfx = std::exchange(_loopSfx, nullptr)) core::SfxManager::StopSfx(sfx);
    ElementMainEntity::Dispose();
}

void ElementLootEntity::SetUnlockState(bool isUnlock, bool isNew, bool fromMerge) {
    ElementMainEntity::SetUnlockState(isUnlock, isNew, fromMerge);
    Grey(!isUnlock);
}

// Sets the material on every sprite under the renderer, inactive ones included, so it also covers
// the reward picture nested beneath it.
void ElementLootEntity::Grey(bool enabled) {
    if (!_rendererTrans) return;
    std::vector<SpriteRenderer*> sprites;
    _rendererTrans->CollectInChildren(sprites, true);
    for (SpriteRenderer* sprite : sprites) sprite->SetMaterial(enabled ? Material::Grey : Material::Default);
}

void ElementLootEntity::Tick(float deltaTime) {
    ElementMainEntity::Tick(deltaTime);
    if (!IsAlive()) return;
    if (const auto& rewards = Info->ContainRewards; !rewards || rewards->empty()) return;
    _itemChangeTime += deltaTime;
    if (_itemChangeTime < kItemChangeInterval) return;
    // The timer restarts from zero, so time beyond the interval is dropped; it must be reset
    // before ChangeDisplay, which may set it again.
    _itemChangeTime = 0;
    ChangeDisplay();
}

// Steps to the next contained reward and bounces the orb when the picture really changes.
void ElementLootEntity::ChangeDisplay() {
    const auto& contained = Info->ContainRewards;
    if (!contained || contained->empty()) return;
    const auto& rewards = *contained;
    // The index wraps round the list: with three rewards, index 2 goes to (2 + 1) % 3 = 0. The
    // emptiness check above also guards this modulo against a zero size.
    _itemIndex = (_itemIndex + 1) % static_cast<int>(rewards.size());
    const int id = rewards[static_cast<std::size_t>(_itemIndex)].Id;
    if (id == _currentDisplayElementID) {
        // The same picture: move on at the next tick.
        _itemChangeTime = kItemChangeInterval;
        return;
    }
    ActorHelper::SetSubActor(_subActor, id);
    _currentDisplayElementID = id;
    // The new picture may bring sprites that have not been greyed, so a locked orb applies the
    // grey material again after each change.
    if (!IsUnlocked) Grey(true);
    if (_rendererTrans) {
        // Starting from the resting scale stops an unfinished bounce from carrying over into the
        // next one.
        _rendererTrans->SetLocalScale(_orgScale);
        // The sequence is bound to the renderer's lifeline, so it does not outlast the node it
        // scales. Its four steps overshoot, undershoot and settle, taking 0.1 + 0.13 + 0.17 + 0.17
        // = 0.57 seconds.
        Sequence seq = Sequence::Create(_rendererTrans->GetLifeline());
        seq.Append(Tween::Scale(_rendererTrans, _orgScale * 1.15f, 0.1f));
        seq.Append(Tween::Scale(_rendererTrans, _orgScale * 0.96f, 0.13f));
        seq.Append(Tween::Scale(_rendererTrans, _orgScale * 1.02f, 0.17f));
        seq.Append(Tween::Scale(_rendererTrans, _orgScale, 0.17f));
    }
}

ElementEggEntity::ElementEggEntity(std::string name, Ref<Node> trans, ElementLayer* layer,
                                   std::shared_ptr<ElementInfo> info, const core::WorldLocation& location)
    : ElementMainEntity(std::move(name), std::move(trans), layer, std::move(info), location),
      _randomTime(static_cast<float>(ShakeDelay())) {}

// A locked egg skips the base tick as well, and its shake countdown stands still until it is
// unlocked.
void ElementEggEntity::Tick(float deltaTime) {
    if (!IsAlive() || !IsUnlocked) return;
    ElementMainEntity::Tick(deltaTime);
    _randomTime -= deltaTime;
    if (_randomTime > 0) return;
    if (GetActor()) GetActor()->Shake();
    // A fresh delay is drawn after each shake, even without an actor, so the timer does not stay
    // expired and eggs do not fall into one shared rhythm.
    _randomTime = static_cast<float>(ShakeDelay());
}

ElementDragonPowerEntity::ElementDragonPowerEntity(std::string name, Ref<Node> trans, ElementLayer* layer,
                                                   std::shared_ptr<ElementInfo> info,
                                                   const core::WorldLocation& location)
    : ElementMainEntity(std::move(name), std::move(trans), layer, std::move(info), location) {
    if (const auto* row = GetConfig()) DragonPower = row->Param;
}

// Adds the element's power to the camp at most once per stay, with _counted marking that the camp
// total includes it. A new element of power 10 adds 10 and a later TakeBack removes the same 10.
// _added holds what this particular push contributed, so it is 0 for a locked, already counted or
// reloaded element.
void ElementDragonPowerEntity::OnPushLayer(bool isNew, bool fromMerge) {
    _added = 0;
    if (!IsUnlocked || _counted) return;
    // A reloaded element standing unlocked is already in the camp's saved power.
    if (isNew) {
        player::HomeManager::AddDragonPower(DragonPower);
        _added = DragonPower;
        if (!fromMerge) LabelHelper::ShowNpcDragonSceneLabel(*this, DragonPower);
    }
    // The flag is set for a reloaded element too, although nothing was added now; without it,
    // locking or removing that element would leave its power in the camp total.
    _counted = true;
}

void ElementDragonPowerEntity::SetUnlockState(bool isUnlock, bool isNew, bool fromMerge) {
    ElementMainEntity::SetUnlockState(isUnlock, isNew, fromMerge);
    // Pollution takes the power back; healing gives it again through the push work.
    if (!isUnlock) TakeBack();
}

// Reverses the count at most once. Locking, a normal pop and a merge pop all come here, so an
// element that was locked and is then popped loses its power a single time.
void ElementDragonPowerEntity::TakeBack() {
    if (!_counted) return;
    _counted = false;
    player::HomeManager::AddDragonPower(-DragonPower);
}

void ElementDragonPowerEntity::OnPopLayer() {
    TakeBack();
}

void ElementDragonPowerEntity::OnMergePopLayer() {
    TakeBack();
}

ElementPackageEntity::ElementPackageEntity(std::string name, Ref<Node> trans, ElementLayer* layer,
                                           std::shared_ptr<ElementInfo> info, const core::WorldLocation& location)
    : ElementMainEntity(std::move(name), std::move(trans), layer, std::move(info), location) {
    if (const auto& rewards = Info->ContainRewards) Rewards = *rewards;
}

// A package is neither merged nor collected; its contents come out through OnClick.
void ElementPackageEntity::OnPushLayer(bool, bool) {
    IsMergeAble = false;
    IsCollectAble = false;
    DeleteFission();
}

// Hands out every reward on or from the package's tile, then removes the package. A pair of id and
// count 3 makes three separate pushes.
void ElementPackageEntity::OnClick() {
    ElementLayer* layer = GetLayer();
    const core::Tile tile = GetLocation().GetPosition();
    if (layer) {
        GameWorld* world = layer->GetWorld();
        NpcLayer* npcs = world ? world->GetNpcLayer() : nullptr;
        const std::string detail = std::to_string(ElementID);
        for (const auto& pair : Rewards) {
            for (int i = 0; i < pair.Count; ++i) {
                // The order of the tests decides how an id is treated: creatures first, then
                // boxes, then plain elements. The box test precedes the element test so that an id
                // found in both tables is pushed as a box. An id that matches none is passed over.
                if (WorldHelper::IsNpc(pair.Id)) {
                    if (npcs)
                        npcs->PushNpc(pair.Id, ElementProduceHandler::GetWorldPosition(*this), true, ItemFrom::Element,
                                      detail);
                } else if (design_data::ConfElementBox::Get(pair.Id)) {
                    layer->PushBoxAt(tile, pair.Id, ItemFrom::Element, detail);
                } else if (design_data::ConfElement::Get(pair.Id)) {
                    layer->PushElementAt(tile, pair.Id, ElementID);
                }
            }
        }
    }
    PopDownThenPop(*this);
}

ElementPileEntity::ElementPileEntity(std::string name, Ref<Node> trans, ElementLayer* layer,
                                     std::shared_ptr<ElementInfo> info, const core::WorldLocation& location)
    : ElementMainEntity(std::move(name), std::move(trans), layer, std::move(info), location) {
    SetRemainValue(Info->PileValue);
}

// Writes the amount to the Info record, which GetRemainValue reads back, and brings the label in
// line. The label opens on the first call and is reused afterwards; since it is opened without a
// value, the refresh is needed even then.
void ElementPileEntity::SetRemainValue(int value) {
    Info->PileValue = value;
    if (!_pileUi)
        if (const Ref<Node> anchor = ProgressAnchorOf(*this))
            _pileUi = ui::SceneHelper::OpenUI<screens::WorldElementPileUI>(anchor, glm::vec3(0));
    if (const auto pile = _pileUi.As<screens::WorldElementPileUI>()) pile->RefreshInfo(value);
}

void ElementPileEntity::Dispose() {
    if (_pileUi) ui::SceneHelper::CloseUI(_pileUi);
    ElementMainEntity::Dispose();
}

ElementBlessingWellEntity::ElementBlessingWellEntity(std::string name, Ref<Node> trans, ElementLayer* layer,
                                                     std::shared_ptr<ElementInfo> info,
                                                     const core::WorldLocation& location)
    : ElementMainEntity(std::move(name), std::move(trans), layer, std::move(info), location) {
    // The filling state shows; the full one waits for the handler. (The template leaves the full
    // state active, so that its skeleton is set up with its clips from the start.)
    if (const Ref<Node> filling = FindChild("base/renderer")) filling->SetActive(true);
    if (const Ref<Node> full = FindChild("base/renderer1")) full->SetActive(false);
    if (const Ref<Node> anchor = ProgressAnchorOf(*this))
        _progressUi = ui::SceneHelper::OpenUI<screens::WorldBlessingWellUI>(
            anchor, glm::vec3(0, -kProgressDrop, 0),
            {ui::BoxParam(Info->AutoProduceInterval - Info->AutoProduceTimer),
             ui::BoxParam(Info->AutoProduceInterval)});
}

void ElementBlessingWellEntity::Tick(float deltaTime) {
    // The base tick runs first, so the bar shows the timer as it stands after this tick.
    ElementMainEntity::Tick(deltaTime);
    if (const auto bar = _progressUi.As<screens::WorldBlessingWellUI>())
        bar->RefreshInfo(Info->AutoProduceInterval - Info->AutoProduceTimer, Info->AutoProduceInterval);
}

void ElementBlessingWellEntity::Dispose() {
    ElementMainEntity::Dispose();
    if (_progressUi) ui::SceneHelper::CloseUI(_progressUi);
}

int ElementPileEntity::GetRemainValue() const {
    return Info->PileValue;
}

// Works as a toggle: a second call closes the panel that the first one opened. While an upgrade is
// under way it does nothing, so the panel cannot come back over the effect.
void ElementUpgradeEntity::UpdateEntryUIActive() {
    if (_isUpgrading) return;
    if (_entryOpen) {
        CloseEntryUI();
        return;
    }
    _entryOpen = true;
    const Ref<Node> anchor = Actor && Actor->GetProgressTransform() ? Actor->GetProgressTransform() : GetTransform();
    if (anchor)
        _upEntryUi = BoardScreens::Open(BoardScreen::UpgradeEntry, anchor, glm::vec3(0, kEntryRaise, 0),
                                        {ui::BoxParam(SharedMain())});
}

void ElementUpgradeEntity::CloseEntryUI() {
    _entryOpen = false;
    if (const Ref<ui::SceneUI> entry = std::exchange(_upEntryUi, {})) ui::SceneHelper::CloseUI(entry);
}

// Starts the upgrade, holding it back until the effect has finished when there is one to play.
// _isUpgrading rejects further calls in the meantime, so one element cannot be upgraded twice by
// quick taps.
void ElementUpgradeEntity::PlayEffectThenUpgrade() {
    if (_isUpgrading) return;
    _isUpgrading = true;
    CloseEntryUI();
    core::AudioManager::PlaySound(&design_data::Configure::Audio::UpgradeBuilding);
    const auto* row = design_data::ConfElementUp::Get(ElementID);
    std::string effect = row ? row->Effect1 : std::string();
    // The table's name is lowered to match the asset path. The parameter is unsigned char because
    // std::tolower is undefined for negative values other than EOF.
    std::ranges::transform(effect, effect.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const core::AssetUri uri("sfx/element", effect);
    // With no effect to wait for, the upgrade happens at once. The flag is cleared before Upgrade
    // here and in the callback, so Upgrade finds the element no longer marked as busy.
    if (effect.empty() || !GetTransform() || !WorldHelper::IsEffectPacked(uri)) {
        _isUpgrading = false;
        ElementUpDataHandler::Upgrade(*this);
    } else {
        std::weak_ptr<ElementMainEntity> self = SharedMain();
        core::SfxManager::PlayParticleSfx(GetTransform(), &uri, false, glm::vec2(0), [self](auto&&...) {
            // The element may have been removed while the effect played, so it is looked up again;
            // if it is gone or no longer alive, the upgrade is dropped.
            auto entity = std::dynamic_pointer_cast<ElementUpgradeEntity>(self.lock());
            if (!entity || !entity->IsAlive()) return;
            entity->_isUpgrading = false;
            ElementUpDataHandler::Upgrade(*entity);
        });
    }
    // Sent on both paths: after the upgrade when there was no effect, and otherwise normally while
    // the effect is still playing.
    core::EventManager::Send(core::StartUpgradeEffectEvent());
}

// Looks up the row by this element's own id, so the effect belongs to the entity it is called on;
// without a row, an effect name or an actor, nothing plays.
void ElementUpgradeEntity::PlayAfterUpgradeEffect() {
    const auto* row = design_data::ConfElementUp::Get(ElementID);
    if (row && !row->Effect2.empty() && GetActor()) {
        GetActor()->Popup();
        GetActor()->PlayEffectAndAudio(row->Effect2, {});
    }
}

void ElementUpgradeEntity::Dispose() {
    CloseEntryUI();
    ElementMainEntity::Dispose();
}

// Listens for mission events while unlocked and stops when locked.
void ElementQuestUpgradeEntity::SetUnlockState(bool isUnlock, bool isNew, bool fromMerge) {
    ElementMainEntity::SetUnlockState(isUnlock, isNew, fromMerge);
    // The flag mirrors the registration, so being unlocked twice in a row registers the handler
    // once, and locking an element that never registered removes nothing.
    if (isUnlock == _isMissionRegistered) return;
    _isMissionRegistered = isUnlock;
    if (isUnlock)
        live_events::MissionEventsRegistry::RegisterEvents(this, &ElementQuestUpgradeEntity::OnMissionEvent);
    else
        live_events::MissionEventsRegistry::UnRegisterEvents(this, &ElementQuestUpgradeEntity::OnMissionEvent);
}

void ElementQuestUpgradeEntity::OnMissionEvent(const core::BaseEvent& evt) {
    using live_events::EventFireDragonManager;
    if (EventFireDragonManager::GetStatus() != EventFireDragonManager::Status::Open) return;
    for (const auto& mission : Info->UpgradeMissionInfos) {
        // The order matters: HandleEvent applies the event to the mission before IsDone is asked.
        // Both must hold, so a finished mission for which HandleEvent returns false is not
        // reported again.
        if (!mission || !live_events::MissionEventsRegistry::HandleEvent(evt, mission.get()) || !mission->IsDone())
            continue;
        ShowTip();
        const std::string id = std::to_string(mission->ID);
        sdk::AnalyzerTD::Event::EventElementQuest(ChainID, mission->ID, false);
        sdk::AnalyzerTD::Event::QuestComplete(id, false);
        // One event can finish several missions, and each sends its own notice. The static cast is
        // valid because this class derives from ElementUpgradeEntity.
        core::EventManager::Send(
            core::QuestUpgradeMissionDoneEvent(std::static_pointer_cast<ElementUpgradeEntity>(SharedMain())));
    }
}

// Keeps the tip from covering an open upgrade panel and from stacking on a tip still showing; a
// tip that has been closed is replaced by a new one.
void ElementQuestUpgradeEntity::ShowTip() {
    if (IsOpenUpEntryUI()) return;
    if (_tipUI && !_tipUI->IsClosed()) return;
    _tipUI = tutorial::GuideManager::ShowElementTipText(*this, TipOffset(), kTipTapText, true, false);
}

void ElementQuestUpgradeEntity::Dispose() {
    ElementUpgradeEntity::Dispose();
    // The registry was given this object's address, so the handler must be removed before the
    // object goes. Clearing the flag makes a second Dispose skip it.
    if (_isMissionRegistered)
        live_events::MissionEventsRegistry::UnRegisterEvents(this, &ElementQuestUpgradeEntity::OnMissionEvent);
    _isMissionRegistered = false;
}

ElementBlessingStuffEntity::ElementBlessingStuffEntity(std::string name, Ref<Node> trans, ElementLayer* layer,
                                                       std::shared_ptr<ElementInfo> info,
                                                       const core::WorldLocation& location)
    : ElementMainEntity(std::move(name), std::move(trans), layer, std::move(info), location) {
    // Registered for the whole life of the entity, locked or not, since it is while locked that a
    // neighbour's unlocking matters; Dispose removes it.
    core::EventManager::Register(this, &ElementBlessingStuffEntity::OnUnlockStone);
}

void ElementBlessingStuffEntity::OnUnlockStone(const core::UnlockStoneEvent& e) {
    const core::Tile main = GetLocation().GetPosition();
    // The summed distance must be exactly 1, which admits the four side neighbours. For an element
    // at (4, 7), a stone at (4, 8) gives 1 and unlocks it, a diagonal one at (5, 8) gives 2 and is
    // ignored, and its own tile gives 0.
    if (std::abs(e.Position.x - main.x) + std::abs(e.Position.y - main.y) != 1) return;
    GameWorld* world = GetWorld();
    if (UnlockSystem* unlock = world ? world->GetUnlockSys() : nullptr) unlock->UnlockPosition(main.x, main.y);
}

void ElementBlessingStuffEntity::Dispose() {
    core::EventManager::UnRegister(this, &ElementBlessingStuffEntity::OnUnlockStone);
    ElementMainEntity::Dispose();
}

}  // namespace torv::world
