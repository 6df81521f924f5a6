#pragma once
/// The save sync as a scripted run arranges it: this device made new, as a second device that
/// shares the game server would be, and a game server that misbehaves.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace torv::screens {

class SyncDebugView {
public:
    /// "save fresh": signs out, removes the device's archives and starts anew as a new player;
    /// "server fault ENDPOINT MODE": the local server answers that endpoint badly from now on
    /// (modes as `LocalServer::ParseFault` names them); "server signin-elsewhere NAME": the
    /// account signs in on another device, ending this one's session; none for another word.
    static std::optional<std::string> Setup(std::string_view what);
    /// Adds "sync": the sign-in, whether a transfer runs, and the open sync dialog's blocks and
    /// buttons.
    static void Describe(nlohmann::json& state);
};

}  // namespace torv::screens
