// torv: the game in a window.
#include <fmt/format.h>
#include <cstdio>
#include <exception>

#include "desktop/phone_services.h"
#include "engine/app/app.h"
#include "engine/app/app_flags.h"
#include "engine/app/data_dir.h"
#include "engine/assets/bundles.h"
#include "engine/storage/preferences.h"
#include "engine/window/window.h"
#include "game_library.h"
#include "local_server.h"

namespace {

int Run(int argc, char** argv) {
    using namespace torv;
    CLI::App cli{"Torv, a portrait merge game", "torv"};
    AppOptions options;
    AddAppFlags(cli, options);
    if (auto exit = ParseCommandLine(cli, argc, argv)) return *exit;

    if (options.dataDir.empty()) options.dataDir = DefaultDataDir();
    DataDir dataDir;
    std::string error;
    if (!dataDir.Open(options.dataDir, error)) {
        fmt::print(stderr, "torv: {}\n", error);
        return 1;
    }

    // The packed content must be there and whole before anything else starts.
    if (error = Bundles::Initialize(Bundles::PackedFolderBesideProgram(), options.dataDir); !error.empty()) {
        fmt::print(stderr, "torv: {}\n", error);
        return 1;
    }
    if (error = Preferences::Main().Open(options.dataDir / Preferences::kFileName); !error.empty()) {
        fmt::print(stderr, "torv: {}\n", error);
        return 1;
    }
    if (error = PrepareGame(options); !error.empty()) {
        fmt::print(stderr, "torv: {}\n", error);
        return 1;
    }

    // The phone's services answer from the desktop, into the data folder.
    desktop::PhoneServices::Install(options.dataDir);

    // With no server named, the game's online services come from one inside this process.
    LocalServer localServer;
    localServer.SetScheduleFile(Bundles::PackedFolderBesideProgram().parent_path() / "settings" /
                                "server_schedule.txt");
    if (!localServer.StartUnlessNamed(options.server, options.dataDir, error)) {
        fmt::print(stderr, "torv: {}\n", error);
        return 1;
    }

    App::InstallSignalHandlers();
    auto window = Window::Open(WindowOptions{.logicalSize = options.windowSize}, error);
    if (!window) {
        fmt::print(stderr, "torv: {}\n", error);
        return 1;
    }

    auto game = CreateGame();
    App app(*game, options, ClockMode::Real, window.get());
    return app.Run();
}

}  // namespace

int main(int argc, char** argv) {
    // What escapes the start or the run ends the process with its reason, not with an abort.
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "torv: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "torv: stopped by an unknown error\n");
    }
    return 1;
}
