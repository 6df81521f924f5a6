#include "tutorial/steps/board_game_steps.h"

namespace torv::tutorial {

// TODO(tutorial): the dice button, the roll, the missions screen and its claim, the help screen;
// until they are led, a step of the board game ends its group at once.
void BoardGameGuideStep::OnStart() {
    Abort();
}

}  // namespace torv::tutorial
