// The desktop's account stand-in: a sign-in asks the player to choose a test account or cancel,
// the choice signs in (and stays, in the data folder), and its token is one the local server takes.
#include "desktop/account_stand_in.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/bridge/native_bridge.h"
#include "sdk/login/firebase_login_manager.h"
#include "support/engine_test.h"

namespace torv::desktop {
namespace {

namespace fs = std::filesystem;

class AccountStandInTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NativeBridge::Clear();
        // The process id keeps test processes that run side by side out of each other's folder;
        // removing it first clears what an earlier run with the same id left behind.
        _dir = fs::temp_directory_path() / ("torv-stand-in-" + std::to_string(::getpid()));
        fs::remove_all(_dir);
        fs::create_directories(_dir);
        AccountStandIn::Install(_dir);
        NativeBridge::Listen(std::string(AccountStandIn::kPromptReceiver), Object::Forever(),
                             [this](std::string_view, std::string_view text) { _prompts.emplace_back(text); });
        sdk::FirebaseLoginManager::ResetForTests();
    }
    void TearDown() override {
        sdk::FirebaseLoginManager::ResetForTests();
        NativeBridge::Clear();
        fs::remove_all(_dir);
        EngineTest::TearDown();
    }
    // The index is the position in the prompt's options; -1 means that the player cancelled.
    static void Choose(int index) {
        const BridgeValue args[] = {std::string("account"), std::int32_t{index}};
        NativeBridge::CallStatic(AccountStandIn::kAnswerClass, "choose", args);
    }
    // Neither a prompt nor an answer can be checked before this has run: the frame moves on first,
    // then the bridge hands its waiting messages to the listeners.
    static void Deliver() {
        test::RunFrame();
        NativeBridge::Update();
    }

    fs::path _dir;
    std::vector<std::string> _prompts;
};

TEST_F(AccountStandInTest, ASignInAsksForATestAccountAndTheChoiceStays) {
    auto& auth = sdk::FirebaseLoginManager::Create();
    EXPECT_FALSE(auth.IsSignIn());
    auto owner = std::make_shared<int>(0);
    std::vector<std::optional<sdk::FirebaseLoginUser>> answers;
    auth.OnSignInFinish(owner, [&](const auto& user, const std::string&) { answers.push_back(user); });

    auth.GoogleSignIn("client");
    Deliver();
    ASSERT_EQ(_prompts.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(_prompts[0])["options"].size(), 2u);
    // A cancel is still an answer: the callback runs once, with no user in it.
    Choose(-1);
    Deliver();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].has_value()) << "cancelled";

    // The other provider is answered through the same kind of choice, and option 0 is the account
    // Ada.
    auth.FacebookSignIn();
    Deliver();
    Choose(0);
    Deliver();
    ASSERT_EQ(answers.size(), 2u);
    ASSERT_TRUE(answers[1]);
    EXPECT_EQ(answers[1]->UID, "test-ada");
    EXPECT_EQ(answers[1]->Token, "test-account:ada");
    EXPECT_TRUE(auth.IsSignIn());

    // Another run of the game finds the same account signed in.
    NativeBridge::Clear();
    // Installing again on the same folder imitates a restart. The bridge and the manager have both
    // been reset, so the account can only come from what was saved in the folder.
    AccountStandIn::Install(_dir);
    sdk::FirebaseLoginManager::ResetForTests();
    EXPECT_EQ(sdk::FirebaseLoginManager::Create().GetCurrentUser()->Name, "Ada");
    // Signing out takes effect at once, with no delivery needed before the check.
    sdk::FirebaseLoginManager::Instance().SignOut("client");
    EXPECT_FALSE(sdk::FirebaseLoginManager::Instance().IsSignIn());
}

}  // namespace
}  // namespace torv::desktop
