// torv-drive: the game with no window, on a virtual clock, played by a script.
#include <fmt/format.h>
#include <cstdio>
#include <iostream>

#include "core/host/damaged_files.h"
#include "desktop/phone_services.h"
#include "driver.h"
#include "engine/app/app.h"
#include "engine/app/app_flags.h"
#include "engine/app/data_dir.h"
#include "engine/assets/bundles.h"
#include "engine/bridge/native_bridge.h"
#include "engine/core/clock.h"
#include "engine/core/fault.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/net/http.h"
#include "engine/storage/preferences.h"
#include "engine/window/window.h"
#include "game_library.h"
#include "local_server.h"

namespace {
/// The start time of a run when none is given, so that runs replay by default.
constexpr const char* kDefaultClock = "2027-01-04T12:00:00Z";
constexpr std::uint64_t kDefaultSeed = 1;
constexpr int kFailedExit = 1;

/// The game, with the server inside the process kept on the run's virtual clock: a schedule, a
/// mail's age and the server's "date" follow `--clock` and `away` as the game's own time does.
class ServerClockedGame final : public torv::AppDelegate {
public:
    ServerClockedGame(torv::AppDelegate& game, torv::LocalServer& server) : _game(game), _server(server) {}
    void Start() override {
        Follow();
        _game.Start();
    }
    void Tick(float dt) override {
        Follow();
        _game.Tick(dt);
    }
    void OnFocus(bool focused) override {
        Follow();
        _game.OnFocus(focused);
    }
    void Quit() override { _game.Quit(); }
    std::string DescribeState() const override { return _game.DescribeState(); }
    std::optional<glm::vec2> ResolveTarget(std::string_view target) const override {
        return _game.ResolveTarget(target);
    }
    std::string Setup(std::string_view what) override { return _game.Setup(what); }
    std::vector<std::string> GalleryScreens() const override { return _game.GalleryScreens(); }
    bool ShowInGallery(std::string_view screen) override { return _game.ShowInGallery(screen); }

private:
    void Follow() { _server.SetClockForTests(static_cast<std::int64_t>(torv::Clock::UtcNow())); }

