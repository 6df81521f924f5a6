/*
 * Shows log lines live in a browser. SendLog queues a line, a background thread sends it as an
 * HTTP request to the server in this same process, and OnReceiveRequest unpacks it and broadcasts
 * it to the web sockets on the chat path. The page itself is served at the root, with the socket
 * address filled in. CreateServer and StopServer bracket all this; the open flag, shared by the
 * threads, decides whether lines are taken and whether a port is reported.
 */
#include "debug/log_server/log_web_socket_server.h"

#include <fmt/format.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "core/host/torv_configure.h"
#include "debug/diagnose/command.h"
#include "debug/logger/logger.h"
#include "design_data/constants/configure.h"
#include "engine/core/log.h"
#include "engine/net/web_server.h"

namespace torv::debug::log_server {

namespace {

constexpr double kSendTimeoutSeconds = 10;
constexpr std::string_view kLogRequestMark = "/log?";
constexpr std::string_view kTabEntities = "&nbsp;&nbsp;&nbsp;&nbsp;";

void LogInfo(std::string_view text) {
    LLogger::Default().Write(LogLevel::Info, text);
}

// The result is a view into the caller's text and is valid only as long as that text.
std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

/// The running server and what it was started with. Written on the main thread; the server's
/// threads only read it while the server runs, and stopping waits for them.
struct ServerState {
    std::unique_ptr<WebServer> server;
    // Atomic because the client's thread reads it, through GetPort, while the main thread may be
    // changing it.
    std::atomic<bool> open = false;
    std::optional<std::string> address;
    int port = LogWebSocketServer::kPort;
    std::unique_ptr<LogWebSocketChat> chat;
    /// Passes the engine's own lines on to the browsers while the server runs.
    int engineListener = -1;
};
ServerState& State() {
    static ServerState state;
    return state;
}

std::optional<std::string>& PageContents() {
    static std::optional<std::string> page;
    return page;
}

/// The client's queue and its thread. The destructor ends the thread at exit.
struct Client {
    std::mutex lock;
    std::condition_variable wake;
    std::deque<std::string> logTexts;
    std::thread thread;
    bool isLogThreadEnd = false;

    ~Client() { Stop(); }

    // Lines still queued are dropped, but a request under way is waited for. The join happens
    // without the lock, because the loop needs the lock to wake and see the flag. Clearing the
    // flag at the end lets a later SendLog start a new thread.
    void Stop() {
        {
            const std::lock_guard guard(lock);
            isLogThreadEnd = true;
            logTexts.clear();
        }
        wake.notify_all();
        if (thread.joinable()) thread.join();
        const std::lock_guard guard(lock);
        isLogThreadEnd = false;
    }

    void Loop() {
        for (;;) {
            std::string text;
            {
                std::unique_lock guard(lock);
                // The condition is tested before sleeping and after each wake-up, so a line queued
                // earlier is not missed and a spurious wake-up does no harm.
                wake.wait(guard, [this] { return isLogThreadEnd || !logTexts.empty(); });
                if (isLogThreadEnd) return;
                text = std::move(logTexts.front());
                logTexts.pop_front();
            }
            // Sent after the lock is released, so a slow request does not hold up threads that are
            // queuing lines.
            if (!text.empty()) SendLogToServer(text);
        }
    }

