/*
 * Runs a house in which creatures sleep one after another and rest side by side. Who is inside is
 * kept twice: as live lists here and as ids in the saved record, and the two must change together.
 * One timer, held in the record, belongs to the front sleeper; Tick and OnOffline advance it, and
 * when it reaches the sleep time that creature wakes and the next one starts from zero. Changes go
 * out as events, to which the house container answers with the advert offer and by calling resting
 * creatures out. The popup and looping effects follow whether the lists are empty.
 */
#include "world/build/build_house_entity.h"

#include <algorithm>
#include <cmath>

#include "catalog/res_define.h"
#include "core/audio/audio_manager.h"
#include "core/audio/sfx_manager.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/npc_events.h"
#include "design_data/constants/configure.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/tween.h"
#include "ui/scene/scene_helper.h"
#include "ui/toast/toast_helper.h"
#include "world/build/build_container_manager.h"
#include "world/build/build_containers.h"
#include "world/build/house_popup.h"
#include "world/core/board_screens.h"
#include "world/core/game_world.h"
#include "world/element/actor/element_actor.h"
#include "world/npc/commands/behavior_npc_tree_input.h"
#include "world/npc/commands/behaviour_tree_helper.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_modules.h"
#include "world/npc/npc_layer.h"
#include "world/npc/npc_matcher.h"
#include "world/records/element_records.h"
#include "world/talent/talent_helper.h"

