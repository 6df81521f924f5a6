// torv-bench: frame cost of a camp-shaped scene under the offscreen driver. Prints one
// `name value` pair a line: frame_ms is a whole frame with the software GL's drawing, own_ms our
// share of it (the update, and the renderer's walk to its vertex upload), render_cpu_ms that
// walk alone; medians over the timed frames.
#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <vector>

#include "camp_scene.h"
#include "engine/app/app.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/window/window.h"

// Every heap allocation of the process is counted, to show frames that allocate.
namespace {
std::atomic<long long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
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

void Print(std::string_view name, double value) {
    fmt::print("{} {:.3f}\n", name, value);
}
void Print(std::string_view name, long long value) {
    fmt::print("{} {}\n", name, value);
}

/// Seconds since the process started, from the kernel's record of its start.
double SecondsSinceProcessStart() {
    std::FILE* file = std::fopen("/proc/self/stat", "r");
    if (!file) return 0;
    char buffer[1024] = {};
    const size_t read = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    // Field 22, the start time in clock ticks since boot, follows the command name in parentheses.
    const char* at = std::strrchr(buffer, ')');
    if (!at || read == 0) return 0;
    unsigned long long startTicks = 0;
    int field = 2;
    for (const char* p = at + 1; *p && field < 22; ++p)
        if (*p == ' ' && ++field == 22) startTicks = std::strtoull(p + 1, nullptr, 10);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double boot = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    return boot - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Figures {
    double frameMs = 0, ownMs = 0, renderMs = 0;
    long long stillAllocations = 0, drawCalls = 0, quads = 0;
};

Figures Measure(App& app, Window& window, CampScene& scene, float pixelsPerUnit) {
    Camera::Main()->SetOrthographicSize(static_cast<float>(Screen::GetHeight()) / 2 / pixelsPerUnit);
    auto frame = [&] {
        app.RunFrame();
        app.Draw();
        window.Present();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame();

    std::vector<double> frameMs, ownMs, renderMs;
    for (int i = 0; i < kTimedFrames; ++i) {
        const double start = MonotonicSeconds();
        app.RunFrame();
        const double updated = MonotonicSeconds();
        app.Draw();
        window.Present();
        const double end = MonotonicSeconds();
        frameMs.push_back((end - start) * 1000);
        const Renderer* renderer = Renderer::Get();
        const double rendered = renderer ? renderer->GetStats().cpuMs : 0;
        renderMs.push_back(rendered);
        ownMs.push_back((updated - start) * 1000 + rendered);
    }

    Figures figures;
    figures.frameMs = Median(frameMs);
    figures.ownMs = Median(ownMs);
    figures.renderMs = Median(renderMs);
    if (const Renderer* renderer = Renderer::Get()) {
        figures.drawCalls = renderer->GetStats().drawCalls;
        figures.quads = renderer->GetStats().quads;
    }

    scene.SetMoving(false);
    frame();
    frame();  // the first still frame may still settle caches
    const long long before = allocations.load();
    frame();
    figures.stillAllocations = allocations.load() - before;
    scene.SetMoving(true);
    return figures;
}

}  // namespace

int main() {
    std::string error;
    auto window = Window::Open(WindowOptions{.headless = true, .vsync = false}, error);
    if (!window) {
        fmt::print(stderr, "torv-bench: {}\n", error);
        return 1;
    }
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
        Print(fmt::format("frame_ms_{}", name), f.frameMs);
        Print(fmt::format("own_ms_{}", name), f.ownMs);
        Print(fmt::format("render_cpu_ms_{}", name), f.renderMs);
        Print(fmt::format("draw_calls_{}", name), f.drawCalls);
        Print(fmt::format("quads_{}", name), f.quads);
        Print(fmt::format("allocations_still_frame_{}", name), f.stillAllocations);
    }

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    Print("peak_rss_mb", static_cast<double>(usage.ru_maxrss) / 1024);
    Print("faults", static_cast<long long>(app.GetFaultCount()));
    app.Quit();
    return 0;
}
