/*
 * Runs the event-based audio manager on a silent output, from its start-up through bank loading to
 * playing, muting and stopping. The fixture builds one valid bank and one broken one, and most
 * tests call Boot first, because sounds asked for earlier are refused. Time moves only through
 * AudioFrame, which steps the scene, the audio engine and the manager by the same amount. A
 * returned id of 0 means that nothing was started.
 */
#include "core/audio/audio_manager.h"

#include "core/assets/asset_fixture.h"
#include "engine/audio/audio_test_support.h"

namespace torv::core {
namespace {

const AssetUri kClick("ui", "click");
const AssetUri kOpen("ui", "open");
const AssetUri kMeadow("music", "meadow");
const AssetUri kDusk("music", "dusk");
const AssetUri kNoSuchSound("ui", "nothing");

class AudioManagerTest : public test::AssetFixture {
protected:
    AudioManagerTest() {
        using test::Event;
        // The clicks last 0.3 s and end by themselves, while the 8 s tunes loop on the music bus.
        // Tests use the difference to tell a sound that ended from one that was stopped.
        const std::vector<AudioEventData> ui{Event("event:/ui/click", 0.3), Event("event:/ui/open", 0.3),
                                             Event("event:/music/meadow", 8, true, std::string(kMusicBus)),
                                             Event("event:/music/dusk", 8, true, std::string(kMusicBus))};
        const auto bank = EncodeAudioBank(ui);
        BundleWriter sound;
        sound.Add("ui.bank", AssetKind::SoundBank,
                  std::span(reinterpret_cast<const std::uint8_t*>(bank.data()), bank.size()));
        // An entry of the right kind with unreadable content; loading has to pass over it and
        // still take the other bank.
        sound.Add("jingle.bank", AssetKind::SoundBank, "not a bank");
        _extraBundles.emplace_back(std::string(kBankBundle), sound);
    }

    void SetUp() override {
        AssetFixture::SetUp();
        Audio::Init(AudioOutput::Silent);
        AudioManager::Startup(AudioOutput::Silent);
    }
    // Takes things down in the reverse order of SetUp, so the manager goes while the audio engine
    // it plays through still exists.
    void TearDown() override {
        AudioManager::Shutdown();
        Audio::Shutdown();
        AssetFixture::TearDown();
    }

