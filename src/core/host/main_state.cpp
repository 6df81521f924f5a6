/*
 * Brings up the managers that play relies on, drives them each frame and takes them down again.
 * Creation hands the player's saved records to the event managers that need them; entry applies
 * the stored switches and opens the interface before a scene is chosen from the behavior record.
 * Exit closes only the two screens opened on entry, while the managers live until disposal.
 * PlayerManager is not started here, so the code asks whether it is ready before using its data,
 * yet disposal ends it.
 */
#include "core/host/main_state.h"

#include "core/audio/audio_manager.h"
#include "core/input/touch_system.h"
#include "debug/logger/logger.h"
#include "design_data/tables/activity_tables.h"
#include "engine/storage/preferences.h"
#include "live_events/activity/activity_manager.h"
#include "live_events/battle_pass/battle_pass_manager.h"
#include "live_events/charge/continuous_charge_manager.h"
#include "live_events/features/feature_open_manager.h"
#include "live_events/fire_dragon/event_fire_dragon_manager.h"
#include "live_events/floating/floating_bundle_manager.h"
#include "live_events/missions/mission_events_registry.h"
#include "live_events/models/model_manager.h"
#include "live_events/rich_man/event_rich_man_manager.h"
#include "player/behavior/behavior_data_manager.h"
#include "player/camp/home_manager.h"
#include "player/levels/level_manager.h"
#include "player/notifications/notification_system.h"
#include "player/player_manager.h"
#include "player/systems/offline_system.h"
#include "save/records/behavior_records.h"
#include "save/records/version_info.h"
#include "save/storage/preference_key.h"
#include "save/sync/sync_archive_manager.h"
#include "sdk/abtest/data_ab_test_manager.h"
#include "sdk/events/common_event.h"
#include "sdk/events/conversion_schema.h"
#include "sdk/game_sdk_manager.h"
#include "sdk/statistics/analyzer_td_property.h"
#include "sdk/statistics/user_snapshot_manager.h"
#include "tutorial/core/guide_manager.h"
#include "ui/core/ui_manager.h"
#include "ui/currency/currency_ui.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/navigation/navigation_ui.h"
#include "world/core/world_manager.h"

