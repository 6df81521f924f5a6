#pragma once
/// What the level dialogs need of the world-change side of the screens' helpers: the ways between
/// the level map, the levels and the camp, each starting with the world-change transition and
/// moving only when it is done, and the toast of gems that fall short.
#include <functional>

#include "player/levels/level_types.h"

namespace torv::screens {

/// Off the level map into the level, then the start's energy spent (a normal level spends only
/// a cost above 0) and `report` run.
void StartLevelAfterTransition(int levelId, int cost, bool isChallenge, std::function<void()> report);
/// Out of the running level; `ToCamp` goes on into the camp.
void LeaveLevelAfterTransition(player::LevelExitType exitType);
/// From the level map back into the camp.
void ReturnCampAfterTransition();
/// The warning that the gems do not cover a price.
void ShowGemsShortToast();

}  // namespace torv::screens
