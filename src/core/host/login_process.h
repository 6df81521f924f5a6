#pragma once
/// Ties the player's save to an identity on the game server: anonymously with the device user id,
/// or through an account of the sign-in service.
#include <cstdint>

#include "engine/core/enum.h"

namespace torv::core {

TORV_ENUM(LoginStatus, std::int32_t, None = 0, Buid = 1, Auth = 2)

class LoginProcess {
public:
    // TODO(core): the anonymous and the account logins, the comparison of the copies and the
    // download of the server's; until then nobody is logged in.
    /// How the player is logged in now.
    static inline LoginStatus CurrentLoginStatus = LoginStatus::None;
    static void ResetLoginStatus() { CurrentLoginStatus = LoginStatus::None; }
};

}  // namespace torv::core
