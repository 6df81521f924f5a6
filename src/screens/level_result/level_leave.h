#pragma once
/// How the result screens end a level: behind the world-change cover, and the toast when the
/// gems do not cover a pick.
#include <functional>

#include "player/levels/level_types.h"

namespace torv::screens {

/// Runs the world-change transition, then `then` (when given), then leaves the level.
void LeaveLevelAfterTransition(player::LevelExitType exitType, bool openLevelMap, std::function<void()> then = {});
/// Runs the world-change transition, then `then`.
void ChangeWorldThen(std::function<void()> then);
void ShowGemLackToast();

}  // namespace torv::screens
