#pragma once
/// Times frames of an application under the offscreen driver: a whole frame with the software GL's
/// drawing, and our own share of it (the update, and the renderer's walk to its vertex upload).
#include <string_view>
#include <vector>

namespace torv {

class App;
class Window;

/// Heap allocations of the process so far; the bench counts every one.
long long AllocationCount();

struct FrameFigures {
    double frameMs = 0, ownMs = 0, renderMs = 0;  // medians
    double ownMeanMs = 0, ownP99Ms = 0;           // our own share: mean and 99th percentile
    /// The process's processor time a frame, all threads (the software GL's too), as a median: what
    /// a frame costs on a machine that others share, where the wall clock says more about them.
    double cpuMs = 0;
    /// The update's processor time on its own thread, as a mean: our update's cost on a loaded
    /// machine, where the wall clock also counts the time the thread waited for a processor.
    double updateThreadMs = 0;
    double allocationsPerFrame = 0;
    int frames = 0;                      // timed
    long long drawCalls = 0, quads = 0;  // of the last frame
    double coverage = 0;                 // of the last frame: screens' worth of pixels filled
    double keptCoverage = 0;             // of that, shown from the renderer's kept picture
    double keptAboveCoverage = 0;        // and from its second, above the first
};

/// Times frames one at a time, as the caller drives them (input between frames, say).
class FrameSampler {
public:
    explicit FrameSampler(int expectedFrames = 0);
    /// One timed frame: update, draw, present.
    void Run(App& app, Window& window);
    int Count() const { return static_cast<int>(_frameMs.size()); }
    FrameFigures Figures() const;

private:
    std::vector<double> _frameMs, _ownMs, _renderMs, _cpuMs, _updateThreadMs;
    long long _allocationsBefore = 0;
};

/// Runs `warmUp` frames, then times `timed` ones.
FrameFigures TimeFrames(App& app, Window& window, int warmUp, int timed);

/// With TORV_BENCH_KEEP_STEADY=0 in the environment, the renderer draws every call each frame
/// instead of keeping a steady run in a picture; with TORV_BENCH_KEEP_BELOW=0, it draws what lies
/// below the kept picture each frame: the figures and shots to compare with.
void ApplyRendererSwitches();

/// One untimed frame: update, draw, present.
void RunFrame(App& app, Window& window);

/// Draws a frame and saves it as `folder/name.png`; does nothing without a folder.
void SaveShot(App& app, const Window& window, const char* folder, std::string_view name);

}  // namespace torv

namespace torv {

/// Seconds since the process started, from the kernel's record of its start.
double SecondsSinceProcessStart();

/// One `name value` line.
void Print(std::string_view name, double value);
void Print(std::string_view name, long long value);
/// The frame figures as lines named after `scene`; `frameName`, when given, names the whole-frame
/// line instead.
void PrintFrames(std::string_view scene, const FrameFigures& figures, std::string_view frameName = {});

}  // namespace torv
