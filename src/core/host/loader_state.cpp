#include "core/host/loader_state.h"

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "core/host/damaged_files.h"
#include "core/host/launch_time_entity.h"
#include "engine/app/app.h"
#include "engine/assets/bundles.h"
#include "engine/scene/ref.h"
#include "player/announcement/announcement_manager.h"
#include "sdk/events/common_event.h"
#include "sdk/game_sdk_manager.h"
#include "ui/helpers/ui_queue_helper.h"

namespace torv::core {

LoaderState::LoaderState()
    : BaseGameState(GameStateType::Loader),
      _loader([this](int loaded, int total) { OnProgress(loaded, total); }, [this](bool error) { OnFinished(error); }) {
}

void LoaderState::OnEnter() {
    ui::UIQueueHelper::EnqueueLoader();
    player::AnnouncementManager::Create();
    Routines::Start(EnterSteps(), _owner.GetLifeline());
}

Task<> LoaderState::EnterSteps() {
    co_await NextFrame{};
    sdk::GameSDKManager::Startup();
    sdk::CommonEvent::PerfMonitor::Event(sdk::CommonEvent::PerfMonitor::Step_Engine_Start, LaunchTimeEntity::Time);
    _loader.Start();
    // Tables that did not load stop the start here: the notice says why instead of a loading
    // screen that waits for ever.
    if (!_loader.GetError().empty()) ShowDamagedFiles();
}

void LoaderState::OnProgress(int loaded, int total) {
    _loaded = loaded;
    _total = total;
    EventManager::Send(LoaderEvent(loaded, total));
}

void LoaderState::OnFinished(bool error) {
    // A bundle that did not open while loading (the loading screen's own, the texts', one that was
    // preloaded) means the game's files are damaged: the start stops, and the player is told.
    if (error || !Bundles::FailedFiles().empty()) {
        ShowDamagedFiles();
        return;
    }
    GameStateManager::ChangeToState(GameStateType::PlayerData);
}

void LoaderState::ShowDamagedFiles() {
    const auto& failed = Bundles::FailedFiles();
    const App* app = App::Current();
    DamagedFilesNotice::Show(failed.empty() ? std::filesystem::path() : failed.front(),
                             app ? app->GetOptions().dataDir : std::filesystem::path());
}

}  // namespace torv::core
