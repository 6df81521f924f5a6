// Recipes to Ogg to a bank to a playing instance, through the real tools and the dummy audio driver.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/audio/audio_bank_format.h"
#include "support/engine_test.h"
#include "tools/pack/sounds/run_program.h"
#include "tools/pack/sounds/sound_render.h"

namespace torv {
namespace {

namespace fs = std::filesystem;
using pack::BankSound;
using pack::RunProgram;

// At 120 quarters a minute a sixteenth lasts 0.125 s, so the two notes take 0.25 s and 0.5 s. The
// upper limit of 2.5 s used below leaves the instrument time to ring out.
constexpr const char* kChime = R"(% two notes
X:1
T:chime
M:4/4
L:1/16
Q:1/4=120
K:C
%%MIDI program 11
g'2c''4 |]
)";
// Eight eighths at 0.25 s make one bar of 2 s, which matches the loop length in the first line.
// That line is a comment in abc notation but an instruction to the renderer, so a change of tempo
// or notes has to change it too.
constexpr const char* kLoop = R"(% render: loop 2
X:1
T:loop
M:4/4
L:1/8
Q:1/4=120
K:C
%%MIDI program 12
c2 e2 g2 e2 |]
)";
// A sweep of 0.15 s that fades in over 0.004 s and out over the last 0.1 s, inside the limits of
// 0.1 to 0.16 s checked below.
constexpr const char* kPop = "# a pop\nsynth 0.15 sine 300:900 fade q 0.004 0.15 0.1\n";

// Gives a test its own temporary folder for recipes, rendered files and banks. Audio is not
// started here, because SDL takes its driver from the environment: a test sets that first and then
// calls Audio::Init. TearDown shuts audio down even when a test left early at a failed ASSERT.
class SoundPipelineTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string pattern = (fs::temp_directory_path() / "torv-sound-test-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        _dir = pattern;
    }
    void TearDown() override {
        Audio::Shutdown();
        fs::remove_all(_dir);
        EngineTest::TearDown();
    }
    fs::path Write(std::string_view name, std::string_view text) const {
        // The stream is a temporary, so the file is flushed and closed before its path is
        // returned. A file of the same name is overwritten, which is how a test changes a list it
        // has already packed.
        std::ofstream(_dir / name) << text;
        return _dir / name;
    }
    fs::path Render(std::string_view name, std::string_view text) const {
        const fs::path ogg = _dir / (std::string(name) + ".ogg");
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(pack::RenderSound(Write(name, text), ogg), "");
        return ogg;
    }
    struct Measured {
        double length, peakDb, rmsDb;
    };
    /// Length in seconds, peak and RMS levels in dB of full scale, as SoX measures them.
    static Measured Measure(const fs::path& file) {
        const auto length = RunProgram(std::vector<std::string>{"soxi", "-D", file.string()});
        // sox prints the stat table to its error stream, so the parsing below needs RunProgram's
        // output to hold that as well.
        const auto stat = RunProgram(std::vector<std::string>{"sox", file.string(), "-n", "stat"});
        auto value = [&](std::string_view label) {
            auto at = stat.output.find(label);
            // A missing label counts as 0, which becomes minus infinity in dB. That passes the
            // upper limit on the peak but fails the loudness check, so it does not go unnoticed.
            return at == std::string::npos ? 0.0 : std::stod(stat.output.substr(at + label.size()));
        };
        // The larger swing may be the negative one: a maximum of 0.7 and a minimum of -0.9 give a
        // peak of 0.9, about -0.9 dB.
        const double peak = std::max(value("Maximum amplitude:"), -value("Minimum amplitude:"));
        return {std::stod(length.output), 20 * std::log10(peak), 20 * std::log10(value("RMS     amplitude:"))};
    }
    /// A bank "ui" of a short pop and a looping tune long enough to decode on a worker, loaded.
    std::vector<BankSound> LoadPopAndLoop() const {
        const std::vector<BankSound> events = {{.path = "event:/ui/pop", .ogg = Render("pop.sox", kPop)},
                                               {.path = "event:/music/loop",
                                                .ogg = Render("loop.abc", kLoop),
                                                .bus = std::string(kMusicBus),
                                                .looping = true}};
        // The banks folder does not exist yet; BuildBank has to create it.
        const fs::path bankFile = _dir / "banks" / "ui.bank";
        EXPECT_EQ(pack::BuildBank(events, bankFile), "");
        std::ifstream in(bankFile, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(AudioBanks::Load("ui", std::as_bytes(std::span(bytes))), "");
        return events;
    }
    fs::path _dir;
};

