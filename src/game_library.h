#pragma once
/// The game as the programs see it: one delegate that the application drives.
#include <memory>

#include "engine/app/app.h"

namespace torv {

std::unique_ptr<AppDelegate> CreateGame();

}  // namespace torv
