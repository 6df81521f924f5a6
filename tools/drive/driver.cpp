/*
 * Plays scripts of one-line commands against a running game and answers in lines of JSON. RunFile
 * opens a script, RunScript feeds its lines to Run, and Run finds the command in kCommands and
 * calls its member, which returns an Answer; `include` leads back to RunFile. Commands turn
 * targets into screen points through Target, send touches and keys, and run frames so that the
 * game can react. Conditions are judged on the JSON that State builds afresh. The gallery methods
 * need no script but share the screenshot step, and failures of scripts and gallery alike leave
 * their reason in _failure.
 */
#include "driver.h"

#include <SDL.h>
#include <fmt/format.h>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <istream>
#include <unordered_map>

#include "bot.h"
#include "condition.h"
#include "core/input/input_manager.h"
#include "design_data/localisation/lang.h"
#include "design_data/tables/element_tables.h"
#include "engine/anim/particles.h"
#include "engine/anim/skeleton.h"
#include "engine/app/app.h"
#include "engine/app/sdl_input.h"
#include "engine/assets/bundles.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/text.h"
#include "engine/core/clock.h"
#include "engine/core/fault.h"
#include "engine/core/log.h"
#include "engine/gui/gui.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/template.h"
#include "engine/window/window.h"
#include "player/player_manager.h"
#include "player/systems/pause_system.h"
#include "save/records/service_records.h"

namespace torv::drive {

namespace {

using Json = nlohmann::ordered_json;

constexpr double kTapGap = 0.1;       // between the two taps of a double tap
constexpr double kDragSeconds = 0.3;  // a drag moves over this long
constexpr double kPinchSeconds = 0.3;
constexpr float kPinchSpread = 80;  // px from the centre to each finger at the start
constexpr int kPinchFinger = 1;     // the second finger of a pinch

// Seconds of frames run after each random action, so that the game can react before the next one.
constexpr double kMonkeyActionGap = 0.25;
/// The bot looks at the screen again this long after each touch, and waits this long when it
/// finds nothing to do.
constexpr double kBotActionGap = 0.4, kBotIdleGap = 0.5;
/// Touches a failing `play` lists, newest last.
constexpr std::size_t kBotMovesShown = 6;
// Upper bound in seconds of one random trip away; the lower bound is 1.
constexpr double kMonkeyLongestAway = 600;

/// A node's name with its ancestors', root first, for messages.
std::string NodeTrail(const Node* node) {
    std::vector<std::string> names;
    // `parent` is declared in the loop head so that it lives on into the next pass, where `node`
    // is the bare pointer taken from it.
    for (Ref<Node> parent; node; node = parent.Get()) {
        names.push_back(node->GetName());
        parent = node->GetParent();
    }
    std::reverse(names.begin(), names.end());
    return fmt::format("{}", fmt::join(names, "/"));
}

// Gives the first word and the rest, both trimmed: `hold  centre 2` becomes `hold` and `centre 2`,
// and a lone word has an empty rest. The results are views into `s`, so its text has to outlive
// them.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view s) {
    s = Trim(s);
    const auto space = s.find_first_of(" \t");
    if (space == std::string_view::npos) return {s, {}};
    return {s.substr(0, space), Trim(s.substr(space + 1))};
}

// The whole text has to be a number, so `2s` and an empty text give none. A leading space does
// too, which is why callers trim first. from_chars also reads `inf` and `nan`; the isfinite test
// turns those away.
std::optional<double> ParseNumber(std::string_view s) {
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Zero passes, a negative time does not.
std::optional<double> ParseSeconds(std::string_view s) {
    auto v = ParseNumber(Trim(s));
    if (!v || *v < 0) return std::nullopt;
    return v;
}

Answer Fail(std::string error) {
    Answer answer;
    answer.ok = false;
    answer.error = std::move(error);
    return answer;
}

/// "RightShift+L": the keys of a chord, in the order they go down.
bool ParseKeys(std::string_view text, std::vector<Key>& keys, std::string& error) {
    keys.clear();
    for (std::size_t start = 0;;) {
        const auto plus = text.find('+', start);
        // On the last name `plus` is npos, which substr takes as "to the end".
        const std::string_view name = Trim(text.substr(start, plus == std::string_view::npos ? plus : plus - start));
        const auto key = ParseEnum<Key>(name);
        // None and Count are entries of the enum, so their names may parse, but neither is a key
        // to press.
        if (!key || *key == Key::None || *key == Key::Count) {
            error = fmt::format("no key called \"{}\"", name);
            return false;
        }
        // A repeat would send a second key-down for a key that is already down, and a held chord
        // would list it twice.
        if (std::find(keys.begin(), keys.end(), *key) != keys.end()) {
            error = fmt::format("{} is named twice", name);
            return false;
        }
        keys.push_back(*key);
        if (plus == std::string_view::npos) return true;
        start = plus + 1;
    }
}

/// Frames covering `seconds`, at least one.
int FramesFor(double seconds) {
    // Rounds to the nearest whole frame. The floor of one makes a timed step move the game on even
    // for 0 seconds.
    return std::max(1, static_cast<int>(std::lround(seconds / Clock::kFrameStep)));
}

/// An emission's kind as scripts write it: "event", "sound", "effect", ...
std::string KindName(EmissionKind kind) {
    std::string name(EnumName(kind));
    // tolower needs a value in the range of unsigned char, hence the lambda's parameter type; a
    // plain char may be negative.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

}  // namespace

// Gives the seconds since the Unix epoch for a text of the form YYYY-MM-DDTHH:MM:SSZ, or none when
// the form or a field's range is wrong.
std::optional<double> ParseUtc(std::string_view text) {
    std::tm tm{};
    int consumed = 0;
    const std::string s(text);
    // `%n` does not count towards the six results and is stored only once the closing `Z` has
    // matched. Without the `Z`, `consumed` stays 0; with text after it, `consumed` falls short of
    // the length. Both are refused.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday, &tm.tm_hour,
                    &tm.tm_min, &tm.tm_sec, &consumed) != 6 ||
        consumed != static_cast<int>(s.size()))
        return std::nullopt;
    if (tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 || tm.tm_min > 59 ||
        tm.tm_sec > 60)
        return std::nullopt;
    // tm counts years from 1900 and months from 0, so March of 2024 becomes 124 and 2.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // timegm normalises the fields in place, so the day is kept to compare: 31 February of a
    // common year comes back as 3 March, and 3 differs from 31. It also reads the fields as UTC,
    // where mktime would apply the local zone.
    const int day = tm.tm_mday;
    const std::time_t t = timegm(&tm);
    if (tm.tm_mday != day) return std::nullopt;  // 31 February rolled over
    return static_cast<double>(t);
}

// The watcher captures `this`, so it must not outlast the driver; the destructor takes it out. The
// counts grow with each emission until `mark` clears them, while the list keeps only the newest
// kEmittedKept.
Driver::Driver(App& app, AppDelegate& game, std::uint64_t seed, std::function<void(const std::string&)> write)
    : _app(app), _game(game), _monkeyRandom(seed), _seed(seed), _write(std::move(write)) {
    Emissions::Watch([this](EmissionKind kind, std::string_view name) {
        ++_emittedCounts[{kind, std::string(name)}];
        _emitted.push_back({Clock::FrameCount(), kind, std::string(name)});
        if (_emitted.size() > kEmittedKept) _emitted.pop_front();
    });
}

Driver::~Driver() {
    // Puts an empty watcher in place of the constructor's, which would otherwise go on writing to
    // this object after its end.
    Emissions::Watch({});
}

// Each kind gets an object even when nothing of it came, so that `emitted.sound.count == 0` finds
// a value to compare; on a missing path the clause would fail.
Json Driver::EmittedCounts() const {
    Json counts = Json::object();
    for (const auto& entry : EnumEntries<EmissionKind>()) counts[KindName(entry.value)] = Json::object();
    for (const auto& [key, count] : _emittedCounts) counts[KindName(key.first)][key.second] = count;
    return counts;
}

