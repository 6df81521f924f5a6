#include "core/host/main_state.h"

namespace torv::core {

// TODO(world): the gameplay managers, the sound settings, the bars and the first scene.
bool MainState::OnCreated() {
    return true;
}
void MainState::OnEnter() {}
void MainState::Tick(float dt) {}
void MainState::OnExit() {}
void MainState::OnDispose() {}

}  // namespace torv::core
