// The platform sign-in front of the sign-in dialog over the default account service, which fails
// every sign-in a frame later.
#include "player/login/login_manager.h"

#include <gtest/gtest.h>

#include "sdk/login/firebase_login_manager.h"
#include "support/engine_test.h"

namespace torv::player {
namespace {

class LoginManagerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        sdk::FirebaseLoginManager::ResetForTests(sdk::MakeDefaultFirebaseLoginImpl());
        FirebasePlatformLoginHelper::ResetForTests();
        LoginManager::Create();
    }
    void TearDown() override {
        LoginManager::Shutdown();
        FirebasePlatformLoginHelper::ResetForTests();
        sdk::FirebaseLoginManager::ResetForTests();
        EngineTest::TearDown();
    }
};

TEST_F(LoginManagerTest, APlatformSignInReportsItsOutcomeAndOtherKindsReportNothing) {
    auto& manager = *LoginManager::Instance();
    LoginManager::Create();
    EXPECT_EQ(&manager, LoginManager::Instance()) << "a second create changes nothing";

    int calls = 0;
    manager.LoginByThirdPlatform(LoginType::BUid, [&](bool, const auto&) { ++calls; });
    manager.LoginByThirdPlatform(static_cast<LoginType>(42), [&](bool, const auto&) { ++calls; });
    EXPECT_EQ(manager.Controller().LoginType, LoginType::None) << "an unknown kind is the empty controller";
    test::RunFrames(2);
    EXPECT_EQ(calls, 0);

    std::optional<bool> outcome;
    manager.LoginByThirdPlatform(LoginType::Google, [&](bool success, const auto& user) {
        outcome = success;
        EXPECT_FALSE(user.has_value());
    });
    EXPECT_EQ(manager.Controller().RequestLoginTypeString, "firebase");
    EXPECT_TRUE(FirebasePlatformLoginHelper::HasPendingCallback());
    test::RunFrame();
    EXPECT_EQ(outcome, false);

    // After a platform sign-out the service's answers reach nothing.
    manager.Logout();
    EXPECT_FALSE(FirebasePlatformLoginHelper::HasPendingCallback());
}

TEST_F(LoginManagerTest, ADialogClosedBeforeTheAnswerHearsNothing) {
    auto& manager = *LoginManager::Instance();
    int calls = 0;
    {
        Object dialog;
        manager.LoginByThirdPlatform(LoginType::FaceBook, [&](bool, const auto&) { ++calls; }, dialog.GetLifeline());
    }
    test::RunFrame();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace torv::player
