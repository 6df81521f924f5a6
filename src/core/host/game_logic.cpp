#include "core/host/game_logic.h"

#include <algorithm>
#include <chrono>

#include "core/host/game_state.h"
#include "core/host/server_time_manager.h"
#include "core/input/input_manager.h"
#include "design_data/constants/configure.h"
#include "engine/canvas/canvas.h"
#include "engine/core/random.h"
#include "engine/input/event_system.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/task.h"
#include "live_events/activity/activity_manager.h"
#include "player/behavior/behavior_data_manager.h"
#include "player/camp/home_manager.h"
#include "player/levels/level_controller.h"
#include "player/levels/level_manager.h"
#include "player/player_manager.h"
#include "save/records/level_records.h"
#include "screens/home/camp_arrival.h"
#include "screens/world/board_screen_classes.h"
#include "screens/world/screen_columns.h"
#include "sdk/events/common_event.h"
#include "sdk/game_sdk_manager.h"
#include "tutorial/core/guide_manager.h"
#include "tutorial/ui/guide_mask_ui.h"
#include "ui/core/ui_components.h"
#include "ui/core/ui_configure.h"
#include "ui/core/ui_manager.h"
#include "ui/dialogs/stand_in_prompt.h"
#include "ui/helpers/misc_helper.h"
#include "ui/helpers/ui_queue_helper.h"
#include "ui/layout/safe_area_adapter.h"
#include "world/core/world_manager.h"
#include "world/map/camera_define.h"
#include "world/query/world_helper.h"

