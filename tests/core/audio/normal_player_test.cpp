/*
 * Tests the player that reads single sound clips from bundles and plays each from its own carrier
 * node under a shared root. A play call returns an id at once, while the clip arrives over later
 * frames through OldAssetManager; the entity behind the id then starts, or is dropped if there is
 * no usable clip. Settle waits for those arrivals and Step moves time on, and finished or stopped
 * entities leave during the player's tick. Sounds and music are stopped and muted separately.
 */
#include "core/audio/normal_player.h"

#include "core/assets/asset_fixture.h"
#include "engine/audio/audio_test_support.h"

namespace torv::core {
namespace {

const AssetUri kPop("sfx/clips", "pop");
const AssetUri kChime("sfx/clips", "chime");
const AssetUri kNotASound("sfx/clips", "label");
const AssetUri kMissing("sfx/clips", "nothing");
const AssetUri kMeadow("music/clips", "meadow");
const AssetUri kDusk("music/clips", "dusk");

class NormalPlayerTest : public test::AssetFixture {
protected:
    NormalPlayerTest() {
        auto add = [](BundleWriter& writer, const char* name, double seconds) {
            const auto ogg = test::FakeOgg(seconds);
            writer.Add(name, AssetKind::Sound,
                       std::span(reinterpret_cast<const std::uint8_t*>(ogg.data()), ogg.size()));
        };
        BundleWriter sfx;
        add(sfx, "pop", 0.3);
        add(sfx, "chime", 0.3);
        // A readable entry of the wrong kind, to show that finding the address is not enough to
        // play it.
        sfx.Add("label", AssetKind::Text, "not a sound");
        _extraBundles.emplace_back("sfx/clips", sfx);
        BundleWriter music;
        add(music, "meadow", 8);
        add(music, "dusk", 8);
        _extraBundles.emplace_back("music/clips", music);
    }

    void SetUp() override {
        AssetFixture::SetUp();
        Audio::Init(AudioOutput::Silent);
    }
    // The player is disposed of first, because its entities still hold sound instances of the
    // audio engine that is shut down next.
    void TearDown() override {
        _player.Dispose();
        Audio::Shutdown();
        AssetFixture::TearDown();
    }

    // The player ticks after Audio::Update, so a clip that ended in this step can be dropped in
    // the same step.
    void Step(double dt = Clock::kFrameStep) {
        Frame(dt);
        Audio::Update();
        _player.Tick(static_cast<float>(dt));
    }
    /// Frames until every asked-for clip has arrived or failed (bundles open on a worker).
    void Settle() {
        for (int i = 0; i < 2000 && OldAssetManager::PendingCount() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // Steps of zero length let requests be answered without using up any playing time, so
            // a 0.3 s clip cannot run out while another is still loading.
            Step(0);
        }
        ASSERT_EQ(OldAssetManager::PendingCount(), 0u);
        // Nothing is pending any more, but the player gets one more tick to act on the last
        // arrivals.
        Step(0);
    }
    bool Playing(std::uint32_t id) const {
        // Find gives null for an id that has been dropped, so a finished entity counts as not
        // playing instead of crashing the test.
        const auto entity = _player.Find(id);
        return entity && entity->Source().GetState() == PlaybackState::Playing;
    }

