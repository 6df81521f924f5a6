#pragma once
/// Small level enumerations shared by the controllers and the level screens.

namespace torv::player {

/// How a level was left.
enum class LevelExitType : int { Quit = 0, Failure = 1, Success = 2, ToLevelMap = 3, ToCamp = 4, Reset = 5 };

}  // namespace torv::player