    // The cast is unchecked and holds only as long as the manager's player is an EventAudioPlayer.
    static EventAudioPlayer& Player() { return static_cast<EventAudioPlayer&>(*AudioManager::GetPlayer()); }
    // The manager ticks last, so it sees the playback state the engine reached in this same step.
    static void AudioFrame(double dt = Clock::kFrameStep) {
        Frame(dt);
        Audio::Update();
        AudioManager::Tick(static_cast<float>(dt));
    }
    static void Boot() {
        AudioManager::StartInit();
        // Loading takes real time, hence the sleep between frames; the limit of 2000 rounds turns
        // a load that never finishes into a failed assertion instead of a hang.
        for (int i = 0; i < 2000 && !Player().IsInited(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            AudioFrame();
        }
        ASSERT_TRUE(Player().IsInited());
    }
};

TEST_F(AudioManagerTest, MissingAndBrokenBanksAreSkippedAndTheRestPlay) {
    Boot();
    EXPECT_EQ(Player().LoadedBanks(), std::vector<std::string>{"ui.bank"});
    EXPECT_NE(AudioManager::PlaySound(&kClick), 0u);
    EXPECT_EQ(Audio::CountActive(), 1);
    EXPECT_EQ(AudioManager::PlaySound(&kNoSuchSound), 0u);
    EXPECT_EQ(AudioManager::PlaySound(nullptr), 0u);
    EXPECT_NE(AudioManager::PlaySound("event:/ui/open"), 0u) << "a written address plays the same event";
    EXPECT_EQ(AudioManager::PlaySound("ui/open"), 0u) << "and counts for the same interval";
    EXPECT_EQ(AudioManager::PlaySound(""), 0u);

    // 160 frames of 0.25 s make 40 s.
    for (int i = 0; i < 160; ++i) AudioFrame(0.25);  // past every release delay
    EXPECT_NE(AudioManager::PlaySound(&kClick), 0u) << "the banks stay loaded for the run";
}

TEST_F(AudioManagerTest, TheSameSoundTwiceWithinATenthOfASecondPlaysOnce) {
    Boot();
    EXPECT_NE(AudioManager::PlaySound(&kClick), 0u);
    EXPECT_EQ(AudioManager::PlaySound(&kClick), 0u);
    EXPECT_NE(AudioManager::PlaySound(&kOpen), 0u) << "other sounds are not held back";
    EXPECT_EQ(Audio::CountActive(), 2);
    // After 0.05 s the click is still held back; the next 0.06 s brings the total to 0.11 s, past
    // the tenth of a second.
    AudioFrame(0.05);
    EXPECT_EQ(AudioManager::PlaySound(&kClick), 0u);
    AudioFrame(0.06);
    EXPECT_NE(AudioManager::PlaySound(&kClick), 0u);
}

TEST_F(AudioManagerTest, RequestsBeforeTheBanksAreRememberedOrRefused) {
    EXPECT_EQ(AudioManager::PlaySound(&kClick), 0u);
    EXPECT_EQ(AudioManager::PlaySoundForSeconds(&kClick, 1), 0u);
    // Music is remembered where sounds are refused, and a later request replaces an earlier one:
    // meadow takes the place of dusk. All of them return 0, as nothing plays yet.
    EXPECT_EQ(AudioManager::PlayMusic(&kDusk), 0u);
    EXPECT_EQ(AudioManager::PlayMusic(&kMeadow), 0u);
    EXPECT_EQ(AudioManager::PlayMusic(&kDusk, true, 1, false), 0u) << "not the only music: dropped";
    // Mutes are remembered too, and the last call for each kind wins, so after booting only the
    // music bus is muted.
    AudioManager::MuteAllSound(true);
    AudioManager::MuteAllSound(false);
    AudioManager::MuteAllMusic(true);
    Boot();
    EXPECT_EQ(Audio::CountActive(), 1) << "the last only music plays once the banks are in";
    EXPECT_TRUE(AudioBus::Find(kMusicBus)->IsMuted());
    EXPECT_FALSE(AudioBus::Find(kSfxBus)->IsMuted());
    EXPECT_EQ(Player().PlayingCount(), 1u);
    // Music restarts only for another event, so a valid id with the active count still at one
    // shows that meadow was already playing.
    EXPECT_NE(AudioManager::PlayMusic(&kMeadow), 0u) << "it was the meadow";
    EXPECT_EQ(Audio::CountActive(), 1);
}

TEST_F(AudioManagerTest, MusicRestartsOnlyForAnotherEvent) {
    Boot();
    const auto meadow = AudioManager::PlayMusic(&kMeadow);
    ASSERT_NE(meadow, 0u);
    EXPECT_EQ(AudioManager::PlayMusic(&kMeadow), meadow);
    AudioManager::StopAllMusic();
    EXPECT_EQ(AudioManager::PlayMusic(&kMeadow), meadow) << "also while it fades out";

    const auto dusk = AudioManager::PlayMusic(&kDusk);
    EXPECT_NE(dusk, meadow);
    EXPECT_EQ(AudioManager::PlayMusic(&kNoSuchSound), 0u);
    EXPECT_EQ(AudioManager::PlayMusic(&kDusk), dusk) << "a failed request leaves the music playing";

    // Stopping all sound takes the music with it and forgets the current tune, unlike StopAllMusic
    // above, after which the same id came back.
    AudioManager::StopAllSound();
    EXPECT_EQ(Player().PlayingCount(), 0u);
    EXPECT_NE(AudioManager::PlayMusic(&kDusk), dusk) << "after a full stop the music starts anew";
}

TEST_F(AudioManagerTest, StoppedSoundsLeaveTheTableAtATick) {
    Boot();
    const auto timed = AudioManager::PlaySoundForSeconds(&kMeadow, 1.5f);
    const auto click = AudioManager::PlaySound(&kClick);
    ASSERT_NE(timed, 0u);
    AudioManager::StopAudio(987654321u);  // not ours: nothing happens
    EXPECT_EQ(Player().PlayingCount(), 2u);
    // 40 steps of 0.025 s make 1 s: beyond the 0.3 s click, short of the 1.5 s limit. The 60 steps
    // further down bring the total to 2.5 s.
    for (int i = 0; i < 40; ++i) AudioFrame(0.025);
    EXPECT_EQ(Player().PlayingCount(), 1u) << "the click ended by itself; the loop plays on";
    AudioManager::StopAudio(click);  // gone already: nothing happens
    for (int i = 0; i < 60; ++i) AudioFrame(0.025);
    EXPECT_EQ(Player().PlayingCount(), 0u) << "the timed loop was stopped after its second and a half";
}

}  // namespace
}  // namespace torv::core
