#pragma once
/// The front through which the sign-in dialog signs the player in with a platform account: one
/// controller at a time, chosen by the kind of account, reporting each outcome to its callbacks.
/// The exchange with the game server and the choice of archive belong to the sign-in process.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/ref.h"
#include "save/net/server_messages.h"

namespace torv::sdk {
struct FirebaseLoginUser;
}

namespace torv::player {

enum class LoginType : int { None = 0, Google = 1, FaceBook = 2, Apple = 3, BUid = 4 };

using OnSignInCallback = std::function<void(bool isSuccess, const std::optional<sdk::FirebaseLoginUser>& token,
                                            bool sendToServer, bool isAnonymousLogin)>;
using OnSignOutCallback = std::function<void()>;
using ThirdLoginCallback = std::function<void(bool success, const std::optional<sdk::FirebaseLoginUser>& user)>;

class LoginController {
public:
    LoginController(player::LoginType type, bool isThirdPlatformLogin);
    virtual ~LoginController() = default;

    bool IsLogging = false;
    const bool IsThirdPlatformLogin;
    const player::LoginType LoginType;
    std::string RequestLoginTypeString;
    OnSignInCallback ThirdSignInCallback;
    OnSignOutCallback ThirdSignOutCallback;

    virtual void Login() = 0;
    virtual void Logout() = 0;
    /// Signs in with the platform account; nothing for other kinds or while one is under way.
    void ThirdLogin(ThirdLoginCallback callback);
};

/// Reaches the account service for the platform controllers; its state outlives them.
class FirebasePlatformLoginHelper {
public:
    static void SignIn(LoginType type, ThirdLoginCallback callback);
    static void SignOut(std::string_view clientId, LoginType type);
    static void RegisterSignCallback();
    static void UnRegisterSignCallback();
    static void SignInFirebase(LoginType type);
    static void OnFirebaseSignIn(const std::optional<sdk::FirebaseLoginUser>& user, const std::string& error);
    static bool HasPendingCallback() { return static_cast<bool>(_firebaseSignInCallback); }
    /// Back to a new process: for tests.
    static void ResetForTests();

private:
    static inline bool _hasRegister = false;
    static inline ThirdLoginCallback _firebaseSignInCallback;
    static inline std::shared_ptr<int> _handlerOwner;
};

class LoginManager {
public:
    static void Create();
    static void Shutdown();
    /// The manager, or null outside the player manager's life.
    static LoginManager* Instance();

    /// The dialog's sign-in with a platform account; `owner` is the dialog, and the callback
    /// reaches it only while it lives.
    void LoginByThirdPlatform(LoginType type, ThirdLoginCallback callback, std::shared_ptr<Lifeline> owner = {});
    void SwitchLoginController(LoginType type);
    void Logout();
    bool IsLogin() const { return User.has_value(); }
    void Init() { SwitchLoginController(LoginType::None); }
    void UnInit() {}
    void SendLoginRequestToServer(const std::string& type, const std::string& token);
    void SendAnonymousLoginRequestToServer();
    void OnLoginSuccess(const std::optional<save::LoginResponseData>& answer);
    void OnLoginFailed();

    LoginController& Controller() { return *_loginController; }

    std::optional<save::User> User;
    std::optional<save::UserDataGet> UserData;
    bool IsNew = false;

private:
    void OnSignIn(bool isSuccess, const std::optional<sdk::FirebaseLoginUser>& user, bool sendToServer,
                  bool isAnonymousLogin);

    std::unique_ptr<LoginController> _loginController;
    Object _owner;
};

}  // namespace torv::player
