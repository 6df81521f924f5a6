#pragma once
/// The game as the programs see it: one delegate that the application drives.
#include <memory>

#include "engine/app/app.h"

namespace torv {

/// `seeded`: the random generator was seeded already (a replayable run); else the game seeds it
/// from the clock.
std::unique_ptr<AppDelegate> CreateGame(bool seeded = false);

}  // namespace torv
