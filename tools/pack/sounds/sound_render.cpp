/*
 * Turns a list of sound events into one audio bank. PackSoundList reads the list, renders each
 * recipe whose Ogg is missing or older than it, and passes the Oggs to BuildBank. A recipe of
 * notes goes through abc2midi and fluidsynth, one of noise through sox, and both end in Finish,
 * which shapes, levels and encodes. The functions that can fail with a message return it as a
 * string, and an empty string means success.
 */
#include "tools/pack/sounds/sound_render.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/audio/audio_bank_format.h"
#include "tools/pack/sounds/run_program.h"

namespace torv::pack {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kSoundFont = "/usr/share/sounds/sf3/FluidR3Mono_GM.sf3";
// Given to both fluidsynth and sox, so notes and noise are rendered at the same rate.
constexpr std::string_view kSampleRate = "48000";
constexpr std::string_view kSynthGain = "0.8";
/// Every sound is brought to this RMS level, unless its peaks would then pass the ceiling.
constexpr double kTargetRmsDb = -18;
constexpr double kPeakCeilingDb = -1;
/// Below this a sample counts as silence when trimming.
constexpr std::string_view kSilenceThreshold = "-54d";
constexpr std::string_view kFadeInSeconds = "0.004";
constexpr std::string_view kFadeOutSeconds = "0.06";
// Used in place of kFadeOutSeconds when a recipe sets a length.
constexpr double kCutFadeSeconds = 0.15;
constexpr std::string_view kOggQuality = "5";
constexpr std::string_view kDirective = "render:";

/// A scratch folder, removed with everything in it when the render ends.
class ScratchFolder {
public:
    // mkdtemp replaces the X's in the string itself, so it needs a writable copy. On failure _path
    // stays empty, which Ok() reports.
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "torv-sound-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    // Takes the error_code overload because a destructor must not throw.
    ~ScratchFolder() {
        std::error_code ignored;
        if (!_path.empty()) fs::remove_all(_path, ignored);
    }
    // A copy would remove the folder while the other still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    bool Ok() const { return !_path.empty(); }
    fs::path operator/(std::string_view name) const { return _path / name; }

private:
    fs::path _path;
};

// Gives nullopt only when the file cannot be opened; an empty file is an empty string.
std::optional<std::string> ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Splits at whitespace only; quotes have no meaning here.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The whole text must be one finite number: "1.5" passes, while "1.5s", "inf" and an empty text do
// not.
std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

/// What a recipe says about itself in its directive line.
struct Directives {
    std::optional<double> loopSeconds;
    std::optional<double> lengthSeconds;
};

// Finds directive lines such as "% render: loop 8", where the comment sign stands as a word of its
// own. Other lines are skipped, but a line that starts as a directive and is malformed is an
// error, so a typing mistake does not pass for an ordinary comment. When a directive is repeated,
// the last one counts.
std::string ReadDirectives(std::string_view text, char comment, Directives& out) {
    std::istringstream in{std::string(text)};
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        auto words = Words(line);
        if (words.size() < 2 || words[0] != std::string(1, comment) || words[1] != kDirective) continue;
        if (words.size() == 4 && (words[2] == "loop" || words[2] == "length")) {
            auto& seconds = words[2] == "loop" ? out.loopSeconds : out.lengthSeconds;
            seconds = ParseNumber(words[3]);
            // A missing, zero or negative number falls through to the error below.
            if (seconds && *seconds > 0) continue;
        }
        return fmt::format("line {}: write the directive as \"{} {} loop SECONDS\" or \"{} {} length SECONDS\"", number,
                           comment, kDirective, comment, kDirective);
    }
    return {};
}

// Returns an empty string for exit code 0, otherwise a message with the first 400 bytes the
// program printed. The output is handed over in both cases, since a tool may print what the caller
// needs and still succeed.
std::string Run(std::vector<std::string> argv, std::string* output = nullptr) {
    ProgramResult r = RunProgram(argv);
    if (output) *output = r.output;
    if (r.exitCode == 0) return {};
    std::string said = r.output.substr(0, 400);
    return fmt::format("{} failed ({}): {}", argv[0], r.exitCode, said);
}

/// The value after `label` in the report of `sox FILE -n stat`.
std::optional<double> StatValue(std::string_view report, std::string_view label) {
    // The label must match the report to the letter, the run of spaces inside it included.
    auto at = report.find(label);
    if (at == std::string_view::npos) return std::nullopt;
    auto rest = report.substr(at + label.size());
    auto words = Words(rest.substr(0, rest.find('\n')));
    if (words.empty()) return std::nullopt;
    return ParseNumber(words.back());
}

