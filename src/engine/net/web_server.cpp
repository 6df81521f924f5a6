/*
 * Wraps civetweb: an HTTP server with WebSocket paths, plus URL coding, a host address lookup and
 * a small blocking HTTP client. Paths are kept apart from the running context, so Start can
 * register them again after each Stop. Civetweb calls the static callbacks on its own threads and
 * hands each the pointer given at registration. OnReady and OnClose maintain the session sets that
 * Broadcast and GetSessionCount read, all under one mutex. That mutex isn't recursive, so user
 * handlers are called without it and may broadcast themselves.
 */
#include "engine/net/web_server.h"

#include <arpa/inet.h>
#include <civetweb.h>
#include <fmt/format.h>
#include <netdb.h>
#include <unistd.h>

#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace torv {

namespace {

constexpr int kTextOpcode = 0x1;
constexpr int kCloseOpcode = 0x8;
constexpr int kPingOpcode = 0x9;
constexpr int kPongOpcode = 0xA;
constexpr int kOpcodeMask = 0xF;

// Start and HttpGetBlocking may come first from different threads; the flag lets one of them
// initialise civetweb while the others wait.
std::once_flag gLibraryStarted;

void StartLibrary() {
    std::call_once(gLibraryStarted, [] { mg_init_library(0); });
}

bool IsUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

// Gives -1 for a character that is no hex digit, which UrlDecode uses to recognise a broken
// escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

/// One WebSocket path: its handlers, and the sessions open on it. The server's context pointer
/// stays valid for as long as the server runs, so handlers reach their path through it.
struct WebSocketPath {
    // Callbacks receive just the entry, so this is their way back to the lock and the session
    // sets.
    WebServer::Impl* owner = nullptr;
    std::string path;
    WebServer::WebSocketHandlers handlers;
};

struct WebServer::Impl {
    // Null means stopped; IsRunning and AddWebSocket both decide by it.
    mg_context* context = nullptr;
    RequestHandler handler;
    std::string address;
    int port = 0;
    /// Node-stable, so civetweb may keep pointers to the entries.
    std::map<std::string, WebSocketPath, std::less<>> sockets;
    // Guards `sessions` alone. Mutable so that the const GetSessionCount can take it.
    mutable std::mutex sessionsLock;
    std::map<std::string, std::set<mg_connection*>, std::less<>> sessions;

    // Civetweb keeps the address of `entry` and returns it to the callbacks as `data`. The null
    // argument is the connect handler, so no connection is turned down before OnReady.
    void Register(WebSocketPath& entry) {
        mg_set_websocket_handler(context, entry.path.c_str(), nullptr, OnReady, OnData, OnClose, &entry);
    }

    static int OnRequest(mg_connection* c, void* data) {
        auto* self = static_cast<Impl*>(data);
        const mg_request_info* info = mg_get_request_info(c);
        WebRequest request{info->request_method ? info->request_method : "",
                           info->local_uri_raw ? info->local_uri_raw : ""};
        // Civetweb splits the query off at the question mark; joining "/log" and "app=a" gives
        // "/log?app=a" again.
        if (info->query_string) request.rawUrl += fmt::format("?{}", info->query_string);
        std::optional<WebResponse> answer;
        // An exception must not unwind into civetweb's C code, so a throwing handler becomes an
        // empty answer with status 500.
        try {
            if (self->handler) answer = self->handler(request);
        } catch (...) {
            answer = WebResponse{"", "text/plain", 500};
        }
        const WebResponse response = answer.value_or(WebResponse{"", "text/plain", 200});
        mg_printf(c,
                  "HTTP/1.1 %d %s\r\nContent-Type: %s\r\nContent-Length: %zu\r\nCache-Control: no-store\r\n"
                  "Connection: close\r\n\r\n",
                  response.status, mg_get_response_code_text(c, response.status), response.contentType.c_str(),
                  response.body.size());
        // Written by length rather than through the format string, so a body with zero bytes
        // arrives whole and matches Content-Length.
        mg_write(c, response.body.data(), response.body.size());
        // A non-zero result tells civetweb that the request has been dealt with.
        return response.status;
    }

