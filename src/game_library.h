#pragma once
/// The game as the programs see it: one delegate that the application drives.
#include <memory>
#include <string>

#include "engine/app/app.h"

namespace torv {

/// Reads the service settings (shipped, then the data folder's) and the platform's language, and
/// notes a development run. An error text when the game cannot start, else empty.
std::string PrepareGame(const AppOptions& options);

/// `seeded`: the random generator was seeded already (a replayable run); else the game seeds it
/// from the clock.
std::unique_ptr<AppDelegate> CreateGame(bool seeded = false);

}  // namespace torv