/// Trims or cuts the raw render, then levels it and encodes the Ogg.
std::string Finish(const fs::path& raw, const Directives& directives, const ScratchFolder& scratch,
                   const fs::path& outOgg) {
    const fs::path shaped = scratch / "shaped.wav";
    // sox applies effects in the order they are given, so the order of the inserts below decides
    // the sound. For a loop of 8 seconds, a render of 3 is padded to 11 and cut to 8, and one of
    // 10 is padded to 18 and cut to 8. When a recipe sets both directives, the loop wins and the
    // length is not used.
    std::vector<std::string> shape = {"sox", raw.string(), shaped.string()};
    if (directives.loopSeconds) {
        // A loop keeps its exact length: the notes are written to fill it.
        shape.insert(shape.end(), {"pad", "0", fmt::format("{}", *directives.loopSeconds), "trim", "0",
                                   fmt::format("{}", *directives.loopSeconds)});
    } else {
        // Fading the reversed sound in fades the original out, with no need to know its length. A
        // sound cut short of its ringing fades out over longer, so the cut is not heard.
        shape.insert(shape.end(), {"silence", "1", "0.001", std::string(kSilenceThreshold)});
        // Comes after the leading silence is removed, so the length counts from the first audible
        // sample.
        if (directives.lengthSeconds)
            shape.insert(shape.end(), {"trim", "0", fmt::format("{}", *directives.lengthSeconds)});
        // Half the length is the upper limit, so a short sound is not all fade: a length of 0.2
        // fades over 0.1 seconds, a length of 2 over 0.15.
        const std::string fadeOut = directives.lengthSeconds
                                        ? fmt::format("{}", std::min(kCutFadeSeconds, *directives.lengthSeconds / 2))
                                        : std::string(kFadeOutSeconds);
        shape.insert(shape.end(), {"reverse", "silence", "1", "0.001", std::string(kSilenceThreshold), "fade", "t",
                                   fadeOut, "reverse", "fade", "t", std::string(kFadeInSeconds)});
    }
    // Levelling needs a finished file, because trimming and fading change the RMS and the peaks
    // measured next.
    if (auto error = Run(shape); !error.empty()) return error;

    std::string report;
    // sox prints this report on standard error, which RunProgram collects along with standard
    // output.
    if (auto error = Run({"sox", shaped.string(), "-n", "stat"}, &report); !error.empty()) return error;
    const auto rms = StatValue(report, "RMS     amplitude:");
    const auto peak = StatValue(report, "Maximum amplitude:");
    const auto trough = StatValue(report, "Minimum amplitude:");
    // Must come before the logarithms, which have no finite value for an RMS of 0.
    if (!rms || !peak || !trough || *rms <= 0) return "the sound is silent";
    // The trough is normally negative, so it is negated to compare how far the wave swings to
    // either side.
    const double peakDb = 20 * std::log10(std::max(*peak, -*trough));
    // The smaller gain wins. With an RMS of 0.05 (about -26 dB) and a peak of 0.5 (about -6 dB),
    // the target asks for +8 dB but the ceiling allows only +5, so the sound gets +5 and stays
    // quieter than the target.
    const double gain = std::min(kTargetRmsDb - 20 * std::log10(*rms), kPeakCeilingDb - peakDb);

    std::error_code ec;
    fs::create_directories(outOgg.parent_path(), ec);
    // The Ogg gets its real name only once complete. PackSoundList judges by existence and time
    // alone, so a half-written file under that name would pass for a finished one. The ".partial"
    // ending tells sox nothing about the format, hence the explicit "-t ogg".
    const fs::path partial = outOgg.string() + ".partial";
    if (auto error = Run({"sox", shaped.string(), "-C", std::string(kOggQuality), "-t", "ogg", partial.string(), "gain",
                          fmt::format("{:.2f}", gain)});
        !error.empty())
        return error;
    fs::rename(partial, outOgg, ec);
    if (ec) return fmt::format("cannot write {}: {}", outOgg.string(), ec.message());
    return {};
}

