#pragma once
/// The level HUD's side of the developer tools and the driver: situations that open the HUD, the
/// goal panel, the clock and the added-time dialog, and what they show for the state dump.
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace torv::screens {

class LevelHudDebugView {
public:
    /// "hud open LEVELID" opens the level HUD over the world loaded now, "hud goal" shows its goal
    /// panel, "hud goal dialog SECONDS" opens the challenge goal dialog, "hud goal preview INDEX"
    /// the goal dialog of the level table's row at that index, "hud clock TOTAL" opens the
    /// clock, "hud clock left SECONDS" sets its time, "hud clock elapse SECONDS" sets the time gone
    /// in the running level, "hud close" closes them all. None for
    /// another word; an empty text when done, else the reason.
    static std::optional<std::string> Setup(std::string_view what);
    /// "levelHud", "clock" and "addTime", each while its screen is open.
    static void Describe(nlohmann::json& state);
};

}  // namespace torv::screens
