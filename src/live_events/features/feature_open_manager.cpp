#include "live_events/features/feature_open_manager.h"

#include "player/player_manager.h"
#include "save/records/guide_records.h"

namespace torv::live_events {

void FeatureOpenManager::OpenAll() {
    player::PlayerManager::GetFeatureOpenInfo().OpenAll();
}

bool FeatureOpenManager::IsAutoCollectOpen() {
    return player::PlayerManager::IsInited() && player::PlayerManager::GetFeatureOpenInfo().IsAutoCollectOpen;
}

bool FeatureOpenManager::IsNpcEnduranceCost() {
    return player::PlayerManager::IsInited() && player::PlayerManager::GetFeatureOpenInfo().IsNpcEnduranceCost;
}

}  // namespace torv::live_events
