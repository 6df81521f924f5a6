#pragma once
/// The samples of screens that belong to a place in the game: the camp's standing screens and the
/// marks over its board, a level's screens, the tutorial's overlays and the events' panels. Each
/// sample brings the game where the screen is met, then opens it as the game does.
#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/dialogs/screen_samples.h"

namespace torv::ui::samples {

using Sample = std::pair<std::string_view, void (*)()>;

/// In the order the gallery shows them: the camp's first, then the levels', then the events'.
const std::vector<Sample>& SceneSamples();

void SetArranger(ScreenSamples::Arranger arranger);
/// One situation; a failed one is logged and leaves the sample without its screen.
bool Arrange(std::string_view line);
/// Lets game time pass, or until `done`; false when it never was.
void RunFor(double seconds);
bool RunUntil(const std::function<bool()>& done, double within);
/// The camp keeps one of each of these creatures, brought in where it has none.
void CampCreatures(std::span<const int> ids);
/// The board game's season running again after a sample announced a coming one.
void BoardRunning();

}  // namespace torv::ui::samples
