// torv-bench: frame cost of a camp-shaped scene under the offscreen driver. Prints one
// `name value` pair a line: frame_ms is a whole frame with the software GL's drawing, own_ms our
// share of it (the update, and the renderer's walk to its vertex upload), render_cpu_ms that
// walk alone; medians over the timed frames. Then the real game's full camp (full_camp.h) and its
// start and idle cost (start_and_idle.h), each in a process of its own; they end with the figures
// the game is held to: frame_ms_play, frame_ms_far, cpu_ms_play, cpu_ms_p99, growth, draw_calls,
// save_ms, rss_mb, start_ms and cpu_pct_minimised. `--shots DIR` also saves each measured view as
// a PNG.
#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <string_view>
#include <vector>

#include "camp_scene.h"
#include "engine/app/app.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/window/window.h"
#include "frame_timer.h"
#include "full_camp.h"
#include "stage_probe.h"
#include "start_and_idle.h"

// Every heap allocation of the process is counted, to show frames that allocate.
namespace {
std::atomic<long long> allocations{0};
}

long long torv::AllocationCount() {
    return allocations.load(std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    torv::stage_probe::NoteAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    torv::stage_probe::NoteAllocation();
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

namespace {

using namespace torv;

constexpr int kWarmUpFrames = 30;
constexpr int kTimedFrames = 240;
constexpr float kPlayPixelsPerUnit = 60;
constexpr float kZoomedOutPixelsPerUnit = 16;

struct Figures {
    FrameFigures frames;
    long long stillAllocations = 0;
};

Figures Measure(App& app, Window& window, CampScene& scene, float pixelsPerUnit) {
    Camera::Main()->SetOrthographicSize(static_cast<float>(Screen::GetHeight()) / 2 / pixelsPerUnit);
    Figures figures;
    figures.frames = TimeFrames(app, window, kWarmUpFrames, kTimedFrames);
    scene.SetMoving(false);
    RunFrame(app, window);
    RunFrame(app, window);  // the first still frame may still settle caches
    const long long before = allocations.load();
    RunFrame(app, window);
    figures.stillAllocations = allocations.load() - before;
    scene.SetMoving(true);
    return figures;
}

/// Runs this program again with `flag`, in a process of its own, and passes its lines on.
bool RunApart(const char* flag, const char* shots) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return false;
    std::fflush(stdout);
    std::string command = fmt::format("'{}' {}", self.string(), flag);
    if (shots) command += fmt::format(" '{}'", shots);
    std::FILE* child = popen(command.c_str(), "r");
    if (!child) return false;
    char line[512];
    while (std::fgets(line, sizeof line, child)) std::fputs(line, stdout);
    return pclose(child) == 0;
}

constexpr std::string_view kShotsFlag = "--shots";

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == kFullCampFlag) return RunFullCamp(argc > 2 ? argv[2] : nullptr);
    if (argc > 1 && std::string_view(argv[1]) == kStartFlag) return RunStartAndIdle();
    const char* shots = nullptr;
    if (argc == 3 && argv[1] == kShotsFlag) {
        shots = argv[2];
    } else if (argc > 1) {
        fmt::print(stderr, "torv-bench: usage: torv-bench [{} DIR]\n", kShotsFlag);
        return 2;
    }
    std::string error;
    auto window = Window::Open(WindowOptions{.headless = true, .vsync = false}, error);
    if (!window) {
        fmt::print(stderr, "torv-bench: {}\n", error);
        return 1;
    }
    ApplyRendererSwitches();
    CampScene scene;
    App app(scene, AppOptions{}, ClockMode::Virtual, window.get());
    app.Start(Clock::SystemUtcNow());
    app.RunFrame();
    app.Draw();
    window->Present();
    Print("first_frame_ms", SecondsSinceProcessStart() * 1000);
    Print("nodes", static_cast<long long>(Scene::Get().CountNodes()));

    const struct {
        const char* name;
        float pixelsPerUnit;
    } zooms[] = {{"play", kPlayPixelsPerUnit}, {"zoomed_out", kZoomedOutPixelsPerUnit}};
    for (const auto& [name, pixelsPerUnit] : zooms) {
        const Figures f = Measure(app, *window, scene, pixelsPerUnit);
        // The full camp's whole frame at play zoom is `frame_ms_play`: the test scene's is told apart.
        PrintFrames(name, f.frames, name == std::string_view("play") ? "scene_frame_ms_play" : "");
        Print(fmt::format("allocations_still_frame_{}", name), f.stillAllocations);
        SaveShot(app, *window, shots, name);
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    Print("peak_rss_mb", static_cast<double>(usage.ru_maxrss) / 1024);
    Print("faults", static_cast<long long>(app.GetFaultCount()));
    app.Quit();
    window.reset();
    if (!RunApart(kFullCampFlag, shots)) {
        fmt::print(stderr, "torv-bench: the full camp did not run\n");
        return 1;
    }
    if (!RunApart(kStartFlag, nullptr)) {
        fmt::print(stderr, "torv-bench: the start did not run\n");
        return 1;
    }
    return 0;
}
