#pragma once
/// The application: one frame in a fixed order, the clocks that drive it, and the life cycle
/// (background, foreground, quit). The game plugs in through an `AppDelegate`, so the engine
/// knows nothing of it.
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/signal.h"

namespace torv {

class Window;

/// What the game gives the application: a start, a tick each frame, focus changes and a quit.
class AppDelegate {
public:
    virtual ~AppDelegate() = default;
    /// Runs once, after the scene and the clocks are ready and before the first frame.
    virtual void Start() {}
    /// Runs every frame after the routines of the frame and before the scene's updates.
    virtual void Tick(float dt) {}
    /// False when the application goes to the background, true when it comes back.
    virtual void OnFocus(bool focused) {}
    /// Runs once when the application quits in order: the game saves here.
    virtual void Quit() {}

    // What the headless driver asks of the game.
    /// The game's state as a JSON object in text; the driver gives neutral values for what is missing.
    virtual std::string DescribeState() const { return "{}"; }
    /// The screen point of a game target such as "tile:3,4" or "npc:12"; none when unknown.
    virtual std::optional<glm::vec2> ResolveTarget(std::string_view target) const { return std::nullopt; }
    /// Arranges a situation for a test ("fog open 3"); why it could not, or empty.
    virtual std::string Setup(std::string_view what) { return "nothing to set up"; }
    /// Screens the gallery shows, and a way to show one of them alone (an empty name closes the
    /// one shown and shows none).
    virtual std::vector<std::string> GalleryScreens() const { return {}; }
    virtual bool ShowInGallery(std::string_view screen) { return false; }
};

/// Settings that every program shares (`--data-dir`, `--server`, `--window`, `--dev`).
struct AppOptions {
    std::filesystem::path dataDir;
    /// The game server's address; "none" for no server, empty for the one started in process.
    std::string server;
    glm::ivec2 windowSize{720, 1280};
    bool dev = false;
};

enum class ClockMode {
    /// Frames follow the wall clock, 60 a second, drawn every frame.
    Real,
    /// Frames are steps of exactly 1/60 s, run as fast as they can, drawn only when asked.
    Virtual,
};

class App {
public:
    static constexpr double kFramesPerSecond = 60;
    /// A real frame longer than this (a debugger stop, a suspended laptop) counts as this long.
    static constexpr double kLongestRealFrame = 0.25;
    /// How often a game in the background looks for the way back, in seconds.
    static constexpr double kBackgroundPoll = 0.05;

    /// `window` may be null (tests, and the driver before a screenshot is asked for).
    App(AppDelegate& delegate, AppOptions options, ClockMode mode, Window* window = nullptr);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    /// The running application, or null.
    static App* Current();

    const AppOptions& GetOptions() const { return _options; }
    ClockMode GetClockMode() const { return _mode; }
    Window* GetWindow() const { return _window; }

    /// Resets the clocks (to `utcStart` when given, else the system's wall clock) and starts
    /// the game.
    void Start(std::optional<double> utcStart = std::nullopt);
    /// Runs frames until a quit is asked for, then quits in order. Returns the process's exit code.
    int Run();
    /// One frame, of 1/60 s in virtual mode and of the time since the last one in real mode.
    void RunFrame();
    /// Virtual mode: frames covering `seconds` of game time (rounded to whole frames, at least one
    /// for any positive time).
    void RunFor(double seconds);
    /// Draws the current frame again and shows it, for screenshots in virtual mode.
    void Draw();

    /// Life cycle. Each change is reported once: a second EnterBackground() does nothing. In the
    /// background no frame runs, but the real and wall clocks go on.
    void EnterBackground();
    void EnterForeground();
    bool IsInBackground() const { return _background; }
    /// Moves real time and the wall clock while in the background, as if time passed away.
    void Away(double seconds);

    /// Asks the loop to stop after this frame; `Run` then quits in order.
    void RequestQuit();
    bool IsQuitRequested() const;
    /// The quit came from SIGINT or SIGTERM rather than from the game or the window.
    static bool WasSignalled();
    /// Quits now, in order: the game's Quit, the routines, the scene. Safe to call twice.
    void Quit();

    /// SIGINT and SIGTERM ask for a quit through a flag that the loop reads on the main thread.
    static void InstallSignalHandlers();

    /// Faults counted by the guards since start.
    int GetFaultCount() const;

    /// What the frames since the last `ResetFrameTimes` took, in seconds of wall time spent on
    /// each (the sleep to the next frame left out): the longest, how many ran, and how many of
    /// them began with a request of the game's on its way.
    struct FrameTimes {
        double longest = 0;
        long frames = 0;
        long withRequests = 0;
    };
    const FrameTimes& GetFrameTimes() const { return _frameTimes; }
    void ResetFrameTimes() { _frameTimes = {}; }
    /// Virtual mode: frames keep to the wall clock's pace, 60 a second, as a window's loop does,
    /// so that game time and the network's time go together.
    void SetWallPace(bool paced) { _wallPace = paced; }

    Signal<> onBackground;
    Signal<> onForeground;

private:
    void Guarded(std::string_view step, const auto& work);
    void PollWindow();
    void Render();

    AppDelegate& _delegate;
    AppOptions _options;
    ClockMode _mode;
    Window* _window;
    double _lastFrameTime = 0;   // seconds on the monotonic clock, real mode
    double _lastFrameStart = 0;  // seconds on the monotonic clock, a paced virtual frame
    bool _wallPace = false;
    FrameTimes _frameTimes;
    double _backgroundSince = 0;
    bool _started = false;
    bool _quitDone = false;
    bool _background = false;
    bool _quitRequested = false;
};

/// The monotonic clock in seconds, for frame pacing.
double MonotonicSeconds();

}  // namespace torv
