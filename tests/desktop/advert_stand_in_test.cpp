// The desktop's test advert as the ad package's native side: what it answers in each of its
// modes, and that it loads the next advert by itself after a show.
#include "desktop/advert_stand_in.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bridge/native_bridge.h"
#include "support/engine_test.h"

namespace torv::desktop {
namespace {

constexpr std::string_view kBridge = "com.mossden.engine.adsdk.AdSdkBridge";
constexpr std::string_view kReceiver = "EventCallback_reward_video";

class AdvertStandInTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        NativeBridge::Clear();
        AdvertStandIn::Install({});
        NativeBridge::Listen(std::string(kReceiver), Object::Forever(),
                             [this](std::string_view method, std::string_view text) {
                                 heard.push_back(std::string(method) + " " + std::string(text));
                             });
        Call("setADListener", {std::string("reward_video"), std::string(kReceiver)});
    }
    void TearDown() override {
        NativeBridge::Clear();
        EngineTest::TearDown();
    }
    static void Call(std::string_view method, std::vector<BridgeValue> args) {
        NativeBridge::CallStatic(kBridge, method, args);
    }
    // The mode is set through a separate control class, apart from the calls the ad package itself
    // has. A test that sets none gets an advert that loads and can be shown.
    static void Mode(std::string mode) {
        const BridgeValue args[] = {std::move(mode)};
        NativeBridge::CallStatic(AdvertStandIn::kControlClass, "setAdvertMode", args);
    }
    std::vector<std::string> Deliver() {
        test::RunFrame();
        NativeBridge::Update();
        // Takes the recorded lines and leaves the list empty, so each check sees only the events
        // since the one before.
        return std::exchange(heard, {});
    }
    // The last argument, 7, is a request number that comes back in the answer, as in "IsReady true
    // 7", so a caller can match the two.
    void Ask() {
        Call("isReady",
             {std::string("reward_video"), std::string(), std::string("id"), std::string(kReceiver), std::int32_t{7}});
    }

    std::vector<std::string> heard;
};

TEST_F(AdvertStandInTest, AShowWithoutAScreenIsWatchedAndTheNextAdvertLoads) {
    Call("load", {std::string("reward_video")});
    Ask();
    // Both answers arrive in one delivery, in the order of the calls.
    EXPECT_EQ(Deliver(), (std::vector<std::string>{"OnADLoaded engineads", "IsReady true 7"}));
    Call("show", {std::string("reward_video"), std::string(), std::string("id")});
    // The order matters to a listener: the reward is reported before the advert closes. The final
    // load follows from the show, as the test calls load only once.
    EXPECT_EQ(Deliver(), (std::vector<std::string>{"OnADShow engineads", "OnRewardedVideoCompleted engineads",
                                                   "OnADClose engineads", "OnADLoaded engineads"}));
}

TEST_F(AdvertStandInTest, NoFillAndAFailedShowAnswerAsThePackageWould) {
    Mode("nofill");
    Call("load", {std::string("reward_video")});
    Ask();
    // The failed load reports its error, and the question after it is answered with false instead
    // of being left open.
    EXPECT_EQ(Deliver(), (std::vector<std::string>{R"(OnError {"code":1200,"msg":"no fill","platform":"engineads"})",
                                                   "IsReady false 7"}));
    Mode("fail");
    Call("show", {std::string("reward_video"), std::string(), std::string("id")});
    const auto failed = Deliver();
    // Stops the test before an empty list is indexed. Only the first event is compared, so others
    // may follow the failure.
    ASSERT_FALSE(failed.empty());
    EXPECT_EQ(failed[0], R"(OnError {"code":2110,"msg":"ad show fail","platform":"engineads"})");
}

}  // namespace
}  // namespace torv::desktop
