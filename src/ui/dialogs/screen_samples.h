#pragma once
/// The game's screens as a player meets them, with real words in them, for the gallery and the
/// developers' review. Each sample has an English and a French name ("TalkUI", "TalkUI.fr"); a
/// screen shown in more than one way has a sample for each ("MessageBoxUI.Buy").
#include <functional>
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
    /// The longest a sample waits for the world or the screen it asked for, in seconds.
    static constexpr double kSceneWait = 20;
    /// The longest a sample's screen may take to come up once asked for, in seconds.
    static constexpr double kScreenWait = 3;

    /// Arranges a situation as a scripted run's "setup" line does ("element 1000001 2 33"):
    /// empty on success, else what was wrong.
    using Arranger = std::function<std::string(std::string_view)>;

    static std::vector<std::string> Names();
    /// Closes what is open and shows the sample (none for an empty name); false for an unknown name,
    /// a game that never finished booting, or a sample whose screen did not come up. Runs frames
    /// itself (call it between frames).
    static bool Show(std::string_view name);
    /// The game's situations, which the samples of screens that need a board, a level or an event
    /// arrange theirs with; without them those samples fail.
    static void SetArranger(Arranger arranger);
    /// The screen a sample shows: its name without the French suffix and the variant after a dot.
    static std::string_view ScreenOf(std::string_view name);
};

}  // namespace torv::ui