// Renders in two steps, notes to MIDI and MIDI to a raw WAV, both in the scratch folder. abc2midi
// reads the source file itself; the text is needed only for the directives, which are comments in
// ABC notation.
std::string RenderNotes(const fs::path& source, std::string_view text, const fs::path& outOgg) {
    Directives directives;
    if (auto error = ReadDirectives(text, '%', directives); !error.empty()) return error;
    ScratchFolder scratch;
    if (!scratch.Ok()) return "cannot make a scratch folder";
    const fs::path midi = scratch / "notes.mid", raw = scratch / "raw.wav";
    std::string said;
    // The output is kept even on success, for the message of the check below.
    if (auto error = Run({"abc2midi", source.string(), "-o", midi.string()}, &said); !error.empty()) return error;
    // abc2midi reports some mistakes but still exits 0, writing no file or an empty one.
    std::error_code ec;
    if (!fs::exists(midi) || fs::file_size(midi, ec) == 0)
        return fmt::format("the notes do not make a tune: {}", said.substr(0, 400));
    // Loading only the instruments a tune plays spares decoding the whole sound font for every sound.
    if (auto error =
            Run({"fluidsynth", "-ni", "-q", "-g", std::string(kSynthGain), "-r", std::string(kSampleRate), "-o",
                 "synth.dynamic-sample-loading=1", "-F", raw.string(), std::string(kSoundFont), midi.string()});
        !error.empty())
        return error;
    return Finish(raw, directives, scratch, outOgg);
}

// The recipe's words become the tail of one sox command that starts from no input (-n), so they
// are the effects that make the sound.
std::string RenderNoise(std::string_view text, const fs::path& outOgg) {
    Directives directives;
    if (auto error = ReadDirectives(text, '#', directives); !error.empty()) return error;
    // Options before a file name describe that file: the raw render is mono with 16-bit samples.
    std::vector<std::string> argv = {"sox", "-n", "-r", std::string(kSampleRate), "-c", "1", "-b", "16"};
    ScratchFolder scratch;
    if (!scratch.Ok()) return "cannot make a scratch folder";
    const fs::path raw = scratch / "raw.wav";
    argv.push_back(raw.string());
    std::istringstream in{std::string(text)};
    bool any = false;
    for (std::string line; std::getline(in, line);) {
        auto words = Words(line);
        // Skips comments, and with them the directive line, which ReadDirectives has already read.
        if (words.empty() || words[0].starts_with('#')) continue;
        // Lines are joined into a single argument list, so an effect may continue on the next
        // line. No shell is involved: quotes and wildcards reach sox as they are written.
        argv.insert(argv.end(), words.begin(), words.end());
        any = true;
    }
    if (!any) return "the recipe has no sox arguments";
    if (auto error = Run(argv); !error.empty()) return error;
    return Finish(raw, directives, scratch, outOgg);
}

}  // namespace

// The extension chooses the renderer, and an error is prefixed with the recipe's path here, so the
// functions below it need not name the file.
std::string RenderSound(const fs::path& source, const fs::path& outOgg) {
    auto text = ReadText(source);
    std::string error;
    if (!text)
        error = "cannot read the file";
    else if (source.extension() == ".abc")
        error = RenderNotes(source, *text, outOgg);
    else if (source.extension() == ".sox")
        error = RenderNoise(*text, outOgg);
    else
        error = "a sound recipe ends in .abc (notes) or .sox (noise)";
    return error.empty() ? error : fmt::format("{}: {}", source.string(), error);
}

// Reads one event per line: path, recipe, then options in any order. It stops at the first
// mistake, and the entries read before it stay in the vector.
std::string ReadSoundList(const fs::path& list, std::vector<SoundEntry>& entries) {
    auto text = ReadText(list);
    if (!text) return fmt::format("{}: cannot read the file", list.string());
    std::istringstream in(*text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        auto fail = [&](std::string_view why) { return fmt::format("{}:{}: {}", list.string(), number, why); };
        // An event whose name holds a space is written in double quotes.
        std::string quoted;
        if (const auto open = line.find_first_not_of(" \t"); open != std::string::npos && line[open] == '"') {
            const auto close = line.find('"', open + 1);
            if (close == std::string::npos) return fail("the quoted event path has no closing \"");
            quoted = line.substr(open + 1, close - open - 1);
            // An empty pair of quotes holds the place of the path, so the line still splits into
            // path, recipe and options however many spaces the name has.
            line.replace(open, close - open + 1, "\"\"");
        }
        auto words = Words(line);
        if (words.empty()) continue;
        if (words.size() < 2) return fail("write an event path and its recipe: event:/ui/click ui/click.abc");
        SoundEntry e;
        e.path = quoted.empty() ? words[0] : quoted;
        // Recipes are found relative to the list's own folder, not the working directory.
        e.source = list.parent_path() / words[1];
        e.line = number;
        if (!e.path.starts_with("event:/"))
            return fail(fmt::format("\"{}\" is not an event path (event:/...)", e.path));
        // Event paths must be unique, but several events may share one recipe.
        for (const SoundEntry& other : entries)
            if (other.path == e.path) return fail(fmt::format("{} is already listed on line {}", e.path, other.line));
        if (!fs::exists(e.source)) return fail(fmt::format("no recipe {}", e.source.string()));
        for (std::size_t i = 2; i < words.size(); ++i) {
            const std::string& w = words[i];
            if (w == kSfxBus || w == kMusicBus) {
                e.bus = w;
            } else if (w == "loop") {
                e.looping = true;
            } else if (w == "volume" && i + 1 < words.size()) {
                // Steps past the number, so the loop does not read it as an option.
                auto v = ParseNumber(words[++i]);
                if (!v || *v < 0 || *v > 1) return fail("a volume is a number from 0 to 1");
                e.volume = static_cast<float>(*v);
            } else {
                return fail(fmt::format("unknown word \"{}\"; use {}, {}, volume N or loop", w, kSfxBus, kMusicBus));
            }
        }
        entries.push_back(std::move(e));
    }
    return {};
}

