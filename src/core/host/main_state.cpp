#include "core/host/main_state.h"

#include "player/camp/home_manager.h"
#include "sdk/events/common_event.h"
#include "sdk/events/conversion_schema.h"
#include "sdk/game_sdk_manager.h"
#include "sdk/statistics/analyzer_td_property.h"
#include "sdk/statistics/user_snapshot_manager.h"
#include "ui/helpers/ui_queue_helper.h"
#include "world/core/world_manager.h"

namespace torv::core {

// TODO(world): the gameplay managers, the sound settings, the bars and the first scene.
bool MainState::OnCreated() {
    sdk::CommonEvent::PerfMonitor::Event(sdk::CommonEvent::PerfMonitor::Step_Main_Create);
    sdk::AnalyzerTD::SuperProperty::InitSuperProperties();
    sdk::AnalyzerTD::UserProperty::UpdateUserProperties();
    sdk::UserSnapshotManager::Startup();
    sdk::ConversionSchema::RegisterEvents();
    player::HomeManager::Startup();
    world::WorldManager::Startup();
    return true;
}
void MainState::OnEnter() {
    sdk::GameSDKManager::SetRewardAdTimeInterval();
    sdk::CommonEvent::PerfMonitor::Event(sdk::CommonEvent::PerfMonitor::Step_Main_Enter);
    // The popups asked for while loading follow the loading screen, in order.
    ui::UIQueueHelper::CloseLoader();
    player::HomeManager::EnterHome("launch");
}
void MainState::Tick(float dt) {
    world::WorldManager::Tick(dt);
    player::HomeManager::Tick(dt);
    if (auto* snapshots = sdk::UserSnapshotManager::Instance()) snapshots->Tick();
}
void MainState::OnExit() {}
void MainState::OnDispose() {
    player::HomeManager::Shutdown();
    world::WorldManager::Shutdown();
    sdk::UserSnapshotManager::Shutdown();
    sdk::ConversionSchema::UnRegisterEvents();
}

}  // namespace torv::core
