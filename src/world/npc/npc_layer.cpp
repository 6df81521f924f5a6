/*
 * Owns the creatures standing in a world and takes them through their life: a saved or new record
 * becomes an entity, joins the layer's lists, is placed, made touchable and announced by events,
 * and later goes back through a matching teardown. The same list serves the searches by which
 * other code picks a creature for work, rest or sleep. The layer also holds the single focused
 * creature, which a tile click sends walking, and switches off the touch areas of creatures that
 * cover a chosen element. Its tick drives the entities and the bullets unless paused.
 */
#include "world/npc/npc_layer.h"

#include <algorithm>

#include "core/audio/audio_manager.h"
#include "core/framework/entity/template_child.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/npc_events.h"
#include "core/framework/events/progress_events.h"
#include "core/util/math_helper.h"
#include "design_data/constants/configure.h"
#include "design_data/tables/element_tables.h"
#include "engine/assets/bundles.h"
#include "engine/behaviour/behaviour_tree_runner.h"
#include "engine/core/random.h"
#include "engine/input/collider.h"
#include "engine/scene/node.h"
#include "player/camp/home_manager.h"
#include "player/chains/chain_data_handler.h"
#include "save/records/record_enums.h"
#include "sdk/statistics/analyzer_td_event.h"
#include "sdk/statistics/analyzer_td_property.h"
#include "world/core/game_world.h"
#include "world/element/element_layer.h"
#include "world/element/element_matcher.h"
#include "world/element/entities/element_main_entity.h"
#include "world/factory/world_factory.h"
#include "world/npc/bullets/bullet_system.h"
#include "world/npc/commands/behavior_npc_tree_input.h"
#include "world/npc/commands/behaviour_tree_helper.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_actor_module.h"
#include "world/npc/modules/npc_modules.h"
#include "world/npc/npc_matcher.h"
#include "world/npc/touch/npc_touch_controller.h"
#include "world/npc/work/npc_helper.h"
#include "world/orb/loot_orb_layer.h"
#include "world/query/world_helper.h"
#include "world/records/npc_records.h"

