#pragma once
/// Situations for scripted runs that open the world's screens where their owners are not on the
/// board yet: labels, the power dialog, hits, bars, countdowns and the tap bubble over an element.
#include <optional>
#include <string>
#include <string_view>

namespace torv::screens {

/// The answer to a setup line about world screens: empty when done, an error, or nothing when
/// the line is about something else.
std::optional<std::string> SetupWorldScreens(std::string_view what);

/// What the status bar, the fog panels and the chain screen show, as JSON text.
std::string DescribeWorldScreensJson();

}  // namespace torv::screens
