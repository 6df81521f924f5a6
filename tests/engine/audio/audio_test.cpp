/*
 * Drives the static Audio and AudioBanks interfaces with silent output, where a sound's life
 * depends on the frames run and not on a device. Tests load banks built in memory, play events by
 * path, move time on with Advance and read the state back through SoundInstance handles. A handle
 * stays usable after its sound has ended or its bank has gone, and then reports Stopped. Loading
 * new bytes either replaces the named bank and stops its sounds, or returns a message and leaves
 * the loaded banks as they were.
 */
#include "engine/audio/audio.h"

#include "engine/audio/audio_test_support.h"
#include "support/engine_test.h"

namespace torv {
namespace {

using test::Event;

/// Silent output: instances are timed by the frames alone.
class AudioTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Audio state is static and outlives a test, so a start left over from elsewhere is closed
        // before the silent one is asked for.
        Audio::Shutdown();
        Audio::Init(AudioOutput::Silent);
    }
    void TearDown() override {
        Audio::Shutdown();
        EngineTest::TearDown();
    }

    // The encoded bytes are a temporary that dies with this statement. No owner is passed, so the
    // bank has to copy its samples out of them.
    static std::string Load(std::string_view name, const std::vector<AudioEventData>& events) {
        return AudioBanks::Load(name, EncodeAudioBank(events));
    }
    static void Advance(double seconds) {
        // Time moves in whole frames, so the last one may overshoot: were the step 0.02,
        // Advance(0.15) would run 8 frames, or 0.16 s. Checks near a limit therefore keep a
        // margin.
        for (double t = 0; t < seconds; t += Clock::kFrameStep) {
            test::RunFrame();
            Audio::Update();
        }
    }
    static void LoadUi() {
        // ASSERT_EQ needs a function returning void, and on failure it leaves just LoadUi; the
        // calling test carries on.
        ASSERT_EQ(Load("ui", {Event("event:/ui/click", 0.2), Event("event:/ui/open", 0.5),
                              Event("event:/music/meadow", 4, true, std::string(kMusicBus))}),
                  "");
    }
};

