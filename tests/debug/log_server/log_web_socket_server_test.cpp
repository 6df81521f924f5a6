// The debug log server: log requests are parsed as the tools send them, every accepted line and
// every browser message reaches all connected browsers, and the logger's lines get there whole.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/host/torv_configure.h"
#include "debug/log_server/log_web_socket_server.h"
#include "debug/logger/logger.h"
#include "design_data/constants/configure.h"
#include "engine/net/web_server.h"

namespace torv::debug::log_server {
namespace {

using namespace std::chrono_literals;

/// A browser's side of a WebSocket, over a plain socket: the handshake, masked text frames out,
/// plain text frames in.
class SocketClient {
public:
    // Connects and shakes hands in one go, leaving _open false at whichever step fails. A failed
    // connect still leaves _fd set, so the destructor closes it.
    SocketClient(int port, std::string_view path) {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        if (connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
        const std::string hello = "GET " + std::string(path) +
                                  " HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                  "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
        SendAll(hello);
        std::string head;
        // Reads one byte at a time up to the blank line that ends the headers. A larger read could
        // swallow the start of a frame sent right behind the handshake, and Receive would then
        // begin in the middle of it.
        while (head.find("\r\n\r\n") == std::string::npos) {
            const auto byte = ReadBytes(1);
            if (!byte) return;
            head += *byte;
        }
        // Status 101 is the protocol's only sign that the connection has switched to WebSocket; a
        // refused path leaves the client not open.
        _open = head.starts_with("HTTP/1.1 101");
    }
    ~SocketClient() {
        if (_fd >= 0) close(_fd);
    }
    bool IsOpen() const { return _open; }

    void Send(std::string_view text) {
        // 0x81 is the final-frame bit plus opcode 1, text. The top bit of the second byte says the
        // payload is masked, which the protocol demands of clients, so "hello" gives 0x85. From
        // 126 on, the low seven bits no longer mean a plain length.
        std::string frame{char(0x81), char(0x80 | text.size())};  // short texts only
        const char mask[4] = {0x12, 0x34, 0x56, 0x78};
        frame.append(mask, 4);
        // The mask repeats every four bytes: 'h' (0x68) becomes 0x7A under 0x12, and the fifth
        // letter uses 0x12 again. The receiver undoes it with the same XOR, so a fixed mask will
        // do.
        for (std::size_t i = 0; i < text.size(); ++i) frame += char(text[i] ^ mask[i % 4]);
        SendAll(frame);
    }

    /// The next text frame, or none when nothing came in time.
    std::optional<std::string> Receive(std::chrono::milliseconds within = 3000ms) {
        for (;;) {
            const auto head = ReadBytes(2, within);
            if (!head) return std::nullopt;
            // The low seven bits are the length itself up to 125; 126 announces a two-byte length
            // and 127 an eight-byte one, which this client gives up on.
            std::size_t length = static_cast<unsigned char>((*head)[1]) & 0x7F;
            if (length == 126) {
                const auto more = ReadBytes(2, within);
                if (!more) return std::nullopt;
                // High byte first: 0x01 0x2C gives 300. The casts keep bytes above 0x7F from
                // turning negative before the shift.
                length = (static_cast<unsigned char>((*more)[0]) << 8) | static_cast<unsigned char>((*more)[1]);
            } else if (length == 127) {
                return std::nullopt;
            }
            // An empty text frame comes back as "", which tells it apart from the nullopt of a
            // timeout.
            auto payload = length ? ReadBytes(length, within) : std::optional<std::string>{""};
            if (!payload) return std::nullopt;
            // Frames with another opcode, such as ping or close, are dropped only after their
            // payload has been read, so the next loop starts at a frame's first byte.
            if ((static_cast<unsigned char>((*head)[0]) & 0x0F) == 0x1) return payload;
        }
    }

private:
    void SendAll(std::string_view bytes) {
        // send may take only part of the bytes, so the rest is offered again. MSG_NOSIGNAL turns a
        // closed peer into an error return instead of a SIGPIPE that would end the test program.
        // Errors are not reported here; they show as a failed read later.
        while (!bytes.empty()) {
            const ssize_t n = send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n <= 0) return;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
    }
    // Returns exactly count bytes or none; bytes gathered before a timeout or a close are lost.
    // The time limit applies to each wait for data, not to the whole read.
    std::optional<std::string> ReadBytes(std::size_t count, std::chrono::milliseconds within = 3000ms) {
        std::string out;
        while (out.size() < count) {
            pollfd wait{_fd, POLLIN, 0};
            if (poll(&wait, 1, static_cast<int>(within.count())) <= 0) return std::nullopt;
            char buffer[512];
            // Asking for no more than is still missing leaves the bytes of the next frame in the
            // socket.
            const ssize_t n = recv(_fd, buffer, std::min(sizeof buffer, count - out.size()), 0);
            if (n <= 0) return std::nullopt;
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return out;
    }
    int _fd = -1;
    bool _open = false;
};

// Server, logger and debug mode are process-wide, so each test starts from the same state and
// TearDown puts it back. The server itself is not started here, which lets a test change the
// settings first.
class LogServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        _wasDebug = core::TorvConfigure::IsDebugMode();
        core::TorvConfigure::SetDebugMode(true);
        // Port 0 lets the system pick a free port, so runs side by side don't collide. The real
        // number is known only after the start, through GetPort.
        LogWebSocketServer::SetListen(std::string(LogWebSocketServer::kLoopback), 0);
    }
    void TearDown() override {
        LogWebSocketServer::StopServer();
        LLogger::SetEnabled(false);
        LogWebSocketServer::SetListen(std::nullopt);
        core::TorvConfigure::SetDebugMode(_wasDebug);
    }
    // Starts the server and gives the port it really got; the tests that need a running server
    // expect it to be above 0.
    static int Start() {
        LogWebSocketServer::CreateServer();
        return LogWebSocketServer::GetPort();
    }
    /// The handshake's answer may come before the server counts the session.
    static void AwaitSessions(int count) {
        // Polls for up to 3 seconds (300 times 10 ms). The assertion ends only this helper, so a
        // calling test goes on after a miss.
        for (int i = 0; i < 300 && LogWebSocketServer::GetSessionCount() < count; ++i)
            std::this_thread::sleep_for(10ms);
        ASSERT_EQ(LogWebSocketServer::GetSessionCount(), count);
    }

private:
    bool _wasDebug = false;
};

TEST(LogServerRequests, LogPathsGiveTheirDecodedText) {
    const struct {
        const char* path;
        const char* text;
    } cases[] = {
        {"/log?app=x&str=a%20b", "a b"},
        {"/log?app=x", ""},
        {"/log?str=", ""},
        {"/x/log?str=1", "1"},  // the mark may stand anywhere
        {"/log?str=a=b", ""},   // three parts give no value
        {"/log?str=a%09b", "a&nbsp;&nbsp;&nbsp;&nbsp;b"},
        {"/logs?str=1", ""},
        {"/log?str=%3Cscript%3E", "<script>"},
        {"/log?str= 1 &str=2", "2"},  // a later key wins
    };
    // The path is added to the message because the cases share one line; without it a failure
    // would not tell which one broke.
    for (const auto& [path, text] : cases) EXPECT_EQ(LogWebSocketServer::ParseRequest(path).second, text) << path;
    EXPECT_EQ(LogWebSocketServer::ParseRequest("/log?app=game&str=1").first, "game");
}

TEST(LogServerRequests, CommandsTrimTheirNameAndRefuseBlankOnes) {
    EXPECT_FALSE(Command::From("   ").has_value());
    // Traced: the part before '?' trims to "/log"; "a = 1" splits into a and 1, both trimmed; "b"
    // has no '=' and "c=2=3" has three parts, so both keys stay with an empty value.
    const auto command = Command::From("  /log ? a = 1 & b & c=2=3 ");
    ASSERT_TRUE(command.has_value());
    EXPECT_EQ(command->Uri, "/log");
    const std::map<std::string, std::string> args{{"a", "1"}, {"b", ""}, {"c", ""}};
    EXPECT_EQ(command->Args, args);
}

TEST_F(LogServerTest, ThePageCarriesTheSocketAddressOfThisMachine) {
    const int port = Start();
    ASSERT_GT(port, 0);
    EXPECT_EQ(LogWebSocketServer::GetLocalIp(), "127.0.0.1");
    const auto page = HttpGetBlocking("127.0.0.1", port, "/", 5);
    ASSERT_TRUE(page.has_value());
    const std::string address = "ws://127.0.0.1:" + std::to_string(port) + "/LogWebSocketChat";
    // The quotes are part of the search, so the address must stand in the page as a complete
    // string with nothing before or after it.
    EXPECT_NE(page->find('"' + address + '"'), std::string::npos);
    EXPECT_EQ(page->find("WS Server Address"), std::string::npos);
    // An unknown path is still answered, with an empty body. That differs from nullopt, which the
    // tests below take to mean that no answer came.
    EXPECT_EQ(HttpGetBlocking("127.0.0.1", port, "/other", 5), std::optional<std::string>{""});
}

/// The first IPv4 address of this machine's interfaces other than the loopback one, if any.
std::optional<std::string> OutwardAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return std::nullopt;
    std::optional<std::string> found;
    for (const ifaddrs* at = list; at && !found; at = at->ifa_next) {
        // An interface may have no address at all, so the null check has to come before the family
        // is read.
        if (!at->ifa_addr || at->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(at->ifa_addr)->sin_addr, text, sizeof text);
        // The text is copied into found, so it outlives both the local buffer and the list freed
        // below.
        if (std::string_view(text) != LogWebSocketServer::kLoopback) found = text;
    }
    freeifaddrs(list);
    return found;
}

TEST_F(LogServerTest, ItKeepsToThisMachineUnlessTheSettingNamesAnotherAddress) {
    const auto outward = OutwardAddress();
    if (!outward) GTEST_SKIP() << "this machine has no address but the loopback one";
    const std::string setting = design_data::Configure::ID::LogServerAddress;
    const struct {
        std::string address;
        bool outwardAnswers;
    } cases[] = {{"", false}, {"0.0.0.0", true}};
    for (const auto& c : cases) {
        design_data::Configure::ID::LogServerAddress = c.address;
        // Without an address given here the configured one decides; the fixture's explicit
        // loopback address would otherwise hide it. Port 0 is passed again to keep a free port.
        LogWebSocketServer::SetListen(std::nullopt, 0);
        const int port = Start();
        ASSERT_GT(port, 0) << c.address;
        EXPECT_TRUE(HttpGetBlocking("127.0.0.1", port, "/", 5).has_value()) << c.address;
        // Asks through the outward address: with an empty setting this must fail, with the
        // wildcard address it must answer. The shorter limit of 2 seconds keeps the expected
        // failure from holding up the test.
        EXPECT_EQ(HttpGetBlocking(*outward, port, "/", 2).has_value(), c.outwardAnswers) << c.address;
        LogWebSocketServer::StopServer();
    }
    design_data::Configure::ID::LogServerAddress = setting;
}

TEST_F(LogServerTest, LinesAndMessagesReachEveryBrowser) {
    const int port = Start();
    SocketClient first(port, LogWebSocketServer::kChatPath), second(port, LogWebSocketServer::kChatPath);
    ASSERT_TRUE(first.IsOpen() && second.IsOpen());
    // A message sent before both sessions are counted could miss one browser.
    AwaitSessions(2);

    HttpGetBlocking("127.0.0.1", port, "/log?app=x&str=a%20b", 5);
    EXPECT_EQ(first.Receive(), "a b");
    EXPECT_EQ(second.Receive(), "a b");

    first.Send("hello");
    EXPECT_EQ(first.Receive(), "hello");  // the sender too
    EXPECT_EQ(second.Receive(), "hello");

    HttpGetBlocking("127.0.0.1", port, "/log?app=x", 5);  // nothing to show
    LogWebSocketServer::CreateServer();                   // a second start only pokes the browsers
    EXPECT_EQ(LogWebSocketServer::GetPort(), port);
    // The request without text must have sent nothing: had it sent even an empty frame, that frame
    // would be read here first, in place of the poke.
    EXPECT_EQ(first.Receive(), "btn clicked");
}

TEST_F(LogServerTest, TheLoggersLinesArriveWholeAndInOrder) {
    LLogger::SetEnabled(true);
    const int port = Start();
    SocketClient browser(port, LogWebSocketServer::kChatPath);
    ASSERT_TRUE(browser.IsOpen());
    AwaitSessions(1);
    // The server's own lines come first: it started, and a browser connected.
    for (std::optional<std::string> line; (line = browser.Receive(500ms));) {
    }

    ULog::D("one");
    ULog::W("<script>alert(1)</script>");
    // In a URL the characters & = % # + all have a meaning, so they show whether a line survives
    // its trip unchanged. Only the tab is altered, into the same four entities that ParseRequest
    // gives.
    ULog::WTF("a&b=c%d#e+f\tg");
    EXPECT_EQ(browser.Receive(), "[Info]: one");
    EXPECT_EQ(browser.Receive(), "[Warning]: <script>alert(1)</script>");
    EXPECT_EQ(browser.Receive(), "[WTF]: a&b=c%d#e+f&nbsp;&nbsp;&nbsp;&nbsp;g");
}

TEST_F(LogServerTest, AnIdleServerAndClientSleep) {
    LLogger::SetEnabled(true);
    Start();
    ULog::D("wakes the client thread");
    ASSERT_TRUE(LogWebSyncClient::IsThreadRunning());
    // Lets the start-up work and the first line settle, so that the measured second holds idle
    // time alone.
    std::this_thread::sleep_for(200ms);
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    std::this_thread::sleep_for(1000ms);
    getrusage(RUSAGE_SELF, &after);
    const auto micros = [](const rusage& r) {
        // User and system time are added up for all threads of the process. A single thread
        // spinning through the second would use about 1,000,000 microseconds; the limit below is a
        // tenth of that.
        return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1'000'000L + r.ru_utime.tv_usec + r.ru_stime.tv_usec;
    };
    EXPECT_LT(micros(after) - micros(before), 100'000L) << "CPU time while idle, in microseconds";
}

TEST_F(LogServerTest, StoppingClosesThePortAndEndsTheClient) {
    LLogger::SetEnabled(true);
    const int port = Start();
    ULog::D("starts the client");
    // The port was saved before this call, because the check below needs the old number to show
    // that nobody answers there any more.
    LogWebSocketServer::StopServer();
    EXPECT_FALSE(LogWebSocketServer::IsServerOpen());
    EXPECT_FALSE(LogWebSyncClient::IsThreadRunning());
    EXPECT_EQ(LogWebSocketServer::GetWsServerAddr(), "");
    EXPECT_FALSE(HttpGetBlocking("127.0.0.1", port, "/", 1).has_value());
    // Logging after the stop must not bring the client thread back, even though the logger is
    // still enabled.
    ULog::D("dropped while stopped");
    EXPECT_FALSE(LogWebSyncClient::IsThreadRunning());
}

TEST_F(LogServerTest, OutsideADevelopmentRunThePortStaysClosed) {
    // Takes back the debug mode that SetUp switched on; with it off, switching the server on must
    // open nothing and leave the port at 0.
    core::TorvConfigure::SetDebugMode(false);
    ULog::SwitchWebServer();
    EXPECT_FALSE(LogWebSocketServer::IsServerOpen());
    EXPECT_EQ(LogWebSocketServer::GetPort(), 0);
    ULog::StopWebServer();
}

TEST(WebServerSockets, APathRegisteredAgainTakesTheNewHandlers) {
    WebServer server;
    // The counters are atomic because the test polls them while the handlers may run on another
    // thread.
    std::atomic<int> first = 0, second = 0;
    server.AddWebSocket("/chat", {.onMessage = [&](std::string_view) { ++first; }});
    server.AddWebSocket("/chat", {.onMessage = [&](std::string_view) { ++second; }});
    std::string error;
    ASSERT_TRUE(server.Start({}, [](const WebRequest&) { return std::nullopt; }, error)) << error;
    SocketClient client(server.GetPort(), "/chat");
    ASSERT_TRUE(client.IsOpen());
    client.Send("hello");
    // Waits up to 3 seconds for the message to arrive. Checking the first counter only afterwards
    // gives a handler wrongly kept from the first registration its chance to show.
    for (int i = 0; i < 300 && second == 0; ++i) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);
}

}  // namespace
}  // namespace torv::debug::log_server
