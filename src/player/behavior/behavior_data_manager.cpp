#include "player/behavior/behavior_data_manager.h"

#include <algorithm>

#include "core/framework/events/app_events.h"
#include "core/framework/events/element_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/npc_events.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/ui_events.h"
#include "core/framework/events/world_events.h"
#include "design_data/tables/activity_tables.h"
#include "player/levels/level_manager.h"
#include "player/player_manager.h"
#include "save/records/iap_records.h"
#include "sdk/statistics/analyzer_td_property.h"
#include "ui/core/screen_type.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/entities/element_main_entity.h"
#include "world/npc/commands/npc_command.h"
#include "world/npc/entity/base_npc.h"
#include "world/query/world_helper.h"
#include "world/records/loot_orb_records.h"
#include "world/unlock/unlock_system.h"

namespace torv::player {
namespace {

constexpr int kFirstCount = 1, kFifthCount = 5;

void SendSilent(BehaviorDataManager::SilentMission id) {
    core::EventManager::Send(core::SilentMissionEvent(id));
}

int CurrentLevel() {
    return LevelManager::GetCurrentPlayingLevelId();
}

int ElementIdOf(const core::ElementRef& element) {
    return element ? element->ElementID : 0;
}

}  // namespace

std::string_view BehaviourHelper::GetSimpleName(const ui::ScreenType* type) {
    return type ? type->name : std::string_view{};
}

void BehaviorDataManager::Startup() {
    _instance = std::make_unique<BehaviorDataManager>();
    BehaviorDataManager* self = _instance.get();
    using M = BehaviorDataManager;
    core::EventManager::Register(self, &M::OnMergeElement);
    core::EventManager::Register(self, &M::OnMergeNpc);
    core::EventManager::Register(self, &M::OnNpcDoCommandSuccess);
    core::EventManager::Register(self, &M::OnOpenUIAnimEnd);
    core::EventManager::Register(self, &M::OnCloseUIAnimEnd);
    core::EventManager::Register(self, &M::OnLevelEnter);
    core::EventManager::Register(self, &M::OnLevelComplete);
    core::EventManager::Register(self, &M::OnDailyChestClaim);
    core::EventManager::Register(self, &M::OnActiveElement);
    core::EventManager::Register(self, &M::OnActiveNpc);
    core::EventManager::Register(self, &M::OnIAPPurchases);
    core::EventManager::Register(self, &M::OnChallengeAddTime);
    core::EventManager::Register(self, &M::OnClickElement);
    core::EventManager::Register(self, &M::OnDoubleClickElement);
    core::EventManager::Register(self, &M::OnPushFloating);
}

void BehaviorDataManager::Shutdown() {
    _instance.reset();
}

BehaviorDataManager::~BehaviorDataManager() {
    using M = BehaviorDataManager;
    core::EventManager::UnRegister(this, &M::OnMergeElement);
    core::EventManager::UnRegister(this, &M::OnMergeNpc);
    core::EventManager::UnRegister(this, &M::OnNpcDoCommandSuccess);
    core::EventManager::UnRegister(this, &M::OnOpenUIAnimEnd);
    core::EventManager::UnRegister(this, &M::OnCloseUIAnimEnd);
    core::EventManager::UnRegister(this, &M::OnLevelEnter);
    core::EventManager::UnRegister(this, &M::OnLevelComplete);
    core::EventManager::UnRegister(this, &M::OnDailyChestClaim);
    core::EventManager::UnRegister(this, &M::OnActiveElement);
    core::EventManager::UnRegister(this, &M::OnActiveNpc);
    core::EventManager::UnRegister(this, &M::OnIAPPurchases);
    core::EventManager::UnRegister(this, &M::OnChallengeAddTime);
    core::EventManager::UnRegister(this, &M::OnClickElement);
    core::EventManager::UnRegister(this, &M::OnDoubleClickElement);
    core::EventManager::UnRegister(this, &M::OnPushFloating);
}

// --- Counting -----------------------------------------------------------------------------------

void BehaviorDataManager::Merge(int id) {
    if (!_info) return;
    save::MergeData& merges = _info->MergeData;
    merges.IncrementTotalMergeTime(1);
    if (merges.TotalMergeTime == kFirstCount) SendSilent(FirstMerge);
    if (merges.TotalMergeTime == kFifthCount) SendSilent(FifthMerge);
    if (world::WorldHelper::IsCampWorld()) merges.IncrementTotalMergeTimeInCamp(1);
    merges.IncrementItemMergeTime(id, 1);
    if (world::WorldHelper::IsLevelWorld()) merges.IncrementTotalMergeTimeInLevel(CurrentLevel(), 1);
}

void BehaviorDataManager::Collect(int id, bool forced) {
    if (!_info) return;
    save::CollectData& work = _info->CollectData;
    work.IncrementTotalCollectTime(1);
    if (work.TotalCollectTime == kFirstCount) SendSilent(FirstCollect);
    if (work.TotalCollectTime == kFifthCount) SendSilent(FifthCollect);
    work.IncrementItemCollectTime(id, 1);
    if (forced) {
        work.IncrementTotalForceCollectTime(1);
        if (world::WorldHelper::IsCampWorld())
            work.IncrementTotalForceCollectTimeInCamp(1);
        else if (world::WorldHelper::IsLevelWorld())
            work.IncrementTotalForceCollectTimeInLevel(CurrentLevel(), 1);
    } else if (world::WorldHelper::IsLevelWorld()) {
        work.IncrementTotalCollectTimeInLevel(CurrentLevel(), 1);
    }
}

void BehaviorDataManager::Build(bool forced) {
    if (!_info) return;
    save::CollectData& work = _info->CollectData;
    work.IncrementTotalBuildTime(1);
    if (forced) {
        work.IncrementTotalForceBuildTime(1);
        if (world::WorldHelper::IsCampWorld())
            work.IncrementTotalForceBuildTimeInCamp(1);
        else if (world::WorldHelper::IsLevelWorld())
            work.IncrementTotalForceBuildTimeInLevel(CurrentLevel(), 1);
    } else if (world::WorldHelper::IsLevelWorld()) {
        work.IncrementTotalBuildTimeInLevel(CurrentLevel(), 1);
    }
}

void BehaviorDataManager::OnMergeElement(const core::MergeElementEvent& e) {
    Merge(e.ElementId);
}

void BehaviorDataManager::OnMergeNpc(const core::MergeNpcEvent& e) {
    if (e.MergeList.empty() || !e.MergeList.front()) return;
    Merge(e.MergeList.front()->NpcID());
}

void BehaviorDataManager::OnNpcDoCommandSuccess(const core::NpcDoCommandSuccessEvent& e) {
    if (!e.Command) return;
    const world::NpcCommand& command = *e.Command;
    if (command.CommandType == world::NpcCommandType::Build) {
        Build(command.IsForce);
    } else if (command.CommandType == world::NpcCommandType::Collect) {
        const auto* element = dynamic_cast<const world::ElementBaseEntity*>(command.Target.get());
        Collect(element ? element->ElementID : 0, command.IsForce);
    }
}

void BehaviorDataManager::OnOpenUIAnimEnd(const core::OpenUIAnimEndEvent& e) {
    const std::string_view name = BehaviourHelper::GetSimpleName(e.UIType);
    if (!_info || name.empty()) return;
    _info->UiData.IncrementUiOpenTime(name, 1);
    // The shop's first showing is a hidden mission's mark, and nothing else reacts to it.
    if (name == "ShopUI" && _info->UiData.GetUiOpenTime(name) == kFirstCount) SendSilent(FirstShopOpen);
}

void BehaviorDataManager::OnCloseUIAnimEnd(const core::CloseUIAnimEndEvent& e) {
    const std::string_view name = BehaviourHelper::GetSimpleName(e.UIType);
    if (_info && !name.empty()) _info->UiData.IncrementUiCloseTime(name, 1);
}

void BehaviorDataManager::OnLevelEnter(const core::LevelEnterEvent& e) {
    if (_info) _info->LevelData.IncrementLevelEnterTime(e.LevelId, 1);
}

void BehaviorDataManager::OnLevelComplete(const core::LevelCompleteEvent& e) {
    if (_info) _info->LevelData.IncrementLevelCompleteTime(e.LevelId, 1);
}

void BehaviorDataManager::OnDailyChestClaim(const core::DailyChestClaimEvent&) {
    if (_info) _info->IncrementDailyChestCollectTime(1);
}

void BehaviorDataManager::OnActiveElement(const core::ActiveElementEvent& e) {
    // An element on land still under fog or dead is not counted.
    if (!_info || !e.IsUnlock) return;
    const int id = ElementIdOf(e.Master);
    _info->ActiveElementData.IncActiveTimeWithoutIsNew(id);
    if (e.IsNew) _info->ActiveElementData.IncActiveTime(id);
}

void BehaviorDataManager::OnActiveNpc(const core::ActiveNpcEvent& e) {
    if (_info && e.IsActive && e.Master) _info->ActiveElementData.IncActiveTime(e.Master->NpcID());
}

void BehaviorDataManager::OnIAPPurchases(const core::IAPPurchasesEvent& e) {
    if (!_info || !e.Success) return;
    _info->PurchaseData.IncrementPurchaseSuccessCount();
    _info->PurchaseData.RecordCharge(e.ChargeID, e.Price);
}

void BehaviorDataManager::OnChallengeAddTime(const core::ChallengeAddTimeEvent&) {
    if (_info) _info->IncrementChallengeAddTimeCount(1);
}

void BehaviorDataManager::OnClickElement(const core::ClickElementEvent& e) {
    if (_info) _info->ActiveElementData.IncClickTime(ElementIdOf(e.Master));
}

void BehaviorDataManager::OnDoubleClickElement(const core::DoubleClickElementEvent& e) {
    if (_info) _info->ActiveElementData.IncDoubleClickTime(ElementIdOf(e.Master));
}

void BehaviorDataManager::OnPushFloating(const core::PushFloatingEvent&) {
    if (_info) _info->ActiveElementData.IncCreateFloatingTimes();
}

// --- Scene --------------------------------------------------------------------------------------

void BehaviorDataManager::SetCurrentSceneType(SceneType scene, std::string_view sceneName) {
    if (_info) _info->SetCurrentSceneType(scene);
    sdk::AnalyzerTD::SuperProperty::UpdateCurrentScene(sceneName);
}

BehaviorDataManager::SceneType BehaviorDataManager::GetCurrentSceneType() const {
    return _info ? _info->CurrentSceneType : SceneType::StartUp;
}

BehaviorDataManager::SceneType BehaviorDataManager::GetLastSceneType() const {
    return _info ? _info->LastSceneType : SceneType::StartUp;
}

// --- Queries ------------------------------------------------------------------------------------

int BehaviorDataManager::GetTotalMergeTime() const {
    return _info ? _info->MergeData.TotalMergeTime : 0;
}
int BehaviorDataManager::GetTotalMergeTimeInCamp() const {
    return _info ? _info->MergeData.TotalMergeTimeInCamp : 0;
}
int BehaviorDataManager::GetTotalMergeTimeInLevel(int levelId) const {
    return _info ? _info->MergeData.GetTotalMergeTimeInLevel(levelId) : 0;
}
int BehaviorDataManager::GetItemMergeTime(int id) const {
    return _info ? _info->MergeData.GetItemMergeTime(id) : 0;
}
int BehaviorDataManager::GetJarItemDispatchTime(int id) const {
    return _info ? _info->MergeData.GetJarItemDispatchTime(id) : 0;
}
void BehaviorDataManager::IncrementJarItemDispatchTime(int id) {
    if (_info) _info->MergeData.IncrementJarItemDispatchTime(id, 1);
}
int BehaviorDataManager::GetTotalCollectTime() const {
    return _info ? _info->CollectData.TotalCollectTime : 0;
}
int BehaviorDataManager::GetItemCollectTime(int id) const {
    return _info ? _info->CollectData.GetItemCollectTime(id) : 0;
}
int BehaviorDataManager::GetForceWorkTime() const {
    return _info ? _info->CollectData.TotalForceCollectTime + _info->CollectData.TotalForceBuildTime : 0;
}
int BehaviorDataManager::GetForceWorkTimeInCamp() const {
    return _info ? _info->CollectData.TotalForceCollectTimeInCamp + _info->CollectData.TotalForceBuildTimeInCamp : 0;
}
int BehaviorDataManager::GetForceWorkTimeInLevel(int levelId) const {
    if (!_info) return 0;
    const auto count = [levelId](const save::CountMap& map) {
        const auto it = map.find(levelId);
        return it == map.end() ? 0 : it->second;
    };
    return count(_info->CollectData.TotalForceCollectTimeInLevel) +
           count(_info->CollectData.TotalForceBuildTimeInLevel);
}
int BehaviorDataManager::GetUiOpenTime(const ui::ScreenType& type) const {
    return _info ? _info->UiData.GetUiOpenTime(BehaviourHelper::GetSimpleName(&type)) : 0;
}
int BehaviorDataManager::GetUiCloseTime(const ui::ScreenType& type) const {
    return _info ? _info->UiData.GetUiCloseTime(BehaviourHelper::GetSimpleName(&type)) : 0;
}
int BehaviorDataManager::GetLevelEnterTime(int levelId) const {
    return _info ? _info->LevelData.GetLevelEnterTime(levelId) : 0;
}
int BehaviorDataManager::GetLevelCompleteTime(int levelId) const {
    return _info ? _info->LevelData.GetLevelCompleteTime(levelId) : 0;
}
int BehaviorDataManager::GetElementActiveTime(int id) const {
    return _info ? _info->ActiveElementData.GetActiveTime(id) : 0;
}
int BehaviorDataManager::GetElementClickTime(int id) const {
    return _info ? _info->ActiveElementData.GetClickTime(id) : 0;
}
int BehaviorDataManager::GetElementDoubleClickTime(int id) const {
    return _info ? _info->ActiveElementData.GetDoubleClickTime(id) : 0;
}
int BehaviorDataManager::GetChallengeAddTimeCount() const {
    return _info ? _info->ChallengeAddTimeCount : 0;
}
bool BehaviorDataManager::IsFirstStartUp() const {
    return _info && _info->IsFirstStartUp;
}
void BehaviorDataManager::FirstStartUp() {
    // TODO(player): the welcome of a new player's first start-up (its guide group and gifts).
    if (_info) _info->SetIsFirstStartUp(true);
}
int BehaviorDataManager::GetPurchaseSuccessCount() const {
    return _info ? _info->PurchaseData.GetPurchaseSuccessCount() : 0;
}
double BehaviorDataManager::GetPurchaseTotalCharge() const {
    const float counted = _info ? static_cast<float>(_info->PurchaseData.GetTotalCharge()) : 0.0f;
    const float booked = PlayerManager::IsInited() ? PlayerManager::GetIAPInfo().TotalPrice : 0.0f;
    return std::max(counted, booked);
}
double BehaviorDataManager::GetPurchaseTotalChargeInUSD() const {
    return _info ? _info->PurchaseData.GetTotalChargeInUSD() : 0;
}
int BehaviorDataManager::GetCurrentChargeID() const {
    return _info ? _info->PurchaseData.GetCurrentChargeId() : -1;
}

bool BehaviorDataManager::IsPositionsAllUnlock(std::span<const core::Tile> positions) {
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    const world::UnlockSystem* unlock = loaded ? loaded->GetUnlockSys() : nullptr;
    return std::ranges::all_of(positions, [unlock](core::Tile t) { return unlock && unlock->IsUnlockPosition(t); });
}

bool BehaviorDataManager::IsLootOrbLayerContainElement(int elementId) {
    const world::GameWorld* loaded = world::WorldManager::GetWorld();
    if (!loaded) return false;
    for (const auto& orb : loaded->GetLootOrbInfo().LootOrbInfoList)
        if (orb &&
            std::ranges::any_of(orb->ItemList, [elementId](const auto& item) { return item && item->Id == elementId; }))
            return true;
    return false;
}

int BehaviorDataManager::GetGuideQuestTargetId(int guideId) {
    const auto* guide = design_data::ConfGuide::Get(guideId);
    const auto* quest = guide ? design_data::ConfQuest::Get(guide->Quest) : nullptr;
    if (!quest) return 0;
    if (!quest->CertainID.empty()) return quest->CertainID.front();
    return quest->ChainID.empty() ? 0 : quest->ChainID.front();
}

}  // namespace torv::player
