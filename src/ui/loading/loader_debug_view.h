#pragma once
/// The start-up loading screen and the popup queue as a scripted run reads and arranges them.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace torv::ui {

class LoaderDebugView {
public:
    /// "loader review" holds the loading screen open for review (until Escape); "queue CLASS..."
    /// asks the popup queue for those screens, in that order. None for another word.
    static std::optional<std::string> Setup(std::string_view what);
    /// Adds "loaderScreen" while the loading screen is open (its bar, the version, the tip and its
    /// place in the rotation), "loaderBarLowest" (the lowest value the bar of the last loading
    /// screen showed, also after it closed) and "queue" (the current popup and the waiting
    /// classes, oldest first).
    static void Describe(nlohmann::json& state);
};

}  // namespace torv::ui
