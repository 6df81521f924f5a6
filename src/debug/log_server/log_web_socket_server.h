#pragma once
/// The debug log server: an HTTP server that serves one page, takes log lines on "/log" and
/// pushes each of them to every browser connected to its WebSocket "/LogWebSocketChat". Lines of
/// the debug logger reach it through `LogWebSyncClient`, which sends them over HTTP from a thread
/// of its own. It runs only in a development run, and listens on the loopback address unless the
/// service setting `LogServerAddress` names another.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace torv {
struct WebRequest;
struct WebResponse;
}  // namespace torv

namespace torv::debug::log_server {

/// A request path read as a name and its query values: "/log?app=a&str=b".
struct Command {
    /// The trimmed text before the first "?".
    std::string Uri;
    /// The pairs after the "?"; a value is empty unless its piece holds exactly one "=".
    std::map<std::string, std::string> Args;

    /// None for an empty or blank path.
    static std::optional<Command> From(std::string_view cmd);
};

class LogWebSocketServer {
public:
    static constexpr int kPort = 5000;
    static constexpr std::string_view kChatPath = "/LogWebSocketChat";
    static constexpr std::string_view kLoopback = "127.0.0.1";

    /// Starts the server on its port; when it runs already, tells the browsers "btn clicked".
    /// Refused outside a development run.
    static void CreateServer();
    /// Stops the client thread and the server; safe when nothing runs.
    static void StopServer();
    static bool IsServerOpen();
    /// The port listened on (0 while stopped).
    static int GetPort();
    /// Browsers connected to the chat service.
    static int GetSessionCount();

    /// The address and port to listen on; the address comes from the service settings at each
    /// start when none is set here. Port 0 picks a free one (tests).
    static void SetListen(std::optional<std::string> address, int port = kPort);

    /// 127.0.0.1 while the server keeps to this machine; otherwise the first IPv4 address of the
    /// host's name, or empty when there is none.
    static std::string GetLocalIp();
    /// "ws://<ip>:<port>/LogWebSocketChat", or empty while no server runs.
    static std::string GetWsServerAddr();

    /// Answers one request (on the server's threads): the page at "/", log lines at "/log?".
    static std::optional<WebResponse> OnReceiveRequest(const WebRequest& request);
    /// (app, logText) of a log request; both empty for any other path.
    static std::pair<std::string, std::string> ParseRequest(std::string_view path);
};

/// The WebSocket service: every message a browser sends goes to all sessions, the sender too.
class LogWebSocketChat {
public:
    LogWebSocketChat(std::string prefix = {}, std::string suffix = {});
    void OnOpen();
    void OnMessage(std::string_view text);

private:
    std::string _prefix, _suffix;
};

class LogWebPage {
public:
    /// Name of the page among the built-in resources.
    static constexpr std::string_view kResource = "LogWebSocketPage.html";
    /// Where the page's WebSocket address goes.
    static constexpr std::string_view kAddressMark = "WS Server Address";

    /// Loads the page text; none when the resource is missing.
    static void Init();
    /// The page with its address filled in; a short notice when the page is missing.
    static WebResponse ShowLogWebPage(std::string_view wsServerAddr);
    /// A query value as the browsers get it: decoded, with each tab as four non-breaking spaces.
    static std::string FormatToHtmlString(std::string_view logText);
};

/// Queues the logger's lines and sends them to the server, oldest first, from one thread that
/// sleeps while the queue is empty.
class LogWebSyncClient {
public:
    static void SendLog(std::string msg);
    /// Ends the client thread and waits for it; lines still queued are dropped.
    static void Stop();
    static bool IsThreadRunning();
};

}  // namespace torv::debug::log_server