namespace torv::world {

namespace {

using design_data::Configure;

// Keeps a creature from being listed twice, which matters because the list sizes feed the time
// predictions and house choices.
void AddOnce(BuildHouseEntity::NpcList& list, const BuildHouseEntity::NpcPtr& npc) {
    if (npc && std::find(list.begin(), list.end(), npc) == list.end()) list.push_back(npc);
}
// Erasing keeps the order of the others, and the order of the sleep list decides who wakes next.
bool RemoveOnce(BuildHouseEntity::NpcList& list, const BuildHouseEntity::NpcPtr& npc) {
    auto it = std::find(list.begin(), list.end(), npc);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

void PlayHouseSound() {
    core::AudioManager::PlaySound(&Configure::Audio::World::NpcHouseActUri);
}

BuildHouseContainer* HouseContainerOf(const ElementMainEntity& house) {
    GameWorld* world = house.GetWorld();
    BuildContainerManager* containers = world ? world->GetBuildSys() : nullptr;
    return containers ? &containers->HouseContainer : nullptr;
}

}  // namespace

BuildHouseEntity::BuildHouseEntity(std::string name, Ref<Node> trans, ElementLayer* layer,
                                   std::shared_ptr<ElementInfo> info, const core::WorldLocation& location)
    : ElementMainEntity(std::move(name), std::move(trans), layer, std::move(info), location) {
    // Restores the creatures saved inside. Passing false for isNew keeps them from being written
    // to the record again.
    const bool hasSaved = !Record().SleepList.empty() || !Record().RestList.empty();
    if (GameWorld* world = GetWorld(); hasSaved && world && world->GetNpcLayer()) {
        const NpcMatcher& npcs = world->GetNpcLayer()->GetMatcher();
        // A saved id whose creature is gone is skipped; the record keeps it until it changes.
        const auto sleepIds = Record().SleepList;
        // Walks a copy of the ids, because ApplySleep sends an event whose handlers could lead to
        // changes in the record.
        for (const int id : sleepIds)
            if (auto npc = npcs.WithUniqueID(id)) ApplySleep(npc, false);
        const auto restIds = Record().RestList;
        for (const int id : restIds)
            if (auto npc = npcs.WithUniqueID(id)) AddRestNpc(npc, false);
    }
    CalculateSleepTime();
    _subscriptions.Add(this, &BuildHouseEntity::OnPopNpc);
}

BuildHouseEntity::~BuildHouseEntity() {
    _subscriptions.End();
}

// Returns a reference into Info, so changes made through it go straight into the house's saved
// data.
ElementHouseInfo& BuildHouseEntity::Record() const {
    return Info->HouseInfo;
}

float BuildHouseEntity::GetCurrentTime() const {
    return Record().Time;
}

// Caches the talent-adjusted time per sleeper, so it must run again when the talent changes; the
// house container sees to that. Without a config row the base is 0.
void BuildHouseEntity::CalculateSleepTime() {
    const auto* row = GetConfig();
    _sleepTime = TalentHelper::CalculateNpcEnduranceTime(row ? static_cast<float>(row->Param) : 0.0f);
}

// --- Sleep and rest ------------------------------------------------------------------------------

void BuildHouseEntity::ApplySleep(const NpcPtr& npc, bool isNew) {
    if (!npc) return;
    const glm::vec2 at = GetPosition();
    // A position of exactly zero is not applied, and the creature stays where it was.
    if (at != glm::vec2(0)) npc->SetPosition(at);
    if (npc->Work) npc->Work->Sleep();
    AddOnce(_sleepList, npc);
    if (isNew) {
        // Restored creatures are in the record already, so only new ones are written.
        Record().AddSleepNpc(npc->UniqueID());
        // Held weakly so that the animation does not keep a removed creature alive.
        std::weak_ptr<BaseNpc> weak = npc;
        if (const Ref<Node> node = npc->GetTransform()) {
            Tween::Scale(node, 0.0f, kEnterTime).OnComplete(*this, [this, weak] {
                // One woken while it went in (an advert's wake, a gem) is out again already.
                if (auto sleeper = weak.lock(); sleeper && (!sleeper->Work || sleeper->Work->IsSleeping))
                    sleeper->SetActive(false);
                OpenHouseUi();
                PlayHouseSound();
                ShowSleepNotice();
            });
        } else {
            OpenHouseUi();
            ShowSleepNotice();
        }
    } else {
        // A restored creature is hidden at once, with no shrinking, sound or notice.
        npc->SetActive(false);
        OpenHouseUi();
    }
    // Sent once the creature is in the list, because the container's handler searches the sleep
    // lists for the house that gets the offer.
    core::EventManager::Send(core::NpcSleepEvent(npc, isNew));
}

void BuildHouseEntity::ShowSleepNotice() {
    GameWorld* world = GetWorld();
    const NpcLayer* npcs = world ? world->GetNpcLayer() : nullptr;
    if (!npcs || !npcs->IsAllNpcSleep()) return;
    core::AudioManager::PlaySound(&Configure::Audio::World::AllNpcSleepUri);
    ui::ToastHelper::ShowBig(design_data::Lang::Get(kAllSleepToastKey), {0, kToastY}, kToastDuration, {}, kToastFadeIn,
                             kToastFadeOut);
}

void BuildHouseEntity::AddRestNpc(const NpcPtr& npc, bool isNew) {
    if (!npc) return;
    const glm::vec2 at = GetPosition();
    if (at != glm::vec2(0)) npc->SetPosition(at);
    if (npc->Work) npc->Work->Rest();
    AddOnce(_restList, npc);
    if (isNew) Record().AddRestNpc(npc->UniqueID());
    std::weak_ptr<BaseNpc> weak = npc;
    // Runs when the creature is inside. One called out during the animation no longer rests and
    // must stay visible.
    auto inside = [this, weak, isNew] {
        if (auto resting = weak.lock(); resting && (!resting->Work || resting->Work->IsResting))
            resting->SetActive(false);
        StartRestSfx();
        if (isNew) PlayHouseSound();
    };
    if (const Ref<Node> node = npc->GetTransform())
        Tween::Scale(node, 0.0f, kEnterTime).OnComplete(*this, std::move(inside));
    else
        inside();
    // Answering this, the container may call another creature out, with this one spared as master.
    core::EventManager::Send(core::NpcRestEvent(npc));
}

// The list and the record are updated before the event goes out, since its handler looks through
// the rest lists for the next creature to release.
void BuildHouseEntity::RemoveRestNpc(const NpcPtr& npc) {
    if (!npc) return;
    npc->SetPosition(GetPosition());
    if (npc->Work) npc->Work->EndRest();
    RemoveOnce(_restList, npc);
    Record().RemoveRestNpc(npc->UniqueID());
    PlayHouseSound();
    if (_restList.empty()) StopRestSfx();
    core::EventManager::Send(core::NpcEndRestEvent(npc));
}

// The ready lists hold creatures still on their way. They count in the choice of a house, so
// several setting out together spread over the houses. Being lists of creatures and not bare
// numbers, they are not thrown off by a repeated call for the same one.
void BuildHouseEntity::IncReadySleepNpcCount(const NpcPtr& npc) {
    AddOnce(_readySleepNpcList, npc);
}
void BuildHouseEntity::DecReadySleepNpcCount(const NpcPtr& npc) {
    RemoveOnce(_readySleepNpcList, npc);
}
void BuildHouseEntity::IncReadyRestNpcCount(const NpcPtr& npc) {
    AddOnce(_readyRestNpcList, npc);
}
void BuildHouseEntity::DecReadyRestNpcCount(const NpcPtr& npc) {
    RemoveOnce(_readyRestNpcList, npc);
}

// --- Waking --------------------------------------------------------------------------------------

void BuildHouseEntity::WakeOne(const NpcPtr& npc, int extra) {
    // The timer restarts whichever sleeper is woken. SleepEnd, AwakenBest and WakeEveryone update
    // the list and the record themselves after this call.
    Record().SetTime(0);
    if (!npc) return;
    npc->SetPosition(GetPosition());
    if (npc->Work) {
        // Endurance is stored in one byte: 250 with 15 extra is held at 255, where a bare cast
        // would wrap 265 to 9.
        const int endurance = std::clamp(int{npc->MaxEndurance} + extra, 0, 255);
        npc->Work->SetEndurance(static_cast<std::uint8_t>(endurance));
    }
    if (auto* input = BehaviourTreeHelper::GetInput(*npc)) input->ResetCommand();
    if (npc->Work) npc->Work->WakeUp();
    core::EventManager::Send(core::NpcAwakeEvent(npc));
    PlayHouseSound();
}

void BuildHouseEntity::SleepEnd() {
    if (_sleepList.empty()) return;
    // A copy, not a reference into the list, because the creature is still needed after waking it
    // and while its entry is erased.
    const NpcPtr first = _sleepList.front();
    WakeOne(first, 0);
    Record().RemoveSleepNpc(first->UniqueID());
    RemoveOnce(_sleepList, first);
    if (_sleepList.empty()) CloseHouseUi();
}

bool BuildHouseEntity::AwakenFirst() {
    if (_sleepList.empty()) return false;
    SleepEnd();
    return true;
}

bool BuildHouseEntity::AwakenBest() {
    const NpcPtr best = GetHighestLevelNpc();
    if (!best) return false;
    WakeOne(best, 0);
    Record().RemoveSleepNpc(best->UniqueID());
    RemoveOnce(_sleepList, best);
    // With sleepers left the popup stays open, so only the offer is taken off it.
    if (_sleepList.empty())
        CloseHouseUi();
    else
        SetHouseAdReward(false);
    return true;
}

void BuildHouseEntity::WakeEveryone(int extra) {
    // Waking sends events, so the loop runs over a copy and the list is cleared afterwards.
    const NpcList sleepers = _sleepList;
    for (const NpcPtr& npc : sleepers) WakeOne(npc, extra);
    _sleepList.clear();
    Record().ClearSleepNpc();
    CloseHouseUi();
}

void BuildHouseEntity::QuickSpeedAllByGem() {
    WakeEveryone(CalculateExtraEndurance());
}

void BuildHouseEntity::AwakenAll() {
    WakeEveryone(0);
}

void BuildHouseEntity::AwakenNpc(const NpcPtr& npc) {
    WakeOne(npc, 0);
}

void BuildHouseEntity::AwakenNpcByGem(const NpcPtr& npc, int extra) {
    WakeOne(npc, extra);
}

// The bonus shrinks by one for each creature from 6 up: 5 and 6 creatures both give 15, 10 give
// 11, and 21 or more give 0.
int BuildHouseEntity::CalculateExtraEndurance(int npcCount) {
    constexpr int kFewNpcs = 6, kManyNpcs = 22, kFewBonus = 15, kFalling = 21;
    if (npcCount < kFewNpcs) return kFewBonus;
    if (npcCount < kManyNpcs) return kFalling - npcCount;
    return 0;
}

int BuildHouseEntity::CalculateExtraEndurance() const {
    GameWorld* world = GetWorld();
    const NpcLayer* npcs = world ? world->GetNpcLayer() : nullptr;
    // Without a creature layer the count is 0, which yields the full bonus.
    return CalculateExtraEndurance(npcs ? npcs->GetNpcCount() : 0);
}

// --- Timing --------------------------------------------------------------------------------------

int BuildHouseEntity::GetRemainTime() const {
    // Also keeps the size minus one below from wrapping around on an empty list.
    if (_sleepList.empty()) return 0;
    // Full time for those waiting plus what the front sleeper has left. With 60 seconds each,
    // three sleepers and 20 passed, that is 120 + 40 = 160. The fraction is dropped.
    const float remain = _sleepTime * static_cast<float>(_sleepList.size() - 1) + (_sleepTime - Record().Time);
    return static_cast<int>(remain);
}

float BuildHouseEntity::GetPredictTotalSleepTime() const {
    const float waiting = static_cast<float>(_readySleepNpcList.size() + _sleepList.size()) - 1.0f;
    // The time until one more sleeper would wake, counting those still on their way. With 60
    // seconds each, two asleep, one arriving and 20 passed: 60 + 120 + 40 = 220. In an empty house
    // waiting is -1, which leaves a single sleep time.
    return _sleepTime + _sleepTime * waiting + (_sleepTime - Record().Time);
}

BuildHouseEntity::NpcPtr BuildHouseEntity::GetHighestLevelNpc() const {
    NpcPtr best;
    for (const NpcPtr& npc : _sleepList)
        if (!best || npc->Level > best->Level) best = npc;
    return best;
}

void BuildHouseEntity::Tick(float deltaTime) {
    // Holds the house alive to the end of the call, even if a handler of the wake event releases
    // it.
    auto keep = SharedMain();
    ElementMainEntity::Tick(deltaTime);
    if (_restList.empty() || !IsAlive()) StopRestSfx();
    if (_sleepList.empty() || !IsAlive()) return;
    // Sleep is counted in whole seconds, one at most per frame.
    _tickTime += deltaTime;
    if (_tickTime < 1.0f) return;
    // The remainder carries over: after a frame of 3 seconds one is counted now and 2 wait for the
    // next frames.
    _tickTime -= 1.0f;
    Record().AddTime(1.0f);
    if (Record().Time >= _sleepTime) SleepEnd();
}

void BuildHouseEntity::OnOffline(std::int64_t seconds) {
    // The time already slept goes into the pool because each SleepEnd resets the timer. With 60
    // seconds each, 20 passed and 130 away, the pool is 150: two creatures wake and the third has
    // slept 30.
    double left = static_cast<double>(Record().Time) + static_cast<double>(seconds);
    while (left > 0 && !_sleepList.empty()) {
        // Each pass wakes one creature, so the loop ends even with a sleep time of 0. Time left
        // over once the house is empty is dropped.
        if (left >= _sleepTime) {
            SleepEnd();
            left -= _sleepTime;
        } else {
            Record().SetTime(static_cast<float>(left));
            break;
        }
    }
}

// --- The popup and the effects -------------------------------------------------------------------

bool BuildHouseEntity::IsHouseUiOpen() const {
    return static_cast<bool>(_houseUi);
}

void BuildHouseEntity::OpenHouseUi() {
    // Safe to call for each new sleeper: an open popup is kept.
    if (_houseUi || !IsAlive()) return;
    if (Actor) {
        if (const Ref<Node> anchor = Actor->GetProgressTransform())
            _houseUi = BoardScreens::Open(BoardScreen::House, anchor->GetParent(), anchor->GetLocalPosition(),
                                          {ui::BoxParam(std::static_pointer_cast<BuildHouseEntity>(SharedMain()))})
                           .As<HousePopup>();
        if (!_sleepLoopSfx)
            _sleepLoopSfx = core::SfxManager::PlayParticleSfx(
                Actor->GetRenderTransform(), &catalog::ResDefine::SfxWorld::ElementHouseSleep.Uri(), true);
    }
    // The offer may have been decided before the popup opened, so the remembered flag is applied
    // here.
    if (_houseUi) _houseUi->SetAdShow(_isShowAd);
}

void BuildHouseEntity::CloseHouseUi() {
    if (_houseUi) ui::SceneHelper::CloseUI(Ref<ui::SceneUI>(_houseUi));
    _houseUi = {};
    if (auto sfx = std::exchange(_sleepLoopSfx, nullptr)) sfx->Stop();
}

void BuildHouseEntity::StartRestSfx() {
    if (_restLoopSfx || !Actor || !IsAlive()) return;
    _restLoopSfx = core::SfxManager::PlayParticleSfx(Actor->GetRenderTransform(),
                                                     &catalog::ResDefine::SfxWorld::EffHouseSmoke.Uri(), true);
}

void BuildHouseEntity::StopRestSfx() {
    // The member is emptied before the stop, so a repeated call does nothing and StartRestSfx can
    // start a new loop.
    if (auto sfx = std::exchange(_restLoopSfx, nullptr)) sfx->Stop();
}

void BuildHouseEntity::SetHouseAdReward(bool isShow) {
    // Remembered even while no popup is open; OpenHouseUi hands it on later.
    _isShowAd = isShow;
    if (_houseUi) _houseUi->SetAdShow(isShow);
}

// --- Leaving -------------------------------------------------------------------------------------

void BuildHouseEntity::PopAllSleepNpc() {
    // The list is emptied first, so code reached from the loop sees no sleepers here. Unlike
    // WakeOne, this refills no endurance and sends no awake event.
    const NpcList sleepers = std::exchange(_sleepList, {});
    for (const NpcPtr& npc : sleepers) {
        if (!npc->IsAlive()) continue;
        npc->SetPosition(GetPosition());
        if (npc->Work) npc->Work->WakeUp();
    }
    Record().ClearSleepNpc();
    Record().SetTime(0);
    CloseHouseUi();
}

void BuildHouseEntity::PopAllRestNpc() {
    const NpcList resting = std::exchange(_restList, {});
    for (const NpcPtr& npc : resting) {
        // Dead creatures are not moved or woken, but the record drops them with the rest.
        if (!npc->IsAlive()) continue;
        npc->SetPosition(GetPosition());
        if (npc->Work) npc->Work->EndRest();
    }
    Record().ClearRestNpc();
    StopRestSfx();
}

void BuildHouseEntity::PopAllNpc() {
    PopAllSleepNpc();
    PopAllRestNpc();
}

void BuildHouseEntity::OnPushLayer(bool, bool) {
    if (BuildHouseContainer* container = HouseContainerOf(*this))
        container->AddEntityToContainer(std::static_pointer_cast<BuildHouseEntity>(SharedMain()));
}

void BuildHouseEntity::LeaveContainer() {
    if (BuildHouseContainer* container = HouseContainerOf(*this))
        container->RemoveEntityToContainer(std::static_pointer_cast<BuildHouseEntity>(SharedMain()));
}

void BuildHouseEntity::OnPopLayer() {
    // Sleepers and resters come out before the house goes, or they would stay hidden with nothing
    // left to wake them.
    PopAllNpc();
    LeaveContainer();
}

void BuildHouseEntity::OnMergePopLayer() {
    OnPopLayer();
}

// A creature leaving the world may be inside this house, so it is looked up by id in both lists
// and dropped from the record as well.
void BuildHouseEntity::OnPopNpc(const core::PopNpcEvent& e) {
    if (!e.Master) return;
    const int uid = e.Master->UniqueID();
    const auto same = [uid](const NpcPtr& npc) { return npc && npc->UniqueID() == uid; };
    if (auto it = std::find_if(_sleepList.begin(), _sleepList.end(), same); it != _sleepList.end()) {
        // The timer belongs to the front sleeper: when that one goes, the next starts from zero,
        // while losing one further back leaves the progress alone.
        if (it == _sleepList.begin()) Record().SetTime(0);
        _sleepList.erase(it);
        Record().RemoveSleepNpc(uid);
        if (_sleepList.empty()) CloseHouseUi();
    }
    if (auto it = std::find_if(_restList.begin(), _restList.end(), same); it != _restList.end()) {
        _restList.erase(it);
        Record().RemoveRestNpc(uid);
        if (_restList.empty()) StopRestSfx();
    }
}

// Leaves the lists and the record as they are, unlike PopAllNpc, so the constructor can put the
// same creatures back inside from the saved ids.
void BuildHouseEntity::Dispose() {
    _subscriptions.End();
    CloseHouseUi();
    StopRestSfx();
    ElementMainEntity::Dispose();
}

}  // namespace torv::world
