#pragma once
/// The missions as a scripted run arranges and reads them: the strip opened, a quest put into a
/// slot, progress added; and the slots, the stars and the card as they stand.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace torv::screens {

class MissionDebugView {
public:
    /// "missions panel", "mission SLOT QUESTID", "mission progress SLOT COUNT"; none for another word.
    static std::optional<std::string> Setup(std::string_view what);
    /// Adds "missions" (each slot's quest and progress), "stars" and "missionCard".
    static void Describe(nlohmann::json& state);
};

}  // namespace torv::screens