    // The session is entered before onOpen runs, so a broadcast from onOpen reaches the new client
    // too. The inner block releases the lock first, as Broadcast takes it again.
    static void OnReady(mg_connection* c, void* data) {
        auto* entry = static_cast<WebSocketPath*>(data);
        {
            const std::lock_guard lock(entry->owner->sessionsLock);
            entry->owner->sessions[entry->path].insert(c);
        }
        if (entry->handlers.onOpen) entry->handlers.onOpen();
    }

    // Returning 1 keeps the session open, 0 makes civetweb close it.
    static int OnData(mg_connection* c, int flags, char* bytes, size_t length, void* data) {
        auto* entry = static_cast<WebSocketPath*>(data);
        // The opcode is the low four bits; the top bit marks a final frame. A whole text message
        // has flags 0x81, and 0x81 & 0xF = 1.
        const int opcode = flags & kOpcodeMask;
        if (opcode == kCloseOpcode) return 0;
        if (opcode == kPingOpcode) {
            // A pong has to carry the ping's payload back.
            mg_websocket_write(c, kPongOpcode, bytes, length);
            return 1;
        }
        if (opcode == kTextOpcode && entry->handlers.onMessage) {
            try {
                // `bytes` needn't end in a zero, hence the explicit length. The view is good for
                // this call only; a handler that keeps the text must copy it.
                entry->handlers.onMessage(std::string_view(bytes, length));
            } catch (...) {  // NOLINT(bugprone-empty-catch)
                // A failing handler must not end the server's thread; the session stays open.
            }
        }
        return 1;
    }

    // Waits for the lock while a Broadcast is writing, so a connection in the set isn't released
    // under that write.
    static void OnClose(const mg_connection* c, void* data) {
        auto* entry = static_cast<WebSocketPath*>(data);
        const std::lock_guard lock(entry->owner->sessionsLock);
        if (auto found = entry->owner->sessions.find(entry->path); found != entry->owner->sessions.end())
            found->second.erase(const_cast<mg_connection*>(c));
    }
};

WebServer::WebServer() : _impl(std::make_unique<Impl>()) {}

WebServer::~WebServer() {
    // Ends the server's threads before Impl, which their callbacks point into, is destroyed.
    Stop();
}

void WebServer::AddWebSocket(std::string path, WebSocketHandlers handlers) {
    if (const auto it = _impl->sockets.find(path); it != _impl->sockets.end()) {
        // Replaces the handlers in place: the entry keeps its address, so an existing registration
        // stays valid and open sessions use the new ones.
        it->second.handlers = std::move(handlers);
        return;
    }
    const auto it = _impl->sockets.emplace(path, WebSocketPath{_impl.get(), path, std::move(handlers)}).first;
    // When stopped there is no context to register with; Start does it later.
    if (_impl->context) _impl->Register(it->second);
}

bool WebServer::HasWebSocket(std::string_view path) const {
    return _impl->sockets.find(path) != _impl->sockets.end();
}

bool WebServer::Start(const Listen& listen, RequestHandler handler, std::string& error) {
    Stop();
    StartLibrary();
    const std::string ports = fmt::format("{}:{}", listen.address, listen.port);
    // At least one thread, so 0 or -3 becomes 1.
    const std::string threads = std::to_string(std::max(listen.threads, 1));
    const char* options[] = {"listening_ports", ports.c_str(), "num_threads", threads.c_str(), nullptr};
    // Set before mg_start, so it is in place by the time requests can arrive.
    _impl->handler = std::move(handler);
    _impl->context = mg_start(nullptr, nullptr, options);
    if (!_impl->context) {
        error = fmt::format("cannot listen on {}", ports);
        return false;
    }
    mg_server_port bound[1];
    if (mg_get_server_ports(_impl->context, 1, bound) < 1) {
        Stop();
        error = fmt::format("no port to listen on at {}", ports);
        return false;
    }
    // Read back from civetweb, because a requested port 0 is replaced by the one the system chose.
    _impl->port = bound[0].port;
    _impl->address = listen.address;
    // Civetweb matches handlers by URI prefix, so "/" takes every path that has no handler of its
    // own.
    mg_set_request_handler(_impl->context, "/", Impl::OnRequest, _impl.get());
    for (auto& [path, entry] : _impl->sockets) _impl->Register(entry);
    return true;
}

void WebServer::Stop() {
    // Must run before the lock is taken: mg_stop waits for the worker threads, and their OnClose
    // needs that lock. For the same reason a handler can't call Stop.
    if (_impl->context) mg_stop(_impl->context);  // closes every session first
    _impl->context = nullptr;
    _impl->port = 0;
    _impl->address.clear();
    const std::lock_guard lock(_impl->sessionsLock);
    _impl->sessions.clear();
}

bool WebServer::IsRunning() const {
    return _impl->context != nullptr;
}

int WebServer::GetPort() const {
    return _impl->port;
}

const std::string& WebServer::GetAddress() const {
    return _impl->address;
}

int WebServer::Broadcast(std::string_view path, std::string_view text) {
    const std::lock_guard lock(_impl->sessionsLock);
    const auto found = _impl->sessions.find(path);
    if (found == _impl->sessions.end()) return 0;
    int sent = 0;
    // A failed write is just not counted; the session leaves the set through OnClose.
    for (mg_connection* c : found->second)
        if (mg_websocket_write(c, kTextOpcode, text.data(), text.size()) > 0) ++sent;
    return sent;
}

int WebServer::GetSessionCount(std::string_view path) const {
    const std::lock_guard lock(_impl->sessionsLock);
    const auto found = _impl->sessions.find(path);
    return found == _impl->sessions.end() ? 0 : static_cast<int>(found->second.size());
}

std::string UrlDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // One pass, and decoded characters aren't read again: "%2B" gives 2 * 16 + 11 = 43, a plus
    // sign that stays one. In "100%" no two digits follow, so the percent sign is copied.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string UrlEncode(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // `char` may be signed; the cast keeps bytes above 127 positive, so UTF-8 "é" becomes
        // "%C3%A9".
        const auto byte = static_cast<unsigned char>(c);
        if (IsUnreserved(byte))
            out += c;
        else
            out += fmt::format("%{:02X}", byte);
    }
    return out;
}