TEST_F(SoundPipelineTest, RecipesBecomeShortLevelledOggs) {
    const struct {
        const char* name;
        const char* text;
        // For the loop both limits are 2, so it may miss its length by no more than 0.001 s: a
        // longer or shorter file would repeat off the beat.
        double minLength, maxLength;
    } cases[] = {{"chime.abc", kChime, 0.2, 2.5}, {"pop.sox", kPop, 0.1, 0.16}, {"loop.abc", kLoop, 2, 2}};
    for (const auto& c : cases) {
        const auto [length, peakDb, rmsDb] = Measure(Render(c.name, c.text));
        EXPECT_GE(length, c.minLength - 0.001) << c.name;
        EXPECT_LE(length, c.maxLength + 0.001) << c.name;
        EXPECT_LT(peakDb, -0.5) << c.name << " peaks too close to full scale";
        // Levelled to the target loudness, unless the peak ceiling held it back.
        EXPECT_TRUE(std::abs(rmsDb + 18) < 1.5 || std::abs(peakDb + 1) < 0.5)
            << c.name << ": RMS " << rmsDb << " dB, peak " << peakDb << " dB";
    }
}

TEST_F(SoundPipelineTest, BadRecipesNameTheFile) {
    const struct {
        const char* name;
        const char* text;
        const char* says;
    } cases[] = {{"noise.sox", "# nothing\n", "no sox arguments"},
                 {"noise2.sox", "synth 0.1 whistle\n", "sox failed"},
                 {"loop.abc", "% render: loop soon\nX:1\nK:C\nc|]\n", "loop SECONDS"},
                 {"tune.mp3", "x", ".abc (notes) or .sox"}};
    for (const auto& c : cases) {
        const fs::path source = Write(c.name, c.text);
        const std::string error = pack::RenderSound(source, _dir / "out.ogg");
        EXPECT_NE(error.find(source.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
    // The four cases aim at the same output file, so its absence shows that none of them left one
    // behind.
    EXPECT_FALSE(fs::exists(_dir / "out.ogg"));
}

TEST_F(SoundPipelineTest, BankPlaysOnTheDummyDriver) {
    // The last argument 0 keeps a driver already chosen in the environment. The call must come
    // before Audio::Init, which opens the device.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::vector<BankSound> events = LoadPopAndLoop();
    EXPECT_NEAR(*AudioBanks::GetLength("event:/ui/pop"), Measure(events[0].ogg).length, 0.01);

    Audio::Init();
    ASSERT_FALSE(Audio::IsSilent()) << "the dummy driver should open";
    SoundInstance pop = Audio::Play("event:/ui/pop"), music = Audio::Play("event:/music/loop");
    ASSERT_TRUE(pop && music);
    EXPECT_EQ(pop.GetState(), PlaybackState::Playing);
    const auto start = std::chrono::steady_clock::now();
    // The device plays in real time while the engine's clock moves by frames, so a 20 ms sleep
    // goes with a 0.02 s frame. Three seconds is ample for a pop of 0.15 s and ends the loop if it
    // never stops.
    while (pop.GetState() != PlaybackState::Stopped &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        test::RunFrame(0.02);
        Audio::Update();
    }
    EXPECT_EQ(pop.GetState(), PlaybackState::Stopped);
    EXPECT_EQ(music.GetState(), PlaybackState::Playing);

    // Effects filling every channel leave the music alone, and a new tune still starts.
    for (int i = 0; i < 40; ++i) Audio::Play("event:/ui/pop");
    EXPECT_EQ(music.GetState(), PlaybackState::Playing);
    SoundInstance next = Audio::Play("event:/music/loop");
    ASSERT_TRUE(next);
    // The first tune goes at once and its handle is then pointed at the second, so the fading stop
    // below acts on the tune started after the burst of effects.
    music.Stop(StopMode::Immediate);
    music = next;
    music.Stop();
    for (int frame = 0; frame < 30; ++frame) {
        test::RunFrame();
        Audio::Update();
    }
    EXPECT_EQ(music.GetState(), PlaybackState::Stopped);
}

// Two decodes at once damage SDL_mixer's heap (its list of opened decoders grows from both), so a
// sound asked for while another decode holds the decoder, short or long, waits its turn off the
// frame and plays once the decoder is free.
TEST_F(SoundPipelineTest, ASoundWaitsWhileAnotherDecodeHoldsTheDecoder) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    LoadPopAndLoop();
    Audio::Init();
    ASSERT_FALSE(Audio::IsSilent()) << "the dummy driver should open";
    for (const char* path : {"event:/ui/pop", "event:/music/loop"}) {
        SoundInstance sound;
        {
            const std::lock_guard busy(AudioDecoderLock());
            // Play runs on the thread that holds the lock, so it must return without waiting for
            // the decoder; waiting here would never end. The handle is live although nothing has
            // been decoded yet.
            sound = Audio::Play(path);
            ASSERT_TRUE(sound) << path;
            for (int frame = 0; frame < 5; ++frame) {
                test::RunFrame();
                Audio::Update();
            }
            EXPECT_EQ(Mix_Playing(-1), 0) << path << " was decoded while the decoder was held";
        }
        const auto start = std::chrono::steady_clock::now();
        // The lock went with the block above; held any longer, it would keep the sound waiting
        // until the 3 s ran out. Polling every 10 ms catches the pop within its 0.15 s.
        while (Mix_Playing(-1) == 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            test::RunFrame();
            Audio::Update();
        }
        EXPECT_EQ(Mix_Playing(-1), 1) << path << " did not play once the decoder was free";
        // Clears the channel so that the next path starts from a count of 0.
        sound.Stop(StopMode::Immediate);
        Audio::Update();
    }
}

TEST_F(SoundPipelineTest, ListBecomesABankWithEachRecipeRenderedOnce) {
    Write("pop.sox", kPop);
    const fs::path list = Write("ui.sounds",
                                "event:/ui/pop pop.sox\n"
                                "event:/ui_2021/ui_click/tap pop.sox volume 0.5\n");
    ASSERT_EQ(pack::PackSoundList(list, _dir / "rendered", _dir / "ui.bank"), "");
    EXPECT_TRUE(fs::exists(_dir / "rendered" / "pop.sox.ogg"));

    std::ifstream in(_dir / "ui.bank", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto bank = DecodeAudioBank(std::as_bytes(std::span(bytes)), error);
    ASSERT_TRUE(bank) << error;
    ASSERT_EQ(bank->events.size(), 2u);
    EXPECT_EQ(bank->events[1].path, "event:/ui_2021/ui_click/tap");
    EXPECT_EQ(bank->events[1].volume, 0.5f);
    EXPECT_EQ(bank->events[0].ogg, bank->events[1].ogg);

    // The fault is on the second line, after an event that renders well. A bank of that first
    // event alone would be shorter than the two-event one, so the size check below would show it.
    Write("ui.sounds", "event:/ui/pop pop.sox\nevent:/ui/bad bad.sox\n");
    Write("bad.sox", "synth 0.1 whistle\n");
    error = pack::PackSoundList(list, _dir / "rendered", _dir / "ui.bank");
    EXPECT_NE(error.find("ui.sounds:2:"), std::string::npos) << error;
    EXPECT_NE(error.find("bad.sox"), std::string::npos) << error;
    EXPECT_EQ(fs::file_size(_dir / "ui.bank"), bytes.size()) << "a failed pack leaves the last good bank";
}

TEST_F(SoundPipelineTest, SoundListsAreCheckedLineByLine) {
    // The recipe has to exist, so that a case fails for the fault it names and not for a missing
    // file.
    Write("click.abc", kChime);
    const struct {
        const char* line;
        const char* says;
        const char* where = "x.sounds:2:";
    } cases[] = {{"event:/ui/click", "event path and its recipe"},
                 {"ui/click click.abc", "not an event path"},
                 {"event:/ui/click nothing.abc", "no recipe"},
                 {"event:/ui/click click.abc volume 2", "from 0 to 1"},
                 {"event:/ui/click click.abc bus:/Voice", "unknown word"},
                 {"event:/ui/a click.abc\nevent:/ui/a click.abc", "already listed on line 2", "x.sounds:3:"}};
    for (const auto& c : cases) {
        std::vector<pack::SoundEntry> entries;
        const std::string error = pack::ReadSoundList(Write("x.sounds", std::string("# list\n") + c.line), entries);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.line << ": " << error;
        EXPECT_NE(error.find(c.where), std::string::npos) << error;
    }

    std::vector<pack::SoundEntry> entries;
    ASSERT_EQ(pack::ReadSoundList(Write("ok.sounds",
                                        "event:/music/a click.abc bus:/Music loop volume 0.5  # tune\n"
                                        "\n"
                                        "event:/ui/b click.abc\n"),
                                  entries),
              "");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].bus, kMusicBus);
    EXPECT_TRUE(entries[0].looping);
    EXPECT_EQ(entries[0].volume, 0.5f);
    // The recipe's name is taken relative to the folder of the list.
    EXPECT_EQ(entries[0].source, _dir / "click.abc");
    EXPECT_EQ(entries[1].bus, kSfxBus);
    EXPECT_FALSE(entries[1].looping);
}

// A device that will not open leaves the game silent. Asked for again, it is not tried once more, and
// the sound system it needed is closed at shutdown, not left open by the second asking.
TEST_F(SoundPipelineTest, ADeviceThatWillNotOpenIsClosedOnceAtShutdown) {
    // The file driver's device opens its file, here in a folder that does not exist.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (_dir / "missing" / "out.raw").c_str(), 1);
    Audio::Init();
    Audio::Init();  // as the game's sound manager asks again once its banks are read
    EXPECT_TRUE(Audio::IsSilent());
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    Audio::Shutdown();
    // SDL counts the starts of a subsystem. Had the second Init added one, a single Shutdown would
    // bring 2 down to 1 and audio would still be up.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    unsetenv("SDL_DISKAUDIOFILE");
    // Left set, the disk driver would be kept by the tests that call setenv with 0.
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace torv
