#pragma once
/// Ties the player's save to an identity on the game server: the anonymous sign-in with the device
/// id, with the choice of the newer of the device's and the server's copies, and the sign-in with
/// an account, passively at start or from the sign-in screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/framework/events/carried_types.h"
#include "engine/scene/ref.h"

namespace torv::sdk {
struct FirebaseLoginUser;
}
namespace torv::save {
struct UserDataGet;
}
namespace torv::ui {
class BaseUI;
}

namespace torv::core {

enum class BuidAnonymousLoginResult : int {
    LoginFaild = 0,
    NewUser = 1,
    ClientArcGreaterThanServer = 2,
    ServerArcGreaterThanLocalNotDownloaded = 3,
    DownloadServerArcFail = 4,
    DownloadServerArcSuccess = 5,
};

enum class LoginStatus : int { None = 0, Buid = 1, Auth = 2 };

enum class BuidLoginCheck : int {
    NewUserOrServerArcEmpty = 0,
    ClientArcGreaterThanServer = 1,
    ServerArcGreaterThanClient = 2
};

/// What the server said about its copy of the archive.
struct LoginUserInfo {
    bool HasArchive = false;
    std::int64_t GameTime = 0;
    static LoginUserInfo Empty() { return {}; }
};

class LoginProcess {
public:
    using BuidCallback = std::function<void(BuidAnonymousLoginResult, const LoginUserInfo&)>;
    using Completion = std::function<void(bool)>;

    static LoginStatus CurrentLoginStatus() { return _status; }
    static void ResetLoginStatus() { _status = LoginStatus::None; }
    /// After a restart that took the server's copy: the remembered ids go into the new archive.
    static void FixRestartArchiveAuthUserId();
    static BuidLoginCheck PrecheckBuidLoginResult(const LoginUserInfo& info);
    static void ProcessBuidAnonymousLogin(bool download, const BuidCallback& callback);
    /// The passive account sign-in at start.
    static void ProcessThirdAnonymousLogin(const sdk::FirebaseLoginUser& user, const Completion& completion = {});
    /// The sign-in from the sign-in screen, with its loading overlay (may be empty).
    static void ProcessThirdLogin(const sdk::FirebaseLoginUser& user, const Ref<ui::BaseUI>& overlay,
                                  const Completion& completion);
    static void LogoutAndClearCookies();

    /// Back to a new process: for tests.
    static void ResetForTests();

private:
    static void SignedInWithAccount(const sdk::FirebaseLoginUser& user, const std::string& serverUserId);

    static inline LoginStatus _status = LoginStatus::None;
    static inline std::string _beforeRestartAuthUserId;
    static inline std::string _beforeRestartServerUserId;
};

}  // namespace torv::core
