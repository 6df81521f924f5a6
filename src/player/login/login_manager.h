#pragma once

namespace torv::player {

/// The sign-in manager.
class LoginManager {
public:
    // TODO(player): the sign-in.
    static void Create() {}
    static void Shutdown() {}
};

}  // namespace torv::player
