#pragma once
/// The board game as a scripted run arranges and reads it: the player's install age, dice, the
/// pawn's tile, a sample game for the gallery; and the event's state, the dice, the pawn, the laps,
/// the missions, the shop's counts and the mails as they stand.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace torv::screens {

class RichManDebugView {
public:
    /// "dice board install-days N", "dice board dice NORMAL REMOTE", "dice board pawn TILE", "dice board tutorial"
    /// (its tutorial not yet played), "dice board sample" (a game of the first season from now, for the gallery), "dice
    /// board show SAMPLE" (a gallery sample); none for another word.
    static std::optional<std::string> Setup(std::string_view what);
    /// Adds "diceBoard".
    static void Describe(nlohmann::json& state);
    /// Makes sure a game runs, so that the board's screens have something to show.
    static void EnsureSampleGame();
};

}  // namespace torv::screens
