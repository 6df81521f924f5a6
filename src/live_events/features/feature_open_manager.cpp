#include "live_events/features/feature_open_manager.h"

#include "player/player_manager.h"
#include "save/records/guide_records.h"

namespace torv::live_events {

void FeatureOpenManager::OpenAll() {
    player::PlayerManager::GetFeatureOpenInfo().OpenAll();
}

}  // namespace torv::live_events
