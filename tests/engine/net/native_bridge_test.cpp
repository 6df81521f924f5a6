/*
 * Checks both directions of the bridge between game code and native helpers: calls that return a
 * registered handler's answer at once, and messages that are posted and reach a listener on a
 * later frame. Handlers and listeners are held statically by the bridge, so the fixture clears
 * them after each test. Message delivery needs a new frame followed by Update.
 */
#include "engine/bridge/native_bridge.h"

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "support/engine_test.h"

namespace torv {
namespace {

class NativeBridgeTest : public test::EngineTest {
protected:
    void TearDown() override {
        // Registrations outlast the test body, and the listener's lambda refers to a local of that
        // body, so none may be left for the next test.
        NativeBridge::Clear();
        EngineTest::TearDown();
    }
};

TEST_F(NativeBridgeTest, CallsReturnTheRegisteredAnswerAtOnce) {
    NativeBridge::Register("com.torv.Helper", "add", [](std::span<const BridgeValue> args) -> BridgeValue {
        return std::get<std::int32_t>(args[0]) + std::get<std::int32_t>(args[1]);
    });
    // The explicit int32_t matters: the handler reads its arguments with std::get, which throws if
    // the variant holds another type.
    const BridgeValue args[] = {std::int32_t{2}, std::int32_t{40}};
    EXPECT_EQ(NativeBridge::CallStatic<std::int32_t>("com.torv.Helper", "add", args, 0), 42);
    EXPECT_EQ(NativeBridge::CallStatic<std::string>("com.torv.Helper", "add", args, "kind"), "kind")
        << "a value of another kind gives the fallback";
    EXPECT_TRUE(std::holds_alternative<std::monostate>(NativeBridge::CallStatic("com.torv.Helper", "missing")));
    EXPECT_EQ(Faults::Count(), 0) << "an unanswered call is not a fault";
}

TEST_F(NativeBridgeTest, MessagesArriveOnALaterFrameWhileTheirReceiverLives) {
    std::vector<std::string> heard;
    auto owner = Node::Create("sdk");
    NativeBridge::Listen("SdkReceiver", owner->GetLifeline(), [&](std::string_view method, std::string_view text) {
        heard.push_back(std::string(method) + ":" + std::string(text));
    });
    NativeBridge::SendMessage("SdkReceiver", "OnReward", "{\"ok\":true}");
    NativeBridge::Update();
    EXPECT_TRUE(heard.empty()) << "not inside the frame that posted it";
    test::RunFrame();
    NativeBridge::Update();
    EXPECT_EQ(heard, std::vector<std::string>{"OnReward:{\"ok\":true}"});

    // The listener is tied to this node's lifeline. Once the node is gone, the second message must
    // go unheard, so the count stays at one.
    owner->Destroy();
    test::RunFrame();
    NativeBridge::SendMessage("SdkReceiver", "OnReward", "again");
    test::RunFrame();
    NativeBridge::Update();
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
}  // namespace torv
