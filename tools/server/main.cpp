// torv-server: the local game server. For now it answers the ping and nothing else.
#include <civetweb.h>
#include <fmt/format.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "engine/app/app_flags.h"

namespace {

constexpr int kDefaultPort = 8765;
std::atomic<bool> stopping{false};

extern "C" void OnStop(int) {
    stopping.store(true);
}

int Ping(mg_connection* connection, void*) {
    constexpr std::string_view kBody = R"({"status":{"message":"ok","code":0},"data":null})";
    mg_printf(connection,
              "HTTP/1.1 200 OK\r\nContent-Type: application/json;charset=UTF-8\r\nContent-Length: %zu\r\n\r\n",
              kBody.size());
    mg_write(connection, kBody.data(), kBody.size());
    return 200;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"The local Torv game server", "torv-server"};
    std::string dataDir;
    int port = kDefaultPort;
    cli.add_option("--data-dir", dataDir, "Folder of the server's records");
    cli.add_option("--port", port, "Port on the loopback address")->check(CLI::Range(1, 65535));
    if (auto exit = torv::ParseCommandLine(cli, argc, argv)) return *exit;

    std::signal(SIGINT, OnStop);
    std::signal(SIGTERM, OnStop);
    const std::string listen = fmt::format("127.0.0.1:{}", port);
    const char* options[] = {"listening_ports", listen.c_str(), "num_threads", "2", nullptr};
    mg_init_library(0);
    mg_context* context = mg_start(nullptr, nullptr, options);
    if (!context) {
        fmt::print(stderr, "torv-server: cannot listen on {}\n", listen);
        return 1;
    }
    mg_set_request_handler(context, "/_/ping", Ping, nullptr);
    fmt::print("torv-server: listening on http://{}\n", listen);
    std::fflush(stdout);
    while (!stopping.load()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    mg_stop(context);
    mg_exit_library();
    return 0;
}