// Builds one snapshot in three layers: defaults, the game's own description over them, and last
// the values the driver reads itself, which replace a key of the same name. The defaults let a
// condition such as `currency.coin == 0` find its path before the game reports anything.
Json Driver::State() const {
    Json state = {
        {"state", ""},
        {"world", nullptr},
        {"screens", Json::array()},
        {"currency", {{"wood", 0}, {"coin", 0}, {"gem", 0}}},
        {"power", 0},
        {"energy", 0},
        {"guide", 0},
        {"guidesDone", Json::array()},
        {"levelsPassed", Json::array()},
        {"elements", Json::array()},
        {"npcs", Json::array()},
        {"npcsAstray", 0},
    };
    // With exceptions off, text that is no JSON gives a discarded value, which is no object, and
    // the defaults stay. merge_patch merges objects key by key, replaces arrays whole and removes
    // a key whose new value is null; a condition reads a removed `world` as equal to null all the
    // same.
    const Json game = Json::parse(_game.DescribeState(), nullptr, false);
    if (game.is_object()) state.merge_patch(game);
    // What a player feels: whether touches and keys get through, and whether the world stands still.
    state["input"] = {{"touch", core::InputManager::TouchEnabled()}, {"keys", core::InputManager::KeyEnabled()}};
    const player::PauseSystem* pause = player::PlayerManager::PauseSys();
    // No pause system yet counts as a world that is not paused.
    state["worldPaused"] = pause && pause->IsForcePause();
    // The announcement the player was last given, and whether the dialog on screen can be closed.
    if (player::PlayerManager::GetPlayerInfo()) {
        // `announcement` is added only once there is player info. Until then its paths are
        // missing, so clauses on them fail unless they ask for `== null`.
        const save::AnnouncementInfo& notice = player::PlayerManager::GetAnnouncementInfo();
        state["announcement"] = {
            {"id", notice.AnnouncementId.value_or("")},
            {"type", static_cast<int>(notice.AnnouncementType)},
            {"needShow", notice.NeedShow},
            {"closable", Node::FindAnywhere("announcementui/Dialog/CloseButton", true) != nullptr}};
    }
    state["faults"] = Faults::Count();
    state["emitted"] = EmittedCounts();
    state["time"] = Clock::Time();
    state["frame"] = Clock::FrameCount();
    // Wall time spent on frames since the last "setup frames reset": what shows a frame held up.
    const App::FrameTimes& times = _app.GetFrameTimes();
    // Frame times are in seconds, so a longest frame of 0.0334 is shown as 33.
    state["frames"] = {{"longestMs", std::lround(times.longest * 1000)},
                       {"count", times.frames},
                       {"withRequests", times.withRequests}};
    return state;
}

// The follower, when one is set, is called after each single frame, so it sees each step of the
// clock here and not one jump of `count` frames.
void Driver::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        _app.RunFrame();
        if (_clockFollower) _clockFollower();
    }
}

// Resolves the fixed forms first and takes whatever is left as the path of an active node. On
// failure the result is empty and `error` says why. No touch is made, so a caller can try a target
// out, as DragCommand does with each split.
std::optional<glm::vec2> Driver::Target(std::string_view text, std::string& error) const {
    if (text.empty()) {
        error = "a target is missing";
        return std::nullopt;
    }
    if (text.starts_with("px:")) {
        const auto coords = text.substr(3);
        const auto comma = coords.find(',');
        auto x = ParseNumber(Trim(coords.substr(0, comma)));
        // Without a comma `x` is read from the whole text, and `y` stays empty so that the form is
        // refused.
        auto y = comma == std::string_view::npos ? std::nullopt : ParseNumber(Trim(coords.substr(comma + 1)));
        if (!x || !y) {
            error = fmt::format("\"{}\" is not px:X,Y", text);
            return std::nullopt;
        }
        return glm::vec2(static_cast<float>(*x), static_cast<float>(*y));
    }
    // The middle of the screen, and a point at most a short reach from it on the way to a target
    // that may lie out of view: a drag from the one to the other brings the target closer.
    const glm::vec2 centre = App::Current() ? glm::vec2(App::Current()->GetOptions().windowSize) * 0.5f : glm::vec2(0);
    if (text == "centre") return centre;
    if (text.starts_with("gui:")) {
        // A control of a developer window, by the text it shows.
        if (auto at = gui::FindControl(text.substr(4))) return at;
        error = fmt::format("no developer window shows \"{}\"", text.substr(4));
        return std::nullopt;
    }
    if (text.starts_with("toward:")) {
        constexpr float kReach = 300;
        // Whatever follows `toward:` is a target in its own right, of any form, and is resolved by
        // this same method.
        auto at = Target(text.substr(7), error);
        if (!at) return std::nullopt;
        glm::vec2 way = *at - centre;
        // The cut keeps the direction: from a centre of (400, 300) to (1000, 1100) the way is
        // (600, 800), 1000 long, which shrinks by 0.3 to (180, 240) and gives (580, 540). A target
        // within 300 is returned as it is, so a length of 0 is never divided by.
        if (const float length = glm::length(way); length > kReach) way *= kReach / length;
        return centre + way;
    }
    if (text.starts_with("tile:") || text.starts_with("npc:") || text.starts_with("bubble:") ||
        text.starts_with("orb:") || text.starts_with("floater:")) {
        // The game gets the text with its prefix. A target it cannot place is reported by the
        // prefix alone: `npc:7` gives "npc targets are not available yet".
        if (auto at = _game.ResolveTarget(text)) return at;
        error = fmt::format("{} targets are not available yet", text.substr(0, text.find(':')));
        return std::nullopt;
    }
    // A finger hits what is drawn on top when two screens hold the same path.
    auto node = Node::FindAnywhere(text, true);
    if (!node) {
        error = fmt::format("no active node {}", text);
        return std::nullopt;
    }
    const Camera* camera = Camera::Main();
    if (!camera) {
        error = "no main camera to find the node on screen";
        return std::nullopt;
    }
    return CanvasPoints::NodeToScreen(*node);  // a rectangle's centre, whatever its pivot
}

// Down and up fall in separate frames so that the game sees a press before its release. A tap thus
// takes two frames, which the double tap reckons with.
void Driver::Tap(glm::vec2 at) {
    Input::PointerDown(0, at);
    Frames(1);
    Input::PointerUp(0, at);
    Frames(1);
}

// With a window the key goes through SDL's event queue, as a real key press does; without one, or
// when the queue refuses it, it goes straight to Input. Callers run at least one frame after each
// key.
void Driver::SendKey(Key key, bool down) {
    if (_app.GetWindow()) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.sym = SdlKeycodeOf(key);
        event.key.keysym.scancode = SDL_GetScancodeFromKey(event.key.keysym.sym);
        // SDL_PushEvent returns 1 on success, 0 when a filter dropped the event and a negative
        // number on an error; the last two fall through to the input below.
        if (SDL_PushEvent(&event) == 1) return;
        Log::Warning("drive: the window's event queue took no key ({}); the key goes to the input", SDL_GetError());
    }
    Input::Key(key, down);
}

bool Driver::IsKeyHeld(Key key) const {
    return std::find(_heldKeys.begin(), _heldKeys.end(), key) != _heldKeys.end();
}