namespace torv::core {
namespace {
using live_events::ActivityManager;
using live_events::BattlePassManager;
using live_events::ContinuousChargeManager;
using live_events::EventFireDragonManager;
using live_events::EventRichManManager;
using live_events::FeatureOpenManager;
using live_events::FloatingBundleManager;
using live_events::MissionEventsRegistry;
using live_events::ModelManager;
using player::HomeManager;
using player::LevelManager;
using player::PlayerManager;
using save::PreferenceKey;
using world::WorldManager;

// Passed to the home and to the level map alike, so either scene gets the same string on the way
// in; a level entered directly gets none.
constexpr std::string_view kLaunch = "launch";

/// The three sound and notification switches read as on unless stored as 0.
bool SwitchedOff(std::string_view key) {
    // True means mute: a stored 0 gives true, while a stored 1 or a key never written gives false,
    // so the result goes straight into the Mute calls.
    return Preferences::Main().GetInt(key, 1) == 0;
}

using SceneType = save::BehaviorInfo::SceneType;

}  // namespace

bool MainState::OnCreated() {
    ui::MiscHelper::LoadMaterial();
    MissionEventsRegistry::Init();
    sdk::DataABTestManager::Startup();
    HomeManager::Startup();
    LevelManager::Startup();
    WorldManager::Startup();
    ActivityManager::Startup();
    // The player data is loaded before play; a state entered without it (a tool) passes none.
    const bool loaded = PlayerManager::IsInited();
    // These are addresses of the player's own records, not copies, so the records must outlive
    // both managers; OnDispose keeps to this by shutting the managers down before PlayerManager.
    BattlePassManager::Startup(loaded ? &PlayerManager::GetBattlePassInfo() : nullptr);
    FloatingBundleManager::Startup(loaded ? &PlayerManager::GetFloatingBundleInfo() : nullptr,
                                   loaded ? &PlayerManager::GetFloatingAdInfo() : nullptr);
    EventFireDragonManager::Startup();
    tutorial::GuideManager::Startup();
    FeatureOpenManager::Startup();
    sdk::UserSnapshotManager::Startup();
    EventRichManManager::Instance().Startup();
    ContinuousChargeManager::Instance().Startup();
    save::SyncArchiveManager::Startup();
    sdk::ConversionSchema::RegisterEvents();
    sdk::AnalyzerTD::SuperProperty::InitSuperProperties();
    sdk::AnalyzerTD::UserProperty::UpdateUserProperties();
    ModelManager::Instance().Startup();
    ModelManager::Instance().Reload();
    sdk::CommonEvent::PerfMonitor::Event(sdk::CommonEvent::PerfMonitor::Step_Main_Create);
    return true;
}

void MainState::OnEnter() {
    // The popups asked for while loading follow the loading screen, in order.
    ui::UIQueueHelper::CloseLoader();
    AudioManager::MuteAllMusic(SwitchedOff(PreferenceKey::KeyMusic));
    AudioManager::MuteAllSound(SwitchedOff(PreferenceKey::KeySound));
    if (player::NotificationSystem* notifications = HomeManager::NotificationSys())
        notifications->MuteNotification(SwitchedOff(PreferenceKey::KeyNotice));
    sdk::GameSDKManager::SetRewardAdTimeInterval();
    if (PlayerManager::IsInited()) PlayerManager::GetVersionInfo().RecordGameDay();
    ui::UIManager::OpenUI<ui::CurrencyUI>();
    ui::UIManager::OpenUI<ui::NavigationUI>();
    EnterRecordScene();
    if (auto* offline = PlayerManager::OfflineSys()) offline->CheckOffline();
    tutorial::GuideManager::CheckInterruptedGuide();
    sdk::CommonEvent::PerfMonitor::Event(sdk::CommonEvent::PerfMonitor::Step_Main_Enter);
}

// Chooses the first scene from the behavior record, with something to fall back on: a level falls
// to the level map, a missing record or another scene type to home.
void MainState::EnterRecordScene() {
    const auto* behavior = player::BehaviorDataManager::Instance();
    // Both the manager and its data may be null; StartUp then stands in, has no case of its own
    // below and so leads home.
    const SceneType scene = behavior && behavior->Data() ? behavior->Data()->CurrentSceneType : SceneType::StartUp;
    switch (scene) {
        case SceneType::Level:
            // A record that says Level with an id that the table no longer holds makes this false,
            // and control runs on into the level map case, so the player still lands in a scene.
            if (TryEnterCurrentLevel()) break;
            [[fallthrough]];
        case SceneType::LevelMap:
            LevelManager::EnterLevelMap(kLaunch, false);
            break;
        default:
            HomeManager::EnterHome(kLaunch);
            break;
    }
}

bool MainState::TryEnterCurrentLevel() {
    const int id = LevelManager::GetCurrentPlayingLevelId();
    if (!design_data::ConfLevel::Get(id)) return false;
    LevelManager::EnterLevel(id, 0, true);
    return true;
}

void MainState::Tick(float dt) {
    ModelManager::Instance().Update(dt);
    if (PlayerManager::IsInited()) PlayerManager::Tick(dt);
    WorldManager::Tick(dt);
    HomeManager::Tick(dt);
    LevelManager::Tick(dt);
    ActivityManager::Tick(dt);
    BattlePassManager::Tick(dt);
    FloatingBundleManager::Tick(dt);
    EventFireDragonManager::Tick(dt);
    // This manager and the two after it get no frame time. The instance may be null and is then
    // skipped.
    if (auto* snapshots = sdk::UserSnapshotManager::Instance()) snapshots->Tick();
    EventRichManManager::Instance().Tick();
    ContinuousChargeManager::Instance().OnTick();
    ui::UIQueueHelper::Tick();
}

void MainState::OnExit() {
    ui::UIManager::CloseUI<ui::NavigationUI>();
    ui::UIManager::CloseUI<ui::CurrencyUI>();
}

// The order here is not the reverse of creation: the schema's events, registered late, go first,
// while the mission registry, set up near the start, outlasts the player's managers, and
// ModelManager goes later still.
void MainState::OnDispose() {
    sdk::ConversionSchema::UnRegisterEvents();
    save::SyncArchiveManager::Shutdown();
    sdk::UserSnapshotManager::Shutdown();
    FeatureOpenManager::Shutdown();
    tutorial::GuideManager::Shutdown();
    EventFireDragonManager::Shutdown();
    BattlePassManager::Shutdown();
    FloatingBundleManager::Shutdown();
    ActivityManager::Shutdown();
    LevelManager::Shutdown();
    HomeManager::Shutdown();
    WorldManager::Shutdown();
    EventRichManManager::Instance().Shutdown();
    ContinuousChargeManager::Instance().Shutdown();
    // False here, where the restart in PlayerState passes true. It comes after the battle pass and
    // bundle managers, which were given pointers to the player's records.
    if (PlayerManager::IsInited()) PlayerManager::Shutdown(false);
    MissionEventsRegistry::UnInit();
    ModelManager::Instance().Shutdown();
    TouchSystem::Cleanup();
    debug::ULog::StopWebServer();
}

}  // namespace torv::core
