/*
 * Encodes small event lists into bank bytes and decodes them back, then damages the bytes to see
 * what the decoder refuses and what it says. A refused bank gives an empty result and a message in
 * the caller's string. Without an owner the decoded samples are copies; with one they point into
 * the caller's bytes and share in keeping them alive. The last test leaves banks aside and checks
 * the length worked out from an Ogg stream.
 */
#include "engine/audio/audio_bank_format.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_test_support.h"

namespace torv {
namespace {

using test::Event;
using test::FakeOgg;

std::vector<AudioEventData> TwoEvents() {
    auto music = Event("event:/music/meadow", 16, true, std::string(kMusicBus));
    music.volume = 0.8f;
    return {Event("event:/ui/click", 0.1), std::move(music)};
}

TEST(AudioBankFormat, RoundTripKeepsEveryField) {
    const auto events = TwoEvents();
    std::string error;
    auto bank = DecodeAudioBank(EncodeAudioBank(events), error);
    ASSERT_TRUE(bank) << error;
    ASSERT_EQ(bank->events.size(), 2u);
    for (std::size_t i = 0; i < events.size(); ++i) {
        const auto &in = events[i], &out = bank->events[i];
        EXPECT_EQ(out.path, in.path);
        EXPECT_EQ(out.bus, in.bus);
        EXPECT_EQ(out.volume, in.volume);
        EXPECT_EQ(out.looping, in.looping);
        EXPECT_EQ(*out.ogg, *in.ogg);
    }
}

TEST(AudioBankFormat, EventsOfOneSoundShareItsSample) {
    // Event builds a new stream per call, so a and b hold equal bytes in separate buffers: sharing
    // has to come from comparing contents, not pointers. FakeOgg makes 95 bytes whatever the
    // length, so three must grow by less than 190 bytes over one.
    auto a = Event("event:/ui/open", 1), b = Event("event:/ui/dialog", 1), c = Event("event:/ui/other", 2);
    const auto one = EncodeAudioBank(std::vector{a}), three = EncodeAudioBank(std::vector{a, b, c});
    const std::size_t sample = a.ogg->size();
    EXPECT_LT(three.size(), one.size() + 2 * sample) << "the equal sample is written once";
    std::string error;
    auto bank = DecodeAudioBank(three, error);
    ASSERT_TRUE(bank) << error;
    EXPECT_EQ(bank->events[0].ogg, bank->events[1].ogg);
    EXPECT_NE(bank->events[0].ogg, bank->events[2].ogg);

    auto badIndex = one;
    // In this one-event bank the low byte of the event's sample index sits four bytes from the
    // end, so the index becomes 7 while the bank holds a single sample.
    badIndex[badIndex.size() - 4] = std::byte{7};
    EXPECT_FALSE(DecodeAudioBank(badIndex, error));
    EXPECT_NE(error.find("names sample 7 of 1"), std::string::npos) << error;
}

TEST(AudioBankFormat, WithAnOwnerSamplesAreViewsIntoTheBankThatKeepItAlive) {
    auto bytes = std::make_shared<const std::vector<std::byte>>(EncodeAudioBank(TwoEvents()));
    const std::span<const std::byte> bank = *bytes;
    const auto inside = [&](const AudioEventData& e) {
        return e.ogg->Bytes().data() >= bank.data() && e.ogg->Bytes().data() < bank.data() + bank.size();
    };
    std::string error;
    auto copied = DecodeAudioBank(bank, error);
    ASSERT_TRUE(copied) << error;
    EXPECT_FALSE(inside(copied->events[0])) << "without an owner, samples are copies";
    auto viewed = DecodeAudioBank(bank, error, bytes);
    ASSERT_TRUE(viewed) << error;
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(inside(viewed->events[i])) << i;
        EXPECT_EQ(*viewed->events[i].ogg, *copied->events[i].ogg) << i;
    }
    // From here the weak pointer tells whether the bytes live. `copied` is still in scope and must
    // not hold them; `bank` is a bare span and dangles once `viewed` is reset.
    const std::weak_ptr<const std::vector<std::byte>> watch = bytes;
    bytes.reset();
    EXPECT_FALSE(watch.expired()) << "the samples keep the bank's bytes";
    viewed.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(AudioBankFormat, EveryCutIsRefused) {
    const auto bytes = EncodeAudioBank(TwoEvents());
    // The full size is left out because it decodes. `error` is new in each pass, so a message from
    // an earlier cut cannot satisfy the check.
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        std::string error;
        EXPECT_FALSE(DecodeAudioBank(std::span(bytes).first(size), error)) << "cut at " << size;
        EXPECT_FALSE(error.empty());
    }
}

TEST(AudioBankFormat, RefusesWhatIsNotABank) {
    auto good = EncodeAudioBank(TwoEvents());
    auto wrongMagic = good;
    wrongMagic[0] = std::byte{'X'};
    auto wrongVersion = good;
    wrongVersion[4] = std::byte{9};
    auto trailing = good;
    trailing.push_back(std::byte{0});
    const auto noPath = EncodeAudioBank(std::vector{Event("", 1)});
    const struct {
        const char* name;
        std::vector<std::byte> bytes;
        const char* says;
    } cases[] = {{"magic", wrongMagic, "not a sound bank"},
                 {"version", wrongVersion, "version 9"},
                 {"trailing", trailing, "after its last event"},
                 {"no path", noPath, "no path"}};
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(DecodeAudioBank(c.bytes, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
}

TEST(AudioBankFormat, OggLengthComesFromTheLastPage) {
    EXPECT_NEAR(*OggVorbisDuration(FakeOgg(2.5)), 2.5, 1e-9);
    // At 22050 Hz the last page says 22050 samples, which is 1 s; assuming 48000 would give about
    // 0.46 s.
    EXPECT_NEAR(*OggVorbisDuration(FakeOgg(1, 22050)), 1, 1e-9);
    const std::string text = "RIFF....WAVEfmt not an ogg stream at all";
    EXPECT_FALSE(OggVorbisDuration(std::as_bytes(std::span(text))));
    auto cut = FakeOgg(1);
    cut.resize(30);  // the identification packet is cut off
    EXPECT_FALSE(OggVorbisDuration(cut));
}

}  // namespace
}  // namespace torv