TEST_F(AudioTest, SoundEndsWhenItsLengthHasPassed) {
    LoadUi();
    EXPECT_TRUE(Audio::IsSilent());
    SoundInstance click = Audio::Play("event:/ui/click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click.GetState(), PlaybackState::Playing);
    Advance(0.15);
    EXPECT_EQ(click.GetState(), PlaybackState::Playing);
    // The first 0.15 s lies before the click's end at 0.2 s and the total of 0.25 s after it, with
    // 0.05 s to spare for frame rounding.
    Advance(0.1);
    EXPECT_EQ(click.GetState(), PlaybackState::Stopped);
    EXPECT_EQ(Audio::CountActive(), 0);
    click.SetVolume(0.5f);  // a finished handle ignores changes
    click.Stop();
    EXPECT_FALSE(click.GetEvent());
}

TEST_F(AudioTest, LoopPlaysUntilStoppedThenFadesOut) {
    LoadUi();
    SoundInstance music = Audio::Play("event:/music/meadow");
    // Ten seconds is two and a half rounds of the 4 s sample, so reaching the sample's end must
    // not end the instance.
    Advance(10);
    EXPECT_EQ(music.GetState(), PlaybackState::Playing);
    music.Stop();
    EXPECT_EQ(music.GetState(), PlaybackState::Stopping);
    Advance(Audio::kFadeOutSeconds - 0.05);
    EXPECT_EQ(music.GetState(), PlaybackState::Stopping);
    Advance(0.1);
    EXPECT_EQ(music.GetState(), PlaybackState::Stopped);

    SoundInstance again = Audio::Play("event:/music/meadow");
    again.Stop(StopMode::Immediate);
    EXPECT_EQ(again.GetState(), PlaybackState::Stopped);
}

TEST_F(AudioTest, UnknownPathsPlayNothing) {
    LoadUi();
    for (std::string_view path : {"event:/ui/missing", "", "event:/UI/click", "bus:/Sfx"}) {
        SoundInstance none = Audio::Play(path);
        EXPECT_FALSE(none) << path;
        EXPECT_EQ(none.GetState(), PlaybackState::Stopped) << path;
    }
    EXPECT_EQ(Audio::CountActive(), 0);
}

TEST_F(AudioTest, InstancesOfOneEventShareItsId) {
    LoadUi();
    SoundInstance a = Audio::Play("event:/ui/click"), b = Audio::Play("event:/ui/click", 0.5f);
    SoundInstance c = Audio::Play("event:/ui/open");
    EXPECT_NE(a, b);
    EXPECT_EQ(a.GetEvent(), b.GetEvent());
    EXPECT_EQ(a.GetEvent(), AudioBanks::FindEvent("event:/ui/click"));
    EXPECT_NE(a.GetEvent(), c.GetEvent());
    EXPECT_EQ(b.GetVolume(), 0.5f);
    EXPECT_EQ(Audio::CountActive(), 3);
}

TEST_F(AudioTest, BusesAreFoundByPath) {
    auto sfx = AudioBus::Find("bus:/Sfx"), music = AudioBus::Find("bus:/Music");
    ASSERT_TRUE(sfx && music);
    EXPECT_FALSE(AudioBus::Find("bus:/Voice"));
    music->SetMuted(true);
    sfx->SetVolume(1.5f);
    // Found anew, because the mute belongs to the bus and not to the handle it was set through.
    EXPECT_TRUE(AudioBus::Find("bus:/Music")->IsMuted());
    EXPECT_FALSE(sfx->IsMuted());
    EXPECT_EQ(sfx->GetVolume(), 1.0f);
    Audio::Shutdown();  // the next start begins unmuted
    EXPECT_FALSE(AudioBus::Find("bus:/Music")->IsMuted());
}

TEST_F(AudioTest, BadBanksAreRefusedWhole) {
    LoadUi();
    auto negative = Event("event:/ui/loud", 1);
    negative.volume = -1;
    auto notOgg = Event("event:/ui/raw", 1);
    notOgg.ogg = OggBytes::Own(std::vector<std::byte>(64, std::byte{1}));
    const struct {
        const char* name;
        std::vector<AudioEventData> events;
        const char* says;
    } cases[] = {
        {"bus", {Event("event:/ui/a", 1, false, "bus:/Voice")}, "no bus"},
        {"prefix", {Event("ui/a", 1)}, "event:/"},
        {"volume", {negative}, "volume"},
        {"not ogg", {notOgg}, "Ogg Vorbis"},
        {"twice", {Event("event:/ui/a", 1), Event("event:/ui/a", 1)}, "twice"},
        {"other bank", {Event("event:/ui/a", 1), Event("event:/ui/click", 1)}, "already loaded from bank ui"},
    };
    for (const auto& c : cases) {
        const std::string error = Load("extra", c.events);
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
        EXPECT_FALSE(AudioBanks::IsLoaded("extra")) << c.name;
        // In the last two cases event:/ui/a is itself valid and comes before the entry at fault,
        // so finding it would mean that part of the bank had been kept.
        EXPECT_FALSE(AudioBanks::FindEvent("event:/ui/a")) << c.name;
    }
    EXPECT_TRUE(AudioBanks::FindEvent("event:/ui/click"));
    EXPECT_NE(AudioBanks::Load("bytes", std::vector<std::byte>(3)), "");
}

/// The bundle that holds the banks loads them as it opens, and the sound player loads them again
/// from the same bytes: that second load changes nothing and stops nothing.
TEST_F(AudioTest, TheSameBytesReadInPlaceLoadOnce) {
    const auto bytes = std::make_shared<const std::vector<std::byte>>(
        EncodeAudioBank(std::vector{Event("event:/music/meadow", 4, true, std::string(kMusicBus))}));
    ASSERT_EQ(AudioBanks::Load("music", *bytes, bytes), "");
    const auto id = AudioBanks::FindEvent("event:/music/meadow");
    SoundInstance music = Audio::Play("event:/music/meadow");
    ASSERT_EQ(AudioBanks::Load("music", *bytes, bytes), "");
    EXPECT_EQ(AudioBanks::FindEvent("event:/music/meadow"), id);
    EXPECT_EQ(music.GetState(), PlaybackState::Playing);

    // Other bytes, even of the same events, replace the bank.
    const auto copy = std::make_shared<const std::vector<std::byte>>(*bytes);
    ASSERT_EQ(AudioBanks::Load("music", *copy, copy), "");
    // A replaced bank gives the same path a new id, so an id kept across such a load must be
    // looked up again.
    EXPECT_NE(AudioBanks::FindEvent("event:/music/meadow"), id);
    EXPECT_EQ(music.GetState(), PlaybackState::Stopped);
}

TEST_F(AudioTest, ReloadReplacesAndUnloadStopsItsSounds) {
    LoadUi();
    SoundInstance music = Audio::Play("event:/music/meadow");
    ASSERT_EQ(Load("ui", {Event("event:/ui/click", 0.3)}), "");
    // No frame runs between the load and this check: the old bank's sounds stop within the call
    // itself, without a fade.
    EXPECT_EQ(music.GetState(), PlaybackState::Stopped);
    EXPECT_FALSE(AudioBanks::FindEvent("event:/music/meadow"));
    EXPECT_NEAR(*AudioBanks::GetLength("event:/ui/click"), 0.3, 1e-6);

    SoundInstance click = Audio::Play("event:/ui/click");
    AudioBanks::Unload("ui");
    EXPECT_EQ(click.GetState(), PlaybackState::Stopped);
    EXPECT_FALSE(AudioBanks::IsLoaded("ui"));
    EXPECT_FALSE(Audio::Play("event:/ui/click"));
}

}  // namespace
}  // namespace torv
