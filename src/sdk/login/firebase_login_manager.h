#pragma once
/// The bridge to the account service: signs the player in with a provider, tells who is signed in
/// and hands out the id token that the game server checks. The service itself lives on the phone;
/// the bridge keeps no user, token or flag of its own.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torv::sdk {

struct FirebaseLoginUser {
    std::string UID;
    std::string Name;
    std::optional<std::string> PhotoURL;
    std::string Token;

    /// For logs: the id, the name and the photo joined by "_"; never the token.
    std::string ToString() const;
};

/// What the manager asks of a sign-in implementation.
class IFirebaseLoginImpl {
public:
    using SignInHandler = std::function<void(const std::optional<FirebaseLoginUser>& user, const std::string& error)>;
    using SignOutHandler = std::function<void()>;
    virtual ~IFirebaseLoginImpl() = default;

    virtual void AddSignInFinish(SignInHandler handler) = 0;
    virtual void ClearSignInFinish() = 0;
    virtual void AddSignOutFinish(SignOutHandler handler) = 0;
    virtual void ClearSignOutFinish() = 0;
    virtual void Init() = 0;
    virtual bool IsSignIn() = 0;
    virtual void SignOut(std::string_view clientID) = 0;
    virtual std::optional<FirebaseLoginUser> GetCurrentUser() = 0;
    virtual std::string GetFirebaseTokenSync() = 0;
    virtual void GetFirebaseTokenAsync(std::function<void(const std::string&)> callback) = 0;
    virtual void GoogleSignIn(std::string_view clientID) = 0;
    virtual void FacebookSignIn() = 0;
    virtual void AppleSignIn() = 0;
    virtual bool IsAppleSignInAvailable() = 0;
    virtual void LinkGoogle(std::string_view clientID) = 0;
    virtual void LinkFacebook() = 0;
    virtual void AnonymouslySignIn() = 0;
};

/// The phone's implementation: static calls of the native class, answers by message.
std::unique_ptr<IFirebaseLoginImpl> MakeAndroidFirebaseLoginImpl();
/// Signs nobody in; every sign-in fails one frame later.
std::unique_ptr<IFirebaseLoginImpl> MakeDefaultFirebaseLoginImpl();

class FirebaseLoginManager {
public:
    /// The native class of the account service.
    static constexpr std::string_view kAuthClass = "com.vantrisk.util.firebase.AuthUtil";
    /// The receiver of its sign-in answers.
    static constexpr std::string_view kCallbackReceiver = "AuthCallback";

    using SignInHandler = IFirebaseLoginImpl::SignInHandler;
    using SignOutHandler = IFirebaseLoginImpl::SignOutHandler;

    /// Makes the manager once and starts its implementation.
    static FirebaseLoginManager& Create();
    /// The manager; made on first use.
    static FirebaseLoginManager& Instance() { return Create(); }
    /// Back to no manager: for tests, which may hand in an implementation of their own.
    static void ResetForTests(std::unique_ptr<IFirebaseLoginImpl> impl = {});

    /// Handlers of the sign-in result: a user on success, none on failure or cancel.
    void OnSignInFinish(const std::shared_ptr<void>& owner, SignInHandler handler);
    void RemoveSignInFinish(const std::shared_ptr<void>& owner);
    void OnSignOutFinish(const std::shared_ptr<void>& owner, SignOutHandler handler);

    bool IsSignIn() { return _impl->IsSignIn(); }
    void SignOut(std::string_view clientID) { _impl->SignOut(clientID); }
    std::optional<FirebaseLoginUser> GetCurrentUser() { return _impl->GetCurrentUser(); }
    std::string GetFirebaseTokenSync() { return _impl->GetFirebaseTokenSync(); }
    void GetFirebaseTokenAsync(std::function<void(const std::string&)> callback) {
        _impl->GetFirebaseTokenAsync(std::move(callback));
    }
    void GoogleSignIn(std::string_view clientID) { _impl->GoogleSignIn(clientID); }
    void FacebookSignIn() { _impl->FacebookSignIn(); }
    void AppleSignIn() { _impl->AppleSignIn(); }
    bool IsAppleSignInAvailable() { return _impl->IsAppleSignInAvailable(); }
    void LinkGoogle(std::string_view clientID) { _impl->LinkGoogle(clientID); }
    void LinkFacebook() { _impl->LinkFacebook(); }
    void AnonymouslySignIn() { _impl->AnonymouslySignIn(); }

private:
    explicit FirebaseLoginManager(std::unique_ptr<IFirebaseLoginImpl> impl);
    void Init();

    std::unique_ptr<IFirebaseLoginImpl> _impl;
    std::vector<std::pair<std::weak_ptr<void>, SignInHandler>> _signInHandlers;
    std::vector<std::pair<std::weak_ptr<void>, SignOutHandler>> _signOutHandlers;
};

}  // namespace torv::sdk
