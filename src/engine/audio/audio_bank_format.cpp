/*
 * Turns a list of sound events into one block of bytes and back, and reads the playing time out of
 * Ogg bytes. Encoding first merges equal sounds into a sample table, then writes that table ahead
 * of the events, which refer to it by index. Decoding walks the same fields in the same order
 * through a bounds-checked cursor and gives up at the first one that fails, so writer and reader
 * have to change together, along with the version number.
 */
#include "engine/audio/audio_bank_format.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace torv {
namespace {

// Single characters rather than a string literal, so sizeof is 4 with no terminating zero written
// or compared.
constexpr char kMagic[4] = {'T', 'V', 'A', 'B'};
constexpr std::uint32_t kVersion = 2;
constexpr std::uint8_t kLoopFlag = 1;

class Writer {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const std::byte*>(data);
        out.insert(out.end(), p, p + size);
    }
    // The argument's type decides how many bytes land in the bank, which is why callers cast sizes
    // to a fixed width: an uncast size_t would take 8 bytes on a 64-bit build where the reader
    // expects 4.
    template <class T>
    void Number(T value) {
        static_assert(std::endian::native == std::endian::little, "bank numbers are little-endian");
        Bytes(&value, sizeof value);
    }
    void Text(std::string_view text) {
        Number(static_cast<std::uint16_t>(text.size()));
        Bytes(text.data(), text.size());
    }
    std::vector<std::byte> out;
};

/// Reads forward through untrusted bytes; every read checks the remaining length.
class Reader {
public:
    explicit Reader(std::span<const std::byte> bytes) : _bytes(bytes) {}

    bool Bytes(void* out, std::size_t size) {
        // _at never passes the end, so the subtraction cannot wrap, whereas _at + size might. At
        // offset 10 of 12 bytes, a request for 4 fails because 4 > 2, and neither the output nor
        // the cursor changes.
        if (size > _bytes.size() - _at) return false;
        std::memcpy(out, _bytes.data() + _at, size);
        _at += size;
        return true;
    }
    template <class T>
    bool Number(T& value) {
        return Bytes(&value, sizeof value);
    }
    bool Text(std::string& text) {
        std::uint16_t size = 0;
        if (!Number(size) || size > _bytes.size() - _at) return false;
        text.assign(reinterpret_cast<const char*>(_bytes.data() + _at), size);
        _at += size;
        return true;
    }
    // The result points into the input without copying, so it is valid only while those bytes are.
    bool Blob(std::span<const std::byte>& blob) {
        std::uint32_t size = 0;
        if (!Number(size) || size > _bytes.size() - _at) return false;
        blob = _bytes.subspan(_at, size);
        _at += size;
        return true;
    }
    bool AtEnd() const { return _at == _bytes.size(); }

private:
    std::span<const std::byte> _bytes;
    std::size_t _at = 0;
};

// Copies the bytes out because p may be unaligned; the caller checks that sizeof(T) bytes are
// there.
template <class T>
T ReadLittle(const std::byte* p) {
    T value;
    std::memcpy(&value, p, sizeof value);
    return value;
}

}  // namespace

std::shared_ptr<const OggBytes> OggBytes::Own(std::vector<std::byte> bytes) {
    auto ogg = std::make_shared<OggBytes>();
    ogg->_own = std::move(bytes);
    // Taken after the move, so that the span covers the member's storage and not the parameter's.
    ogg->_bytes = ogg->_own;
    return ogg;
}

std::shared_ptr<const OggBytes> OggBytes::View(std::span<const std::byte> bytes, std::shared_ptr<const void> owner) {
    auto ogg = std::make_shared<OggBytes>();
    ogg->_owner = std::move(owner);
    ogg->_bytes = bytes;
    return ogg;
}

// Compares contents, so a copy and a view of the same bytes are equal; the encoder relies on this
// to merge sounds.
bool operator==(const OggBytes& a, const OggBytes& b) {
    return std::ranges::equal(a._bytes, b._bytes);
}

std::vector<std::byte> EncodeAudioBank(std::span<const AudioEventData> events) {
    std::vector<const OggBytes*> samples;
    std::vector<std::uint32_t> sampleOf;
    // Stands in for events without a sound: they share one empty sample and read back with a
    // non-null, zero-length ogg. Being static, it outlives the pointers kept in samples.
    static const OggBytes kNoSound;
    for (const AudioEventData& e : events) {
        const auto* bytes = e.ogg ? e.ogg.get() : &kNoSound;
        auto same = std::find_if(samples.begin(), samples.end(), [&](const auto* s) { return *s == *bytes; });
        if (same == samples.end()) same = samples.insert(samples.end(), bytes);
        // Runs parallel to events: sounds A, B, A give samples {A, B} and sampleOf {0, 1, 0}.
        sampleOf.push_back(static_cast<std::uint32_t>(same - samples.begin()));
    }

    Writer w;
    w.Bytes(kMagic, sizeof kMagic);
    w.Number(kVersion);
    w.Number(static_cast<std::uint32_t>(samples.size()));
    for (const auto* s : samples) {
        w.Number(static_cast<std::uint32_t>(s->size()));
        w.Bytes(s->Bytes().data(), s->size());
    }
    w.Number(static_cast<std::uint32_t>(events.size()));
    for (std::size_t i = 0; i < events.size(); ++i) {
        const AudioEventData& e = events[i];
        w.Text(e.path);
        w.Text(e.bus);
        w.Number(e.volume);
        // Both branches are std::uint8_t, so one byte is written; a plain 0 would make the
        // expression an int and write four.
        w.Number(e.looping ? kLoopFlag : std::uint8_t{0});
        w.Number(sampleOf[i]);
    }
    // A member of a local is not moved implicitly, so without std::move the whole bank would be
    // copied.
    return std::move(w.out);
}

