#pragma once
/// The sound bank file: a small index of events, each naming its Ogg Vorbis sample and how it
/// plays. Events with the same sound share one sample. Written by the packer, read by
/// `AudioBanks`. All numbers are little-endian.
///
///   "TVAB"  u32 version
///   u32 sample count, per sample: u32 size, Ogg bytes
///   u32 event count, per event: u16 path length, path, u16 bus length, bus, f32 volume,
///                               u8 flags (1 = loops), u32 sample index
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torv {

inline constexpr std::string_view kSfxBus = "bus:/Sfx";
inline constexpr std::string_view kMusicBus = "bus:/Music";

/// A sound's Ogg Vorbis bytes: a copy of their own, or a view into bytes that something else
/// holds (a bank read in place), kept alive with them.
class OggBytes {
public:
    static std::shared_ptr<const OggBytes> Own(std::vector<std::byte> bytes);
    /// `owner` keeps `bytes` alive and unchanged for as long as the view lives.
    static std::shared_ptr<const OggBytes> View(std::span<const std::byte> bytes, std::shared_ptr<const void> owner);

    std::span<const std::byte> Bytes() const { return _bytes; }
    std::size_t size() const { return _bytes.size(); }
    friend bool operator==(const OggBytes& a, const OggBytes& b);

private:
    std::vector<std::byte> _own;
    std::shared_ptr<const void> _owner;
    std::span<const std::byte> _bytes;
};

/// One sound event of a bank.
struct AudioEventData {
    std::string path;  ///< "event:/ui/click"
    std::string bus{kSfxBus};
    float volume = 1;
    bool looping = false;
    /// Shared between the events of one sound.
    std::shared_ptr<const OggBytes> ogg;
};

/// What a bank holds once read: its events in file order; events of one sample share its bytes.
struct AudioBankData {
    std::vector<AudioEventData> events;
};

/// Writes each distinct sound once, however many events play it.
std::vector<std::byte> EncodeAudioBank(std::span<const AudioEventData> events);

/// The bank in `bytes`, or nothing with `error` saying what is wrong (not a bank, another version,
/// cut short, an empty path, a sample index out of range). With an `owner` that keeps `bytes`
/// alive, the samples are views into them; without, copies.
std::optional<AudioBankData> DecodeAudioBank(std::span<const std::byte> bytes, std::string& error,
                                             const std::shared_ptr<const void>& owner = nullptr);

/// Length in seconds of an Ogg Vorbis stream, from its header and its last page; nothing when the
/// bytes are not Ogg Vorbis.
std::optional<double> OggVorbisDuration(std::span<const std::byte> ogg);

}  // namespace torv
