#pragma once
/// The real game on its camp, every fog chunk open and every free land tile holding an element:
/// the frame cost of a full camp, at play zoom and zoomed out.

namespace torv {

/// Runs this scene when given as the program's argument; the bench runs it in a process of its own.
inline constexpr const char* kFullCampFlag = "--full-camp";

/// Prints its figures; 0 when it ran, else non-zero with the reason on standard error. With a
/// `shots` folder, each zoom's last frame is saved there as a PNG, to hold against earlier runs.
int RunFullCamp(const char* shots);

}  // namespace torv
