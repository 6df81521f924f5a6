/*
 * Signs the player in, either anonymously or through a Firebase account, and keeps the resulting
 * user. LoginManager owns one controller at a time; the controller obtains the sign-in and reports
 * to OnSignIn, which decides whether a request goes to the server. The server's answer ends in
 * OnLoginSuccess or OnLoginFailed, which update the user state and then send a UserLoginEvent.
 * FirebasePlatformLoginHelper keeps a single shared callback for the account service, so a newer
 * sign-in replaces the one waiting. Create must run before Instance gives anything but null.
 */
#include "player/login/login_manager.h"

#include <cctype>

#include "core/framework/events/app_events.h"
#include "core/framework/events/event_manager.h"
#include "design_data/constants/configure.h"
#include "save/net/request_helper.h"
#include "sdk/login/firebase_login_manager.h"

namespace torv::player {

namespace {

std::unique_ptr<LoginManager> gInstance;

// Gives the default request type for the LoginController constructor. The Firebase controllers
// overwrite it with "firebase", so "google", "facebook" and "apple" from here do not reach the
// login request.
std::string TypeName(LoginType type) {
    switch (type) {
        case player::LoginType::Google:
            return "google";
        case player::LoginType::FaceBook:
            return "facebook";
        case player::LoginType::Apple:
            return "apple";
        case player::LoginType::BUid:
            return "buid";
        case player::LoginType::None:
            break;
    }
    return "none";
}

// Stands in while no login type is chosen, so that the manager has a controller to call. Its Login
// reports a failure, which OnSignIn drops without a request or an event.
class EmptyLogin final : public LoginController {
public:
    EmptyLogin() : LoginController(player::LoginType::None, false) {}
    void Login() override {
        if (ThirdSignInCallback) ThirdSignInCallback(false, std::nullopt, false, false);
    }
    void Logout() override {
        if (ThirdSignOutCallback) ThirdSignOutCallback();
    }
};

// Needs no outside account: Login reports success at once with the anonymous flag set, which leads
// OnSignIn to the anonymous request.
class BUidLogin final : public LoginController {
public:
    BUidLogin() : LoginController(player::LoginType::BUid, false) {}
    void Login() override {
        // Exchange sets the flag and returns its old value, so a second call stops here while the
        // first is running. OnLoginSuccess and OnLoginFailed clear it.
        if (std::exchange(IsLogging, true)) return;
        if (ThirdSignInCallback) ThirdSignInCallback(true, std::nullopt, true, true);
    }
    void Logout() override {
        if (ThirdSignOutCallback) ThirdSignOutCallback();
    }
};

// Shared by the three account platforms, which differ only in the LoginType they pass. Login sends
// the resulting token on to the server, unlike ThirdLogin, which only hands the user to its
// caller.
class FirebasePlatformLogin : public LoginController {
public:
    explicit FirebasePlatformLogin(player::LoginType type) : LoginController(type, true) {
        RequestLoginTypeString = "firebase";
    }
    void Login() override {
        if (std::exchange(IsLogging, true)) return;
        FirebasePlatformLoginHelper::SignIn(LoginType, [this](bool success, const auto& user) {
            if (!ThirdSignInCallback) return;
            if (success)
                ThirdSignInCallback(true, user, true, false);
            else
                ThirdSignInCallback(false, std::nullopt, false, false);
        });
    }
    void Logout() override {
        FirebasePlatformLoginHelper::SignOut(design_data::Configure::ID::GoogleClientID, LoginType);
        if (ThirdSignOutCallback) ThirdSignOutCallback();
    }
};

class GoogleLogin final : public FirebasePlatformLogin {
public:
    GoogleLogin() : FirebasePlatformLogin(player::LoginType::Google) {}
};
class FacebookLogin final : public FirebasePlatformLogin {
public:
    FacebookLogin() : FirebasePlatformLogin(player::LoginType::FaceBook) {}
};
class AppleLogin final : public FirebasePlatformLogin {
public:
    AppleLogin() : FirebasePlatformLogin(player::LoginType::Apple) {}
};

}  // namespace

LoginController::LoginController(player::LoginType type, bool isThirdPlatformLogin)
    : IsThirdPlatformLogin(isThirdPlatformLogin), LoginType(type), RequestLoginTypeString(TypeName(type)) {}

// Signs in on the platform without logging in on the server: the third argument of
// ThirdSignInCallback is false, so OnSignIn stops there and the result goes to the callback. When
// the controller is no third-platform one or is already logging in, the call returns and the
// callback is never run.
void LoginController::ThirdLogin(ThirdLoginCallback callback) {
    if (!IsThirdPlatformLogin || IsLogging) return;
    IsLogging = true;
    FirebasePlatformLoginHelper::SignIn(
        LoginType, [this, callback = std::move(callback)](bool success, const auto& user) {
            if (ThirdSignInCallback) ThirdSignInCallback(success, success ? user : std::nullopt, false, false);
            if (callback) callback(success, success ? user : std::nullopt);
        });
}

// ---- the account service's helper ----

void FirebasePlatformLoginHelper::SignIn(LoginType type, ThirdLoginCallback callback) {
    RegisterSignCallback();
    // Kept before the sign-in starts, so that an answer on the spot finds it.
    _firebaseSignInCallback = std::move(callback);
    SignInFirebase(type);
}

// The handler and the callback go first, so a sign-in answer arriving after this finds no one to
// call. The service itself is only asked to sign out if it holds a sign-in.
void FirebasePlatformLoginHelper::SignOut(std::string_view clientId, LoginType) {
    UnRegisterSignCallback();
    _firebaseSignInCallback = {};
    auto& service = sdk::FirebaseLoginManager::Instance();
    if (service.IsSignIn()) service.SignOut(clientId);
}

void FirebasePlatformLoginHelper::RegisterSignCallback() {
    // Registers once however many sign-ins follow; a second handler would run the callback twice
    // for one answer.
    if (std::exchange(_hasRegister, true)) return;
    _handlerOwner = std::make_shared<int>(0);
    sdk::FirebaseLoginManager::Instance().OnSignInFinish(_handlerOwner, &OnFirebaseSignIn);
}

void FirebasePlatformLoginHelper::UnRegisterSignCallback() {
    if (!std::exchange(_hasRegister, false)) return;
    // The owner identifies the registration, so it must still be held when the handler is removed
    // and is released only afterwards.
    sdk::FirebaseLoginManager::Instance().RemoveSignInFinish(_handlerOwner);
    _handlerOwner.reset();
}

void FirebasePlatformLoginHelper::SignInFirebase(LoginType type) {
    auto& service = sdk::FirebaseLoginManager::Instance();
    switch (type) {
        case player::LoginType::Google:
            service.GoogleSignIn(design_data::Configure::ID::GoogleClientID);
            break;
        case player::LoginType::FaceBook:
            service.FacebookSignIn();
            break;
        case player::LoginType::Apple:
            service.AppleSignIn();
            break;
        // Types without a Firebase platform start nothing, so the stored callback gets no answer
        // from this call.
        default:
            break;
    }
}

void FirebasePlatformLoginHelper::OnFirebaseSignIn(const std::optional<sdk::FirebaseLoginUser>& user,
                                                   const std::string&) {
    // Called through a copy, because the callback may start another sign-in or sign out, and
    // either replaces the stored function while it would still be running. Success is simply the
    // presence of a user.
    if (auto callback = _firebaseSignInCallback) callback(user.has_value(), user);
}

// Clears only the helper's own state; it does not ask the service to remove the handler as
// UnRegisterSignCallback does.
void FirebasePlatformLoginHelper::ResetForTests() {
    _hasRegister = false;
    _firebaseSignInCallback = {};
    _handlerOwner.reset();
}

// ---- the manager ----

void LoginManager::Create() {
    if (gInstance) return;
    gInstance = std::make_unique<LoginManager>();
    // Installs the empty controller straight away, since Logout and LoginByThirdPlatform use
    // _loginController without a null test.
    gInstance->SwitchLoginController(player::LoginType::None);
}

void LoginManager::Shutdown() {
    gInstance.reset();
}

LoginManager* LoginManager::Instance() {
    return gInstance.get();
}

// Replaces the controller and with it its IsLogging flag and callbacks, which is why both
// callbacks are set again after each switch. The old controller is destroyed here, so anything it
// must still do, such as signing out, has to come before.
void LoginManager::SwitchLoginController(LoginType type) {
    switch (type) {
        case player::LoginType::Google:
            _loginController = std::make_unique<GoogleLogin>();
            break;
        case player::LoginType::FaceBook:
            _loginController = std::make_unique<FacebookLogin>();
            break;
        case player::LoginType::Apple:
            _loginController = std::make_unique<AppleLogin>();
            break;
        case player::LoginType::BUid:
            _loginController = std::make_unique<BUidLogin>();
            break;
        default:
            _loginController = std::make_unique<EmptyLogin>();
            break;
    }
    _loginController->ThirdSignInCallback = [this](bool isSuccess, const auto& user, bool send, bool anonymous) {
        OnSignIn(isSuccess, user, send, anonymous);
    };
    _loginController->ThirdSignOutCallback = [] {};
}

void LoginManager::LoginByThirdPlatform(LoginType type, ThirdLoginCallback callback, std::shared_ptr<Lifeline> owner) {
    // The logout must reach the controller that is about to be replaced; after the switch it would
    // go to the new one.
    if (User) _loginController->Logout();
    SwitchLoginController(type);
    _loginController->ThirdLogin(
        [callback = std::move(callback), owner = std::move(owner)](bool success, const auto& user) {
            // A dialog closed in the meantime hears nothing.
            if (owner && !owner->object) return;
            if (callback) callback(success, user);
        });
}

void LoginManager::Logout() {
    _loginController->Logout();
}

void LoginManager::OnSignIn(bool isSuccess, const std::optional<sdk::FirebaseLoginUser>& user, bool sendToServer,
                            bool isAnonymousLogin) {
    // The point where ThirdLogin results end: they arrive with sendToServer false, so neither a
    // request nor a login event follows.
    if (!isSuccess || !sendToServer) return;
    if (isAnonymousLogin)
        SendAnonymousLoginRequestToServer();
    else
        SendLoginRequestToServer(_loginController->RequestLoginTypeString, user ? user->Token : std::string());
}

void LoginManager::SendLoginRequestToServer(const std::string& type, const std::string& token) {
    save::LoginRequestData body;
    body.LoginType = type;
    body.Token = token;
    body.IsPassive = false;
    // The answer can come after the manager has been shut down, so each callback tests the
    // lifeline's object before it touches this.
    const auto life = _owner.GetLifeline();
    save::RequestHelper::PostLoginRequest(
        body,
        [this, life] {
            if (life->object) OnLoginFailed();
        },
        nullptr,
        [this, life](const auto& answer) {
            if (life->object) OnLoginSuccess(answer);
        });
}

void LoginManager::SendAnonymousLoginRequestToServer() {
    const auto life = _owner.GetLifeline();
    save::RequestHelper::PostAnonymousLoginRequest(
        [this, life] {
            if (life->object) OnLoginFailed();
        },
        [this, life](const auto& answer) {
            if (life->object) OnLoginSuccess(answer);
        });
}

// An absent answer, or one without a user, leaves User empty while the event still carries true,
// so listeners must test the user reference as well as the flag.
void LoginManager::OnLoginSuccess(const std::optional<save::LoginResponseData>& answer) {
    _loginController->IsLogging = false;
    User = answer ? answer->User : std::nullopt;
    UserData = answer ? answer->UserData : std::nullopt;
    IsNew = answer && answer->IsNew;
    // Sent last, so that listeners asking the manager already see the new state. The event holds
    // its own copy of the user, which later changes to User do not touch.
    core::EventManager::Send(
        core::UserLoginEvent{User ? std::make_shared<const save::User>(*User) : core::UserRef{}, true});
}

// A failed request also clears the user of an earlier login, so no old account stays behind the
// failure event.
void LoginManager::OnLoginFailed() {
    _loginController->IsLogging = false;
    User.reset();
    UserData.reset();
    IsNew = false;
    core::EventManager::Send(core::UserLoginEvent{core::UserRef{}, false});
}

}  // namespace torv::player
