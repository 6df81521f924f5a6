#pragma once
/// The saved worlds of unfinished levels, as the level rules change them.

namespace torv::player {

/// Drops the saved world of a level, so that its next entry starts anew. The running level's world
/// keeps its record until it is unloaded.
void DropLevelProgress(int levelId);

}  // namespace torv::player