namespace torv::core {

namespace {
/// The root canvas of the start scene.
constexpr const char* kCanvasRootName = "Canvas";
/// 100-nanosecond ticks, the unit of the clock seed.
constexpr std::int64_t kTicksPerMicrosecond = 10;
/// The canvas has its reference size from this frame on; its insets are known in the next.
Task<> InitSafeAreaNextFrame() {
    co_await NextFrame{};
    ui::SafeAreaAdapter::Init();
}

/// The unlocked levels entered at least once.
int PlayedLevelCount() {
    const auto* behavior = player::BehaviorDataManager::Instance();
    if (!behavior || !player::PlayerManager::IsInited()) return 0;
    const auto& unlocked = player::LevelManager::Info().UnlockedLevelIds;
    return static_cast<int>(
        std::count_if(unlocked.begin(), unlocked.end(), [&](int id) { return behavior->GetLevelEnterTime(id) > 0; }));
}

/// Where the player stands, for the common events to report.
void AnswerWhereabouts() {
    sdk::CommonEvent::SetWhereabouts({
        .isCampLoaded = [] { return world::WorldManager::IsCampLoaded(); },
        .isLevelLoaded = [] { return world::WorldHelper::IsLevelWorld(); },
        .isActivityLoaded = [] { return world::WorldHelper::IsActivityWorld(); },
        .currentLevelId = [] { return player::LevelManager::GetCurrentPlayingLevelId(); },
        .currentActivityId = [] { return live_events::ActivityManager::GetCurrentActivityId(); },
        .playedLevelCount = &PlayedLevelCount,
    });
}

}  // namespace

GameLogic::GameLogic(glm::ivec2 screenSize, bool seeded)
    : _screenSize(screenSize), _dragThreshold(DragThresholdPixels(screenSize)) {
    EventSystem::SetDragThreshold(static_cast<float>(_dragThreshold));
    if (!seeded) {
        const auto micros =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        Random::Seed(static_cast<std::uint32_t>(micros * kTicksPerMicrosecond));
    }
}

int GameLogic::DragThresholdPixels(glm::ivec2 screenSize) {
    return static_cast<int>(static_cast<float>(std::min(screenSize.x, screenSize.y)) * DragThreshold);
}

ScreenFit GameLogic::FitScreen(glm::ivec2 screenSize) {
    ScreenFit fit;
    // Single precision, so that a 9:16 screen equals the phone reference and the 16:9 threshold.
    const float aspect = static_cast<float>(screenSize.y) / static_cast<float>(std::max(screenSize.x, 1));
    const bool phone = aspect > PhoneOrPadScreenAspectThreshold;
    fit.isWidthDevice = !phone;
    fit.referenceResolution = phone ? PhoneReferenceResolution : PadReferenceResolution;
    const float referenceAspect = fit.referenceResolution.y / fit.referenceResolution.x;
    fit.match = aspect < referenceAspect ? 1.0f : 0.0f;
    fit.isWidthMatchForCameraMove = aspect >= WideCameraAspect;
    return fit;
}

bool GameLogic::Startup() {
    _fit = FitScreen(_screenSize);
    design_data::Configure::IsWidthDevice = _fit.isWidthDevice;
    design_data::Configure::IsWidthMatchForCameraMove = _fit.isWidthMatchForCameraMove;
    Ref<Node> canvas = Node::FindAnywhere(kCanvasRootName);
    if (!canvas) canvas = CreateRootCanvas(_fit.referenceResolution, _fit.match);
    if (auto* scaler = canvas->TryGet<CanvasScaler>()) {
        scaler->SetReferenceSize(_fit.referenceResolution);
        scaler->SetMatch(_fit.match);
    }
    world::CameraDefine::Init();
    ui::RegisterUIComponents();
    ui::StandInPrompt::Install();
    ui::UIRegistry::Clear();
    ui::UIRegistry::Register(ui::UIConfigure::UIList());
    screens::RegisterBoardScreens();
    screens::RegisterCampArrival();
    screens::RegisterScreenColumns();
    AnswerWhereabouts();
    Routines::Start(InitSafeAreaNextFrame());
    GameStateManager::Startup();
    GameStateManager::ChangeToState(GameStateType::Loader);
    ServerTimeManager::StartRequest(0);
    return true;
}

void GameLogic::Tick(float dt) {
    GameStateManager::Tick(dt);
    sdk::GameSDKManager::Tick(dt);
}

void GameLogic::Shutdown() {
    GameStateManager::Shutdown();
    sdk::GameSDKManager::Shutdown();
    ui::UIQueueHelper::Clear();
}

void GameLogic::OnQuit() {
    auto* state = GameStateManager::GetCurrentState();
    if (!state || state->StateType() != GameStateType::Main || !InputManager::KeyEnabled()) return;
    // A tutorial mask waits for one touch: the back key would take away the mask or what it shows.
    if (const auto mask = ui::UIManager::FindUI<tutorial::GuideMaskUI>(); mask && mask->HoldsBackKey()) return;
    if (const auto mask = ui::UIManager::FindUI<tutorial::GuideMaskUIDead>(); mask && mask->HoldsBackKey()) return;
    // The newest screen the player can dismiss goes first; a dialog through the queue, so that
    // the next queued popup follows.
    if (auto top = ui::UIManager::FindNotPermanentUi()) {
        if (top->OnBackKey()) return;
        if (top->GetScreenType().isDialog)
            ui::UIQueueHelper::Close(top);
        else
            ui::UIManager::CloseUI(top);
        return;
    }
    // Outside the worlds the level map is up: back to the camp.
    if (world::WorldHelper::IsNotWorld()) {
        ui::MiscHelper::ReadyForChangeWorld([] {
            player::LevelManager::LeaveLevelMap();
            player::HomeManager::EnterHome("level");
        });
        return;
    }
    if (world::WorldHelper::IsLevelWorld()) {
        if (player::LevelController* level = player::LevelManager::GetLevelController()) level->OnBackClick();
        return;
    }
    if (world::WorldHelper::IsActivityWorld()) {
        live_events::ActivityManager::OnBackClick();
        return;
    }
    // In the camp the player is asked whether to quit, but not while a lesson leads: the question
    // would lie under the lesson's next mask, its buttons out of reach for good.
    if (tutorial::GuideManager::IsGuiding()) return;
    ui::UIQueueHelper::EnqueueQuitDialog();
}

}  // namespace torv::core