// Reads and checks every Ogg before anything is written, so a bad one leaves the existing bank as
// it was.
std::string BuildBank(std::span<const BankSound> events, const fs::path& outPath) {
    std::vector<AudioEventData> data;
    for (const BankSound& e : events) {
        AudioEventData d{.path = e.path, .bus = e.bus, .volume = e.volume, .looping = e.looping};
        std::ifstream in(e.ogg, std::ios::binary);
        if (!in) return fmt::format("{}: cannot read {}", e.path, e.ogg.string());
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto* p = reinterpret_cast<const std::byte*>(bytes.data());
        auto ogg = OggBytes::Own(std::vector<std::byte>(p, p + bytes.size()));
        // Catches a file that is not Ogg Vorbis here, with the event's name, before it is encoded
        // into the bank.
        if (!OggVorbisDuration(ogg->Bytes())) return fmt::format("{}: {} is not Ogg Vorbis", e.path, e.ogg.string());
        d.ogg = std::move(ogg);
        data.push_back(std::move(d));
    }
    const std::vector<std::byte> bank = EncodeAudioBank(data);

    std::error_code ec;
    if (outPath.has_parent_path()) fs::create_directories(outPath.parent_path(), ec);
    const fs::path partial = outPath.string() + ".partial";
    {
        // The inner scope closes the file before the rename.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bank.data()), static_cast<std::streamsize>(bank.size()));
        // Also reports a file that could not be opened, since the stream is then already in a
        // failed state.
        if (!out.flush()) return fmt::format("cannot write {}", partial.string());
    }
    fs::rename(partial, outPath, ec);
    if (ec) return fmt::format("cannot write {}: {}", outPath.string(), ec.message());
    return {};
}

// Renders into renderDir, which keeps the Oggs between runs, and stops at the first recipe that
// fails, before the bank is touched.
std::string PackSoundList(const fs::path& list, const fs::path& renderDir, const fs::path& outBank) {
    std::vector<SoundEntry> entries;
    if (auto error = ReadSoundList(list, entries); !error.empty()) return error;
    std::vector<BankSound> events;
    std::vector<fs::path> rendered;
    for (const SoundEntry& e : entries) {
        const fs::path relative = fs::relative(e.source, list.parent_path());
        // The recipe's extension stays in the name: ui/click.abc gives ui/click.abc.ogg, so a
        // click.sox beside it does not collide.
        const fs::path ogg = renderDir / relative.parent_path() / (relative.filename().string() + ".ogg");
        const bool once = std::find(rendered.begin(), rendered.end(), ogg) != rendered.end();
        std::error_code ec;
        // Compares times only, so a change to the constants above does not render an existing Ogg
        // again.
        const bool fresh = fs::exists(ogg, ec) && fs::last_write_time(ogg, ec) >= fs::last_write_time(e.source, ec);
        if (!once && !fresh) {
            if (auto error = RenderSound(e.source, ogg); !error.empty())
                return fmt::format("{}:{}: {}", list.string(), e.line, error);
        }
        rendered.push_back(ogg);
        // Bus, volume and looping belong to the event, not the Ogg, so events that share a recipe
        // may differ in them.
        events.push_back({.path = e.path, .ogg = ogg, .bus = e.bus, .volume = e.volume, .looping = e.looping});
    }
    return BuildBank(events, outBank);
}

}  // namespace torv::pack
