/*
 * Passes a held step's input blocks and pause requests to the managers, with the step as owner of
 * its blocks.
 */
#include "tutorial/steps/held_step.h"

#include "core/input/input_manager.h"
#include "player/player_manager.h"
#include "player/systems/pause_system.h"

namespace torv::tutorial::detail {

void BlockStepInput(const void* owner) {
    core::InputManager::DisableAll(owner);
}
void UnblockStepInput(const void* owner) {
    core::InputManager::EnableAll(owner);
}

void ForceWorldPause(bool pause) {
    // Without a pause system the request is dropped.
    if (player::PauseSystem* system = player::PlayerManager::PauseSys()) system->PauseWorld(pause);
}

}  // namespace torv::tutorial::detail
