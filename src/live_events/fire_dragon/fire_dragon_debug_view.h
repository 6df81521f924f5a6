#pragma once
/// The fire dragon as a scripted run reads it: the event's status and countdown, and the open
/// upgrade dialog's missions, points and buttons.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace torv::live_events {

class FireDragonDebugView {
public:
    /// "dragon skip wait": a waiting event opens in 5 s; none for another word.
    static std::optional<std::string> Setup(std::string_view what);
    /// Adds "fireDragon" and, while its dialog is open, "questUpgrade".
    static void Describe(nlohmann::json& state);
};

}  // namespace torv::live_events
