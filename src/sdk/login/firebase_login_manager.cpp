/*
 * Passes sign-in requests to one of two implementations and fans their results out to handlers
 * that belong to an owner. On Android a request is a static native call, and its answer comes back
 * as a JSON message that OnAuthFinish turns into a user and an error text. The default
 * implementation answers sign-in requests with a failure on a later frame. Either way the result
 * goes through EventsOf to the manager, which calls the handlers whose owners still live. Create
 * must come first, since it builds the manager and connects it to its implementation.
 */
#include "sdk/login/firebase_login_manager.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/bridge/native_bridge.h"
#include "engine/scene/ref.h"
#include "engine/task/task.h"

namespace torv::sdk {

namespace {

using json = nlohmann::json;

std::unique_ptr<FirebaseLoginManager> gInstance;
// Used up by the next Create; when empty, Create makes the Android implementation.
std::unique_ptr<IFirebaseLoginImpl> gNextImpl;

/// Calls `fn` on a later frame.
void NextFrameCall(std::function<void()> fn) {
    // The function is passed as a parameter because a coroutine copies its parameters into its own
    // frame. A capture would stay in the temporary lambda, which is gone when the next frame
    // resumes the body.
    Routines::Start([](std::function<void()> f) -> Task<> {
        co_await NextFrame{};
        f();
    }(std::move(fn)));
}

class EventsOf : public IFirebaseLoginImpl {
public:
    void AddSignInFinish(SignInHandler handler) override { _signIn.push_back(std::move(handler)); }
    void ClearSignInFinish() override { _signIn.clear(); }
    void AddSignOutFinish(SignOutHandler handler) override { _signOut.push_back(std::move(handler)); }
    void ClearSignOutFinish() override { _signOut.clear(); }

protected:
    void RaiseSignIn(const std::optional<FirebaseLoginUser>& user, const std::string& error) {
        // Loops over a copy, since a handler may add or clear handlers and so invalidate the list
        // being walked.
        for (const auto& handler : std::vector(_signIn)) handler(user, error);
    }
    void RaiseSignOut() {
        for (const auto& handler : std::vector(_signOut)) handler();
    }

private:
    std::vector<SignInHandler> _signIn;
    std::vector<SignOutHandler> _signOut;
};

class AndroidFirebaseLoginImpl final : public EventsOf {
public:
    static constexpr std::string_view kClass = FirebaseLoginManager::kAuthClass;

    void Init() override {
        if (_initialised) return;
        _initialised = true;
        // Listens before initAuth, so that an answer sent during that call already has a receiver.
        // The handler holds a bare this, hence the lifeline of _owner passed with it.
        NativeBridge::Listen(std::string(FirebaseLoginManager::kCallbackReceiver), _owner.GetLifeline(),
                             [this](std::string_view method, std::string_view text) {
                                 if (method == "onAuthFinish") OnAuthFinish(text);
                             });
        NativeBridge::CallStatic(kClass, "initAuth");
    }
    bool IsSignIn() override { return NativeBridge::CallStatic<bool>(kClass, "isSignIn", {}, false); }
    void SignOut(std::string_view clientID) override {
        const BridgeValue args[] = {std::string(clientID)};
        NativeBridge::CallStatic(kClass, "signOut", args);
        // Raised as soon as the native call returns; unlike a sign-in, no message is awaited.
        RaiseSignOut();
    }
    std::optional<FirebaseLoginUser> GetCurrentUser() override {
        return BuildUser(NativeBridge::CallStatic<std::string>(kClass, "getCurrentUser", {}, {}));
    }
    std::string GetFirebaseTokenSync() override {
        return NativeBridge::CallStatic<std::string>(kClass, "getFirebaseToken", {}, {});
    }
    void GetFirebaseTokenAsync(std::function<void(const std::string&)> callback) override {
        // The callback runs before this method returns, while the default implementation calls it
        // on a later frame.
        if (callback) callback(GetFirebaseTokenSync());
    }
    void GoogleSignIn(std::string_view clientID) override {
        const BridgeValue args[] = {std::string(clientID)};
        NativeBridge::CallStatic(kClass, "googleSignIn", args);
    }
    void FacebookSignIn() override { NativeBridge::CallStatic(kClass, "facebookSignIn"); }
    // Raises no result, so a caller that waits for one has to check IsAppleSignInAvailable first.
    void AppleSignIn() override {}
    bool IsAppleSignInAvailable() override { return false; }
    void LinkGoogle(std::string_view clientID) override {
        const BridgeValue args[] = {std::string(clientID)};
        NativeBridge::CallStatic(kClass, "linkGoogle", args);
    }
    void LinkFacebook() override { NativeBridge::CallStatic(kClass, "linkFackbook"); }
    void AnonymouslySignIn() override { NativeBridge::CallStatic(kClass, "anonymouslySignIn"); }

private:
    /// A user record crosses the bridge as JSON: {"uid", "name", "photo"}; empty for none.
    std::optional<FirebaseLoginUser> BuildUser(std::string_view record) {
        if (record.empty()) return std::nullopt;
        // With exceptions turned off, bad text gives a discarded value that fails the is_object
        // test. The contains tests must stay, because operator[] on a const object requires the
        // key to exist. Only the uid is mandatory: {"uid":"u1","name":5} gives a user with an
        // empty name and no photo.
        const json j = json::parse(record, nullptr, false);
        if (!j.is_object() || !j.contains("uid") || !j["uid"].is_string()) return std::nullopt;
        FirebaseLoginUser user;
        user.UID = j["uid"];
        if (j.contains("name") && j["name"].is_string()) user.Name = j["name"];
        if (j.contains("photo") && j["photo"].is_string()) user.PhotoURL = j["photo"].get<std::string>();
        // The token is not part of the record, so building a user costs another bridge call.
        user.Token = GetFirebaseTokenSync();
        return user;
    }
    /// The answer {"user": record or null, "error": text}, delivered on the main thread.
    void OnAuthFinish(std::string_view text) {
        const json j = json::parse(text, nullptr, false);
        std::string error;
        std::optional<FirebaseLoginUser> user;
        if (j.is_object()) {
            if (j.contains("error") && j["error"].is_string()) error = j["error"];
            // Turned back into text because BuildUser takes a string. A record without a usable
            // uid leaves the user empty, which handlers see as a failure.
            if (j.contains("user") && j["user"].is_object()) user = BuildUser(j["user"].dump());
        } else {
            // Also reached by valid JSON that is not an object, such as [].
            error = "unreadable answer";
        }
        RaiseSignIn(user, error);
    }