    torv::AppDelegate& _game;
    torv::LocalServer& _server;
};
constexpr std::string_view kServerFaultClass = "com.torv.desktop.LocalServer";

/// Runs a script, from its file or else standard input.
bool RunScript(torv::drive::Driver& driver, const std::string& script) {
    return script.empty() ? driver.RunScript(std::cin, "<stdin>") : driver.RunFile(script);
}

/// The run of a game whose files cannot be read: the script sees the notice that a window shows.
void RunAgainstDamagedFiles(const torv::AppOptions& options, const std::filesystem::path& file,
                            const std::string& script) {
    using namespace torv;
    std::string error;
    auto window =
        Window::Open(WindowOptions{.logicalSize = options.windowSize, .headless = true, .vsync = false}, error);
    if (!window) {
        fmt::print(stderr, "torv-drive: {}\n", error);
        return;
    }
    auto notice = core::CreateDamagedFilesApp(file, options.dataDir);
    App app(*notice, options, ClockMode::Virtual, window.get());
    app.Start(drive::ParseUtc(kDefaultClock));
    drive::Driver driver(app, *notice, kDefaultSeed, [](const std::string& line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
    RunScript(driver, script);
    app.Quit();
}

/// A run's own data folder goes at its end.
void RemoveScratch(const std::filesystem::path& scratch) {
    if (scratch.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
}
}  // namespace

int main(int argc, char** argv) {
    using namespace torv;
    CLI::App cli{"Plays Torv headless from a script, one command a line", "torv-drive"};
    AppOptions options;
    AddAppFlags(cli, options);
    std::uint64_t seed = kDefaultSeed;
    std::string clockText = kDefaultClock;
    std::string script;
    std::string gallery;
    cli.add_option("--seed", seed, "Seed of the random generator (default 1)");
    cli.add_option("--clock", clockText, "UTC start time, such as 2027-01-04T12:00:00Z")
        ->check([](const std::string& value) -> std::string {
            return drive::ParseUtc(value) ? "" : "must be a UTC time such as 2027-01-04T12:00:00Z";
        });
    bool liveNetwork = false;
    cli.add_flag("--live-network", liveNetwork,
                 "Frames keep the wall clock's pace and never wait for the server's answers, as in a window");
    cli.add_option("--gallery", gallery, "Write screenshots of every screen and a sprite sheet to this folder");
    cli.footer(R"(Commands, one a line; each answers with one line of JSON, and # starts a comment:
  wait SECONDS                       let game time pass
  until CONDITION [within SECONDS]   wait for a condition (default: within 60 s)
  expect CONDITION                   fail unless it holds now
  tap T, double-tap T, hold T SECONDS, drag T T, zoom FACTOR
                                     T: a node path, px:X,Y, tile:X,Y, npc:ID, bubble:N, orb:N, floater:N or gui:TEXT
                                     (px counts from the window's lower left corner, y upwards)
  drag T T held, release             a drag that keeps the finger down, and its end
  wheel STEPS [T]                    wheel steps (positive away from the player) at T or the centre
  key NAME, type TEXT                the keyboard (Escape, Enter, A, Digit1, F1, RightShift, ...)
  key NAME+NAME                      a chord: the keys go down in turn and come up the other way
  key NAME[+NAME] held, release NAME keys left down while other commands run, and their end
  background, foreground, away SECONDS
  monkey SECONDS                     random taps, drags, keys and trips away, from the seed
  play SECONDS [shots DIR] [until CONDITION]
                                     a bot plays by touch: the tutorial first, then dialogs,
                                     fog, missions, merges and taps; with shots, a screenshot
                                     in DIR as each lesson begins and each screen first opens
  state                              the state object; shot FILE.png; include FILE
  setup frames reset                 starts the frame timer over (state: frames.longestMs)
  setup faults expected              faults from here on are counted (state: faults), not failures
  mark, emitted [KIND]               what the game emits (events on its bus, sounds, effects,
                                     analytics and statistics lines, screens opened) is counted
                                     from the last mark in the state's emitted.KIND.NAME;
                                     `emitted` lists the newest since the mark with their frames
Conditions: PATH OP VALUE joined by &&, OP one of == != < <= > >= has lacks; paths are dotted
(currency.coin, elements.0.id, screens.count). A path the state lacks fails the condition unless
it is compared with null (world.id == null).)");
    cli.add_option("SCRIPT", script, "Script to run (default: standard input)")->check(CLI::ExistingFile);
    if (auto exit = ParseCommandLine(cli, argc, argv)) return *exit;

    DataDir dataDir;
    std::string error;
    std::filesystem::path scratch;
    if (options.dataDir.empty()) {
        // A run starts from nothing unless told otherwise: a fresh folder, removed at the end.
        scratch = std::filesystem::temp_directory_path() / fmt::format("torv-drive-{}", ::getpid());
        options.dataDir = scratch;
    }
    if (!dataDir.Open(options.dataDir, error)) {
        fmt::print(stderr, "torv-drive: {}\n", error);
        return kFailedExit;
    }

    // The preferences and the packed content open as they do for the game in a window.
    if (const std::string warning = Preferences::Main().Open(options.dataDir / Preferences::kFileName);
        !warning.empty())
        Log::Warning("{}", warning);
    if (error = Bundles::Initialize(Bundles::PackedFolderBesideProgram(), options.dataDir); !error.empty()) {
        // The script runs against the notice the player would see, and the run fails.
        fmt::print(stderr, "torv-drive: {}\n", error);
        RunAgainstDamagedFiles(options, Bundles::PathOf(bundle_format::kManifestName), script);
        RemoveScratch(scratch);
        return kFailedExit;
    }
    if (error = PrepareGame(options); !error.empty()) {
        fmt::print(stderr, "torv-drive: {}\n", error);
        return kFailedExit;
    }

    // The phone's services answer from the desktop, into the data folder.
    desktop::PhoneServices::Install(options.dataDir);

    // With no server named, the game's online services come from one inside this process.
    LocalServer localServer;
    localServer.SetScheduleFile(Bundles::PackedFolderBesideProgram().parent_path() / "settings" /
                                "server_schedule.txt");
    if (!localServer.StartUnlessNamed(options.server, options.dataDir, error)) {
        fmt::print(stderr, "torv-drive: {}\n", error);
        return kFailedExit;
    }
    // Scripts make that server misbehave at one endpoint ("setup server fault ENDPOINT MODE").
    if (localServer.IsRunning())
        NativeBridge::Register(
            std::string(kServerFaultClass), "fault", [&localServer](std::span<const BridgeValue> args) {
                const auto* endpoint = args.size() == 2 ? std::get_if<std::string>(&args[0]) : nullptr;
                const auto* mode = args.size() == 2 ? std::get_if<std::string>(&args[1]) : nullptr;
                const auto fault = mode ? LocalServer::ParseFault(*mode) : std::nullopt;
                if (!endpoint || !fault) return BridgeValue{false};
                localServer.SetFault(*endpoint, *fault);
                return BridgeValue{true};
            });
    // ... and sign one of its accounts in from another device ("setup server signin-elsewhere NAME").
    if (localServer.IsRunning())
        NativeBridge::Register(std::string(kServerFaultClass), "signInElsewhere",
                               [&localServer](std::span<const BridgeValue> args) {
                                   const auto* login = args.size() == 1 ? std::get_if<std::string>(&args[0]) : nullptr;
                                   return BridgeValue{login && localServer.SignInElsewhere(*login)};
                               });

    App::InstallSignalHandlers();
    auto window =
        Window::Open(WindowOptions{.logicalSize = options.windowSize, .headless = true, .vsync = false}, error);
    if (!window) {
        fmt::print(stderr, "torv-drive: {}\n", error);
        return kFailedExit;
    }

    Random::Seed(seed);
    auto created = CreateGame(/*seeded=*/true);
    auto game = std::make_unique<ServerClockedGame>(*created, localServer);
    bool ok = true;
    std::string failure;
    {
        App app(*game, options, ClockMode::Virtual, window.get());
        // By default an answer, or a bundle read, comes on the frame after it was asked for, so
        // that runs replay; live, they come when they come, as in a window, and frames go on.
        if (liveNetwork) {
            HttpClient::SetWaitForAnswers(false);
            Bundles::SetWaitForReads(false);
            app.SetWallPace(true);
        }
        // The local server answers on the run's virtual clock, as a real server shares the device's time.
        const auto followClock = [&localServer] {
            localServer.SetClockForTests(static_cast<std::int64_t>(Clock::UtcNow()));
        };
        app.Start(drive::ParseUtc(clockText));
        followClock();
        drive::Driver driver(app, *game, seed, [](const std::string& line) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        });
        driver.SetClockFollower(followClock);
        if (Faults::Count() > 0) {
            ok = false;
            failure = "a fault while starting; see the log";
        } else if (!gallery.empty())
            ok = driver.WriteGallery(gallery);
        else
            ok = RunScript(driver, script);
        if (failure.empty()) failure = driver.GetFailure();
        // The end of a run is a player quitting: the game saves, and a fault there fails the run too.
        const int faultsBefore = Faults::Count();
        app.Quit();
        if (ok && Faults::Count() > faultsBefore) {
            ok = false;
            failure = "a fault while quitting; see the log";
        }
    }
    RemoveScratch(scratch);
    if (!ok) {
        fmt::print(stderr, "torv-drive: {}\n", failure);
        return kFailedExit;
    }
    return 0;
}
