// torv-server: the local game server on its own.
#include <fmt/format.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "engine/app/app_flags.h"
#include "local_server.h"

namespace {

constexpr int kDefaultPort = 8765;
constexpr auto kPoll = std::chrono::milliseconds(100);
std::atomic<bool> stopping{false};

void OnStop(int) {
    stopping.store(true);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"The local Torv game server", "torv-server"};
    std::string dataDir = ".";
    int port = kDefaultPort;
    cli.add_option("--data-dir", dataDir, "Folder of the server's records (default: here)");
    cli.add_option("--port", port, "Port on the loopback address (default 8765)")->check(CLI::Range(1, 65535));
    if (auto exit = torv::ParseCommandLine(cli, argc, argv)) return *exit;

    std::signal(SIGINT, OnStop);
    std::signal(SIGTERM, OnStop);
    torv::LocalServer server;
    std::string error;
    if (!server.Start(dataDir, port, error)) {
        fmt::print(stderr, "torv-server: {}\n", error);
        return 1;
    }
    fmt::print("torv-server: listening on {}\n", server.GetUrl());
    std::fflush(stdout);
    while (!stopping.load()) std::this_thread::sleep_for(kPoll);
    server.Stop();
    return 0;
}