// The finger moves in equal steps, one a frame. Counting from 1 makes the first move leave `from`
// and the last one land on `to`: with four steps the fractions are 0.25, 0.5, 0.75 and 1.
void Driver::Drag(glm::vec2 from, glm::vec2 to, double seconds, bool keepHolding) {
    Input::PointerDown(0, from);
    Frames(1);
    const int steps = FramesFor(seconds);
    for (int i = 1; i <= steps; ++i) {
        Input::PointerMove(0, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Frames(1);
    }
    if (keepHolding) {
        // Release needs this point to lift the finger there. While it is set, `drag` and `play`
        // refuse to start.
        _heldAt = to;
        return;
    }
    Input::PointerUp(0, to);
    Frames(1);
}

// Plays random actions for a stretch of frames, drawing its choices from _monkeyRandom, which the
// constructor seeds. The time is checked between actions only, so the last one may run past the
// end.
void Driver::Monkey(double seconds) {
    const glm::vec2 size = Screen::GetSize();
    auto point = [&] {
        std::uniform_real_distribution<float> x(0, size.x), y(0, size.y);
        return glm::vec2(x(_monkeyRandom), y(_monkeyRandom));
    };
    static constexpr Key kKeys[] = {Key::Escape, Key::Enter, Key::Space, Key::Backspace};
    // Counted in frames: trips away move the clocks but take no frames.
    const auto end = Clock::FrameCount() + FramesFor(seconds);
    while (Clock::FrameCount() < end && !_app.IsQuitRequested()) {
        // The rolls 0 to 19 share out the actions: 12 of 20 are taps, 4 drags, 2 keys and 2 trips
        // to the background.
        const int roll = std::uniform_int_distribution<int>(0, 19)(_monkeyRandom);
        if (roll < 12) {
            Tap(point());
        } else if (roll < 16) {
            Drag(point(), point(), kDragSeconds, false);
        } else if (roll < 18) {
            // The integer distribution includes both its ends, so the upper one is the size less
            // one.
            const Key key = kKeys[std::uniform_int_distribution<size_t>(0, std::size(kKeys) - 1)(_monkeyRandom)];
            SendKey(key, true);
            Frames(1);
            SendKey(key, false);
        } else {
            // The order is that of a player leaving the game: into the background, a frame there,
            // the clock moved on, and back to the front.
            _app.EnterBackground();
            Frames(1);
            _app.Away(std::uniform_real_distribution<double>(1, kMonkeyLongestAway)(_monkeyRandom));
            _app.EnterForeground();
        }
        Frames(FramesFor(kMonkeyActionGap));
    }
}

bool Driver::Shot(const std::filesystem::path& path, std::string& error) {
    Window* window = _app.GetWindow();
    if (!window) {
        error = "no window to take a screenshot from";
        return false;
    }
    if (path.has_parent_path()) {
        // A folder that cannot be made is not reported here; the save below then fails and gives
        // the error.
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    // Draws right before saving, so that the picture shows the scene as it stands after the last
    // step.
    _app.Draw();
    if (window->SavePng(path.string())) return true;
    error = fmt::format("no screenshot at {}; see the log", path.string());
    return false;
}

/// Every command: its name and the member that runs it with the rest of the line.
const Driver::Command Driver::kCommands[] = {
    {"wait", &Driver::Wait},
    {"until", &Driver::Until},
    {"expect", &Driver::Expect},
    {"tap", &Driver::TapCommand},
    {"double-tap", &Driver::DoubleTap},
    {"hold", &Driver::Hold},
    {"drag", &Driver::DragCommand},
    {"release", &Driver::Release},
    {"zoom", &Driver::Zoom},
    {"wheel", &Driver::WheelCommand},
    {"key", &Driver::KeyCommand},
    {"type", &Driver::Type},
    {"background", &Driver::Background},
    {"foreground", &Driver::Foreground},
    {"away", &Driver::AwayCommand},
    {"monkey", &Driver::MonkeyCommand},
    {"state", &Driver::StateCommand},
    {"shot", &Driver::ShotCommand},
    {"include", &Driver::Include},
    {"play", &Driver::Play},
    {"setup", &Driver::SetupCommand},
    {"mark", &Driver::Mark},
    {"emitted", &Driver::EmittedCommand},
};

// Starts the record of emissions afresh. The list of `emitted` and the counts in State then cover
// only what came after this frame, which `emitted` gives back as `since`.
Answer Driver::Mark(std::string_view args) {
    if (!args.empty()) return Fail("mark takes nothing");
    _emitted.clear();
    _emittedCounts.clear();
    _markFrame = Clock::FrameCount();
    Answer answer;
    answer.json["frame"] = _markFrame;
    return answer;
}

Answer Driver::EmittedCommand(std::string_view args) {
    std::optional<EmissionKind> only;
    if (!args.empty()) {
        // Kinds are compared by their lower-case names. An unknown one is an error, since an empty
        // list would look like a kind of which nothing came.
        for (const auto& entry : EnumEntries<EmissionKind>())
            if (KindName(entry.value) == args) only = entry.value;
        if (!only) return Fail(fmt::format("no kind of emission called \"{}\"", args));
    }
    Json list = Json::array();
    // Oldest first and at most kEmittedKept entries, so after many emissions the list is shorter
    // than the totals in State.
    for (const Emitted& e : _emitted) {
        if (only && e.kind != *only) continue;
        list.push_back({{"frame", e.frame}, {"kind", KindName(e.kind)}, {"name", e.name}});
    }
    Answer answer;
    answer.json["since"] = _markFrame;
    answer.json["emitted"] = std::move(list);
    return answer;
}

Answer Driver::Wait(std::string_view args) {
    auto seconds = ParseSeconds(args);
    if (!seconds) return Fail("wait needs SECONDS");
    _app.RunFor(*seconds);
    return {};
}

Answer Driver::Until(std::string_view args) {
    std::string_view conditionText = args;
    double within = kDefaultWithin;
    constexpr std::string_view kWithin = " within ";
    // The last ` within ` is taken, so one inside an earlier quoted text survives when a time
    // follows at the end. `power > 5 within 3` gives the condition `power > 5` and 3 seconds.
    if (const auto at = args.rfind(kWithin); at != std::string_view::npos) {
        auto seconds = ParseSeconds(args.substr(at + kWithin.size()));
        if (!seconds) return Fail("within needs SECONDS");
        within = *seconds;
        conditionText = args.substr(0, at);
    }
    Condition condition;
    std::string error;
    if (!Condition::Parse(conditionText, condition, error)) return Fail(error);
    const int frames = FramesFor(within);
    // The state is judged before each frame, so a condition that already holds costs no frame.
    for (int frame = 0; frame < frames && !condition.Holds(State()) && !_app.IsQuitRequested(); ++frame) Frames(1);
    // A last look, since the loop can run its final frame without judging the state after it. The
    // message explains this same snapshot, so the values in it are the ones that failed.
    const Json state = State();
    if (!condition.Holds(state)) return Fail(fmt::format("not met within {} s: {}", within, condition.Explain(state)));
    return {};
}

// Judges one snapshot and runs no frame, where `until` waits.
Answer Driver::Expect(std::string_view args) {
    Condition condition;
    std::string error;
    if (!Condition::Parse(args, condition, error)) return Fail(error);
    const Json state = State();
    if (!condition.Holds(state)) return Fail(fmt::format("not met: {}", condition.Explain(state)));
    return {};
}

Answer Driver::TapCommand(std::string_view args) {
    std::string error;
    auto at = Target(args, error);
    if (!at) return Fail(error);
    Tap(*at);
    return {};
}

Answer Driver::DoubleTap(std::string_view args) {
    std::string error;
    // The point is found once, so both taps land there even if the target moves in between.
    auto at = Target(args, error);
    if (!at) return Fail(error);
    Tap(*at);
    // The gap runs from one touch down to the next. With a frame step of 0.02 s, say, it is 5
    // frames: 2 pass inside the first tap and 3 are run here.
    Frames(std::max(0, FramesFor(kTapGap) - 2));  // a tap takes two frames
    Tap(*at);
    return {};
}

Answer Driver::Hold(std::string_view args) {
    // The last space parts the target from the time, because a node path may hold spaces:
    // `Menu/Big Button 2` is held for 2 seconds.
    const auto space = args.rfind(' ');
    auto seconds = space == std::string_view::npos ? std::nullopt : ParseSeconds(args.substr(space + 1));
    if (!seconds) return Fail("hold needs TARGET SECONDS");
    std::string error;
    auto at = Target(Trim(args.substr(0, space)), error);
    if (!at) return Fail(error);
    Input::PointerDown(0, *at);
    Frames(FramesFor(*seconds));
    Input::PointerUp(0, *at);
    Frames(1);
    return {};
}

Answer Driver::DragCommand(std::string_view args) {
    // "held" at the end leaves the finger down where the drag ends, until `release`.
    constexpr std::string_view kHeld = " held";
    const bool held = args.ends_with(kHeld);
    if (held) args = Trim(args.substr(0, args.size() - kHeld.size()));
    // Node paths may hold spaces: split at the last space that leaves two valid targets.
    std::optional<glm::vec2> from, to;
    std::string error;
    // For `centre Menu/Play Button` the first try is `centre Menu/Play` and `Button`. When those
    // are no nodes, the next space to the left gives `centre` and `Menu/Play Button`.
    for (auto space = args.rfind(' '); space != std::string_view::npos && space > 0;
         space = args.rfind(' ', space - 1)) {
        std::string fromError, toError;
        // Both are set anew for each split. When the loop ends without a break, at least one of
        // them is empty, which the test below catches.
        from = Target(Trim(args.substr(0, space)), fromError);
        to = Target(Trim(args.substr(space + 1)), toError);
        if (from && to) break;
        // The split whose start is a target names what is wrong with the end best.
        if (from || error.empty()) error = !from ? fromError : toError;
    }
    if (!from || !to) return Fail(error.empty() ? "drag needs FROM TO" : error);
    // A new drag would use finger 0, the very one that a held drag left down.
    if (_heldAt) return Fail("a finger is still down; release it first");
    Drag(*from, *to, kDragSeconds, held);
    return {};
}

// With key names it lifts those keys; with nothing it lifts the finger that a held drag left down.
Answer Driver::Release(std::string_view args) {
    args = Trim(args);
    if (!args.empty()) {
        std::vector<Key> keys;
        std::string error;
        if (!ParseKeys(args, keys, error)) return Fail(error);
        // All names are checked before the first key is lifted, so a wrong one leaves each key as
        // it was.
        for (const Key key : keys)
            if (!IsKeyHeld(key)) return Fail(fmt::format("{} is not held", EnumName(key)));
        // The keys come up in reverse of the order given, one a frame. Each leaves _heldKeys, so
        // that `key` accepts it again.
        for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
            SendKey(*key, false);
            std::erase(_heldKeys, *key);
            Frames(1);
        }
        return {};
    }
    if (!_heldAt) return Fail("no finger is down");
    Input::PointerUp(0, *_heldAt);
    _heldAt.reset();
    Frames(1);
    return {};
}

// A factor of 2 takes each finger from 80 px to 160 px from the centre, 0.5 takes it to 40 px.
// Zero or less is refused, since the fingers would meet or cross.
Answer Driver::Zoom(std::string_view args) {
    auto factor = ParseNumber(Trim(args));
    if (!factor || *factor <= 0) return Fail("zoom needs a FACTOR above 0");
    const glm::vec2 centre = glm::vec2(Screen::GetSize()) * 0.5f, spread{kPinchSpread, 0};
    // The camera follows only fingers that land on the world: a screen in front (a dialog's
    // backdrop, a mask) takes them, as it would a player's, so say which one rather than pinch
    // for nothing.
    for (const glm::vec2 finger : {centre - spread, centre + spread}) {
        std::vector<RaycastHit> hits;
        // Tests the point where each finger starts; no hits means that no canvas takes the finger
        // there.
        EventSystem::RaycastCanvases(finger, hits);
        if (hits.empty()) continue;
        return Fail(fmt::format("zoom: {} lies over the world at px:{},{} and takes the fingers; close it first",
                                NodeTrail(hits.front().node.Get()), std::lround(finger.x), std::lround(finger.y)));
    }
    Pinch(centre, spread, static_cast<float>(*factor));
    return {};
}

// Shared by `zoom` and the bot. `spread` reaches from the centre to one finger, and the other
// finger mirrors it.
void Driver::Pinch(glm::vec2 centre, glm::vec2 spread, float factor) {
    // Two fingers moving apart (zooming in) or together (zooming out) about `centre`.
    const glm::vec2 start = spread, end = spread * factor;
    // Both fingers go down before the first frame, so the game sees two touches at once and not a
    // drag that a second finger joins.
    Input::PointerDown(0, centre - start);
    Input::PointerDown(kPinchFinger, centre + start);
    Frames(1);
    const int steps = FramesFor(kPinchSeconds);
    for (int i = 1; i <= steps; ++i) {
        // `d` goes from `start` to `end` in equal steps: between 80 and 160 it is 120 halfway.
        // Since the fingers mirror each other, their middle stays at `centre`.
        const glm::vec2 d = start + (end - start) * (static_cast<float>(i) / static_cast<float>(steps));
        Input::PointerMove(0, centre - d);
        Input::PointerMove(kPinchFinger, centre + d);
        Frames(1);
    }
    Input::PointerUp(0, centre - end);
    Input::PointerUp(kPinchFinger, centre + end);
    Frames(1);
}

// The steps come first, so everything after the first word is the target and may hold spaces.
// Without a target the wheel turns at the middle of the screen.
Answer Driver::WheelCommand(std::string_view args) {
    const auto [stepsText, targetText] = SplitWord(args);
    auto steps = ParseNumber(stepsText);
    if (!steps) return Fail("wheel needs STEPS [TARGET]");
    glm::vec2 at = glm::vec2(Screen::GetSize()) * 0.5f;
    if (!Trim(targetText).empty()) {
        std::string error;
        auto target = Target(Trim(targetText), error);
        if (!target) return Fail(error);
        at = *target;
    }
    Input::Wheel(static_cast<float>(*steps), at);
    Frames(1);
    return {};
}

Answer Driver::KeyCommand(std::string_view args) {
    // "held" at the end leaves the keys down until `release` names them.
    constexpr std::string_view kHeld = " held";
    args = Trim(args);
    const bool held = args.ends_with(kHeld);
    if (held) args = Trim(args.substr(0, args.size() - kHeld.size()));
    std::vector<Key> keys;
    std::string error;
    if (!ParseKeys(args, keys, error)) return Fail(error);
    // Checked for the whole chord before a key goes down, so a refusal presses nothing.
    for (const Key key : keys)
        if (IsKeyHeld(key)) return Fail(fmt::format("{} is held; release it first", EnumName(key)));
    // A chord as fingers play it: each key goes down a frame after the one before, and they come
    // up the other way round.
    for (const Key key : keys) {
        SendKey(key, true);
        Frames(1);
    }
    if (held) {
        // Kept so that `release` can tell which keys it may lift and `key` which ones it must not
        // press again.
        _heldKeys.insert(_heldKeys.end(), keys.begin(), keys.end());
        return {};
    }
    for (auto key = keys.rbegin(); key != keys.rend(); ++key) {
        SendKey(*key, false);
        Frames(1);
    }
    return {};
}

// The text arrives trimmed, so white space at its ends cannot be typed; spaces inside it stay.
Answer Driver::Type(std::string_view args) {
    Input::TypeText(args);
    Frames(1);
    return {};
}

// The game is left in the background when this returns; `foreground` brings it back, and so does
// `play`.
Answer Driver::Background(std::string_view) {
    _app.EnterBackground();
    Frames(1);
    return {};
}

Answer Driver::Foreground(std::string_view) {
    _app.EnterForeground();
    Frames(1);
    return {};
}

Answer Driver::AwayCommand(std::string_view args) {
    auto seconds = ParseSeconds(args);
    if (!seconds) return Fail("away needs SECONDS");
    // A game that was in the background already stays there afterwards; only one that was in front
    // is sent away and brought back.
    const bool wasAway = _app.IsInBackground();
    if (!wasAway) _app.EnterBackground();
    _app.Away(*seconds);
    // Away moves the clock without running frames, so the follower is called here and not by way
    // of Frames. It comes before the return to the front, so that it has caught up by then.
    if (_clockFollower) _clockFollower();
    if (!wasAway) _app.EnterForeground();
    Frames(1);
    return {};
}

Answer Driver::MonkeyCommand(std::string_view args) {
    auto seconds = ParseSeconds(args);
    if (!seconds) return Fail("monkey needs SECONDS");
    Monkey(*seconds);
    return {};
}

Answer Driver::StateCommand(std::string_view) {
    Answer answer;
    answer.json = State();
    // Keeps Run from wrapping the reply, so the state is printed without line, command and ok.
    answer.whole = true;
    return answer;
}

Answer Driver::ShotCommand(std::string_view args) {
    if (args.empty()) return Fail("shot needs FILE.png");
    std::string error;
    // A relative file is taken from the working folder, unlike that of `include`, which starts
    // from the script.
    if (!Shot(std::filesystem::path(args), error)) return Fail(error);
    Answer answer;
    answer.json["file"] = std::string(args);
    return answer;
}

Answer Driver::Include(std::string_view args) {
    if (args.empty()) return Fail("include needs FILE");
    std::filesystem::path path(args);
    // The top of the stack is the script that holds this line, so `lib/b.txt` in `scripts/a.txt`
    // opens `scripts/lib/b.txt`.
    if (path.is_relative() && !_includeStack.empty()) path = _includeStack.back().parent_path() / path;
    // RunFile has left the exact place in _failure; this error only names the file for the answer.
    if (!RunFile(path)) return Fail(fmt::format("in {}", path.string()));
    return {};
}

Answer Driver::SetupCommand(std::string_view args) {
    // The frame timer is the driver's own; everything else is the game's to arrange.
    if (Trim(args) == "frames reset") {
        _app.ResetFrameTimes();
        return {};
    }
    // For runs that break the game on purpose (damaged files): faults are counted, not failures.
    if (Trim(args) == "faults expected") {
        // Run reads this after the command returns, so it covers this line as well as the ones
        // that follow.
        _faultsExpected = true;
        return {};
    }
    // An empty string from Setup means success; any other text is the reason for the failure.
    if (std::string error = _game.Setup(Trim(args)); !error.empty())
        return Fail(fmt::format("setup {}: {}", args, error));
    return {};
}

// Plays one move of the bot. Targets become points before the first touch, both ends of a drag
// included, so a false return means that the input was left alone.
bool Driver::Perform(const BotMove& move, std::string& error) {
    auto from = Target(move.from, error);
    if (!from) return false;
    switch (move.kind) {
        case BotMove::Kind::Wait:
            return true;
        case BotMove::Kind::Tap:
            Tap(*from);
            return true;
        case BotMove::Kind::DoubleTap:
            Tap(*from);
            Frames(std::max(0, FramesFor(kTapGap) - 2));
            Tap(*from);
            return true;
        case BotMove::Kind::Drag: {
            auto to = Target(move.to, error);
            if (!to) return false;
            Drag(*from, *to, kDragSeconds, false);
            return true;
        }
        case BotMove::Kind::Pinch:
            // Goes straight to Pinch, without the look for screens in the way that `zoom` takes
            // first.
            Pinch(*from, move.spread, move.factor);
            return true;
    }
    return false;
}

// Lets the bot play for SECONDS; the optional parts have a fixed order, `shots` before `until`.
// Each round takes a fresh State, decides, makes one move and runs frames. With a condition it
// ends as soon as a round finds that it holds, and fails if it does not hold at the end; without
// one it succeeds when the time is over.
Answer Driver::Play(std::string_view args) {
    constexpr const char* kUse = "play needs SECONDS [shots DIR] [until CONDITION]";
    const auto [secondsText, afterSeconds] = SplitWord(args);
    auto seconds = ParseSeconds(secondsText);
    if (!seconds) return Fail(kUse);
    std::string_view rest = afterSeconds;
    std::optional<std::filesystem::path> shots;
    // `rest` moves on only when the word is `shots`; otherwise the same word is read again below,
    // where it has to be `until`.
    if (const auto [word, afterWord] = SplitWord(rest); word == "shots") {
        const auto [folder, afterFolder] = SplitWord(afterWord);
        if (folder.empty()) return Fail(kUse);
        // Like `shot FILE`, a relative folder is taken from where the driver runs, never beside the
        // script: a script played in several windows or languages at once writes each run's pictures
        // into that run's own folder, and none into the sources.
        shots = std::filesystem::path(folder);
        rest = afterFolder;
    }
    std::optional<Condition> condition;
    if (!rest.empty()) {
        const auto [word, conditionText] = SplitWord(rest);
        if (word != "until" || conditionText.empty()) return Fail(kUse);
        std::string error;
        // emplace makes the Condition that Parse fills, so from here on a set `condition` means
        // that one was asked for.
        if (!Condition::Parse(conditionText, condition.emplace(), error)) return Fail(error);
    }
    if (_heldAt) return Fail("a finger is still down; release it first");
    // Made on the first `play` and kept for later ones, so a second `play` goes on with the same
    // bot.
    if (!_bot) _bot = std::make_unique<Bot>(_seed);
    std::vector<std::string> recent;
    // Every touch of the bot on the error stream, with the time, the guide step and the power.
    static const bool trace = std::getenv("TORV_DRIVE_TRACE") != nullptr;
    int moves = 0;
    const auto end = Clock::FrameCount() + FramesFor(*seconds);
    while (Clock::FrameCount() < end && !_app.IsQuitRequested()) {
        // A player who left through the quit dialog (or was sent away) comes back to play on.
        if (_app.IsInBackground()) {
            _app.EnterForeground();
            Frames(1);
            continue;
        }
        const Json state = State();
        // Judged before the bot acts, so a condition that holds at the start gives an answer of 0
        // moves.
        if (condition && condition->Holds(state)) break;
        // Taken before the touch, which may close the very screen that is new.
        if (shots) ShootWhatIsNew(state, *shots);
        const BotMove move = _bot->Decide(state, Bot::ReadBoard(state), Bot::ReadDialogButtons());
        if (move.kind == BotMove::Kind::Wait) {
            // Waiting has to run frames too, or the loop would never reach its end. It does not
            // count as a move.
            Frames(FramesFor(kBotIdleGap));
            continue;
        }
        // A target that went away between the look and the touch is looked for again next round.
        if (trace) {
            // `guide` may be the plain 0 of the defaults, and value() throws on anything but an
            // object, so `current` is read only from an object.
            const Json guide = state.value("guide", Json());
            fmt::print(stderr, "{:.1f} {} power {} | {} {} {}\n", state.value("time", 0.0),
                       guide.is_object() ? guide.value("current", 0) : 0, state.value("power", Json(0)).dump(),
                       move.why, move.from, move.to);
        }
        std::string error;
        // A failed move is logged and play goes on; it still counts in `moves` and among the last
        // touches.
        if (!Perform(move, error)) Log::Info("play: {} ({})", move.why, error);
        recent.push_back(move.why);
        // The list grows to seven for a moment, then the oldest goes and six remain.
        if (recent.size() > kBotMovesShown) recent.erase(recent.begin());
        ++moves;
        Frames(FramesFor(kBotActionGap));
    }
    // Time may run out during the last gap, before the loop judges the state again, so it is read
    // once more here.
    const Json state = State();
    if (condition && !condition->Holds(state)) {
        std::string last;
        for (const auto& why : recent) last += (last.empty() ? "" : ", ") + why;
        return Fail(fmt::format("not met within {} s: {}; last touches: {}", *seconds, condition->Explain(state),
                                last.empty() ? "none" : last));
    }
    Answer answer;
    answer.json["moves"] = moves;
    return answer;
}

void Driver::ShootWhatIsNew(const Json& state, const std::filesystem::path& folder) {
    // One picture when a lesson begins and one when a screen opens for the first time in the run,
    // numbered in the order they came.
    std::vector<std::string> names;
    const Json guide = state.value("guide", Json());
    // insert tells whether the number is new, so a lesson gets one picture; 0 is turned away
    // before it reaches the set. The sets belong to the driver, so a second `play` does not repeat
    // the pictures.
    if (const int lesson = guide.is_object() ? guide.value("current", 0) : 0;
        lesson != 0 && _shotLessons.insert(lesson).second)
        names.push_back(fmt::format("lesson-{}", lesson));
    for (const Json& screen : state.value("screens", Json::array()))
        if (screen.is_string() && _shotScreens.insert(screen.get<std::string>()).second)
            names.push_back(fmt::format("screen-{}", screen.get<std::string>()));
    if (names.empty()) return;
    // For lesson 3 and a screen called Shop the first picture is `001-lesson-3-screen-Shop`. The
    // number leads, so names that are cut to length below still differ.
    std::string name = fmt::format("{:03}", ++_shotCount);
    for (const auto& part : names) name += "-" + part;
    // A long list of screens opened at once makes no file name.
    if (name.size() > kMostShotNameLength) name.resize(kMostShotNameLength);
    std::string error;
    // A failed picture is only logged. It is not tried again, because its names are in the sets
    // already.
    if (!Shot(folder / (name + ".png"), error)) Log::Info("play: {}", error);
}

Answer Driver::NotYet(std::string_view) {
    return Fail("not available yet");
}

// Runs one line and shapes its answer. The command's result is wrapped first and then checked for
// faults; a failure of either kind replaces the JSON with line, command, ok false and the error.
Answer Driver::Run(const ScriptLine& line) {
    const auto [command, args] = SplitWord(line.text);
    // Read before the command runs, so that the difference afterwards counts the faults that came
    // during it.
    const int faultsBefore = Faults::Count();
    const auto* found =
        std::find_if(std::begin(kCommands), std::end(kCommands), [&](const Command& c) { return c.name == command; });
    Answer answer =
        found == std::end(kCommands) ? Fail(fmt::format("no command \"{}\"", command)) : (this->*found->run)(args);
    if (answer.ok && !answer.whole) {
        // ordered_json keeps the order of insertion, so line, command and ok lead and the
        // command's own fields follow. Commands that return an empty Answer add none.
        Json reply = {{"line", line.line}, {"command", std::string(command)}, {"ok", true}};
        if (answer.json.is_object()) reply.update(answer.json);
        answer.json = std::move(reply);
    }
    // A fault fails even a command that reported success, so the script stops at the line during
    // which it came.
    if (answer.ok && !_faultsExpected && Faults::Count() > faultsBefore)
        answer = Fail(fmt::format("{} fault(s) during the command; see the log", Faults::Count() - faultsBefore));
    if (!answer.ok) {
        // "not available yet" says which command it was.
        if (found != std::end(kCommands) && found->run == &Driver::NotYet)
            answer.error = fmt::format("{} is {}", command, answer.error);
        answer.json = {{"line", line.line}, {"command", std::string(command)}, {"ok", false}, {"error", answer.error}};
    }
    return answer;
}

bool Driver::RunScript(std::istream& in, const std::string& file) {
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // Counted before blank lines and comments are skipped, so the number in a message matches
        // the file.
        ++number;
        // Trim also takes off the carriage return that a Windows line ending leaves.
        const auto trimmed = Trim(text);
        if (trimmed.empty() || trimmed.front() == '#') continue;
        const ScriptLine line{file, number, std::string(trimmed)};
        const bool nested = trimmed.starts_with("include ");
        Answer answer = Run(line);
        // An include's own commands answered already; its line answers only when it fails.
        if (!nested || !answer.ok) _write(answer.json.dump());
        if (!answer.ok) {
            // The deepest script fails first and records its own file and line; the `include`
            // lines above it keep that text, which says more than theirs would.
            if (!nested || _failure.empty()) _failure = fmt::format("{}:{}: {}", file, number, answer.error);
            return false;
        }
        if (App::WasSignalled()) {
            _failure = fmt::format("{}:{}: interrupted by a signal", file, number);
            return false;
        }
        // Ends as a success with the remaining lines unread. An including script makes the same
        // check after its `include` line.
        if (_app.IsQuitRequested()) break;  // the game quit, as a player may make it do
    }
    return true;
}