namespace torv::world {

namespace {

// Both bundles are opened in the constructor if the manifest lists them, and their handles are
// kept with the layer.
constexpr std::string_view kRigBundle = "anim/rigs";
constexpr std::string_view kFallbackArtBundle = "art/creatures/sprout";
/// A batch of new creatures lands between this much per creature and one unit from its point.
constexpr float kListScatterPerNpc = 0.05f;
/// An element's touch area is probed at this many points a side, corners included.
constexpr int kTapSpotsPerSide = 3;

/// The touch area on a node or, for a model that keeps it lower down, on its creature body.
Collider2D* TouchAreaOf(const Ref<Node>& node) {
    if (!node) return nullptr;
    // An area on the node itself wins; the body is searched only when there is none.
    if (Collider2D* own = node->TryGet<Collider2D>()) return own;
    const Ref<Node> base = core::FindTemplateChild(node, BaseNpc::kBasePath);
    return base ? base->TryGet<Collider2D>() : nullptr;
}

/// Points spread over an element's touch area, in world space.
std::vector<glm::vec3> TapSpots(const Collider2D& area) {
    // A box gives a grid of nine points, a polygon its own corners. Any other collider gives none,
    // and then no creature yields to the element.
    std::vector<glm::vec3> spots;
    const Node& node = area.GetNode();
    if (const auto* box = dynamic_cast<const BoxCollider2D*>(&area)) {
        const glm::vec2 low = area.GetOffset() - box->GetSize() * 0.5f;
        for (int i = 0; i < kTapSpotsPerSide; ++i)
            for (int j = 0; j < kTapSpotsPerSide; ++j) {
                // Runs over 0, 0.5 and 1 on each axis. With offset (0, 0.5) and size (2, 1), `low`
                // is (-1, 0), and i = 1, j = 2 gives f = (0.5, 1), so the local point (0, 1), the
                // middle of the top edge.
                const glm::vec2 f{static_cast<float>(i) / (kTapSpotsPerSide - 1),
                                  static_cast<float>(j) / (kTapSpotsPerSide - 1)};
                spots.push_back(node.LocalToWorld(glm::vec3(low + f * box->GetSize(), 0)));
            }
    } else if (const auto* polygon = dynamic_cast<const PolygonCollider2D*>(&area)) {
        for (const glm::vec2& p : polygon->GetPoints())
            spots.push_back(node.LocalToWorld(glm::vec3(p + area.GetOffset(), 0)));
    }
    return spots;
}

const auto& AppearSound(const BaseNpc& npc) {
    using Audio = design_data::Configure::Audio::Npc;
    // Static because the function returns a reference, whose address the caller hands to the audio
    // manager. Its empty asset name tells the caller to play nothing, as for levels 5 and 6.
    static const core::AssetUri kNone;
    if (npc.IsEnemy()) return Audio::EnemyAppear;
    switch (npc.Level) {
        case 1:
        case 2:
        case 7:
        case 8:
            return Audio::AppearNormal;
        case 3:
        case 9:
            return Audio::AppearHigh;
        case 4:
        case 10:
            return Audio::AppearEpic;
        default:
            return kNone;
    }
}

}  // namespace

// Receives talent events for the layer. The event manager is given its raw pointer, so it has to
// be unregistered before it is freed.
struct NpcLayer::Listener : Object {
    explicit Listener(NpcLayer* layer) : layer(layer) {}
    void OnTalentStateChanged(const core::TalentStateChangedEvent& e) {
        // Other talents leave the endurance limit alone, so the creatures are recalculated for
        // this one type only.
        if (e.Type != player::TalentType::NpcEnduranceMaxValueCount) return;
        for (const NpcPtr& npc : layer->GetNpcList()) npc->CalculateMaxEndurance();
    }
    NpcLayer* layer;
};

NpcLayer::NpcLayer(GameWorld* world)
    : WorldBaseLayer(WorldLayerType::Npc, world),
      _info(world->GetNpcLayerInfo()),
      _touchController(std::make_unique<NpcTouchController>(this)),
      _listener(std::make_unique<Listener>(this)) {
    Matcher = std::make_unique<NpcMatcher>(this, _npcList);
    BulletSys = std::make_unique<BulletSystem>(this);
    core::EventManager::Register(_listener.get(), &Listener::OnTalentStateChanged);
    // The rigs and the pictures of the model made when a creature's own is not packed.
    auto held = std::make_shared<std::vector<BundleHandle>>();
    // A bundle that the manifest does not list or that fails to open is passed over, and the layer
    // is still built.
    for (std::string_view bundle : {kRigBundle, kFallbackArtBundle})
        if (Bundles::IsInitialized() && Bundles::GetManifest().Find(bundle))
            if (BundleResult opened = Bundles::Open(bundle); opened.handle) held->push_back(std::move(opened.handle));
    _rigs = std::move(held);
}

NpcLayer::~NpcLayer() {
    // Covers a layer destroyed without `Dispose`, which would otherwise leave the event manager
    // pointing at a freed listener.
    core::EventManager::UnRegister(_listener.get(), &Listener::OnTalentStateChanged);
}

void NpcLayer::Generate() {
    // Loops over a copy, so creating creatures cannot upset the iteration by changing the record
    // list. Passing `isNew` as false keeps `PushNpc` from filing the records a second time, and
    // from playing sounds or adding power again on load.
    const auto records = _info.NpcInfoList;
    for (const auto& record : records) PushNpc(record, false, true);
}

void NpcLayer::Tick(float deltaTime) {
    // Comes before the pause test, so that touch areas still follow the chosen element while the
    // world stands still.
    RefreshTapsLeft();
    if (_pause) return;
    WorldBaseLayer::Tick(deltaTime);
    BulletSys->Tick(deltaTime);
}

void NpcLayer::LeaveTapsTo(const std::shared_ptr<ElementMainEntity>& element) {
    // Held weakly: the layer does not keep the element alive, and once it is gone the next refresh
    // gives the touches back.
    _tapsLeftTo = element;
    RefreshTapsLeft();
}

// Works out afresh which creatures cover the element, as they move between ticks, then applies the
// difference to `_tapsYielded`, the areas switched off last time. With no living element the new
// list is empty, so all of them come back on.
void NpcLayer::RefreshTapsLeft() {
    std::vector<Ref<Collider2D>> yielded;
    const auto element = _tapsLeftTo.lock();
    if (Collider2D* target = element && element->IsAlive() ? TouchAreaOf(element->GetTransform()) : nullptr) {
        const std::vector<glm::vec3> spots = TapSpots(*target);
        for (const NpcPtr& npc : _npcList) {
            Collider2D* area = TouchAreaOf(npc->GetTransform());
            // One shared point is enough for a creature to yield its whole area.
            if (area && std::ranges::any_of(spots, [area](const glm::vec3& p) { return area->OverlapPoint(p); }))
                yielded.emplace_back(area);
        }
    }
    // An area in both lists is not switched on in between. One whose creature has moved off the
    // element is in the old list alone and gets its touches back here.
    for (const Ref<Collider2D>& area : _tapsYielded)
        if (area && std::ranges::find(yielded, area) == yielded.end()) area->SetEnabled(true);
    for (const Ref<Collider2D>& area : yielded) area->SetEnabled(false);
    _tapsYielded = std::move(yielded);
}

void NpcLayer::Dispose() {
    // Must run while `_tapsYielded` still names the areas, so that none is left switched off.
    LeaveTapsTo(nullptr);
    core::EventManager::UnRegister(_listener.get(), &Listener::OnTalentStateChanged);
    BulletSys->Dispose();
    _touchController->CloseArrowUI();
    _touchController->Dispose();
    // Dropped directly and not through `SetFocusNpc`, so no focus event goes out during teardown.
    _focusNpc.reset();
    // Needs the list still filled, which is why `_npcList` is cleared last.
    for (const NpcPtr& npc : _npcList) npc->UnRegisterTouch();
    WorldBaseLayer::Dispose();
    _npcList.clear();
}

std::shared_ptr<BaseNpcInfo> NpcLayer::CreateNpcInfo(int npcId, const std::string& nameKey, glm::vec2 position,
                                                     ItemFrom from, const std::string& fromDetail) {
    // Takes a new unique id from the layer's record on every call, but does not file the record
    // there; `PushNpc` does that for new creatures.
    return std::make_shared<BaseNpcInfo>(_info.CreateUniqueId(), npcId, nameKey, position, from, fromDetail);
}

NpcPtr NpcLayer::PushNpc(int npcId, const std::string& nameKey, glm::vec2 position, bool isNew, ItemFrom from,
                         const std::string& fromDetail) {
    return PushNpc(CreateNpcInfo(npcId, nameKey, position, from, fromDetail), isNew, true);
}

NpcPtr NpcLayer::PushNpcList(int npcId, int count, glm::vec2 position, bool isNew, ItemFrom from,
                             const std::string& fromDetail) {
    NpcPtr first;
    for (int i = 0; i < count; ++i) {
        // The value passed grows with the batch: 4 creatures give 0.2, 10 give 0.5, so larger
        // batches spread wider.
        const glm::vec2 at = position + core::MathHelper::RandCircle(static_cast<float>(count) * kListScatterPerNpc);
        NpcPtr npc = PushNpc(npcId, std::string(), at, isNew, from, fromDetail);
        // The result is the creature of the first round, so it is null if that one could not be
        // made, even when later ones were.
        if (i == 0) first = npc;
    }
    return first;
}

// The common end of the creation paths here. Null comes back for a missing record, an id without a
// table row, or an entity the factory cannot make. The creature is in both lists before the first
// event, so a listener that searches the layer finds it. It is then placed and made touchable, and
// only after its handlers are set up is it announced as active.
NpcPtr NpcLayer::PushNpc(const std::shared_ptr<BaseNpcInfo>& info, bool isNew, bool isNeedSave) {
    if (!info) return nullptr;
    const auto* row = design_data::ConfNpc::Get(info->Id);
    if (!row) return nullptr;
    // Both flags are needed: a loaded creature is in the archive already, and `isNeedSave` lets a
    // caller keep a new one out of it.
    if (isNew && isNeedSave) AddNpcToArchive(info);
    NpcPtr npc = WorldFactory::CreateNpc(*this, info);
    if (!npc) return nullptr;
    entityList.Add(npc);
    _npcList.push_back(npc);
    core::EventManager::Send(core::PushNpcEvent(npc, isNew));
    npc->Data->SetBeAttackByNpc(row->isAttackNPC);
    AttachNpc(npc, info->Position);
    _touchController->Register(npc);
    npc->InitializeHandler();
    core::EventManager::Send(core::ActiveNpcEvent(npc, true));
    // What follows belongs to a creature's first appearance and must not repeat each time the
    // world is loaded.
    if (!isNew) return npc;

    npc->Actor->Popup();
    // The element is recorded before the report, so a second creature with the same table id finds
    // it recorded and sends nothing.
    if (npc->ChainID > 0 && !player::ChainDataHandler::IsRecorded(row->ID)) {
        player::ChainDataHandler::RecordElement(row->ID);
        const auto [from, fromDetail] =
            WorldHelper::ReportedOrigin(static_cast<std::uint8_t>(info->From), info->FromDetail);
        sdk::AnalyzerTD::Event::FirstGetNpc(std::to_string(npc->ChainID), row->LevelID, sdk::EnumCode(from),
                                            std::vector<std::string>{fromDetail});
    }
    if (const auto& sound = AppearSound(*npc); !sound.AssetName().empty()) core::AudioManager::PlaySound(&sound);
    NpcHelper::ShowNpcTalk(*npc, NpcHelper::TalkType::New);
    // Enemies and creatures outside the camp add no power and no points. The amount added is also
    // noted on the creature itself.
    if (WorldHelper::IsCampWorld() && !npc->IsEnemy()) {
        player::HomeManager::AddDragonPower(row->Power);
        npc->AddedPower = row->Power;
        world->AddPoint(row->MergePoint);
        sdk::AnalyzerTD::SuperProperty::UpdateCampNpcTotalEndurance();
    }
    sdk::AnalyzerTD::SuperAndUserProperty::UpdateChainMaxLevel(row->Chain);
    return npc;
}

void NpcLayer::PopNpc(const NpcPtr& npc) {
    if (!npc) return;
    // The caller's handle may be the layer's own entry, dropped on the way: this one keeps it alive.
    NpcPtr keep = npc;  // NOLINT(performance-unnecessary-copy-initialization)
    // Done first, while the creature still stands on the layer, because the item goes down at its
    // own tile. Force lets it land even where that tile is taken.
    if (npc->Work) npc->Work->PushCarry(true);
    core::EventManager::Send(core::ActiveNpcEvent(npc, false));
    // Its places on the way to a target and the tasks it runs (which leave the work lists) end
    // with it.
    if (auto* input = BehaviourTreeHelper::GetInput(*npc)) input->ResetCommand();
    // Stopped before the handlers and touch are taken away, so no task goes on running on a
    // half-removed creature.
    if (auto runner = npc->GetComponent<BehaviourTreeRunner>())
        if (BehaviourTree* tree = runner->GetTree()) tree->Stop();
    npc->DeleteHandler();
    _touchController->UnRegister(npc);
    // Clearing through `SetFocusNpc` also removes the highlight and tells the listeners that
    // nothing is focused.
    if (_focusNpc == npc) SetFocusNpc(nullptr);
    DetachNpc(npc);
    entityList.Remove(npc);
    std::erase(_npcList, npc);
    core::EventManager::Send(core::PopNpcEvent(npc));
    WorldFactory::DeleteEntity(npc);
    // Only the player's creatures ever added their power, so only theirs is taken back.
    if (WorldHelper::IsCampWorld()) {
        if (const auto* row = npc->GetConfig(); row && !npc->IsEnemy())
            player::HomeManager::AddDragonPower(-row->Power);
        sdk::AnalyzerTD::SuperProperty::UpdateCampNpcTotalEndurance();
    }
}

void NpcLayer::AddNpcToArchive(std::shared_ptr<BaseNpcInfo> info) {
    _info.AddNpc(std::move(info));
}

void NpcLayer::DeleteNpcFromArchive(const BaseNpcInfo* info) {
    _info.RemoveNpc(info);
}

void NpcLayer::AttachNpc(const NpcPtr& npc, glm::vec2 position) {
    if (!npc) return;
    // Flag and position are set before the event, so listeners already see the creature in its
    // place.
    npc->IsAttachLayer = true;
    npc->SetPosition(position);
    core::EventManager::Send(core::AttachNpcEvent(npc));
}

void NpcLayer::DetachNpc(const NpcPtr& npc) {
    if (!npc) return;
    npc->IsAttachLayer = false;
    // Ends the walk, so that a detached creature does not keep moving towards its old target.
    if (npc->Action) npc->Action->StopMove();
    core::EventManager::Send(core::DetachNpcEvent(npc));
}

bool NpcLayer::SetFocusNpc(const NpcPtr& npc) {
    // Choosing the focused creature again, or clearing an empty focus, returns false without an
    // event.
    if (npc == _focusNpc) return false;
    if (_focusNpc && _focusNpc->Actor) _focusNpc->Actor->Highlight(false);
    _focusNpc = npc;
    if (npc) {
        npc->Focus(true);
        // `Focus` runs with the new focus already stored and may lead to another change. Only if
        // this creature still holds it are the element and orb focus cleared and the sound played.
        if (_focusNpc == npc) {
            if (ElementLayer* elements = world->GetElementLayer()) elements->SetFocusElement(nullptr, false);
            if (LootOrbLayer* orbs = world->GetLootOrbLayer()) orbs->SetFocusOrb(nullptr);
            core::AudioManager::PlaySound(&design_data::Configure::Audio::World::FocusUri);
        }
    }
    // Sends the member and not the argument, so listeners learn the focus that holds now, which is
    // null after clearing.
    core::EventManager::Send(core::NpcFocusEvent(_focusNpc));
    return true;
}

bool NpcLayer::OnTileClick(core::Tile tilePos) {
    // False tells the caller that the click was not used: the tile is outside the layer or no
    // creature is focused.
    if (!IsValidPosition(tilePos.x, tilePos.y) || !_focusNpc) return false;
    NpcPtr npc = _focusNpc;
    npc->Action->MoveTo(world->GetTileWorldPosWithIndex(tilePos), true, true);
    WorldHelper::PlayMoveEffect(tilePos);
    // The focus is spent by the order, so the next tile click does not send the same creature
    // again.
    SetFocusNpc(nullptr);
    return true;
}

// Turns a raw pointer into the layer's shared handle by identity, not by id; null for a creature
// that is not on this layer.
NpcPtr NpcLayer::Find(const BaseNpc* npc) const {
    for (const NpcPtr& n : _npcList)
        if (n.get() == npc) return n;
    return nullptr;
}

NpcList NpcLayer::GetEnemyNpcList() const {
    // The result is a list of its own, so a caller can remove creatures from the layer while
    // walking through it.
    NpcList list;
    for (const NpcPtr& npc : _npcList)
        if (npc->IsEnemy()) list.push_back(npc);
    return list;
}

int NpcLayer::GetNpcCarryItemCount() const {
    return static_cast<int>(
        std::count_if(_npcList.begin(), _npcList.end(), [](const NpcPtr& n) { return n->Info->CarryId != 0; }));
}

int NpcLayer::GetTotalEndurance() const {
    int total = 0;
    for (const NpcPtr& npc : _npcList) total += npc->Info->Endurance;
    return total;
}

bool NpcLayer::IsAllNpcSleep() const {
    // Also true for a layer without creatures. An enemy that is awake makes it false.
    return std::all_of(_npcList.begin(), _npcList.end(), [](const NpcPtr& n) { return n->Work->IsSleeping; });
}

void NpcLayer::EnableAutoWork(bool enabled) {
    // Reaches the creatures present now; one pushed later is not touched by this call.
    for (const NpcPtr& npc : _npcList) npc->Work->EnableAutoWork(enabled);
}

void NpcLayer::SwitchAllNpcStatesIsShow() {
    // Turned before the loop, so whatever reads the flag during the refresh sees the new value.
    NpcStatesIsShow = !NpcStatesIsShow;
    for (const NpcPtr& npc : _npcList) npc->Actor->SwitchNpcStates();
}

NpcList NpcLayer::FindAllAvailableNpc() const {
    NpcList list;
    for (const NpcPtr& npc : _npcList)
        if (!npc->IsEnemy() && npc->Work->IsAvailAble()) list.push_back(npc);
    return list;
}

NpcPtr NpcLayer::GetSuitableNpc(NpcCommandType type) const {
    const NpcList available = FindAllAvailableNpc();
    // Also what lets the result of `max_element` below be dereferenced, since an empty range would
    // give its end.
    if (available.empty()) return nullptr;
    NpcAttrIndex index{};
    switch (type) {
        case NpcCommandType::Collect:
            index = NpcAttrIndex::CollectSpeed;
            break;
        case NpcCommandType::Build:
            index = NpcAttrIndex::BuildSpeed;
            break;
        case NpcCommandType::Attack:
            index = NpcAttrIndex::Attack;
            break;
        default:
            // Sleep, rest and the other commands have no attribute to compare by, so the first
            // free creature in layer order will do.
            return available.front();
    }
    // On a tie the earlier creature wins: with final speeds 1, 3 and 3 the second is chosen.
    return *std::max_element(available.begin(), available.end(), [index](const NpcPtr& a, const NpcPtr& b) {
        return a->CalcFinalAttr(index) < b->CalcFinalAttr(index);
    });
}

NpcPtr NpcLayer::FindCarryNpc() const {
    for (const NpcPtr& npc : _npcList)
        if (!npc->IsEnemy() && npc->Work->GetCarryItemId() != 0 && npc->Info->Endurance > 0) return npc;
    return nullptr;
}

NpcPtr NpcLayer::FindLowPriorityCommandNpc() const {
    for (const NpcPtr& npc : _npcList) {
        // Leaves out creatures that could not take over work now: enemies, the exhausted and those
        // in a house.
        if (npc->IsEnemy() || npc->Info->Endurance == 0 || npc->Work->IsSleeping || npc->Work->IsResting) continue;
        // Returns the first creature whose command is not forced, so a busy one can be chosen and
        // its command may be replaced.
        if (!BehaviourTreeHelper::GetCurrentCommand(*npc)->IsForce) return npc;
    }
    return nullptr;
}

NpcPtr NpcLayer::FindNeedRestNpc() const {
    // Picks by state and not by need: the first of the player's creatures that has endurance left
    // and is not resting yet. Those at 0 belong to `FindTiredNpc`.
    for (const NpcPtr& npc : _npcList)
        if (!npc->IsEnemy() && !npc->Work->IsResting && npc->Info->Endurance > 0) return npc;
    return nullptr;
}

NpcPtr NpcLayer::FindTiredNpc() const {
    // Exactly 0 counts as tired. Sleep and rest are not looked at, so a creature already in a
    // house can be returned.
    for (const NpcPtr& npc : _npcList)
        if (!npc->IsEnemy() && npc->Info->Endurance == 0) return npc;
    return nullptr;
}

std::shared_ptr<ElementMainEntity> NpcLayer::FindTarget() const {
    ElementLayer* elements = world->GetElementLayer();
    if (!elements) return nullptr;
    const auto list = elements->Matcher().WithBeAttackState(false);
    if (list.empty()) return nullptr;
    // The index has to stay below the list's size, so this counts on `Range` leaving out its upper
    // bound: for three elements it gives 0, 1 or 2.
    return list[Random::Range(0, static_cast<int>(list.size()))];
}

}  // namespace torv::world
