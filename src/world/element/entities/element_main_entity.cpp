/*
 * Runs an element from its saved record to its removal. SetUnlockState takes the abilities from
 * the table row and builds the producers and, if unlocked, the handler; Tick then drives handler,
 * producers and actor in that order. An element may rest between ticks, so a change that gives it
 * work has to call WakeTicks. Taps pass from OnClick, through a confirmation where the row asks
 * for it, to DoClick and the handler, while OnDamage yields the rewards and pops the element once
 * its hp is gone. Handlers and producers may remove their element, hence the local shared pointers
 * around those calls.
 */
#include "world/element/entities/element_main_entity.h"

#include <algorithm>

#include "catalog/res_define.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/input/touch_system.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "engine/core/clock.h"
#include "player/chains/chain_data_handler.h"
#include "player/player_manager.h"
#include "player/systems/setting_system.h"
#include "save/records/record_enums.h"
#include "screens/world/world_hint_ui.h"
#include "screens/world/world_tips_ui.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "ui/scene/scene_helper.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/core/world_tips_system.h"
#include "world/element/actor/element_actor.h"
#include "world/element/element_layer.h"
#include "world/element/handlers/element_handler.h"
#include "world/element/rules/element_produce_handler.h"
#include "world/element/rules/fission_item.h"
#include "world/labels/label_helper.h"
#include "world/npc/commands/behaviour_tree_helper.h"
#include "world/npc/commands/npc_command.h"
#include "world/query/world_helper.h"
#include "world/records/element_records.h"