bool Driver::RunFile(const std::filesystem::path& path) {
    // Checked before the file is opened; this is also what ends a script that includes itself.
    if (static_cast<int>(_includeStack.size()) >= kDeepestInclude) {
        _failure = fmt::format("{}: includes nest deeper than {}", path.string(), kDeepestInclude);
        return false;
    }
    std::ifstream in(path);
    if (!in) {
        _failure = fmt::format("{}: cannot read the script", path.string());
        return false;
    }
    // Stays on the stack while the script runs, since Include takes relative paths from its
    // folder. It comes off after a failed script as well.
    _includeStack.push_back(path);
    const bool ok = RunScript(in, path.string());
    _includeStack.pop_back();
    return ok;
}

}  // namespace torv::drive

namespace torv::drive {

namespace {

/// Puts a sheet's root where the drawing camera looks, scaled so that one of the root's units is
/// 100 logical pixels whatever the camera's size, over a meadow backdrop.
void FaceTheCamera(const Ref<Node>& root, int order) {
    const Camera* camera = Camera::Main();
    // Without a camera the root stays where it is, unscaled and with no backdrop.
    if (!camera) return;
    const glm::vec2 screen = Screen::GetSize();
    // The orthographic size is half the height the camera sees, in units, and at 100 px a unit
    // half the screen is screen.y / 200. For 800 px that is 4: a camera of size 4 gives a scale of
    // 1, one of size 8 a scale of 2.
    const float scale = camera->GetOrthographicSize() / (screen.y / 200);
    const glm::vec3 at = camera->GetNode().GetWorldPosition();
    root->SetLocalPosition(glm::vec3(at.x, at.y, 0));
    root->SetLocalScale(glm::vec3(scale, scale, 1));
    auto backdrop = Node::Create("Backdrop", root);
    backdrop->SetLocalScale(glm::vec3(screen.x / 64 + 1, screen.y / 64 + 1, 1));
    auto sprite = backdrop->Add<SpriteRenderer>();
    sprite->SetSprite("creatures/common/stage");
    // One below the sheet's own order, which keeps the backdrop behind what the sheet shows.
    sprite->SetSortingOrder(order - 1);
}

}  // namespace

// Writes one picture for each gallery screen and then the sheets of sprites, creatures and
// effects. A failed picture or a fault ends the work at once; a screen that does not open is noted
// and makes the result false only at the end.
bool Driver::WriteGallery(const std::filesystem::path& folder) {
    constexpr double kSettle = 1.0;  // lets opening animations end before the picture
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        _failure = fmt::format("{}: {}", folder.string(), ec.message());
        return false;
    }
    // A sample whose screen does not come up is named at the end; the others are all written.
    std::vector<std::string> missing;
    for (const std::string& screen : _game.GalleryScreens()) {
        const int faultsBefore = Faults::Count();
        if (!_game.ShowInGallery(screen)) {
            _write(Json{{"screen", screen}, {"missing", true}}.dump());
            missing.push_back(screen);
            continue;
        }
        _app.RunFor(kSettle);
        std::string error;
        const auto file = folder / (screen + ".png");
        if (!Shot(file, error)) {
            _failure = fmt::format("gallery: {}: {}", file.string(), error);
            return false;
        }
        // Checked after the picture is saved, so the file of the screen that went wrong is there
        // to look at.
        if (Faults::Count() > faultsBefore) {
            _failure = fmt::format("gallery: a fault while showing {}", screen);
            return false;
        }
        _write(Json{{"screen", screen}, {"file", file.string()}}.dump());
    }
    // The sheets are drawn in the world, under any screen: the last sample goes first.
    if (!_game.GalleryScreens().empty() && !_game.ShowInGallery("")) {
        _failure = "gallery: the last screen did not close";
        return false;
    }
    // The sprites go first because that method initialises Bundles if need be; the other two
    // return at once without them. The first to fail keeps the rest from running.
    if (!(WriteSpriteSheets(folder) && WriteCreatureSheets(folder) && WriteEffectSheets(folder))) return false;
    if (missing.empty()) return true;
    _failure = fmt::format("gallery: these screens did not open: {}", fmt::join(missing, ", "));
    return false;
}

