#include "core/host/main_state.h"

#include "ui/helpers/ui_queue_helper.h"

namespace torv::core {

// TODO(world): the gameplay managers, the sound settings, the bars and the first scene.
bool MainState::OnCreated() {
    return true;
}
void MainState::OnEnter() {
    // The popups asked for while loading follow the loading screen, in order.
    ui::UIQueueHelper::CloseLoader();
}
void MainState::Tick(float dt) {}
void MainState::OnExit() {}
void MainState::OnDispose() {}

}  // namespace torv::core
