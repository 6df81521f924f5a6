#pragma once
/// The save sync as a scripted run arranges it: this device made new, as a second device that
/// shares the game server would be.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace torv::screens {

class SyncDebugView {
public:
    /// "save fresh": signs out, removes the device's archives and starts anew as a new player;
    /// none for another word.
    static std::optional<std::string> Setup(std::string_view what);
    /// Adds "sync": the sign-in, whether a transfer runs, and the open sync dialog's blocks and
    /// buttons.
    static void Describe(nlohmann::json& state);
};

}  // namespace torv::screens