// Writes two sets of pictures: `creatures_N` with the models side by side in an idle pose under
// their names, and `creature_clips_N` with nine clips of one model each. The poses are frozen, so
// they do not change with the frames run in between.
bool Driver::WriteCreatureSheets(const std::filesystem::path& folder) {
    constexpr std::string_view kModelBundles = "npc/";
    // Units, at the sheet's 100 px a unit: a final stage with its wings and name fits a cell.
    constexpr float kCellWidth = 2.35f, kMinCellHeight = 3.6f;
    constexpr int kSheetOrder = 30000;
    constexpr std::array<std::string_view, 9> kClips = {
        "idle", "idle_look", "idle_special1", "idle_special2", "magic", "attack", "build", "collect", "die"};
    if (!Bundles::IsInitialized()) return true;  // the sprite sheets said why
    // The handles stay open until the method returns, for as long as models from their bundles
    // stand on a sheet.
    std::vector<BundleHandle> open;
    std::vector<std::shared_ptr<const Template>> models;
    for (const auto& entry : Bundles::GetManifest().Entries()) {
        // The models themselves; their looks for screens and for riding along are the same again.
        if (!entry.bundle.starts_with(kModelBundles) || entry.bundle.ends_with("_ui") || entry.bundle.ends_with("_sub"))
            continue;
        auto opened = Bundles::Open(entry.bundle);
        if (!opened.handle) continue;
        for (const auto& asset : opened.handle->Entries())
            if (auto t = opened.handle->GetTemplate(asset.name)) models.push_back(std::move(t));
        open.push_back(std::move(opened.handle));
    }
    if (models.empty()) return true;
    // The creature's name as the game shows it, by model: the first creature row that wears it.
    std::unordered_map<std::string, std::string> names;
    // try_emplace leaves an existing entry alone, which is what makes the first row win. Rows
    // without a pack or a name are passed over.
    for (const auto& row : design_data::ConfNpc::Data)
        if (!row.AssetPack.empty() && !row.Name.empty())
            names.try_emplace(row.AssetPack, design_data::Lang::Get(row.Name));
    // A model that no creature wears (the stand-in for one that is not packed) is named by the
    // texts under its number, as the creatures are.
    for (const auto& model : models) {
        // A root called `npc_12` asks for the text `Npc_Name_12`. A name without an underscore is
        // used whole, since npos + 1 is 0.
        const std::string& root = model->GetRoot().name;
        if (names.contains(root)) continue;
        if (auto name = design_data::Lang::Find("Npc_Name_" + root.substr(root.rfind('_') + 1)))
            names.emplace(root, std::move(*name));
    }
    const glm::vec2 screen = Screen::GetSize();
    auto camera = Node::Create("Gallery Camera");
    // Half the height in units: 800 px at 100 px a unit are 8 units, so the size is 4.
    camera->Add<Camera>()->SetOrthographicSize(screen.y / 100 / 2);
    // A width of 1280 px is 12.8 units, and 12.8 / 2.35 gives 5 whole columns. The floor of one
    // keeps cellAt from dividing by 0 on a narrow screen.
    const int columns = std::max(1, static_cast<int>(screen.x / 100 / kCellWidth));
    // A sheet's origin is the middle of the screen, so for 1280 by 800 px the top left corner is
    // (-6.4, 4).
    const glm::vec2 topLeft{-screen.x / 200, screen.y / 200};
    // Places a model on the sheet at `at` (its feet), frozen a fraction into a clip.
    auto place = [&](const Template& model, const Ref<Node>& root, glm::vec2 at, float scale, std::string_view clip,
                     float fraction, bool named) {
        auto node = model.Instantiate(root);
        node->SetLocalPosition(at);
        // The name label shows as it does over a creature the player picked.
        if (Node* label = named ? node->TryFind("Canvas/Name") : nullptr)
            if (auto text = label->Get<Text>()) {
                // A model for which no name was found shows the name of its node.
                const auto name = names.find(node->GetName());
                text->SetText(name != names.end() ? name->second : node->GetName());
                if (Node* canvas = node->TryFind("Canvas")) {
                    canvas->SetActive(true);
                    if (auto scope = canvas->Get<Canvas>()) scope->SetSortingOrder(kSheetOrder + 2);
                }
            }
        node->SetLocalScale(glm::vec3(scale, scale, 1));
        // The layers of a sheet are the sprites at the base, the skeleton one above them and the
        // name label two above. The skeleton and the label get theirs apart from this loop.
        std::vector<SpriteRenderer*> sprites;
        node->CollectInChildren(sprites);
        for (SpriteRenderer* sprite : sprites) sprite->SetSortingOrder(kSheetOrder);
        if (auto skeleton = node->GetInChildren<Skeleton>()) {
            skeleton->SetSortingOrder(kSheetOrder + 1);
            // Stopped, so that the frame run by `shoot` leaves the pose where SetTrackTime puts
            // it.
            skeleton->SetTimeScale(0);
            if (skeleton->HasClip(clip)) {
                // Play comes first, since the track time applies to the clip being played. A
                // fraction of 0.3 shows a clip of 2 s as it is at 0.6 s. A model without the clip
                // is left in the pose it came with.
                skeleton->Play(clip, false);
                skeleton->SetTrackTime(skeleton->GetClipLength(clip) * fraction);
            }
        }
    };
    auto cellAt = [&](int cell, int perRow, glm::vec2 size) {
        // With 5 columns of 2.35 by 4 units from (-6.4, 4), cell 7 is column 2 of row 1: x is -6.4
        // + 2.5 * 2.35 = -0.525 and y is 4 - 1.85 * 4 = -3.4. The 0.85 sets the feet low in the
        // cell and leaves the room above them for the body.
        return topLeft + glm::vec2((static_cast<float>(cell % perRow) + 0.5f) * size.x,
                                   -(static_cast<float>(cell / perRow) + 0.85f) * size.y);
    };
    // Taken after the bundles were opened, so only faults from building and drawing the sheets
    // count.
    const int faultsBefore = Faults::Count();
    auto shoot = [&](const std::string& name, int count) {
        // One frame brings the new nodes up to date, and faults they cause are caught before the
        // picture is taken.
        _app.RunFrame();
        if (Faults::Count() > faultsBefore) {
            _failure = fmt::format("gallery: a fault while showing the creatures of {}", name);
            return false;
        }
        std::string error;
        const auto file = folder / (name + ".png");
        if (!Shot(file, error)) {
            _failure = fmt::format("gallery: {}: {}", file.string(), error);
            return false;
        }
        _write(Json{{"sheet", name}, {"creatures", count}, {"file", file.string()}}.dump());
        return true;
    };
    // A height of 800 px is 8 units, room for 2 rows of at least 3.6; the rows then share the full
    // height and get 4 units each.
    const int rows = std::max(1, static_cast<int>(screen.y / 100 / kMinCellHeight));
    const float cellHeight = screen.y / 100 / static_cast<float>(rows);
    const std::size_t perSheet = static_cast<std::size_t>(columns * rows);
    bool ok = true;
    for (std::size_t first = 0, sheet = 1; ok && first < models.size(); first += perSheet, ++sheet) {
        auto root = Node::Create("Creature Sheet");
        FaceTheCamera(root, kSheetOrder);
        const std::size_t last = std::min(models.size(), first + perSheet);
        for (std::size_t i = first; i < last; ++i)
            place(*models[i], root, cellAt(static_cast<int>(i - first), columns, {kCellWidth, cellHeight}), 1, "idle",
                  0.3f, true);
        ok = shoot(fmt::format("creatures_{}", sheet), static_cast<int>(last - first));
        // Also done after a failure. The next sheet stands in the same place with the same sorting
        // orders, so this one has to go first.
        root->Destroy();
    }
    // Every clip, 40% through, of the first model of each family: a sheet each, three by three.
    std::sort(models.begin(), models.end(),
              [](const auto& a, const auto& b) { return a->GetRoot().name < b->GetRoot().name; });
    // A third of the screen each way, in units. Three by three fits the nine entries of kClips; a
    // tenth would land below the screen.
    const glm::vec2 clipCell{screen.x / 300, screen.y / 300};
    // Sorting by name put models that differ only in their last character side by side, so a
    // comparison with the prefix before finds the first of each family: `npc_1a` and `npc_1b`
    // share `npc_1`.
    std::string family;
    int families = 0;
    for (const auto& model : models) {
        const std::string name = model->GetRoot().name;
        const std::string prefix = name.substr(0, name.size() > 1 ? name.size() - 1 : 0);
        if (prefix == family) continue;
        family = prefix;
        auto root = Node::Create("Clip Sheet");
        FaceTheCamera(root, kSheetOrder);
        for (std::size_t c = 0; c < kClips.size(); ++c)
            place(*model, root, cellAt(static_cast<int>(c), 3, clipCell), 1.4f, kClips[c], 0.4f, false);
        // Once `ok` is false no more pictures are taken and _failure keeps the first reason, while
        // the roots and the camera are still destroyed.
        ok = ok && shoot(fmt::format("creature_clips_{}", ++families), 1);
        root->Destroy();
    }
    camera->Destroy();
    _app.RunFrame();
    return ok;
}

