/*
 * Drives the game one frame at a time, paced by the wall clock or by fixed virtual steps. Run
 * repeats RunFrame until a quit is asked for; a driver can call RunFrame or RunFor itself instead.
 * A frame polls the window, advances Clock, updates bundles and network, runs the game and the
 * scene, and ends with layout, drawing and release. Start has to come before the first frame, and
 * both Run and RunFrame call it when nobody has.
 */
#include "engine/app/app.h"
#include "engine/app/sdl_input.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <thread>

#include "engine/anim/tween.h"
#include "engine/app/engine_components.h"
#include "engine/assets/bundles.h"
#include "engine/audio/audio.h"
#include "engine/bridge/native_bridge.h"
#include "engine/canvas/layout.h"
#include "engine/core/clock.h"
#include "engine/core/fault.h"
#include "engine/core/log.h"
#include "engine/gui/gui_pass.h"
#include "engine/input/input.h"
#include "engine/net/http.h"
#include "engine/scene/scene.h"
#include "engine/task/task.h"
#include "engine/window/window.h"

namespace torv {

namespace {

// Points to the App constructed last; a destructor clears it only when it still points to that
// App.
App* current = nullptr;
/// Set by the signal handler, read by the loop on the main thread.
std::atomic<bool> signalledQuit{false};
// A signal handler may touch only lock-free atomics.
static_assert(std::atomic<bool>::is_always_lock_free);

void OnAppQuitSignal(int) {
    signalledQuit.store(true, std::memory_order_relaxed);
}

/// Buffers from this size up (decoded pictures are megabytes a page) are mapped on their own and
/// go back to the system when freed. Left to its moving threshold, the allocator keeps them in the
/// heap of the thread that decoded them after the first is freed, and the peak holds every one.
constexpr int kOwnMappingBytes = 1 << 20;

}  // namespace

double MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

App::App(AppDelegate& delegate, AppOptions options, ClockMode mode, Window* window)
    : _delegate(delegate), _options(std::move(options)), _mode(mode), _window(window) {
    current = this;
    // Applies to the whole process; setting it by hand also stops glibc from adjusting the
    // threshold.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    if (_window) _window->SetEventListener([w = _window](const SDL_Event& event) { FeedInput(event, *w); });
    // A signal left over from an earlier App must not end this one.
    signalledQuit.store(false, std::memory_order_relaxed);
    // These switches are static and outlive the App, so the destructor turns them off again.
    HttpClient::SetWaitForAnswers(_mode == ClockMode::Virtual);
    Bundles::SetWaitForReads(_mode == ClockMode::Virtual);
    Log::SetEnabled(_options.dev);
}

App::~App() {
    Quit();
    HttpClient::SetWaitForAnswers(false);
    Bundles::SetWaitForReads(false);
    if (current == this) current = nullptr;
}

App* App::Current() {
    return current;
}

void App::InstallSignalHandlers() {
    struct sigaction action{};
    action.sa_handler = OnAppQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

void App::Guarded(std::string_view step, const auto& work) {
    Faults::Guard(step, work);
}

// Run and RunFrame start without a time, so a caller that wants a fixed utcStart must call this
// first. The flag is set before the game's Start, so a frame run from there does not start again.
void App::Start(std::optional<double> utcStart) {
    if (_started) return;
    _started = true;
    Clock::Reset(utcStart.value_or(Clock::SystemUtcNow()), Clock::SystemLocalOffset());
    // Otherwise the first real frame would measure from zero and take the full 0.25 s cap.
    _lastFrameTime = MonotonicSeconds();
    RegisterEngineComponents();
    // The virtual clock replays runs exactly, so its sounds are timed but never heard.
    Guarded("audio", [this] { Audio::Init(_mode == ClockMode::Virtual ? AudioOutput::Silent : AudioOutput::Device); });
    Guarded("start", [this] { _delegate.Start(); });
}

void App::PollWindow() {
    if (!_window) return;
    WindowEvents events;
    Guarded("window events", [&] { events = _window->PollEvents(); });
    // Background goes first: when one poll reports both changes, the application ends in the
    // foreground.
    if (events.wentToBackground) EnterBackground();
    if (events.cameToForeground) EnterForeground();
    if (events.quitRequested) RequestQuit();
}

void App::RunFrame() {
    if (!_started) Start();
    PollWindow();
    if (_background) {
        // As on a phone, no frame runs while the game is away; time still passes.
        if (_mode == ClockMode::Virtual) Clock::Skip(Clock::kFrameStep);
        return;
    }

    if (_wallPace && _mode == ClockMode::Virtual) {
        // A frame begun at 10.000 s puts the next at 10.0167 s; at 10.005 s this sleeps about 11.7
        // ms.
        const double next = _lastFrameStart + 1.0 / kFramesPerSecond;
        if (const double now = MonotonicSeconds(); next > now)
            std::this_thread::sleep_for(std::chrono::duration<double>(next - now));
    }
    // Taken after the sleep, which keeps the waiting out of the longest frame time.
    const double began = MonotonicSeconds();
    _lastFrameStart = began;
    if (HttpClient::Default().CountRunning() > 0) ++_frameTimes.withRequests;

    double delta = Clock::kFrameStep;
    if (_mode == ClockMode::Real) {
        const double now = MonotonicSeconds();
        // A stall of two seconds passes only 0.25 s to the clock.
        delta = std::min(now - _lastFrameTime, kLongestRealFrame);
        _lastFrameTime = now;
    }

    Clock::BeginFrame(delta);
    const float dt = Clock::DeltaTime();
    // Bundles, network and native bridge update before the routines, the tick and the scene, which
    // can then use the results in the same frame.
    Guarded("bundles", [] { Bundles::Update(); });
    Guarded("network", [] { HttpClient::UpdateAll(); });
    Guarded("native bridge", [] { NativeBridge::Update(); });
    Guarded("routines", [] { Routines::ResumeFrame(); });
    Guarded("tick", [&] { _delegate.Tick(dt); });
    Guarded("update", [&] { Scene::Get().Update(dt); });
    Guarded("animation", [&] { Tweens::Update(dt, Clock::UnscaledDeltaTime()); });
    Guarded("late update", [&] { Scene::Get().LateUpdate(dt); });
    Guarded("gui", [&] {
        const glm::vec2 size = _window ? glm::vec2(_window->GetLogicalSize()) : glm::vec2(_options.windowSize);
        gui::GuiPass::Run(dt, size);
    });
    Guarded("audio", [] { Audio::Update(); });
    // Follows the update and gui steps, so that changes they make are laid out before drawing.
    Guarded("layout", [] { LayoutRebuilder::RebuildDirty(); });
    if (_mode == ClockMode::Real) Render();
    Guarded("end of frame", [] { Routines::ResumeEndOfFrame(); });
    Guarded("release", [] { Scene::Get().EndFrame(); });
    // The next frame's input starts now, so that what the driver injects between frames counts.
    Guarded("input", [] { Input::BeginFrame(); });
    _frameTimes.longest = std::max(_frameTimes.longest, MonotonicSeconds() - began);
    ++_frameTimes.frames;
}

void App::Render() {
    // The game may have gone to the background during this very frame, after RunFrame checked.
    if (!_window || _background) return;
    Guarded("render", [this] {
        _window->Render();
        _window->Present();
    });
}

void App::Draw() {
    if (!_window) return;
    // Changes made since the last frame's layout step would otherwise be drawn with old positions.
    Guarded("layout", [] { LayoutRebuilder::RebuildDirty(); });
    Guarded("render", [this] { _window->Render(); });
}

void App::RunFor(double seconds) {
    if (seconds <= 0) return;
    // 0.5 s gives 30 frames; 0.001 s rounds to 0 and is raised to 1.
    const auto frames = std::max<long long>(1, std::llround(seconds * kFramesPerSecond));
    for (long long i = 0; i < frames && !IsQuitRequested(); ++i) RunFrame();
}

int App::Run() {
    if (!_started) Start();
    const double frameLength = 1.0 / kFramesPerSecond;
    double nextFrame = MonotonicSeconds();
    while (!IsQuitRequested()) {
        RunFrame();
        if (_mode != ClockMode::Real) continue;
        if (_background) {
            std::this_thread::sleep_for(std::chrono::duration<double>(kBackgroundPoll));
            // Moves the deadline along, so that the return does not race through the missed
            // frames.
            nextFrame = MonotonicSeconds();
            continue;
        }
        // Sleep to the next frame; after a long stall, start counting from now instead of racing.
        nextFrame += frameLength;
        // Deadlines add up, so after falling 0.1 s behind, the next frames run without sleep until
        // they catch up; falling 0.4 s behind is written off.
        const double now = MonotonicSeconds();
        if (nextFrame > now)
            std::this_thread::sleep_for(std::chrono::duration<double>(nextFrame - now));
        else if (now - nextFrame > kLongestRealFrame)
            nextFrame = now;
    }
    Quit();
    return 0;
}

void App::EnterBackground() {
    if (_background) return;
    _background = true;
    _backgroundSince = MonotonicSeconds();
    Guarded("input", [] { Input::Reset(); });  // no finger stays down while away
    Guarded("background", [this] {
        _delegate.OnFocus(false);
        onBackground.Emit();
    });
}

void App::EnterForeground() {
    if (!_background) return;
    _background = false;
    const double now = MonotonicSeconds();
    // Virtual time already moved one step for each RunFrame call while away; skipping here too
    // would count it twice.
    if (_mode == ClockMode::Real) Clock::Skip(now - _backgroundSince);
    _lastFrameTime = now;  // the time away is not one long frame
    Guarded("foreground", [this] {
        _delegate.OnFocus(true);
        onForeground.Emit();
    });
}

void App::Away(double seconds) {
    if (seconds <= 0) return;
    Clock::Skip(seconds);
}

void App::RequestQuit() {
    _quitRequested = true;
}

bool App::IsQuitRequested() const {
    return _quitRequested || signalledQuit.load(std::memory_order_relaxed);
}

bool App::WasSignalled() {
    return signalledQuit.load(std::memory_order_relaxed);
}

// The game quits first, while routines, audio and scene are still there. The flag is set before
// the callbacks, so a nested or second call does nothing, and an App that never started skips it
// all.
void App::Quit() {
    if (!_started || _quitDone) return;
    _quitDone = true;
    Guarded("quit", [this] { _delegate.Quit(); });
    Guarded("quit routines", [] { Routines::Clear(); });
    Guarded("quit audio", [] { Audio::Shutdown(); });
    Guarded("quit scene", [] {
        // EndFrame is the release step of a frame, and no later frame follows to run it after
        // Clear.
        Scene::Get().Clear();
        Scene::Get().EndFrame();
    });
}

int App::GetFaultCount() const {
    return Faults::Count();
}

}  // namespace torv
