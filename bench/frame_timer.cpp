/*
 * Measures frames and prints the results as name and value lines. FrameSampler::Run drives one
 * frame and stores a sample of each timing, and Figures reduces the samples to medians, means and
 * a 99th percentile, adding the renderer's counters as they stand at that moment. TimeFrames wraps
 * both behind untimed warm-up frames. The remaining functions set renderer switches, save
 * screenshots and work out the age of the process from Linux's /proc.
 */
#include "frame_timer.h"

#include <fmt/format.h>
#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/app/app.h"
#include "engine/core/clock.h"
#include "engine/render/renderer.h"
#include "engine/window/window.h"

namespace torv {

namespace {
// Sums the time of all threads, so a difference can exceed the wall clock: four threads busy for 5
// ms give 20 ms.
double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Covers the calling thread alone, so two readings can be subtracted only when both were taken on
// the same thread.
double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Takes a copy because sorting must not disturb the caller's sample order. An even count yields
// the upper of the two middle values: 240 samples give index 120. No samples give 0.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}
}  // namespace

void ApplyRendererSwitches() {
    const char* keep = std::getenv("TORV_BENCH_KEEP_STEADY");
    // Only the exact value "0" switches the feature off; an unset variable or other text leaves
    // the renderer's setting alone. The renderer must exist by now, or the switch has no effect.
    if (Renderer* renderer = Renderer::Get(); renderer && keep && std::string_view(keep) == "0")
        renderer->SetKeepSteadyRuns(false);
    const char* below = std::getenv("TORV_BENCH_KEEP_BELOW");
    if (Renderer* renderer = Renderer::Get(); renderer && below && std::string_view(below) == "0")
        renderer->SetKeepWhatLiesBelow(false);
}

// Keeps the same steps in the same order as FrameSampler::Run, so that warm-up frames do the work
// that timed ones will.
void RunFrame(App& app, Window& window) {
    app.RunFrame();
    app.Draw();
    window.Present();
}

void SaveShot(App& app, const Window& window, const char* folder, std::string_view name) {
    if (!folder || !*folder) return;
    std::error_code ec;
    // The error code keeps a failure here from throwing; an unsuccessful save is reported below
    // and the run goes on.
    std::filesystem::create_directories(folder, ec);
    const std::string path = (std::filesystem::path(folder) / fmt::format("{}.png", name)).string();
    app.Draw();
    if (!window.SavePng(path)) fmt::print(stderr, "torv-bench: no screenshot at {}\n", path);
}

FrameSampler::FrameSampler(int expectedFrames) {
    for (auto* v : {&_frameMs, &_ownMs, &_renderMs, &_cpuMs, &_updateThreadMs})
        v->reserve(static_cast<std::size_t>(expectedFrames));
    // Read after the reserves, so the sample buffers are not charged to the frames. Running more
    // than expectedFrames makes them grow, and that growth is counted.
    _allocationsBefore = AllocationCount();
}

void FrameSampler::Run(App& app, Window& window) {
    const double start = MonotonicSeconds(), cpuStart = ProcessCpuSeconds(), threadStart = ThreadCpuSeconds();
    app.RunFrame();
    const double updated = MonotonicSeconds();
    _updateThreadMs.push_back((ThreadCpuSeconds() - threadStart) * 1000);
    app.Draw();
    window.Present();
    const double end = MonotonicSeconds();
    _frameMs.push_back((end - start) * 1000);
    _cpuMs.push_back((ProcessCpuSeconds() - cpuStart) * 1000);
    const Renderer* renderer = Renderer::Get();
    const double rendered = renderer ? renderer->GetStats().cpuMs : 0;
    _renderMs.push_back(rendered);
    // Own time leaves out presenting and whatever part of Draw the renderer's cpuMs does not
    // cover: a 3 ms update with 2 ms rendered gives 5 ms, even in a 12 ms frame. The statistics
    // are read after Draw so that they belong to this frame.
    _ownMs.push_back((updated - start) * 1000 + rendered);
}

FrameFigures FrameSampler::Figures() const {
    FrameFigures figures;
    const auto count = static_cast<double>(_ownMs.size());
    figures.frames = static_cast<int>(_ownMs.size());
    // Worked out before the medians copy their vectors, which would allocate too. Allocations made
    // between Run calls also count: 480 since construction over 240 frames give 2.
    figures.allocationsPerFrame = count > 0 ? static_cast<double>(AllocationCount() - _allocationsBefore) / count : 0;
    figures.frameMs = Median(_frameMs);
    figures.ownMs = Median(_ownMs);
    figures.renderMs = Median(_renderMs);
    figures.cpuMs = Median(_cpuMs);
    if (count > 0) {
        double sum = 0;
        for (const double ms : _ownMs) sum += ms;
        figures.ownMeanMs = sum / count;
        double update = 0;
        for (const double ms : _updateThreadMs) update += ms;
        figures.updateThreadMs = update / count;
        std::vector<double> sorted = _ownMs;
        std::sort(sorted.begin(), sorted.end());
        // The nearest rank: the smallest sample that at least 99 in a hundred do not exceed.
        const auto rank = static_cast<std::size_t>(std::ceil(0.99 * count));
        // For 240 samples, 0.99 * 240 is 237.6, so the rank is 238 and the index 237, leaving two
        // samples above it. The clamp keeps the index inside the vector.
        figures.ownP99Ms = sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
    }
    // These describe the latest drawing, not an average, so call Figures before SaveShot or
    // another frame draws again.
    if (const Renderer* renderer = Renderer::Get()) {
        figures.drawCalls = renderer->GetStats().drawCalls;
        figures.quads = renderer->GetStats().quads;
        figures.coverage = renderer->GetStats().coverage;
        figures.keptCoverage = renderer->GetStats().keptCoverage;
        figures.keptAboveCoverage = renderer->GetStats().keptAboveCoverage;
    }
    return figures;
}

FrameFigures TimeFrames(App& app, Window& window, int warmUp, int timed) {
    for (int i = 0; i < warmUp; ++i) RunFrame(app, window);
    // Constructed after the warm-up, so that the warm-up's allocations fall before the baseline.
    FrameSampler sampler(timed);
    for (int i = 0; i < timed; ++i) sampler.Run(app, window);
    return sampler.Figures();
}

}  // namespace torv