    static void SendLogToServer(std::string_view text) {
        std::string ip = LogWebSocketServer::GetLocalIp();
        if (ip.empty()) ip = LogWebSocketServer::kLoopback;
        const int port = LogWebSocketServer::GetPort();
        // Port 0 means the server is closed, and the line is dropped.
        if (port == 0) return;
        // Percent-encoded whole, so that "&", "#", "=" and "%" arrive as they were written.
        HttpGetBlocking(ip, port, fmt::format("/log?app=test&str={}", UrlEncode(text)), kSendTimeoutSeconds);
    }
};
Client& TheClient() {
    static Client client;
    return client;
}

}  // namespace

std::optional<Command> Command::From(std::string_view cmd) {
    auto parsed = debug::Command::From(cmd);
    if (!parsed) return std::nullopt;
    return Command{std::string(TrimBlanks(parsed->uri)), std::move(parsed->args)};
}

// With a server already running this only broadcasts a short text to the browsers. Otherwise a
// failed start clears the server and the chat again, so the next call begins afresh.
void LogWebSocketServer::CreateServer() {
    auto& state = State();
    if (state.server && state.server->IsRunning()) {
        state.server->Broadcast(kChatPath, "btn clicked");
        return;
    }
    if (!core::TorvConfigure::IsDebugMode()) {
        Log::Warning("The debug log server runs only in a development run (--dev)");
        return;
    }
    state.server = std::make_unique<WebServer>();
    state.chat = std::make_unique<LogWebSocketChat>();
    // The handlers keep this plain pointer, so the chat has to outlive the server; StopServer
    // therefore releases the server first.
    LogWebSocketChat* chat = state.chat.get();
    state.server->AddWebSocket(
        std::string(kChatPath),
        {.onOpen = [chat] { chat->OnOpen(); }, .onMessage = [chat](std::string_view text) { chat->OnMessage(text); }});
    // An address from SetListen comes first, then the configured one; if the chosen one is empty,
    // loopback is used.
    std::string address = state.address.value_or(design_data::Configure::ID::LogServerAddress);
    if (address.empty()) address = kLoopback;
    std::string error;
    if (!state.server->Start({.address = address, .port = state.port}, OnReceiveRequest, error)) {
        Log::Error("The debug log server did not start: {}", error);
        state.server.reset();
        state.chat.reset();
        return;
    }
    // Set before the listener is added and the address is logged: the listener ignores lines while
    // this is false, and GetPort would give 0.
    state.open = true;
    LogWebPage::Init();
    state.engineListener = Log::AddListener([](torv::LogLevel, std::string_view line) {
        if (!IsConsoleAppenderWriting() && IsServerOpen()) LogWebSyncClient::SendLog(std::string(line));
    });
    LogInfo(fmt::format("[Log WebSocket] 请在浏览器中访问 http://{}:{}", GetLocalIp(), GetPort()));
}

// The order matters. Closing the flag and removing the listener stop new engine lines, then the
// client's thread is ended while the server can still answer its last request, and then the server
// goes, before the chat its handlers point to. Each step also works when no server was started.
void LogWebSocketServer::StopServer() {
    auto& state = State();
    state.open = false;
    if (state.engineListener >= 0) Log::RemoveListener(state.engineListener);
    state.engineListener = -1;
    LogWebSyncClient::Stop();
    if (state.server) state.server->Stop();
    state.server.reset();
    state.chat.reset();
    LogInfo("[Log WebSocket] 服务关闭");
}

bool LogWebSocketServer::IsServerOpen() {
    return State().open;
}

int LogWebSocketServer::GetPort() {
    const auto& state = State();
    return state.open && state.server ? state.server->GetPort() : 0;
}

int LogWebSocketServer::GetSessionCount() {
    const auto& state = State();
    return state.open && state.server ? state.server->GetSessionCount(kChatPath) : 0;
}

// Read by the next CreateServer; a running server keeps its address and port.
void LogWebSocketServer::SetListen(std::optional<std::string> address, int port) {
    State().address = std::move(address);
    State().port = port;
}

std::string LogWebSocketServer::GetLocalIp() {
    const auto& state = State();
    if (!state.open || !state.server || state.server->GetAddress() == kLoopback) return std::string(kLoopback);
    return HostIpv4Address();
}

std::string LogWebSocketServer::GetWsServerAddr() {
    if (!IsServerOpen()) return {};
    return fmt::format("ws://{}:{}{}", GetLocalIp(), GetPort(), kChatPath);
}

std::optional<WebResponse> LogWebSocketServer::OnReceiveRequest(const WebRequest& request) {
    if (request.rawUrl.empty() || request.rawUrl == "/") return LogWebPage::ShowLogWebPage(GetWsServerAddr());
    const auto [app, logText] = ParseRequest(request.rawUrl);
    // A log request is answered with none as well: its effect is this broadcast.
    if (!logText.empty() && State().server) State().server->Broadcast(kChatPath, logText);
    return std::nullopt;
}

// Both parts stay empty for a path without the log mark, and an empty second part tells the caller
// that there is nothing to broadcast.
std::pair<std::string, std::string> LogWebSocketServer::ParseRequest(std::string_view path) {
    std::pair<std::string, std::string> result;
    if (path.find(kLogRequestMark) == std::string_view::npos) return result;
    const auto command = Command::From(path);
    if (!command) return result;
    if (const auto app = command->Args.find("app"); app != command->Args.end()) result.first = app->second;
    if (const auto str = command->Args.find("str"); str != command->Args.end() && !str->second.empty())
        result.second = LogWebPage::FormatToHtmlString(str->second);
    return result;
}

LogWebSocketChat::LogWebSocketChat(std::string prefix, std::string suffix)
    : _prefix(std::move(prefix)), _suffix(std::move(suffix)) {
    LogInfo("[Log WebSocket] LogWebSocketChat chat server created!");
}

void LogWebSocketChat::OnOpen() {
    LogInfo("[Log WebSocket] LogWebSocketChat chat server opened!");
}

void LogWebSocketChat::OnMessage(std::string_view text) {
    if (auto& server = State().server)
        server->Broadcast(LogWebSocketServer::kChatPath, _prefix + std::string(text) + _suffix);
}

void LogWebPage::Init() {
    // Cleared first, so that a file that cannot be opened leaves no page from an earlier start.
    PageContents().reset();
    std::ifstream in(design_data::Configure::ID::DefaultsFile().parent_path() / kResource, std::ios::binary);
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    PageContents() = text.str();
}

WebResponse LogWebPage::ShowLogWebPage(std::string_view wsServerAddr) {
    const auto& page = PageContents();
    if (!page) return {"<!doctype html><title>Log</title><p>The log page is missing from this build.</p>"};
    std::string body = *page;
    // The search resumes behind the inserted address, so the loop ends even if the address
    // contained the mark: 20 characters put in at position 100 continue the search at 120.
    for (std::size_t at = 0; (at = body.find(kAddressMark, at)) != std::string::npos; at += wsServerAddr.size())
        body.replace(at, kAddressMark.size(), wsServerAddr);
    return {std::move(body)};
}

std::string LogWebPage::FormatToHtmlString(std::string_view logText) {
    const std::string decoded = UrlDecode(logText);
    std::string out;
    out.reserve(decoded.size());
    for (const char c : decoded) {
        // HTML folds a tab into a single space, so it is replaced by four non-breaking ones to
        // keep the indentation.
        if (c == '\t')
            out += kTabEntities;
        else
            out += c;
    }
    return out;
}

void LogWebSyncClient::SendLog(std::string msg) {
    auto& client = TheClient();
    {
        const std::lock_guard guard(client.lock);
        // The thread starts with the first line, or the first after a Stop. Testing and starting
        // under the lock keeps two callers from each starting one.
        if (!client.thread.joinable()) client.thread = std::thread([&client] { client.Loop(); });
        client.logTexts.push_back(std::move(msg));
    }
    client.wake.notify_one();
}

void LogWebSyncClient::Stop() {
    TheClient().Stop();
}

bool LogWebSyncClient::IsThreadRunning() {
    auto& client = TheClient();
    const std::lock_guard guard(client.lock);
    return client.thread.joinable();
}

}  // namespace torv::debug::log_server