std::optional<AudioBankData> DecodeAudioBank(std::span<const std::byte> bytes, std::string& error,
                                             const std::shared_ptr<const void>& owner) {
    Reader r(bytes);
    char magic[4];
    std::uint32_t version = 0, sampleCount = 0, eventCount = 0;
    if (!r.Bytes(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0) {
        error = "not a sound bank";
        return std::nullopt;
    }
    if (!r.Number(version) || version != kVersion) {
        // Reports version 0 when the input ends before the number, as the variable then keeps its
        // initial value.
        error = "sound bank version " + std::to_string(version) + ", expected " + std::to_string(kVersion);
        return std::nullopt;
    }
    if (!r.Number(sampleCount)) {
        error = "sound bank cut short in its header";
        return std::nullopt;
    }
    std::vector<std::shared_ptr<const OggBytes>> samples;
    // Nothing is reserved from the count, so a huge value in a short input fails at the first
    // missing sample instead of allocating for it.
    for (std::uint32_t i = 0; i < sampleCount; ++i) {
        std::span<const std::byte> sample;
        if (!r.Blob(sample)) {
            error = "sound bank cut short in sample " + std::to_string(i + 1) + " of " + std::to_string(sampleCount);
            return std::nullopt;
        }
        samples.push_back(owner ? OggBytes::View(sample, owner)
                                : OggBytes::Own(std::vector<std::byte>(sample.begin(), sample.end())));
    }
    if (!r.Number(eventCount)) {
        error = "sound bank cut short before its events";
        return std::nullopt;
    }
    AudioBankData bank;
    for (std::uint32_t i = 0; i < eventCount; ++i) {
        AudioEventData e;
        std::uint8_t flags = 0;
        std::uint32_t sample = 0;
        if (!r.Text(e.path) || !r.Text(e.bus) || !r.Number(e.volume) || !r.Number(flags) || !r.Number(sample)) {
            error = "sound bank cut short in event " + std::to_string(i + 1) + " of " + std::to_string(eventCount);
            return std::nullopt;
        }
        if (e.path.empty()) {
            error = "sound bank event " + std::to_string(i + 1) + " has no path";
            return std::nullopt;
        }
        if (sample >= samples.size()) {
            error = "sound bank event " + e.path + " names sample " + std::to_string(sample) + " of " +
                    std::to_string(samples.size());
            return std::nullopt;
        }
        // Other flag bits are ignored.
        e.looping = (flags & kLoopFlag) != 0;
        e.ogg = samples[sample];
        bank.events.push_back(std::move(e));
    }
    if (!r.AtEnd()) {
        error = "sound bank has bytes after its last event";
        return std::nullopt;
    }
    return bank;
}

std::optional<double> OggVorbisDuration(std::span<const std::byte> ogg) {
    // First page: 27-byte header, a segment table, then the identification packet "\x01vorbis",
    // whose sample rate follows a 4-byte version and a 1-byte channel count.
    constexpr std::size_t kPageHeader = 27, kGranuleAt = 6, kSegmentsAt = 26;
    // The hex escape ends at the v, which is no hex digit, so kIdent is 7 characters long.
    constexpr std::string_view kCapture = "OggS", kIdent = "\x01vorbis";
    auto matches = [&](std::size_t at, std::string_view what) {
        return at + what.size() <= ogg.size() && std::memcmp(ogg.data() + at, what.data(), what.size()) == 0;
    };
    if (!matches(0, kCapture) || ogg.size() < kPageHeader) return std::nullopt;
    // The segment table has one byte per segment: with one segment the packet starts at 28, and
    // the rate fills bytes 40 to 43.
    const std::size_t ident = kPageHeader + std::to_integer<std::size_t>(ogg[kSegmentsAt]);
    if (!matches(ident, kIdent) || ident + 16 > ogg.size()) return std::nullopt;
    const auto rate = ReadLittle<std::uint32_t>(ogg.data() + ident + 12);
    if (rate == 0) return std::nullopt;
    // The last page's granule position is the stream's length in samples.
    for (std::size_t at = ogg.size() - kPageHeader + 1; at-- > 0;) {
        // The scan runs backwards from the last offset where a whole page header fits, so the
        // granule read stays in bounds. It ends at offset 0 at the latest, where the capture has
        // already matched.
        if (!matches(at, kCapture)) continue;
        const auto granule = ReadLittle<std::int64_t>(ogg.data() + at + kGranuleAt);
        if (granule < 0) return std::nullopt;
        // A granule of 96000 at a rate of 48000 gives 2.0 seconds.
        return static_cast<double>(granule) / rate;
    }
    return std::nullopt;
}

}  // namespace torv
