#pragma once
/// The shared screens as a player meets them, with real words in them, for the gallery and the
/// developers' review. Each sample has an English and a French name ("TalkUI", "TalkUI.fr").
#include <string>
#include <string_view>
#include <vector>

namespace torv::ui {

class ScreenSamples {
public:
    /// The French suffix of a sample's name.
    static constexpr std::string_view kFrenchSuffix = ".fr";
    /// The longest the samples wait for the game to finish booting, in seconds.
    static constexpr double kBootWait = 120;

    static std::vector<std::string> Names();
    /// Closes what is open and shows the sample (none for an empty name); false for an unknown name
    /// or a game that never finished booting. Runs frames itself (call it between frames).
    static bool Show(std::string_view name);
};

}  // namespace torv::ui