// Lays the sprites out in a grid, each in a cell of 120 px, on as many sheets as they need. A
// camera of its own, sized to 100 px a unit, is made for them.
bool Driver::WriteSpriteSheets(const std::filesystem::path& folder) {
    constexpr int kCellPixels = 120;
    constexpr float kCell = kCellPixels / 100.0f;  // units, at the sheet's 100 px a unit
    constexpr float kFill = 0.85f;                 // of a cell that a sprite may take
    constexpr int kSheetOrder = 30000;
    constexpr std::string_view kPictureBundles = "art/";
    // Every picture bundle, opened for as long as the sheets take.
    std::vector<BundleHandle> pictures;
    // Without packed bundles the method goes on after a warning and shows the sprites that are
    // open already.
    if (!Bundles::IsInitialized()) {
        if (const auto error = Bundles::Initialize(Bundles::PackedFolderBesideProgram(), {}); !error.empty())
            Log::Warning("gallery: {}; the sheets show only what is open", error);
    }
    if (Bundles::IsInitialized())
        for (const auto& entry : Bundles::GetManifest().Entries())
            if (entry.bundle.starts_with(kPictureBundles))
                if (auto opened = Bundles::Open(entry.bundle); opened.handle)
                    pictures.push_back(std::move(opened.handle));
    // Asked for after the bundles are open, so that the sprites they bring are in the list.
    const auto names = Sprites::Names();
    const glm::vec2 screen = Screen::GetSize();
    // For 1280 by 800 px this makes 10 columns and 6 rows, 60 sprites a sheet.
    const int columns = std::max(1, Screen::GetWidth() / kCellPixels);
    const int rows = std::max(1, Screen::GetHeight() / kCellPixels);
    const int perSheet = columns * rows;

    auto camera = Node::Create("Gallery Camera");
    camera->Add<Camera>()->SetOrthographicSize(screen.y / 100 / 2);
    // At 60 a sheet, 130 sprites give sheets of 60, 60 and 10. Without sprites no sheet is
    // written.
    for (size_t first = 0, sheet = 1; first < names.size(); first += perSheet, ++sheet) {
        auto root = Node::Create("Sprite Sheet");
        FaceTheCamera(root, kSheetOrder);
        for (size_t i = first; i < std::min(names.size(), first + perSheet); ++i) {
            const int cell = static_cast<int>(i - first);
            auto node = Node::Create(names[i], root);
            // The middle of the cell, from the middle of the screen. On 1280 by 800 px cell 13 is
            // column 3 of row 1: x is 3.5 * 1.2 - 6.4 = -2.2 and y is 4 - 1.5 * 1.2 = 2.2.
            const glm::vec2 at{(static_cast<float>(cell % columns) + 0.5f) * kCell - screen.x / 200,
                               screen.y / 200 - (static_cast<float>(cell / columns) + 0.5f) * kCell};
            node->SetLocalPosition(at);
            auto sprite = node->Add<SpriteRenderer>();
            sprite->SetSprite(names[i]);
            sprite->SetSortingOrder(kSheetOrder);
            const glm::vec2 size = sprite->GetSize();
            // The longer side may take 1.2 * 0.85 = 1.02 units, so a sprite of 2 by 1 is scaled by
            // 0.51, while a small one keeps its size. The 0.01 stands in for a size of 0, which
            // would divide by zero.
            node->SetLocalScale(std::min(1.0f, kCell * kFill / std::max({size.x, size.y, 0.01f})));
        }
        _app.RunFrame();
        std::string error;
        const auto file = folder / fmt::format("sprites_{}.png", sheet);
        if (!Shot(file, error)) {
            _failure = fmt::format("gallery: {}: {}", file.string(), error);
            return false;
        }
        _write(Json{{"sheet", sheet},
                    {"sprites", std::min(perSheet, static_cast<int>(names.size() - first))},
                    {"file", file.string()}}
                   .dump());
        root->Destroy();
    }
    camera->Destroy();
    _app.RunFrame();
    return true;
}

