#pragma once
/// A small HTTP and WebSocket server for developer tools: it answers requests through one handler,
/// keeps the sessions of its WebSocket paths and sends text to all of them. Handlers run on the
/// server's own threads, never on the main thread.
///
///   WebServer server;
///   server.AddWebSocket("/chat", {.onMessage = [&](std::string_view text) { server.Broadcast("/chat", text); }});
///   server.Start({.address = "127.0.0.1", .port = 5000}, [](const WebRequest& r) { return WebResponse{"hi"}; },
///   error);
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace torv {

struct WebRequest {
    std::string method;
    /// The path with its query as the client sent it, still percent-encoded: "/log?app=a&str=b%20c".
    std::string rawUrl;
};

struct WebResponse {
    std::string body;
    std::string contentType = "text/html; charset=utf-8";
    int status = 200;
};

class WebServer {
public:
    /// Returns the answer, or none for an empty answer with status 200.
    using RequestHandler = std::function<std::optional<WebResponse>(const WebRequest&)>;
    struct WebSocketHandlers {
        std::function<void()> onOpen;
        std::function<void(std::string_view text)> onMessage;
    };
    struct Listen {
        /// The address to bind: "127.0.0.1" keeps the server to this machine, "0.0.0.0" opens it.
        std::string address = "127.0.0.1";
        /// 0 picks a free port.
        int port = 0;
        int threads = 4;
    };

    WebServer();
    ~WebServer();
    WebServer(const WebServer&) = delete;
    WebServer& operator=(const WebServer&) = delete;

    /// Registers a WebSocket path; may be called before or after `Start`, and survives a restart.
    void AddWebSocket(std::string path, WebSocketHandlers handlers);
    bool HasWebSocket(std::string_view path) const;

    /// Starts listening; false, with the reason in `error`, when the address cannot be bound.
    bool Start(const Listen& listen, RequestHandler handler, std::string& error);
    /// Closes every session and stops the threads; safe in any state.
    void Stop();
    bool IsRunning() const;
    /// The port listened on, 0 when stopped.
    int GetPort() const;
    const std::string& GetAddress() const;

    /// Sends `text` to every open session of the WebSocket path; returns how many got it.
    int Broadcast(std::string_view path, std::string_view text);
    int GetSessionCount(std::string_view path) const;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

/// Percent-decoding of a query value: "%20" and "+" become a blank; a broken escape stays as it is.
std::string UrlDecode(std::string_view text);
/// Percent-encoding of everything but letters, digits and "-._~".
std::string UrlEncode(std::string_view text);

/// The first IPv4 address among those of this host's name, as dotted text; empty when there is none.
std::string HostIpv4Address();

/// A blocking GET of http://host:port/pathAndQuery; the body on a status below 400, else none.
/// Meant for worker threads; never call it on the main thread.
std::optional<std::string> HttpGetBlocking(std::string_view host, int port, std::string_view pathAndQuery,
                                           double timeoutSeconds);

}  // namespace torv
