#include "live_events/features/feature_open_manager.h"

#include <algorithm>
#include <array>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/framework/events/live_event_events.h"
#include "core/framework/events/progress_events.h"
#include "core/framework/events/ui_events.h"
#include "core/framework/events/world_events.h"
#include "design_data/tables/economy_tables.h"
#include "design_data/tables/table_enums.h"
#include "live_events/records/continuous_charge_info.h"
#include "player/camp/daily_chest_data_handler.h"
#include "player/camp/daily_trade_data_handler.h"
#include "player/camp/home_manager.h"
#include "player/levels/level_manager.h"
#include "player/player_manager.h"
#include "player/shop/shop_daily_data_handler.h"
#include "save/records/guide_records.h"
#include "save/records/player_info.h"
#include "save/records/version_info.h"
#include "world/build/build_house_entity.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"
#include "world/element/element_layer.h"
#include "world/floating/floating_system.h"
#include "world/fog/fog_layer.h"
#include "world/mission/mission_system.h"
#include "world/npc/entity/base_npc.h"
#include "world/npc/modules/npc_modules.h"
#include "world/npc/npc_layer.h"
#include "world/npc/world_npc_data_handler.h"
#include "world/query/world_helper.h"

namespace torv::live_events {
namespace {

using design_data::RuleFeatureName;
using Flag = bool save::FeatureOpenInfo::*;

/// The continuous bundle's chain starts at this row.
constexpr int kFirstContinuousBundle = 1;

/// What opening a gate does beside setting its flag.
enum class When { Never, Before, After };

struct Gate {
    RuleFeatureName name;
    Flag flag;
    When when = When::Never;
    void (*effect)() = nullptr;
};

world::GameWorld* LoadedWorld() {
    return world::WorldManager::GetWorld();
}

void GenerateTrade() {
    player::DailyTradeDataHandler::GeneratedTrade();
}
void ReadyDailyChest() {
    player::DailyChestDataHandler::SetDailyChestCanClick();
}
void RefillDailyShop() {
    player::ShopDailyDataHandler::Update();
}
void SeedCampMissions() {
    if (world::GameWorld* w = LoadedWorld(); w && w->GetMissionSys()) w->GetMissionSys()->HandleHaveTypeMission();
}
void DeliverFloatingAtOnce() {
    // The camp's bubbles keep their own rhythm; a level's come at once.
    if (world::WorldHelper::IsCampWorld()) return;
    if (world::GameWorld* w = LoadedWorld(); w && w->GetFloatingSys()) w->GetFloatingSys()->DeliverAtOnce();
}
void EnableAutoWork() {
    if (world::GameWorld* w = LoadedWorld(); w && w->GetNpcLayer()) w->GetNpcLayer()->EnableAutoWork(true);
}
void MakeFirstContinuousBundle() {
    if (save::PlayerInfo* player = player::PlayerManager::GetPlayerInfo())
        player->ContinuousChargeInfo.OnGenerateBundle(kFirstContinuousBundle);
}

using I = save::FeatureOpenInfo;
using R = RuleFeatureName;

/// Every gate in the order the check walks them. The check-in gate is opened by its query alone.
constexpr std::array kGates{
    Gate{R::DailyTrade, &I::IsDailyTradeOpen, When::After, &GenerateTrade},
    Gate{R::DailyChest, &I::IsDailyChestOpen, When::After, &ReadyDailyChest},
    Gate{R::Shop, &I::IsShopOpen},
    Gate{R::ShopTrade, &I::IsShopTradeOpen, When::After, &RefillDailyShop},
    Gate{R::ShopBuild, &I::IsShopBuildOpen},
    Gate{R::ShopNpc, &I::IsShopNpcOpen},
    Gate{R::ShopResource, &I::IsShopResourceOpen},
    Gate{R::Level, &I::IsLevelOpen},
    Gate{R::Chain, &I::IsChainOpen},
    Gate{R::Book, &I::IsBookOpen},
    Gate{R::CampQuest, &I::IsCampQuestOpen, When::After, &SeedCampMissions},
    Gate{R::SaleButton, &I::IsSaleButtonOpen},
    Gate{R::AutoCollect, &I::IsAutoCollectOpen, When::Before, &EnableAutoWork},
    Gate{R::NPCPower, &I::IsNpcEnduranceCost},
    Gate{R::Floating, &I::IsFloatingOpen, When::Before, &DeliverFloatingAtOnce},
    Gate{R::EventEntrance, &I::IsActivityEntryOpen},
    Gate{R::EventAttend, &I::CanAttendActivity},
    Gate{R::ElementGuide, &I::IsElementGuideOpen},
    Gate{R::ContinuousBundle, &I::IsContinuousBundleOpened, When::After, &MakeFirstContinuousBundle},
    Gate{R::ParachuteBundle, &I::IsParachuteBundleOpened},
    Gate{R::BattlePass, &I::IsBattlePassOpened},
    Gate{R::FloatingAd, &I::IsFloatingAdOpened},
};

/// `OpenAll` announces the check-in gate between the battle pass and the floating advert.
constexpr std::array kAnnounceAll{
    R::DailyTrade,       R::DailyChest,      R::Shop,       R::ShopTrade,     R::ShopBuild,   R::ShopNpc,
    R::ShopResource,     R::Level,           R::Chain,      R::Book,          R::CampQuest,   R::SaleButton,
    R::AutoCollect,      R::NPCPower,        R::Floating,   R::EventEntrance, R::EventAttend, R::ElementGuide,
    R::ContinuousBundle, R::ParachuteBundle, R::BattlePass, R::DailyBonus,    R::FloatingAd,
};

/// The player's feature record as it stands now: a reload of the player data replaces it.
save::FeatureOpenInfo* Record() {
    // Read from the root record, which exists as soon as the archive is loaded: the migration of
    // an old archive opens every gate while the player manager is still starting.
    save::PlayerInfo* player = player::PlayerManager::GetPlayerInfo();
    return player ? &player->FeatureOpen : nullptr;
}

template <bool save::FeatureOpenInfo::* Field>
bool Read() {
    const auto* info = Record();
    return info && info->*Field;
}

/// The gate's row: the first in table order that names it.
const design_data::ConfRuleFeature* RowOf(RuleFeatureName type) {
    for (const auto& row : design_data::ConfRuleFeature::Data)
        if (row.Name == type) return &row;
    return nullptr;
}

int FreedCampFog() {
    if (!world::WorldHelper::IsCampWorld()) return 0;
    const world::GameWorld* camp = LoadedWorld();
    return camp && camp->GetFogLayer() ? camp->GetFogLayer()->GetFreeUnlockChunkCount() : 0;
}

int GameDay() {
    const save::PlayerInfo* player = player::PlayerManager::GetPlayerInfo();
    return player ? player->Version.GameDay : 0;
}

void OnDragonPowerChanged(const core::DragonPowerChangedEvent&) {
    FeatureOpenManager::CheckFeatureOpen(0);
}
void OnGameDayChanged(const core::GameDayChangedEvent&) {
    FeatureOpenManager::CheckFeatureOpen(0);
}
void OnUnlockFogChunkEnd(const core::UnlockFogChunkEndEvent&) {
    if (world::WorldHelper::IsCampWorld()) FeatureOpenManager::CheckFeatureOpen(0);
}
void OnGuideStepEnd(const core::GuideStepEndEvent& e) {
    FeatureOpenManager::CheckFeatureOpen(e.GuideID);
}

}  // namespace

void FeatureOpenManager::Startup() {
    _info = Record();
    CheckFeatureOpen(0);
    core::EventManager::Register(&OnDragonPowerChanged);
    core::EventManager::Register(&OnUnlockFogChunkEnd);
    core::EventManager::Register(&OnGuideStepEnd);
    core::EventManager::Register(&OnGameDayChanged);
}

void FeatureOpenManager::Shutdown() {
    core::EventManager::UnRegister(&OnDragonPowerChanged);
    core::EventManager::UnRegister(&OnUnlockFogChunkEnd);
    core::EventManager::UnRegister(&OnGuideStepEnd);
    core::EventManager::UnRegister(&OnGameDayChanged);
    _info = nullptr;
}

void FeatureOpenManager::CheckFeatureOpen(int guideId) {
    save::FeatureOpenInfo* info = Record();
    if (!info) return;
    // Read once: a listener of an opening may change them, and the rest of the check keeps these.
    const int power = player::HomeManager::GetDragonPower();
    const int gameDay = GameDay();
    const int fog = FreedCampFog();
    for (const Gate& gate : kGates) {
        if (info->*gate.flag || !IsConditionSatisfied(gate.name, power, fog, guideId, gameDay)) continue;
        if (gate.when == When::Before) gate.effect();
        info->*gate.flag = true;
        if (gate.when == When::After) gate.effect();
        core::EventManager::Send(core::FeatureOpenEvent(gate.name));
    }
}

bool FeatureOpenManager::IsConditionSatisfied(RuleFeatureName type, int power, int fog, int guideId, int gameDay) {
    int requirePower = 0, requireFog = 0, requireDay = 0;
    std::vector<int> guides;
    GetFeatureCondition(type, requirePower, requireFog, guides, requireDay);
    if (requirePower >= 0 && power >= requirePower) return true;
    if (requireFog >= 0 && fog >= requireFog) return true;
    if (std::ranges::find(guides, guideId) != guides.end()) return true;
    return requireDay >= 0 && gameDay >= requireDay;
}

void FeatureOpenManager::GetFeatureCondition(RuleFeatureName type, int& requirePower, int& requireFog,
                                             std::vector<int>& requireGuideId, int& gameDay) {
    const auto* row = RowOf(type);
    requirePower = row ? row->UnlockPower : 0;
    requireFog = row ? row->UnlockFog : 0;
    gameDay = row ? row->GameDay : 0;
    if (row)
        requireGuideId = row->UnlockGuide;
    else
        requireGuideId.clear();
}

bool FeatureOpenManager::IsDailyTradeOpen() {
    return Read<&I::IsDailyTradeOpen>();
}
bool FeatureOpenManager::IsDailyChestOpen() {
    return Read<&I::IsDailyChestOpen>();
}
bool FeatureOpenManager::IsShopOpen() {
    return Read<&I::IsShopOpen>();
}
bool FeatureOpenManager::IsShopTradeOpen() {
    return Read<&I::IsShopTradeOpen>();
}
bool FeatureOpenManager::IsShopBuildOpen() {
    return Read<&I::IsShopBuildOpen>();
}
bool FeatureOpenManager::IsShopNpcOpen() {
    return Read<&I::IsShopNpcOpen>();
}
bool FeatureOpenManager::IsShopResourceOpen() {
    return Read<&I::IsShopResourceOpen>();
}
bool FeatureOpenManager::IsNpcEnduranceCost() {
    return Read<&I::IsNpcEnduranceCost>();
}
bool FeatureOpenManager::IsLevelOpen() {
    return Read<&I::IsLevelOpen>();
}
bool FeatureOpenManager::IsChainOpen() {
    return Read<&I::IsChainOpen>();
}
bool FeatureOpenManager::IsBookOpen() {
    return Read<&I::IsBookOpen>();
}
bool FeatureOpenManager::IsCampQuestOpen() {
    return Read<&I::IsCampQuestOpen>();
}
bool FeatureOpenManager::IsFloatingOpen() {
    return Read<&I::IsFloatingOpen>();
}
bool FeatureOpenManager::IsSaleButtonOpen() {
    return Read<&I::IsSaleButtonOpen>();
}
bool FeatureOpenManager::IsAutoCollectOpen() {
    return Read<&I::IsAutoCollectOpen>();
}
bool FeatureOpenManager::IsActivityEntryOpen() {
    return Read<&I::IsActivityEntryOpen>();
}
bool FeatureOpenManager::CanAttendActivity() {
    return Read<&I::CanAttendActivity>();
}
bool FeatureOpenManager::IsElementGuideOpen() {
    return Read<&I::IsElementGuideOpen>();
}
bool FeatureOpenManager::IsContinuousBundleOpen() {
    return Read<&I::IsContinuousBundleOpened>();
}
bool FeatureOpenManager::IsParachuteBundleOpen() {
    return Read<&I::IsParachuteBundleOpened>();
}
bool FeatureOpenManager::IsBattlePassOpen() {
    return Read<&I::IsBattlePassOpened>();
}
bool FeatureOpenManager::IsFloatingAdOpened() {
    return Read<&I::IsFloatingAdOpened>();
}

bool FeatureOpenManager::IsDailyCheckinOpened() {
    save::FeatureOpenInfo* info = Record();
    if (!info) return false;
    // Opened for good, and silently, once the player has a level to play.
    if (!info->IsDailyCheckinOpened && player::LevelManager::GetCurrentPlayingLevelId() > 0)
        info->IsDailyCheckinOpened = true;
    return info->IsDailyCheckinOpened;
}

void FeatureOpenManager::OpenAll() {
    if (!_info) _info = Record();
    save::FeatureOpenInfo* info = Record();
    if (!info) return;
    info->OpenAll();
    EnableAutoWork();
    RefillDailyShop();
    MakeFirstContinuousBundle();
    for (const RuleFeatureName name : kAnnounceAll) core::EventManager::Send(core::FeatureOpenEvent(name));
}

bool FeatureOpenManager::Close(RuleFeatureName name) {
    save::FeatureOpenInfo* info = Record();
    const auto gate = std::find_if(kGates.begin(), kGates.end(), [name](const Gate& g) { return g.name == name; });
    if (!info || gate == kGates.end()) return false;
    info->*(gate->flag) = false;
    return true;
}

void FeatureOpenManager::CleanAllNpcEndurance() {
    if (!world::WorldHelper::IsCampWorld()) return;
    const world::GameWorld* camp = LoadedWorld();
    if (!camp || !camp->GetNpcLayer()) return;
    for (const auto& npc : camp->GetNpcLayer()->GetNpcList())
        if (npc && npc->Work) npc->Work->ImmediateGotoSleep();
}

void FeatureOpenManager::AwakeAllNpc() {
    if (!world::WorldHelper::IsCampWorld()) return;
    const world::GameWorld* camp = LoadedWorld();
    if (!camp) return;
    if (const world::ElementLayer* board = camp->GetElementLayer())
        for (const auto& element : board->GetElementList())
            if (auto* house = dynamic_cast<world::BuildHouseEntity*>(element.get())) house->AwakenAll();
    if (const world::NpcLayer* npcs = camp->GetNpcLayer())
        for (const auto& npc : npcs->GetNpcList())
            if (npc && npc->Level == 1) world::WorldNpcDataHandler::SetNpcEndurance(*npc);
}

}  // namespace torv::live_events
