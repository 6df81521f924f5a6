#include "local_server.h"

#include <civetweb.h>
#include <fmt/format.h>
#include <ctime>
#include <mutex>
#include <string_view>
#include <utility>

namespace torv {

namespace {

constexpr const char* kThreads = "2";
constexpr std::string_view kJson = "application/json;charset=UTF-8";

/// civetweb's library start is counted; one for every server that runs.
std::once_flag libraryStarted;

/// The present time as an HTTP "date" header gives it: "Tue, 29 Dec 2026 07:30:00 GMT".
std::string HttpDate() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

void Answer(mg_connection* connection, int status, std::string_view body) {
    const std::string date = HttpDate();
    mg_printf(connection,
              "HTTP/1.1 %d %s\r\nDate: %s\r\nContent-Type: %.*s\r\nContent-Length: %zu\r\nConnection: close\r\n\r\n",
              status, status == 200 ? "OK" : "Error", date.c_str(), static_cast<int>(kJson.size()), kJson.data(),
              body.size());
    mg_write(connection, body.data(), body.size());
}

/// The envelope with a status code of 0 and the given data.
std::string Envelope(std::string_view data) {
    return fmt::format(R"({{"status":{{"message":"ok","code":0}},"data":{}}})", data);
}

int Ping(mg_connection* connection, void*) {
    Answer(connection, 200, Envelope("null"));
    return 200;
}

}  // namespace

struct LocalServer::Impl {
    mg_context* context = nullptr;
    std::filesystem::path dataDir;
};

LocalServer::LocalServer() : _impl(std::make_unique<Impl>()) {}

LocalServer::~LocalServer() {
    Stop();
}

bool LocalServer::Start(const std::filesystem::path& dataDir, int port, std::string& error) {
    Stop();
    std::call_once(libraryStarted, [] { mg_init_library(0); });
    const std::string listen = fmt::format("127.0.0.1:{}", port);
    const char* options[] = {"listening_ports", listen.c_str(), "num_threads", kThreads, nullptr};
    _impl->context = mg_start(nullptr, nullptr, options);
    if (!_impl->context) {
        error = fmt::format("the local server cannot listen on {}", listen);
        return false;
    }
    mg_server_port ports[1];
    if (mg_get_server_ports(_impl->context, 1, ports) < 1) {
        Stop();
        error = "the local server has no port";
        return false;
    }
    _port = ports[0].port;
    _impl->dataDir = dataDir;
    mg_set_request_handler(_impl->context, "/_/ping", Ping, nullptr);
    return true;
}

void LocalServer::Stop() {
    if (_impl->context) mg_stop(std::exchange(_impl->context, nullptr));
    _port = 0;
}

bool LocalServer::IsRunning() const {
    return _impl->context != nullptr;
}

bool LocalServer::StartUnlessNamed(std::string& serverUrl, const std::filesystem::path& dataDir, std::string& error) {
    if (!serverUrl.empty()) return true;
    if (!Start(dataDir, 0, error)) return false;
    serverUrl = GetUrl();
    return true;
}

std::string LocalServer::GetUrl() const {
    return fmt::format("http://127.0.0.1:{}", _port);
}

}  // namespace torv