// Shows each effect after 20 frames of steady movement to the right. It makes no camera of its
// own; FaceTheCamera fits the sheets to the one in use.
bool Driver::WriteEffectSheets(const std::filesystem::path& folder) {
    constexpr std::string_view kEffectBundles = "sfx/";
    constexpr float kCell = 1.8f;  // units, at the sheet's 100 px a unit
    constexpr int kSheetOrder = 30000;
    constexpr int kFrames = 20;
    constexpr float kDrift = 0.04f;  // units a frame
    if (!Bundles::IsInitialized()) return true;
    std::vector<BundleHandle> open;
    for (const auto& entry : Bundles::GetManifest().Entries())
        if (entry.bundle.starts_with(kEffectBundles))
            if (auto opened = Bundles::Open(entry.bundle); opened.handle) open.push_back(std::move(opened.handle));
    // As with the sprites, read only after the bundles are open.
    const auto names = Effects::Names();
    const glm::vec2 screen = Screen::GetSize();
    // For 1280 by 800 px this makes 7 columns and 4 rows, 28 effects a sheet.
    const int columns = std::max(1, static_cast<int>(screen.x / 100 / kCell));
    const int rows = std::max(1, static_cast<int>(screen.y / 100 / kCell));
    const std::size_t perSheet = static_cast<std::size_t>(columns * rows);
    const glm::vec2 topLeft{-screen.x / 200, screen.y / 200};
    const int faultsBefore = Faults::Count();
    for (std::size_t first = 0, sheet = 1; first < names.size(); first += perSheet, ++sheet) {
        auto root = Node::Create("Effect Sheet");
        FaceTheCamera(root, kSheetOrder);
        std::vector<Ref<Node>> spots;
        const std::size_t last = std::min(names.size(), first + perSheet);
        for (std::size_t i = first; i < last; ++i) {
            const int cell = static_cast<int>(i - first);
            auto spot = Node::Create(names[i], root);
            // An effect starts left of its cell's middle because it drifts 20 * 0.04 = 0.8 units
            // to the right: from 0.54 to 1.34 in a cell 1.8 wide.
            spot->SetLocalPosition(topLeft + glm::vec2((static_cast<float>(cell % columns) + 0.3f) * kCell,
                                                       -(static_cast<float>(cell / columns) + 0.5f) * kCell));
            if (auto system = ParticleSystem::Spawn(names[i], spot)) {
                // An effect may be built of several particle systems, so each one below the node
                // is lifted above the backdrop, not just the one that Spawn returned.
                std::vector<ParticleSystem*> systems;
                system->GetNode().CollectInChildren(systems);
                for (ParticleSystem* each : systems) each->SetSortingOrder(kSheetOrder + 1);
            }
            spots.push_back(spot);
        }
        // The spots move before each frame, so the effects are already under way when the picture
        // is taken.
        for (int frame = 0; frame < kFrames; ++frame) {
            for (auto& spot : spots) spot->SetLocalPosition(spot->GetLocalPosition() + glm::vec3(kDrift, 0, 0));
            _app.RunFrame();
        }
        // Checked once for all 20 frames, so the message names the sheet and not the effect.
        if (Faults::Count() > faultsBefore) {
            _failure = fmt::format("gallery: a fault while showing the effects of sheet {}", sheet);
            return false;
        }
        std::string error;
        const auto file = folder / fmt::format("effects_{}.png", sheet);
        if (!Shot(file, error)) {
            _failure = fmt::format("gallery: {}: {}", file.string(), error);
            return false;
        }
        _write(Json{{"sheet", sheet}, {"effects", static_cast<int>(last - first)}, {"file", file.string()}}.dump());
        root->Destroy();
    }
    _app.RunFrame();
    return true;
}

}  // namespace torv::drive
