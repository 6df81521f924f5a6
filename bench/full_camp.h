#pragma once
/// The real game on its camp, every fog chunk open, every free land tile holding an element and
/// sixty creatures: the frame cost of a full camp standing still at play zoom and zoomed out, while
/// a player merges and pans, and with the board thinned to a tenth; and the cost of its save.

namespace torv {

/// Runs this scene when given as the program's argument; the bench runs it in a process of its own.
inline constexpr const char* kFullCampFlag = "--full-camp";

/// Prints its figures; 0 when it ran, else non-zero with the reason on standard error. With a
/// `shots` folder, each zoom's last frame is saved there as a PNG, to hold against earlier runs.
int RunFullCamp(const char* shots);

}  // namespace torv