std::string HostIpv4Address() {
    char name[256] = {};
    // One byte less than the buffer, so a name cut short still ends in a zero.
    if (gethostname(name, sizeof name - 1) != 0) return {};
    addrinfo hints{};
    // Limits the results to IPv4, which the cast to sockaddr_in below relies on.
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &found) != 0 || !found) return {};
    char text[INET_ADDRSTRLEN] = {};
    const auto* address = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    const bool ok = inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr;
    freeaddrinfo(found);
    return ok ? text : std::string{};
}

std::optional<std::string> HttpGetBlocking(std::string_view host, int port, std::string_view pathAndQuery,
                                           double timeoutSeconds) {
    StartLibrary();
    char error[256] = {};
    const std::string hostText(host);
    mg_connection* c = mg_connect_client(hostText.c_str(), port, 0, error, sizeof error);
    if (!c) return std::nullopt;
    // Goes into the request line unchanged, so the caller supplies the leading slash and the
    // encoding.
    const std::string target(pathAndQuery.empty() ? "/" : pathAndQuery);
    mg_printf(c, "GET %s HTTP/1.1\r\nHost: %s:%d\r\nConnection: close\r\n\r\n", target.c_str(), hostText.c_str(), port);
    std::optional<std::string> body;
    if (mg_get_response(c, error, sizeof error, static_cast<int>(timeoutSeconds * 1000)) >= 0) {
        const mg_response_info* info = mg_get_response_info(c);
        // Redirects aren't followed: a 302 returns its own body. A success without content gives
        // an empty string, not none.
        if (info && info->status_code > 0 && info->status_code < 400) {
            std::string text;
            char buffer[4096];
            // mg_read gives 0 at the end and a negative number on an error; either ends the loop,
            // and what was read so far is returned.
            for (int n; (n = mg_read(c, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
            body = std::move(text);
        }
    }
    mg_close_connection(c);
    return body;
}

}  // namespace torv
