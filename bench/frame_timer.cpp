#include "frame_timer.h"

#include <fmt/format.h>
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/clock.h"
#include "engine/render/renderer.h"
#include "engine/window/window.h"

namespace torv {

namespace {
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}
}  // namespace

void RunFrame(App& app, Window& window) {
    app.RunFrame();
    app.Draw();
    window.Present();
}

void SaveShot(App& app, const Window& window, const char* folder, std::string_view name) {
    if (!folder || !*folder) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = (std::filesystem::path(folder) / fmt::format("{}.png", name)).string();
    app.Draw();
    if (!window.SavePng(path)) fmt::print(stderr, "torv-bench: no screenshot at {}\n", path);
}

FrameFigures TimeFrames(App& app, Window& window, int warmUp, int timed) {
    for (int i = 0; i < warmUp; ++i) RunFrame(app, window);
    std::vector<double> frameMs, ownMs, renderMs, cpuMs;
    frameMs.reserve(static_cast<std::size_t>(timed));
    cpuMs.reserve(static_cast<std::size_t>(timed));
    ownMs.reserve(static_cast<std::size_t>(timed));
    renderMs.reserve(static_cast<std::size_t>(timed));
    const long long allocationsBefore = AllocationCount();
    for (int i = 0; i < timed; ++i) {
        const double start = MonotonicSeconds(), cpuStart = ProcessCpuSeconds();
        app.RunFrame();
        const double updated = MonotonicSeconds();
        app.Draw();
        window.Present();
        const double end = MonotonicSeconds();
        frameMs.push_back((end - start) * 1000);
        cpuMs.push_back((ProcessCpuSeconds() - cpuStart) * 1000);
        const Renderer* renderer = Renderer::Get();
        const double rendered = renderer ? renderer->GetStats().cpuMs : 0;
        renderMs.push_back(rendered);
        ownMs.push_back((updated - start) * 1000 + rendered);
    }
    FrameFigures figures;
    figures.allocationsPerFrame =
        timed > 0 ? static_cast<double>(AllocationCount() - allocationsBefore) / static_cast<double>(timed) : 0;
    figures.frameMs = Median(frameMs);
    figures.ownMs = Median(ownMs);
    figures.renderMs = Median(renderMs);
    figures.cpuMs = Median(cpuMs);
    if (const Renderer* renderer = Renderer::Get()) {
        figures.drawCalls = renderer->GetStats().drawCalls;
        figures.quads = renderer->GetStats().quads;
        figures.coverage = renderer->GetStats().coverage;
    }
    return figures;
}

}  // namespace torv

namespace torv {

void Print(std::string_view name, double value) {
    fmt::print("{} {:.3f}\n", name, value);
}

void Print(std::string_view name, long long value) {
    fmt::print("{} {}\n", name, value);
}

void PrintFrames(std::string_view scene, const FrameFigures& f) {
    Print(fmt::format("frame_ms_{}", scene), f.frameMs);
    Print(fmt::format("frame_cpu_ms_{}", scene), f.cpuMs);
    Print(fmt::format("own_ms_{}", scene), f.ownMs);
    Print(fmt::format("render_cpu_ms_{}", scene), f.renderMs);
    Print(fmt::format("draw_calls_{}", scene), f.drawCalls);
    Print(fmt::format("quads_{}", scene), f.quads);
    Print(fmt::format("coverage_{}", scene), f.coverage);
    Print(fmt::format("allocations_per_frame_{}", scene), f.allocationsPerFrame);
}

}  // namespace torv
