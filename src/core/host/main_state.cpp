#include "core/host/main_state.h"

#include "sdk/events/common_event.h"
#include "sdk/events/conversion_schema.h"
#include "sdk/game_sdk_manager.h"
#include "sdk/statistics/analyzer_td_property.h"
#include "sdk/statistics/user_snapshot_manager.h"

namespace torv::core {

// TODO(world): the gameplay managers, the sound settings, the bars and the first scene.
bool MainState::OnCreated() {
    sdk::CommonEvent::PerfMonitor::Event(sdk::CommonEvent::PerfMonitor::Step_Main_Create);
    sdk::AnalyzerTD::SuperProperty::InitSuperProperties();
    sdk::AnalyzerTD::UserProperty::UpdateUserProperties();
    sdk::UserSnapshotManager::Startup();
    sdk::ConversionSchema::RegisterEvents();
    return true;
}
void MainState::OnEnter() {
    sdk::GameSDKManager::SetRewardAdTimeInterval();
    sdk::CommonEvent::PerfMonitor::Event(sdk::CommonEvent::PerfMonitor::Step_Main_Enter);
}
void MainState::Tick(float) {
    if (auto* snapshots = sdk::UserSnapshotManager::Instance()) snapshots->Tick();
}
void MainState::OnExit() {}
void MainState::OnDispose() {
    sdk::UserSnapshotManager::Shutdown();
    sdk::ConversionSchema::UnRegisterEvents();
}

}  // namespace torv::core
