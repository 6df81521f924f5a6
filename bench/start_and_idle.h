#pragma once
/// The game as the desktop runs it, on the wall clock: how long a new player waits from the
/// process's start to the first frame of the camp, and how much processor time the game takes
/// with its window shown and then minimised.

namespace torv {

/// Runs this scene when given as the program's argument; the bench runs it in a process of its own.
inline constexpr const char* kStartFlag = "--start";

/// Prints its figures; 0 when it ran, else non-zero with the reason on standard error.
int RunStartAndIdle();

}  // namespace torv