namespace torv::world {

namespace {

// Ignores a null npc and one already listed, so a worker announced twice counts once and a single
// RemoveOnce takes it off again.
void AddOnce(std::vector<std::shared_ptr<BaseNpc>>& list, const std::shared_ptr<BaseNpc>& npc) {
    if (npc && std::find(list.begin(), list.end(), npc) == list.end()) list.push_back(npc);
}
void RemoveOnce(std::vector<std::shared_ptr<BaseNpc>>& list, const std::shared_ptr<BaseNpc>& npc) {
    auto it = std::find(list.begin(), list.end(), npc);
    if (it != list.end()) list.erase(it);
}

/// Where an attacked element gives way. On the front layer, not on the element: the element leaves
/// the board in the same frame.
void PlayBrokenEffect(const Ref<Node>& element) {
    const core::AssetUri& effect = catalog::ResDefine::SfxElement::EffectElementAttackBroken.Uri();
    const Ref<Node> front = WorldManager::GetMapLayer(WorldLayerType::ElementFront);
    // The effect is decoration: without a front layer, a node or the packed asset it is skipped
    // and the death goes on.
    if (!front || !element || !WorldHelper::IsEffectPacked(effect)) return;
    core::SfxManager::PlayParticleSfx(front, &effect, false, glm::vec2(element->GetWorldPosition()));
}

}  // namespace

// The base is initialised before the members, so the id is read from info before info is moved
// into Info.
ElementMainEntity::ElementMainEntity(std::string name, Ref<Node> trans, ElementLayer* layer,
                                     std::shared_ptr<ElementInfo> info, const core::WorldLocation& location)
    : ElementBaseEntity(std::move(name), std::move(trans), location, info ? info->ElementId : 0),
      Info(std::move(info)),
      _layer(layer) {
    // Info is never left null by construction, which is why OnDamage and DescribeState read it
    // without a check.
    if (!Info) Info = std::make_shared<ElementInfo>();
    const auto* row = GetConfig();
    if (row) {
        MaxHp = row->AttackNeedValue;
        LevelID = row->LevelID;
    }
    // The actor needs both a layer and a node. A model without them runs the same code with a null
    // Actor, so each use of Actor has to test it first.
    if (_layer && _transform) {
        Actor = std::make_unique<ElementActor>(*this, row);
        Actor->Highlight(false, false);
    }
}

ElementMainEntity::~ElementMainEntity() = default;

// Gives null while no shared pointer owns the element, as during its constructor and destructor.
// Code that needs it must run after the factory has returned.
std::shared_ptr<ElementMainEntity> ElementMainEntity::SharedMain() {
    return std::static_pointer_cast<ElementMainEntity>(weak_from_this().lock());
}

GameWorld* ElementMainEntity::GetWorld() const {
    return _layer ? _layer->GetWorld() : nullptr;
}

// Touch goes first, so no tap is routed to an element being taken apart. The handler's OnDetach
// runs after the actor's Dispose but before the base's, so it must not count on a working view.
void ElementMainEntity::Dispose() {
    UnRegisterTouch();
    if (Actor) Actor->Dispose();
    DeleteFission();
    DeleteHandler();
    ElementBaseEntity::Dispose();
}

void ElementMainEntity::Tick(float deltaTime) {
    // The layer's walk holds every element it ticks; these hold what a handler or a producer may
    // let go of while it runs (the element itself, when it replaces it).
    if (_handlerTicks && _handler) {
        // keep holds the element and the local copy holds the handler. If the handler pops its
        // element, DeleteHandler clears _handler in the middle of this call, yet both objects last
        // until the block ends.
        auto keep = SharedMain();
        auto handler = _handler;
        handler->Tick(deltaTime);
        // A handler that used up the element ends the tick here, before producers or actor work
        // for a dead element.
        if (!IsAlive()) return;
    }
    if (_fissionTicks && Fission) {
        auto keep = SharedMain();
        auto fission = Fission;
        fission->Tick(deltaTime);
    }
    if (!IsAlive()) return;
    if (Actor) {
        Actor->UpdateClickableEffectStatus();
        Actor->CheckAndPlayCollectOrBuildSfx();
        Actor->Tick(deltaTime);
    }
}

// Touches one address per 64-byte cache line of this class; an object of 200 bytes would be asked
// for at offsets 0, 64, 128 and 192. sizeof is that of the base, so fields added by derived kinds
// are not covered.
void ElementMainEntity::PrefetchTick() const {
    constexpr std::size_t kLine = 64;
    const auto* bytes = reinterpret_cast<const char*>(this);
    for (std::size_t at = 0; at < sizeof(ElementMainEntity); at += kLine) __builtin_prefetch(bytes + at);
}

// Reading Info, Fission and Actor loads the element itself, so calling this before PrefetchTick's
// lines have arrived would stall on the very misses it is meant to avoid.
void ElementMainEntity::PrefetchTickParts() const {
    if (const ElementInfo* info = Info.get()) {
        __builtin_prefetch(&info->CollectProduceTimer);
        __builtin_prefetch(&info->ClickProduceRemainCount);
        __builtin_prefetch(&info->AutoChangeTimer);
    }
    if (Fission) __builtin_prefetch(Fission.get());
    if (Actor) Actor->PrefetchTick();
    if (_handler) __builtin_prefetch(_handler.get());
}

void ElementMainEntity::PrefetchTickProducers() const {
    if (_fissionTicks && Fission) Fission->PrefetchProducers();
}

// Mirrors the branches of Tick and must change along with it: work added there but not here would
// stop once the element rests. A dead element, or one without an actor, rests as soon as no
// handler or producer ticks.
bool ElementMainEntity::RestsBetweenTicks() const {
    if (_handlerTicks && _handler) return false;
    if (_fissionTicks && Fission && !Fission->RestsBetweenTicks()) return false;
    return !IsAlive() || !Actor || Actor->RestsBetweenTicks();
}

void ElementMainEntity::WakeTicks() {
    if (_layer) _layer->WakeTicks(*this);
}

// On the board the order comes from the main cell, whatever x and y are. Off the board, as in a
// drag or flight, it follows the tile under the given point, less one, so it differs from an
// element standing on that tile.
float ElementMainEntity::GetZOrder(float x, float y) const {
    const core::Tile main = Location->GetPosition();
    if (IsAttachLayer || !_layer || !_layer->GetWorld())
        return WorldBaseLayer::GetZOrder(static_cast<float>(main.x), static_cast<float>(main.y));
    const core::Tile under = _layer->GetTileIndexWithWorldPos(x, y);
    return WorldBaseLayer::GetZOrder(static_cast<float>(under.x), static_cast<float>(under.y)) - 1.0f;
}

// May run repeatedly on one element. The order matters: IsUnlocked is set first because
// InitializeHandler tests it, and abilities, producers and handler are in place before
// OnPushLayer, which derived kinds override.
void ElementMainEntity::SetUnlockState(bool isUnlock, bool isNew, bool fromMerge) {
    IsUnlocked = isUnlock;
    WakeTicks();  // what it shows and produces may change
    if (Actor) Actor->EnableHsv(!isUnlock);
    // Rebuilt on each call, locked or not, which also brings back the producers that
    // SetBeingAttack removed.
    InitializeFission();
    const auto* row = GetConfig();
    if (isUnlock) {
        if (row) {
            IsMergeAble = row->isMerge;
            IsMoveAble = row->isMove;
            IsBeAttackByNpc = row->isAttackNPC;
            IsBeAttackByEnemy = row->isAttackEnemy;
            IsCollectAble = row->isCollect;
        }
        InitializeHandler();
        OnPushLayer(isNew, fromMerge);
        if (isNew) {
            if (Actor) Actor->PlayAppearEffectAndAudio();
            if (ChainID > 0) ReportNewElement();
        }
    } else {
        IsMoveAble = false;
        IsBeAttackByNpc = false;
        IsBeAttackByEnemy = false;
        IsCollectAble = false;
        // A locked element loses its other abilities but can still take part in a merge if its row
        // allows merging.
        IsMergeAble = row && row->isMerge;
        DeleteHandler();
    }
    BeAttacking = false;
    if (Actor) Actor->PlayLoopEffect(isUnlock);
    // Sent last, so listeners find flags, handler and producers in their final state.
    core::EventManager::Send(core::ActiveElementEvent(SharedMain(), isUnlock, isNew, fromMerge));
}

void ElementMainEntity::ReportNewElement() {
    const auto [from, fromDetail] =
        WorldHelper::ReportedOrigin(static_cast<std::uint8_t>(Info->From), Info->FromDetail);
    const sdk::EnumCode origin(from);
    const std::vector<std::string> detail{fromDetail};
    using Event = sdk::AnalyzerTD::Event;
    // The discovery label and the first-gain report come once per element id, as the id is
    // recorded here. With recording switched off, all three are skipped.
    if (!player::ChainDataHandler::IsRecorded(ElementID) && player::ChainDataHandler::EnableRecord) {
        player::ChainDataHandler::RecordElement(ElementID);
        LabelHelper::ShowNewItemSceneLabel(
            GetPosition(), design_data::Lang::Get("Element_NewDiscovery", {WorldHelper::GetElementName(ElementID)}));
        Event::FirstGetItem(std::to_string(ChainID), std::to_string(ElementID), LevelID, origin, detail);
    }
    // Unlike the discovery above, this reports every new element of the three chains, one piece at
    // a time with its level. Boxes are told by type instead of chain, so they are tested apart
    // from the switch.
    switch (ChainID) {
        case kGemChain:
            Event::DiamondElementGet(LevelID, 1, origin, detail);
            break;
        case kCoinChain:
            Event::ResourceElementGet(LevelID, 1, origin, detail, core::CurrencyType::Coin);
            break;
        case kWoodChain:
            Event::ResourceElementGet(LevelID, 1, origin, detail, core::CurrencyType::Wood);
            break;
        default:
            break;
    }
    if (Type == design_data::ElementType::Box) Event::BoxGet(Info->BoxId, 1, origin, detail);
}

// Two conditions must hold for a confirmation: the table row asks for it and the player has it
// turned on. The tap then ends here, and the click happens later through ConfirmAction. Without a
// settings system the tap goes straight through.
void ElementMainEntity::OnClick() {
    const player::SettingSystem* settings = player::PlayerManager::SettingSys();
    if (IsNeedUseConfirm() && settings && settings->IsTapConfirm()) {
        const Ref<Node> anchor = Actor ? Actor->GetProgressTransform() : GetTransform();
        if (anchor)
            ui::SceneHelper::OpenUI<screens::WorldTapConfirmUI>(anchor, glm::vec3(0), {ConfirmAction(), ElementID});
        return;
    }
    DoClick();
}

std::function<void()> ElementMainEntity::ConfirmAction() {
    // The bubble may outlast the element's stay: once it is used up or leaving the board (taken
    // off for a merge's flight, say), the confirmation does nothing.
    return [weak = std::weak_ptr<ElementMainEntity>(SharedMain())] {
        // The weak pointer keeps the bubble from prolonging the element's life; lock gives null
        // once the element is gone.
        const auto element = weak.lock();
        if (element && element->IsAlive() && element->IsAttachLayer) element->ConfirmClick();
    };
}

void ElementMainEntity::ConfirmClick() {
    if (IsAlive()) DoClick();
}

// The handler may pop the element, so keep holds it for the lines after the call. LastClickTime is
// set after the handler, which therefore still sees the time of the previous tap. The event is
// sent even when there is no handler.
void ElementMainEntity::DoClick() {
    auto keep = SharedMain();
    if (auto handler = _handler) handler->OnClick();
    LastClickTime = static_cast<float>(Clock::RealTime());
    core::EventManager::Send(core::ClickElementEvent(SharedMain()));
}

// Goes to the handler without a confirmation and leaves LastClickTime as it was.
void ElementMainEntity::OnDoubleClick() {
    auto keep = SharedMain();
    if (auto handler = _handler) handler->OnDoubleClick();
    core::EventManager::Send(core::DoubleClickElementEvent(SharedMain()));
}

void ElementMainEntity::OnDamage(const WorldDamageData& damage) {
    // An element already at 0 hp ignores further hits, so its death rewards and event cannot come
    // a second time from here. One that starts with no hp cannot be damaged at all.
    if (Info->Hp < 1) return;
    const int before = Info->Hp;
    Info->DecHp(damage.Value);
    GameWorld* world = GetWorld();
    WorldTipsSystem* tips = world ? world->GetTipsSys() : nullptr;
    if (Info->Hp < 1) {
        if (tips) tips->CloseTips(this);
        PlayBrokenEffect(GetTransform());
        if (Actor) Actor->PlayDestroyEffectAndAudio();
        // Held from here because popping may drop the board's own pointer. The rewards are
        // produced while the element still stands on its layer, and the event goes out before it
        // leaves; popping first would take its place away from both.
        auto self = SharedMain();
        ElementProduceHandler::DeadProduce(*this);
        core::EventManager::Send(core::ElementDeadEvent(self));
        PopSelf();
        return;
    }
    if (Actor) {
        const core::AssetUri& hit = catalog::ResDefine::SfxCombat::EffAttackHit.Uri();
        if (WorldHelper::IsEffectPacked(hit)) core::SfxManager::PlayParticleSfx(Actor->GetCollectTransform(), &hit);
        Actor->Quiver();
    }
    if (!tips) return;
    // Receives the hp before and after the hit together with the maximum: with MaxHp 10 and a hit
    // from 8 to 5 it gets 8, 5 and 10. Each hit that the element survives sets the lifetime to the
    // full ten seconds.
    if (const auto tip = tips->OpenTips<screens::WorldHpTipsUI>(SharedMain(), glm::vec2(0))) {
        tip->RefreshInfo(before, Info->Hp, MaxHp);
        tip->LifeTime = kHpTipsLifeTime;
    }
}

// Repeated calls return the same touch entity. An element without a node is not registered and
// gets null.
std::shared_ptr<core::TouchEntity> ElementMainEntity::RegisterTouch() {
    if (!_touch && _transform) _touch = core::TouchSystem::Instance().RegisterToucher(*this, true);
    return _touch;
}

void ElementMainEntity::UnRegisterTouch() {
    if (!_touch) return;
    core::TouchSystem::Instance().UnregisterToucher(_touch);
    _touch.reset();
}

// The cell's place within the footprint: with the main cell at (4, 7), the tile (5, 7) gives (1,
// 0).
core::Tile ElementMainEntity::GetInternalOffsetLocation(core::Tile targetTile) const {
    const core::Tile main = Location->GetPosition();
    return {targetTile.x - main.x, targetTile.y - main.y};
}

void ElementMainEntity::PopSelf() {
    if (_layer) _layer->PopElement(SharedMain());
}

void ElementMainEntity::MergePopSelf() {
    if (_layer) _layer->MergePopElement(SharedMain());
}

// While under attack the view is left alone, but IsFocus still follows the request, so the flag
// and the look can differ.
void ElementMainEntity::Focus(bool enabled) {
    if (Actor && !BeAttacking) Actor->Focus(enabled);
    IsFocus = enabled;
}

// The handler and the two attack flags stay as they are. The cleared abilities come back from the
// table row when SetUnlockState next unlocks the element.
void ElementMainEntity::SetBeingAttack() {
    IsMergeAble = false;
    IsMoveAble = false;
    IsCollectAble = false;
    DeleteFission();
    BeAttacking = true;
}

// Yields the death rewards alone: no hp change, no event and no pop, which remain with the caller.
void ElementMainEntity::PushDeadRewards() {
    ElementProduceHandler::DeadProduce(*this);
}

bool ElementMainEntity::NeedSellOrDestroyConfirm() const {
    const auto* row = GetConfig();
    return row && row->CoinSalePrompt;
}

bool ElementMainEntity::IsNeedUseConfirm() const {
    const auto* row = GetConfig();
    return row && row->UsePrompt;
}

void ElementMainEntity::CancelWorkerCommand() {
    // Works on copies, since a cancelled command that calls RemoveWorker or DecReadyWorkNpcCount
    // would otherwise erase from the list being walked.
    const auto workers = WorkerList;
    const auto ready = ReadyWorkerList;
    for (const auto& list : {workers, ready})
        for (const auto& npc : list)
            if (npc) BehaviourTreeHelper::GetCurrentCommand(*npc)->CancelCommand();
}

// Two workers and one ready npc make 3; an npc on both lists counts twice.
int ElementMainEntity::GetCollectWorkTotalCount() const {
    return static_cast<int>(WorkerList.size() + ReadyWorkerList.size());
}

void ElementMainEntity::AddWorker(const std::shared_ptr<BaseNpc>& npc) {
    AddOnce(WorkerList, npc);
    // An actor with workers does not rest, so a sleeping element has to be ticked again now.
    WakeTicks();
}
void ElementMainEntity::RemoveWorker(const std::shared_ptr<BaseNpc>& npc) {
    RemoveOnce(WorkerList, npc);
}
void ElementMainEntity::IncReadyWorkNpcCount(const std::shared_ptr<BaseNpc>& npc) {
    AddOnce(ReadyWorkerList, npc);
}
void ElementMainEntity::DecReadyWorkNpcCount(const std::shared_ptr<BaseNpc>& npc) {
    RemoveOnce(ReadyWorkerList, npc);
}

// A blessing well ends up with no producers, so Fission may be null even on an unlocked element.
// Other kinds get the object even when it has nothing to produce; _fissionTicks then keeps it out
// of the tick.
void ElementMainEntity::InitializeFission() {
    DeleteFission();
    if (Type == design_data::ElementType::BlessingWell) return;
    Fission = std::make_shared<FissionItem>(*this);
    _fissionTicks = Fission->HasAnyProducer();
    if (_fissionTicks) WakeTicks();
}

void ElementMainEntity::DeleteFission() {
    Fission.reset();
    _fissionTicks = false;
}

void ElementMainEntity::InitializeHandler() {
    // Does nothing for a locked element or one that has its handler, so repeated unlocking neither
    // replaces the handler nor attaches it twice.
    if (!IsUnlocked || _handler) return;
    _handler = CreateElementHandler(*this);
    _handlerTicks = _handler && _handler->Ticks();
    if (_handlerTicks) WakeTicks();
    // Called through a local copy, after the member and the tick flag are set, so OnAttach can use
    // the element's handler and even delete it without ending its own object early.
    if (auto handler = _handler) handler->OnAttach();
}

void ElementMainEntity::DeleteHandler() {
    if (!_handler) return;
    // Moving empties _handler before OnDetach runs, so a nested DeleteHandler returns at once and
    // OnDetach is not called twice.
    auto handler = std::move(_handler);
    _handlerTicks = false;
    handler->OnDetach();
}

ElementStateView ElementMainEntity::DescribeState() const {
    ElementStateView view;
    view.id = ElementID;
    view.unlocked = IsUnlocked;
    view.hp = Info->Hp;
    view.tapsLeft = Info->ClickProduceRemainCount;
    // The cache may be absent, which counts as no waiting products.
    const auto& cache = Info->ClickProduceCache;
    view.waiting = cache ? static_cast<int>(cache->size()) : 0;
    view.pile = Info->PileValue;
    return view;
}

int GetElementId(const ElementMainEntity& element) {
    return element.ElementID;
}

design_data::ElementType GetElementType(const ElementMainEntity& element) {
    return element.Type;
}

}  // namespace torv::world
