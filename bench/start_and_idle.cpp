#include "start_and_idle.h"

#include <fmt/format.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

#include "core/host/game_state.h"
#include "core/host/loader_state.h"
#include "engine/app/app.h"
#include "engine/assets/bundles.h"
#include "engine/window/window.h"
#include "frame_timer.h"
#include "game_library.h"
#include "game_start.h"
#include "world/core/game_world.h"
#include "world/core/world_manager.h"

namespace torv {

namespace {

constexpr const char* kCampName = "Map_0000";
constexpr double kLongestStartSeconds = 60;
/// Each processor figure: a second to settle, then three measured.
constexpr auto kSettle = std::chrono::seconds(1), kMeasured = std::chrono::seconds(3);

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

bool CampShown() {
    const world::GameWorld* current = world::WorldManager::GetWorld();
    return current && current->WorldName == kCampName;
}

/// The memory the process holds now.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

int Fail(const std::string& reason) {
    fmt::print(stderr, "torv-bench: start: {}\n", reason);
    return 1;
}

/// The share of one processor the whole process takes over the measured stretch, in percent.
double CpuPercentOver() {
    std::this_thread::sleep_for(kSettle);
    const double cpu = ProcessCpuSeconds(), wall = MonotonicSeconds();
    std::this_thread::sleep_for(kMeasured);
    return (ProcessCpuSeconds() - cpu) / (MonotonicSeconds() - wall) * 100;
}

}  // namespace

int RunStartAndIdle() {
    AppOptions options;
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / fmt::format("torv-bench-start-{}", ::getpid());
    options.dataDir = scratch;
    std::string error;
    int result = 0;
    {
        // As the desktop's own start, from a new data folder: a new player.
        const bool listSteps = std::getenv("TORV_BENCH_START_FRAMES") != nullptr;
        auto step = [&](std::string_view name) {
            if (listSteps)
                fmt::print(stderr, "start step {} done at {:.0f} ms\n", name, SecondsSinceProcessStart() * 1000);
        };
        step("process");
        GameStart start;
        if (error = start.Open(options,
                               Bundles::PackedFolderBesideProgram().parent_path() / "settings" / "server_schedule.txt");
            !error.empty())
            return Fail(error);
        step("data, bundles, tables, server");
        App::InstallSignalHandlers();
        auto window = Window::Open(WindowOptions{.logicalSize = options.windowSize, .headless = true}, error);
        if (!window) return Fail(error);
        step("window");
        auto game = CreateGame();
        App app(*game, options, ClockMode::Real, window.get());
        step("game");

        // The desktop's loop, frame by frame, until a frame has drawn the camp.
        const double frameLength = 1.0 / App::kFramesPerSecond, began = MonotonicSeconds();
        double nextFrame = began;
        long long frames = 0;
        // For finding the long loading frames: with TORV_BENCH_START_FRAMES set, each frame's
        // length and its end since the process started, on standard error.
        const bool listFrames = listSteps;
        while (!CampShown() && MonotonicSeconds() - began < kLongestStartSeconds) {
            const double frameBegan = MonotonicSeconds();
            app.RunFrame();
            if (listFrames) {
                const core::BaseGameState* state = core::GameStateManager::GetCurrentState();
                const bool loading = state && state->StateType() == core::GameStateType::Loader;
                const auto* loader = loading ? static_cast<const core::LoaderState*>(state) : nullptr;
                fmt::print(stderr, "start frame {} {:.1f} ms, at {:.0f} ms, {:.0f} MB in use, state {}{}\n", frames + 1,
                           (MonotonicSeconds() - frameBegan) * 1000, SecondsSinceProcessStart() * 1000,
                           ResidentMegabytes(), state ? core::GameStateName(state->StateType()) : "none",
                           loader ? fmt::format(", {} of {} loaded", loader->GetLoaded(), loader->GetTotal()) : "");
            }
            if (++frames == 1) Print("start_first_frame_ms", SecondsSinceProcessStart() * 1000);
            nextFrame += frameLength;
            if (const double now = MonotonicSeconds(); nextFrame > now)
                std::this_thread::sleep_for(std::chrono::duration<double>(nextFrame - now));
        }
        if (!CampShown()) {
            result = Fail("the camp did not open");
        } else {
            app.RunFrame();  // the frame that follows the one the camp was made in draws it
            Print("start_ms", SecondsSinceProcessStart() * 1000);
            // All threads' processor time to here: what the start costs, whatever the machine's load.
            Print("start_cpu_ms", ProcessCpuSeconds() * 1000);
            Print("start_frames", frames + 1);
            // The game's own loop runs on while a second thread measures, minimises the window,
            // measures again and ends the run as a signal would.
            double shown = 0, minimised = 0;
            std::thread measurer([&] {
                shown = CpuPercentOver();
                window->PostMinimised();
                minimised = CpuPercentOver();
                ::kill(::getpid(), SIGTERM);
            });
            app.Run();
            measurer.join();
            Print("cpu_pct_shown", shown);
            Print("cpu_pct_minimised", minimised);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    return result;
}

}  // namespace torv
