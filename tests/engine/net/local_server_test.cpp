// The local game server answers through the game's HTTP client, in the server's envelope.
#include "local_server.h"

#include <gtest/gtest.h>
#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <thread>

#include "core/host/user_time_stamp.h"
#include "engine/net/http.h"
#include "support/engine_test.h"

namespace torv {
namespace {

class LocalServerTest : public test::EngineTest {};

TEST_F(LocalServerTest, StoppingTakesNoLongerThanAMomentSoTheGameQuitsAtOnce) {
    LocalServer server;
    std::string error;
    ASSERT_TRUE(server.Start(".", 0, error)) << error;
    // Without this pause, Stop could run before the server's thread has begun to wait, and the
    // test would not cover stopping a server that is blocked in accept.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // its accept loop is waiting
    const auto began = std::chrono::steady_clock::now();
    server.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::milliseconds(500));
    EXPECT_FALSE(server.IsRunning());
}

TEST_F(LocalServerTest, PingAnswersTheEnvelopeAndTwoServersTakeTwoPorts) {
    LocalServer server, other;
    std::string error;
    // Both servers ask for port 0 and end up on different ports, so the test needs no fixed port
    // to be free. The port actually taken is read back through GetPort and GetUrl.
    ASSERT_TRUE(server.Start(".", 0, error)) << error;
    ASSERT_TRUE(other.Start(".", 0, error)) << error;
    EXPECT_NE(server.GetPort(), other.GetPort());

    HttpClient client;
    // Declared before the request because the callback writes into it by reference; locals are
    // destroyed in reverse order, so it outlives the request.
    HttpResponse got;
    auto request = client.Send(HttpRequest::Get(server.GetUrl() + "/_/ping"), Object::Forever(),
                               [&](const HttpResponse& r) { got = r; });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // No game loop runs here, so the test drives the frames and the client by hand. The five
    // second limit ends the wait if no answer comes.
    while (!request.IsDone() && std::chrono::steady_clock::now() < until) {
        test::RunFrame();
        HttpClient::UpdateAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(got.outcome, HttpResponse::Outcome::Success) << got.error;
    const auto envelope = nlohmann::json::parse(got.body);
    EXPECT_EQ(envelope["status"]["code"], 0);
    EXPECT_TRUE(envelope.contains("data"));
    EXPECT_EQ(got.GetHeader("content-type"), "application/json;charset=UTF-8");
    std::int64_t date = 0;
    EXPECT_TRUE(core::UserTimeStamp::TryParseRfc1123(got.GetHeader("date"), date)) << "the game's clock reads it";
    // The parsed date is compared directly with std::time, so it must be in Unix seconds. The
    // tolerance covers whole-second rounding and the time the request took.
    EXPECT_NEAR(static_cast<double>(date), static_cast<double>(std::time(nullptr)), 5.0);

    server.Stop();
    EXPECT_FALSE(server.IsRunning());
    LocalServer taken;
    // Uses the port of the second server, which is still running; the first one has already been
    // stopped. The message must name the refused port.
    EXPECT_FALSE(taken.Start(".", other.GetPort(), error)) << "a port in use is refused";
    EXPECT_NE(error.find(std::to_string(other.GetPort())), std::string::npos) << error;
}

}  // namespace
}  // namespace torv