    bool _initialised = false;
    Object _owner;
};

class DefaultFirebaseLoginImpl final : public EventsOf {
public:
    void Init() override {}
    bool IsSignIn() override { return false; }
    void SignOut(std::string_view) override {}
    std::optional<FirebaseLoginUser> GetCurrentUser() override { return std::nullopt; }
    std::string GetFirebaseTokenSync() override { return {}; }
    void GetFirebaseTokenAsync(std::function<void(const std::string&)> callback) override {
        // Captures nothing of this object, so the callback gets its empty token even if the
        // implementation is gone by then.
        if (callback) NextFrameCall([callback] { callback({}); });
    }
    void GoogleSignIn(std::string_view) override { FailLater(); }
    void FacebookSignIn() override { FailLater(); }
    void AppleSignIn() override { FailLater(); }
    bool IsAppleSignInAvailable() override { return true; }
    void LinkGoogle(std::string_view) override {}
    void LinkFacebook() override {}
    void AnonymouslySignIn() override {}

private:
    void FailLater() {
        // The manager may be reset before the next frame, so the weak lifeline is tested before
        // this is used. The failure carries neither a user nor an error text.
        NextFrameCall([this, owner = std::weak_ptr<Lifeline>(_owner.GetLifeline())] {
            if (!owner.expired() && owner.lock()->object) RaiseSignIn(std::nullopt, {});
        });
    }
    Object _owner;
};

}  // namespace

std::string FirebaseLoginUser::ToString() const {
    // Without a photo the text ends in an underscore, as in "u1_n1_".
    return fmt::format("{}_{}_{}", UID, Name, PhotoURL.value_or(""));
}

std::unique_ptr<IFirebaseLoginImpl> MakeAndroidFirebaseLoginImpl() {
    return std::make_unique<AndroidFirebaseLoginImpl>();
}
std::unique_ptr<IFirebaseLoginImpl> MakeDefaultFirebaseLoginImpl() {
    return std::make_unique<DefaultFirebaseLoginImpl>();
}

FirebaseLoginManager::FirebaseLoginManager(std::unique_ptr<IFirebaseLoginImpl> impl) : _impl(std::move(impl)) {}

FirebaseLoginManager& FirebaseLoginManager::Create() {
    if (!gInstance) {
        auto impl = gNextImpl ? std::move(gNextImpl) : MakeAndroidFirebaseLoginImpl();
        gInstance.reset(new FirebaseLoginManager(std::move(impl)));
        // The instance is stored before Init, so a call to Create from inside Init finds it
        // instead of making a second manager.
        gInstance->Init();
    }
    return *gInstance;
}

void FirebaseLoginManager::ResetForTests(std::unique_ptr<IFirebaseLoginImpl> impl) {
    // Destroys the manager, so references obtained from Create or Instance must not be used
    // afterwards.
    gInstance.reset();
    gNextImpl = std::move(impl);
}

void FirebaseLoginManager::Init() {
    _impl->Init();
    _impl->AddSignInFinish([this](const std::optional<FirebaseLoginUser>& user, const std::string& error) {
        // The copy lets a handler register or remove handlers during the round. One removed
        // meanwhile is still called this time if its owner lives, because only expiry is tested
        // before each call. Handlers stay registered for later results.
        auto handlers = _signInHandlers;
        for (const auto& [owner, handler] : handlers)
            if (!owner.expired() && handler) handler(user, error);
    });
    _impl->AddSignOutFinish([this] {
        auto handlers = _signOutHandlers;
        for (const auto& [owner, handler] : handlers)
            if (!owner.expired() && handler) handler();
    });
}

// The owner is held weakly: the caller must keep it alive, and a null owner counts as expired, so
// its handler never runs. One owner may register several handlers.
void FirebaseLoginManager::OnSignInFinish(const std::shared_ptr<void>& owner, SignInHandler handler) {
    std::erase_if(_signInHandlers, [](const auto& h) { return h.first.expired(); });
    _signInHandlers.emplace_back(owner, std::move(handler));
}

// Removes all sign-in handlers of the owner, along with expired ones.
void FirebaseLoginManager::RemoveSignInFinish(const std::shared_ptr<void>& owner) {
    std::erase_if(_signInHandlers, [&](const auto& h) { return h.first.expired() || h.first.lock() == owner; });
}

void FirebaseLoginManager::OnSignOutFinish(const std::shared_ptr<void>& owner, SignOutHandler handler) {
    std::erase_if(_signOutHandlers, [](const auto& h) { return h.first.expired(); });
    _signOutHandlers.emplace_back(owner, std::move(handler));
}

}  // namespace torv::sdk