namespace torv {

double SecondsSinceProcessStart() {
    std::FILE* file = std::fopen("/proc/self/stat", "r");
    if (!file) return 0;
    char buffer[1024] = {};
    // One byte stays unread, so the zeroed buffer always ends in a terminator for the string
    // search.
    const size_t read = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    // Field 22, the start time in clock ticks since boot, follows the command name in parentheses.
    const char* at = std::strrchr(buffer, ')');
    if (!at || read == 0) return 0;
    unsigned long long startTicks = 0;
    int field = 2;
    // The command itself is field 2 and each space starts the next field, so the twentieth space
    // after the parenthesis leads to field 22. Searching for the last parenthesis matters because
    // a command name may contain spaces and parentheses.
    for (const char* p = at + 1; *p && field < 22; ++p)
        if (*p == ' ' && ++field == 22) startTicks = std::strtoull(p + 1, nullptr, 10);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double boot = static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
    // Both terms count from boot. At 100 ticks a second, a start at tick 12345 is 123.45 s; with
    // the clock at 125 s the process is 1.55 s old.
    return boot - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void Print(std::string_view name, double value) {
    fmt::print("{} {:.3f}\n", name, value);
}

// A plain int argument would be ambiguous between the two overloads, so callers cast counts to
// long long.
void Print(std::string_view name, long long value) {
    fmt::print("{} {}\n", name, value);
}

// The scene is a suffix: "full_camp_play" gives own_ms_full_camp_play. A frameName replaces the
// whole first name, without the suffix.
void PrintFrames(std::string_view scene, const FrameFigures& f, std::string_view frameName) {
    Print(frameName.empty() ? fmt::format("frame_ms_{}", scene) : std::string(frameName), f.frameMs);
    Print(fmt::format("frame_cpu_ms_{}", scene), f.cpuMs);
    Print(fmt::format("own_ms_{}", scene), f.ownMs);
    Print(fmt::format("own_mean_ms_{}", scene), f.ownMeanMs);
    Print(fmt::format("own_p99_ms_{}", scene), f.ownP99Ms);
    Print(fmt::format("render_cpu_ms_{}", scene), f.renderMs);
    Print(fmt::format("update_thread_ms_{}", scene), f.updateThreadMs);
    Print(fmt::format("draw_calls_{}", scene), f.drawCalls);
    Print(fmt::format("quads_{}", scene), f.quads);
    Print(fmt::format("coverage_{}", scene), f.coverage);
    Print(fmt::format("kept_coverage_{}", scene), f.keptCoverage);
    Print(fmt::format("kept_above_coverage_{}", scene), f.keptAboveCoverage);
    Print(fmt::format("allocations_per_frame_{}", scene), f.allocationsPerFrame);
}

}  // namespace torv
