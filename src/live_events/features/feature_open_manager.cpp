#include "live_events/features/feature_open_manager.h"

#include "player/player_manager.h"
#include "save/records/guide_records.h"

namespace torv::live_events {
namespace {
// TODO(live_events): the gates' rule test, their checks on the trigger events and their side effects.
// Until they land every query reads the player's record as it stands.
const save::FeatureOpenInfo* Info() {
    return player::PlayerManager::IsInited() ? &player::PlayerManager::GetFeatureOpenInfo() : nullptr;
}
template <bool save::FeatureOpenInfo::* Flag>
bool Read() {
    const auto* info = Info();
    return info && info->*Flag;
}
}  // namespace

void FeatureOpenManager::Startup() {}
void FeatureOpenManager::Shutdown() {}
void FeatureOpenManager::CheckFeatureOpen(int) {}
bool FeatureOpenManager::IsConditionSatisfied(design_data::RuleFeatureName, int, int, int, int) {
    return false;
}
void FeatureOpenManager::GetFeatureCondition(design_data::RuleFeatureName, int& requirePower, int& requireFog,
                                             std::vector<int>& requireGuideId, int& gameDay) {
    requirePower = 0;
    requireFog = 0;
    requireGuideId.clear();
    gameDay = 0;
}

bool FeatureOpenManager::IsDailyTradeOpen() {
    return Read<&save::FeatureOpenInfo::IsDailyTradeOpen>();
}
bool FeatureOpenManager::IsDailyChestOpen() {
    return Read<&save::FeatureOpenInfo::IsDailyChestOpen>();
}
bool FeatureOpenManager::IsShopOpen() {
    return Read<&save::FeatureOpenInfo::IsShopOpen>();
}
bool FeatureOpenManager::IsShopTradeOpen() {
    return Read<&save::FeatureOpenInfo::IsShopTradeOpen>();
}
bool FeatureOpenManager::IsShopBuildOpen() {
    return Read<&save::FeatureOpenInfo::IsShopBuildOpen>();
}
bool FeatureOpenManager::IsShopNpcOpen() {
    return Read<&save::FeatureOpenInfo::IsShopNpcOpen>();
}
bool FeatureOpenManager::IsShopResourceOpen() {
    return Read<&save::FeatureOpenInfo::IsShopResourceOpen>();
}
bool FeatureOpenManager::IsNpcEnduranceCost() {
    return Read<&save::FeatureOpenInfo::IsNpcEnduranceCost>();
}
bool FeatureOpenManager::IsLevelOpen() {
    return Read<&save::FeatureOpenInfo::IsLevelOpen>();
}
bool FeatureOpenManager::IsChainOpen() {
    return Read<&save::FeatureOpenInfo::IsChainOpen>();
}
bool FeatureOpenManager::IsBookOpen() {
    return Read<&save::FeatureOpenInfo::IsBookOpen>();
}
bool FeatureOpenManager::IsCampQuestOpen() {
    return Read<&save::FeatureOpenInfo::IsCampQuestOpen>();
}
bool FeatureOpenManager::IsFloatingOpen() {
    return Read<&save::FeatureOpenInfo::IsFloatingOpen>();
}
bool FeatureOpenManager::IsSaleButtonOpen() {
    return Read<&save::FeatureOpenInfo::IsSaleButtonOpen>();
}
bool FeatureOpenManager::IsAutoCollectOpen() {
    return Read<&save::FeatureOpenInfo::IsAutoCollectOpen>();
}
bool FeatureOpenManager::IsActivityEntryOpen() {
    return Read<&save::FeatureOpenInfo::IsActivityEntryOpen>();
}
bool FeatureOpenManager::CanAttendActivity() {
    return Read<&save::FeatureOpenInfo::CanAttendActivity>();
}
bool FeatureOpenManager::IsElementGuideOpen() {
    return Read<&save::FeatureOpenInfo::IsElementGuideOpen>();
}
bool FeatureOpenManager::IsContinuousBundleOpen() {
    return Read<&save::FeatureOpenInfo::IsContinuousBundleOpened>();
}
bool FeatureOpenManager::IsParachuteBundleOpen() {
    return Read<&save::FeatureOpenInfo::IsParachuteBundleOpened>();
}
bool FeatureOpenManager::IsBattlePassOpen() {
    return Read<&save::FeatureOpenInfo::IsBattlePassOpened>();
}
bool FeatureOpenManager::IsDailyCheckinOpened() {
    return Read<&save::FeatureOpenInfo::IsDailyCheckinOpened>();
}
bool FeatureOpenManager::IsFloatingAdOpened() {
    return Read<&save::FeatureOpenInfo::IsFloatingAdOpened>();
}

void FeatureOpenManager::OpenAll() {
    player::PlayerManager::GetFeatureOpenInfo().OpenAll();
}
void FeatureOpenManager::CleanAllNpcEndurance() {}
void FeatureOpenManager::AwakeAllNpc() {}

}  // namespace torv::live_events