    NormalPlayer _player;
};

TEST_F(NormalPlayerTest, AClipPlaysFromACarrierUnderTheRootAndIsDroppedWithItOnceItEnds) {
    const std::uint32_t id = _player.PlaySound(&kPop, false, 0.5f);
    ASSERT_NE(id, 0u);
    EXPECT_FALSE(_player.Find(id)->IsLoaded()) << "the clip is read over frames";
    Settle();
    const auto entity = _player.Find(id);
    ASSERT_TRUE(entity && entity->IsLoaded());
    EXPECT_TRUE(Playing(id));
    EXPECT_FLOAT_EQ(entity->Source().GetVolume(), 0.5f);
    ASSERT_TRUE(NormalPlayer::Root());
    EXPECT_EQ(NormalPlayer::Root()->GetName(), "Audio");
    const Ref<Node> carrier = entity->Carrier();
    ASSERT_TRUE(carrier);
    // The carrier's name joins the asset name and the id, which keeps two carriers of the same
    // clip apart.
    EXPECT_EQ(carrier->GetName(), fmt::format("pop_{}", id));
    EXPECT_EQ(carrier->GetParent(), NormalPlayer::Root());

    for (int i = 0; i < 30; ++i) Step();  // past its 0.3 s
    EXPECT_EQ(_player.Find(id), nullptr);
    EXPECT_EQ(NormalPlayer::Root()->GetChildCount(), 0) << "the carrier goes with it";
}

TEST_F(NormalPlayerTest, AnAddressWithNoClipIsDroppedAndNoAddressPlaysNothing) {
    EXPECT_EQ(_player.PlaySound(nullptr, false, 1), 0u);
    const std::uint32_t missing = _player.PlaySound(&kMissing, false, 1);
    const std::uint32_t text = _player.PlaySound(&kNotASound, false, 1);
    // Whether a clip exists is known only after loading, so even a missing one first gets a valid
    // id. Only a null address is turned down at once with 0.
    EXPECT_NE(missing, 0u);
    Settle();
    EXPECT_EQ(_player.Find(missing), nullptr);
    EXPECT_EQ(_player.Find(text), nullptr) << "an entry of another kind is no clip";
    EXPECT_EQ(_player.EntityCount(), 0u);
}

TEST_F(NormalPlayerTest, OnlyMusicStopsTheTunesPlayingAndEachKindStopsApart) {
    // The last argument marks the tune as the only music. It stops the tunes playing when it
    // starts, which is why dusk, passed false, leaves meadow alone.
    const std::uint32_t meadow = _player.PlayMusic(&kMeadow, true, 1, true);
    const std::uint32_t pop = _player.PlaySound(&kPop, true, 1);
    Settle();
    ASSERT_TRUE(Playing(meadow));
    const std::uint32_t dusk = _player.PlayMusic(&kDusk, true, 1, false);
    Settle();
    EXPECT_TRUE(Playing(meadow)) << "a tune that is not the only one plays beside the others";
    EXPECT_TRUE(Playing(dusk));
    // Asking for the same clip again makes a new entity with its own id, and the old meadow is
    // stopped like any other tune.
    const std::uint32_t meadowAgain = _player.PlayMusic(&kMeadow, true, 1, true);
    Settle();
    EXPECT_EQ(_player.Find(meadow), nullptr);
    EXPECT_EQ(_player.Find(dusk), nullptr);
    EXPECT_TRUE(Playing(meadowAgain));
    EXPECT_TRUE(Playing(pop)) << "tunes stop tunes, not sounds";

    _player.StopAllSound();
    // A stopped entity stays in the table until the next tick, so a step has to come before the
    // lookup.
    Step();
    EXPECT_EQ(_player.Find(pop), nullptr);
    EXPECT_TRUE(Playing(meadowAgain));
    _player.StopAllMusic();
    Step();
    EXPECT_EQ(_player.EntityCount(), 0u);
}

TEST_F(NormalPlayerTest, AMuteHoldsForTheEntitiesOfItsKindPlayingAndToCome) {
    const std::uint32_t pop = _player.PlaySound(&kPop, true, 1);
    const std::uint32_t tune = _player.PlayMusic(&kMeadow, true, 1, true);
    Settle();
    _player.MuteAllSound(true);
    EXPECT_TRUE(_player.Find(pop)->Source().IsMuted());
    EXPECT_FALSE(_player.Find(tune)->Source().IsMuted());
    // Chime is requested while the mute is on and its clip arrives later, so the mute must be kept
    // by the player and not merely applied to the entities present.
    const std::uint32_t chime = _player.PlaySound(&kChime, true, 1);
    Settle();
    EXPECT_TRUE(_player.Find(chime)->Source().IsMuted()) << "a later sound starts muted";
    _player.MuteAllSound(false);
    _player.MuteAllMusic(true);
    EXPECT_FALSE(_player.Find(pop)->Source().IsMuted());
    EXPECT_TRUE(_player.Find(tune)->Source().IsMuted());
}

TEST_F(NormalPlayerTest, ASoundForSecondsLoopsUntilItsTimeAndOneStoppedBeforeItsClipNeverStarts) {
    const std::uint32_t timed = _player.PlaySoundForSeconds(&kPop, 1.0f, 1);
    Settle();
    ASSERT_TRUE(Playing(timed));
    // The test never asks for a loop; playing for a set time implies it, since the clip alone
    // would end after 0.3 s.
    EXPECT_TRUE(_player.Find(timed)->IsLoop());
    // 40 steps of 0.02 s reach 0.8 s, still under the 1 s asked for; the second 40 reach 1.6 s and
    // the entity must be gone.
    for (int i = 0; i < 40; ++i) Step(0.02);  // 0.3 s clip, well past its length
    EXPECT_TRUE(Playing(timed)) << "it loops until its time is up";
    for (int i = 0; i < 40; ++i) Step(0.02);
    EXPECT_EQ(_player.Find(timed), nullptr);

    const std::uint32_t early = _player.PlaySound(&kChime, false, 1);
    // The clip is still loading here, so its late arrival must not start a sound that was already
    // stopped.
    _player.StopAudio(early);
    Settle();
    EXPECT_EQ(_player.Find(early), nullptr);
    _player.StopAudio(12345);  // not ours: nothing happens
}

TEST_F(NormalPlayerTest, DisposeStopsEverythingAndDestroysTheRoot) {
    const std::uint32_t tune = _player.PlayMusic(&kMeadow, true, 1, true);
    Settle();
    // The instance is copied out beforehand, because after Dispose the id no longer leads to an
    // entity whose state could be read.
    const SoundInstance source = _player.Find(tune)->Source();
    _player.Dispose();
    EXPECT_EQ(source.GetState(), PlaybackState::Stopped);
    EXPECT_EQ(_player.EntityCount(), 0u);
    EXPECT_FALSE(NormalPlayer::Root());
}

}  // namespace
}  // namespace torv::core
