// The account sign-in bridge over the native bridge, and its default implementation.
#include "sdk/login/firebase_login_manager.h"

#include <gtest/gtest.h>

#include "engine/bridge/native_bridge.h"
#include "support/engine_test.h"

namespace torv::sdk {
namespace {

// The manager and the bridge's handlers are process-wide, so what a test leaves in them would
// carry over into the next one.
class FirebaseLoginManagerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NativeBridge::Clear();
    }
    void TearDown() override {
        FirebaseLoginManager::ResetForTests();
        // The handlers capture locals of a test body that has already ended, so they must be gone
        // before another test can call the bridge.
        NativeBridge::Clear();
        EngineTest::TearDown();
    }
};

TEST_F(FirebaseLoginManagerTest, ThePhoneImplementationSpeaksTheNativeClass) {
    constexpr auto cls = FirebaseLoginManager::kAuthClass;
    int inits = 0;
    std::string signOutClient;
    // The handlers have to stand before Create, which runs initAuth as it starts the manager.
    NativeBridge::Register(std::string(cls), "initAuth", [&](auto) {
        ++inits;
        return BridgeValue{};
    });
    NativeBridge::Register(std::string(cls), "getCurrentUser",
                           [](auto) { return BridgeValue{std::string(R"({"uid":"u1","name":"Ada"})")}; });
    NativeBridge::Register(std::string(cls), "getFirebaseToken", [](auto) { return BridgeValue{std::string("tok")}; });
    NativeBridge::Register(std::string(cls), "signOut", [&](std::span<const BridgeValue> args) {
        signOutClient = std::get<std::string>(args[0]);
        return BridgeValue{};
    });
    // Without an argument the reset leaves the choice to Create, which here takes the
    // implementation that talks to kAuthClass; the test below passes one in instead.
    FirebaseLoginManager::ResetForTests();
    auto& manager = FirebaseLoginManager::Create();
    EXPECT_EQ(&FirebaseLoginManager::Create(), &manager);
    EXPECT_EQ(inits, 1) << "started once";

    const auto user = manager.GetCurrentUser();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->UID, "u1");
    // The JSON has no photo key, and that reads as an empty optional, not as an empty text. The
    // token is not in the user JSON either; it comes from getFirebaseToken.
    EXPECT_FALSE(user->PhotoURL.has_value());
    EXPECT_EQ(user->Token, "tok");
    EXPECT_EQ(user->ToString(), "u1_Ada_") << "never the token";

    auto owner = std::make_shared<int>(0);
    bool signedOut = false;
    manager.OnSignOutFinish(owner, [&] { signedOut = true; });
    manager.SignOut("client-7");
    EXPECT_TRUE(signedOut) << "during the call itself";
    EXPECT_EQ(signOutClient, "client-7");

    std::string token;
    manager.GetFirebaseTokenAsync([&](const std::string& t) { token = t; });
    EXPECT_EQ(token, "tok") << "before it returns";

    // A sign-in answer comes as a message, on a later frame.
    std::optional<FirebaseLoginUser> signedIn;
    std::string error = "unset";
    manager.OnSignInFinish(owner, [&](const std::optional<FirebaseLoginUser>& u, const std::string& e) {
        signedIn = u;
        error = e;
    });
    NativeBridge::SendMessage(std::string(FirebaseLoginManager::kCallbackReceiver), "onAuthFinish",
                              R"({"user":null,"error":"cancelled"})");
    test::RunFrame();
    NativeBridge::Update();
    // signedIn was empty from the start, so this alone would pass with no answer at all; the
    // changed error text is what shows that the listener ran.
    EXPECT_FALSE(signedIn.has_value());
    EXPECT_EQ(error, "cancelled");
    NativeBridge::SendMessage(std::string(FirebaseLoginManager::kCallbackReceiver), "onAuthFinish",
                              R"({"user":{"uid":"u2","name":"Bo","photo":"p"},"error":""})");
    test::RunFrame();
    NativeBridge::Update();
    ASSERT_TRUE(signedIn);
    EXPECT_EQ(signedIn->UID, "u2");
    EXPECT_EQ(signedIn->PhotoURL, "p");
}

TEST_F(FirebaseLoginManagerTest, TheDefaultImplementationFailsEverySignInOneFrameLater) {
    FirebaseLoginManager::ResetForTests(MakeDefaultFirebaseLoginImpl());
    auto& manager = FirebaseLoginManager::Create();
    EXPECT_FALSE(manager.IsSignIn());
    auto owner = std::make_shared<int>(0);
    int answers = 0;
    manager.OnSignInFinish(owner, [&](const std::optional<FirebaseLoginUser>& u, const std::string& e) {
        EXPECT_FALSE(u.has_value());
        EXPECT_EQ(e, "");
        ++answers;
    });
    manager.GoogleSignIn("client");
    EXPECT_EQ(answers, 0);
    // No bridge update follows as in the test above, so the delayed answer needs nothing but the
    // frame.
    test::RunFrame();
    EXPECT_EQ(answers, 1);

    bool called = false;
    manager.GetFirebaseTokenAsync([&](const std::string& t) {
        called = true;
        EXPECT_EQ(t, "");
    });
    // The phone implementation answers this call before it returns, the default one a frame later.
    // The flag is needed because the token is an empty text, which looks the same as no answer.
    EXPECT_FALSE(called);
    test::RunFrame();
    EXPECT_TRUE(called);
}

}  // namespace
}  // namespace torv::sdk
