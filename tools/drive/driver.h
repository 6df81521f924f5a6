#pragma once
/// Plays the game from a script: one command a line, each answered with one line of JSON. The
/// game runs on the virtual clock, so a seed and a start time replay a run exactly.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <iosfwd>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/emissions.h"
#include "engine/input/keys.h"

namespace torv {
class App;
class AppDelegate;
}  // namespace torv

namespace torv::drive {

class Bot;

/// Where a command came from, for messages: "play.drive:12".
struct ScriptLine {
    std::string file;
    int line = 0;
    std::string text;
};

struct Answer {
    bool ok = true;
    /// The line printed for the command; a command adds its own fields to the usual ones.
    nlohmann::ordered_json json;
    /// `json` is the whole line (the state object), without the usual fields.
    bool whole = false;
    std::string error;  // why it failed
};

class Driver {
public:
    /// A wait for a condition gives up after this long unless the script says otherwise.
    static constexpr double kDefaultWithin = 60;
    /// A script may include others, but not endlessly.
    static constexpr int kDeepestInclude = 16;

    /// `write` receives each answer line.
    Driver(App& app, AppDelegate& game, std::uint64_t seed, std::function<void(const std::string&)> write);
    ~Driver();

    /// Runs a whole script; stops at the first failing command. True when every command passed.
    bool RunScript(std::istream& in, const std::string& file);
    bool RunFile(const std::filesystem::path& path);
    /// Runs one command. A fault during it fails the command too.
    Answer Run(const ScriptLine& line);

    /// The state object the conditions and `state` see.
    nlohmann::ordered_json State() const;

    /// The failure that stopped the last script, as "file:line: reason".
    const std::string& GetFailure() const { return _failure; }

    /// Writes a screenshot of every gallery screen and a sheet of sprites into `folder`.
    bool WriteGallery(const std::filesystem::path& folder);
    /// Contact sheets of every sprite, as many as they fill.
    bool WriteSpriteSheets(const std::filesystem::path& folder);
    /// A contact sheet of every creature model standing idle, and one of the first model of each
    /// family caught in the middle of every clip.
    bool WriteCreatureSheets(const std::filesystem::path& folder);
    /// A contact sheet of every effect, a third of a second after it started, each drifting to
    /// the right so that trails show.
    bool WriteEffectSheets(const std::filesystem::path& folder);

    /// Runs after every frame and every stretch away, so that what follows the game's clock (the
    /// local server) keeps its time.
    void SetClockFollower(std::function<void()> follower) { _clockFollower = std::move(follower); }

private:
    struct Command {
        std::string_view name;
        Answer (Driver::*run)(std::string_view args);
    };
    static const Command kCommands[];

    Answer Wait(std::string_view args);
    Answer Until(std::string_view args);
    Answer Expect(std::string_view args);
    Answer TapCommand(std::string_view args);
    Answer DoubleTap(std::string_view args);
    Answer Hold(std::string_view args);
    Answer DragCommand(std::string_view args);
    Answer Release(std::string_view args);
    Answer Zoom(std::string_view args);
    Answer WheelCommand(std::string_view args);
    Answer KeyCommand(std::string_view args);
    Answer Type(std::string_view args);
    Answer Background(std::string_view args);
    Answer Foreground(std::string_view args);
    Answer AwayCommand(std::string_view args);
    Answer MonkeyCommand(std::string_view args);
    Answer StateCommand(std::string_view args);
    Answer ShotCommand(std::string_view args);
    Answer Include(std::string_view args);
    Answer Play(std::string_view args);
    void ShootWhatIsNew(const nlohmann::ordered_json& state, const std::filesystem::path& folder);
    Answer NotYet(std::string_view args);
    Answer SetupCommand(std::string_view args);
    Answer Mark(std::string_view args);
    Answer EmittedCommand(std::string_view args);

    /// What the game emitted since the last `mark`, counted by kind and name (the state's `emitted`).
    nlohmann::ordered_json EmittedCounts() const;

    /// A node path, `px:X,Y`, or a game target, as a screen point.
    std::optional<glm::vec2> Target(std::string_view text, std::string& error) const;
    void Frames(int count);
    void Tap(glm::vec2 at);
    /// One key down or up, through the window's event queue as a keyboard's would go, so that the
    /// frame after reads it from there; straight to the input where there is no window.
    void SendKey(Key key, bool down);
    bool IsKeyHeld(Key key) const;
    /// With `keepHolding` the finger stays down at `to` until `release`.
    void Drag(glm::vec2 from, glm::vec2 to, double seconds, bool keepHolding);
    /// Two fingers at `centre` ± `spread` that end at ± `spread` × `factor`: below 1 zooms out.
    void Pinch(glm::vec2 centre, glm::vec2 spread, float factor);
    void Monkey(double seconds);
    /// Carries out one of the bot's touches; false with `error` when its target is gone.
    bool Perform(const struct BotMove& move, std::string& error);
    bool Shot(const std::filesystem::path& path, std::string& error);

    App& _app;
    AppDelegate& _game;
    std::mt19937_64 _monkeyRandom;
    std::uint64_t _seed;
    // What `play ... shots` has taken a picture of.
    static constexpr std::size_t kMostShotNameLength = 120;
    std::set<int> _shotLessons;
    std::set<std::string> _shotScreens;
    int _shotCount = 0;
    std::unique_ptr<Bot> _bot;  // made by the first `play`, and kept, so that its memory of dry taps lasts
    std::function<void(const std::string&)> _write;
    std::vector<std::filesystem::path> _includeStack;
    std::string _failure;
    bool _faultsExpected = false;  // "setup faults expected"
    /// Where a finger left down by `drag ... held` is.
    std::optional<glm::vec2> _heldAt;
    /// Keys left down by `key ... held`, until `release`.
    std::vector<Key> _heldKeys;
    std::function<void()> _clockFollower;

    /// One thing the game emitted, with the frame it came in.
    struct Emitted {
        std::int64_t frame = 0;
        EmissionKind kind{};
        std::string name;
    };
    /// The newest emissions since the mark, at most `kEmittedKept`; the counts hold them all.
    static constexpr std::size_t kEmittedKept = 2000;
    std::deque<Emitted> _emitted;
    std::map<std::pair<EmissionKind, std::string>, int> _emittedCounts;
    std::int64_t _markFrame = 0;
};

/// "2027-01-04T12:00:00Z" as seconds since 1970 UTC; none when malformed.
std::optional<double> ParseUtc(std::string_view text);

}  // namespace torv::drive
