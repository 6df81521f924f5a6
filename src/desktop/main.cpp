// torv: the game in a window.
#include <fmt/format.h>
#include <cstdio>
#include <exception>

#include "core/host/damaged_files.h"
#include "desktop/phone_services.h"
#include "engine/app/app.h"
#include "engine/app/app_flags.h"
#include "engine/app/data_dir.h"
#include "engine/assets/bundles.h"
#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "engine/window/window.h"
#include "game_library.h"
#include "local_server.h"

namespace {

/// The window with the notice that the game's files are damaged, until the player closes it.
int ShowDamagedFiles(const torv::AppOptions& options, const std::filesystem::path& file) {
    using namespace torv;
    App::InstallSignalHandlers();
    std::string error;
    auto window = Window::Open(WindowOptions{.logicalSize = options.windowSize}, error);
    if (!window) {
        fmt::print(stderr, "torv: {}\n", error);
        return 1;
    }
    auto notice = core::CreateDamagedFilesApp(file, options.dataDir);
    App app(*notice, options, ClockMode::Real, window.get());
    app.Run();
    return 1;
}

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

    // Damaged preferences are no reason to stop: what could be read is used, the rest has its defaults.
    if (const std::string warning = Preferences::Main().Open(options.dataDir / Preferences::kFileName);
        !warning.empty())
        Log::Warning("{}", warning);

    // Without the manifest nothing of the game can be read: the window says which file is at fault.
    if (error = Bundles::Initialize(Bundles::PackedFolderBesideProgram(), options.dataDir); !error.empty()) {
        fmt::print(stderr, "torv: {}\n", error);
        return ShowDamagedFiles(options, Bundles::PathOf(bundle_format::kManifestName));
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
