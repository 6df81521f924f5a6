/*
 * Reads and writes binary values in a byte buffer that the object owns, at a single position
 * shared by reading and writing. Fixed-size reads check the remaining length first and throw
 * `ByteArrayError` when it is too short, while writes go through `Put`, which grows the buffer.
 * Texts are length-prefixed and are cleaned to valid UTF-8 when read.
 */
#include "design_data/tables/byte_array.h"

#include <bit>
#include <cstring>
#include <utility>

#include <fmt/format.h>

namespace torv::design_data {

namespace {
// Five groups of seven bits give 35 bits, enough for a 32-bit length.
constexpr int kMaxLeb128Bytes = 5;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

/// The range a sequence's second byte must lie in after its lead byte, which keeps out overlong
/// forms, surrogate halves and code points past U+10FFFF.
std::pair<std::uint8_t, std::uint8_t> SecondByteRange(std::uint8_t lead) {
    // For example, E0 80 80 would be an overlong form of U+0000, so after E0 the second byte must
    // be at least A0.
    switch (lead) {
        case 0xE0:
            return {0xA0, 0xBF};
        case 0xED:
            return {0x80, 0x9F};
        case 0xF0:
            return {0x90, 0xBF};
        case 0xF4:
            return {0x80, 0x8F};
        default:
            return {0x80, 0xBF};
    }
}

/// Copies UTF-8, replacing each malformed sequence with U+FFFD.
std::string CleanUtf8(std::span<const std::uint8_t> in) {
    std::string out;
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const std::uint8_t c = in[i];
        // C0 and C1 could only start overlong forms, so they get -1 like stray continuation bytes.
        const int extra = c < 0x80                 ? 0
                          : c >= 0xC2 && c <= 0xDF ? 1
                          : c >= 0xE0 && c <= 0xEF ? 2
                          : c >= 0xF0 && c <= 0xF4 ? 3
                                                   : -1;
        // The test for -1 comes first, since the cast would turn it into a huge number.
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < in.size();
        if (ok && extra > 0) {
            const auto [low, high] = SecondByteRange(c);
            ok = in[i + 1] >= low && in[i + 1] <= high;
            for (int k = 2; k <= extra; ++k)
                if ((in[i + k] & 0xC0) != 0x80) ok = false;
        }
        // Only one byte is skipped, so ED A0 80 yields three replacement characters and the result
        // can be longer than the input.
        if (!ok) {
            out += kReplacement;
            ++i;
            continue;
        }
        out.append(reinterpret_cast<const char*>(in.data() + i), static_cast<std::size_t>(extra) + 1);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}
}  // namespace

ByteArray::ByteArray(std::span<const std::uint8_t> buff, std::int32_t start, std::int32_t size) {
    // Signs are checked before the casts: a start of -1 with size 1 would otherwise wrap to 0 and
    // pass.
    if (start < 0 || size < 0 || static_cast<std::size_t>(start) + static_cast<std::size_t>(size) > buff.size())
        throw ByteArrayError(fmt::format("range {}+{} outside {} bytes", start, size, buff.size()));
    _buff.assign(buff.begin() + start, buff.begin() + start + size);
}

void ByteArray::SetPosition(std::int32_t position) {
    // A position past the end is accepted; a later read throws there, and a later write fills the
    // gap.
    if (position < 0) throw ByteArrayError(fmt::format("negative position {}", position));
    _position = static_cast<std::size_t>(position);
}

void ByteArray::Need(std::size_t size) const {
    if (_position + size > _buff.size())
        throw ByteArrayError(
            fmt::format("reading {} bytes at {} runs past the end ({} bytes)", size, _position, _buff.size()));
}

std::uint8_t ByteArray::ReadByte() {
    Need(1);
    return _buff[_position++];
}

std::uint64_t ByteArray::ReadLe(int width) {
    Need(static_cast<std::size_t>(width));
    std::uint64_t v = 0;
    // Starts from the last byte, so 34 12 gives 0x1234; `ReadBe` gives 0x3412.
    for (int i = width - 1; i >= 0; --i) v = (v << 8) | _buff[_position + static_cast<std::size_t>(i)];
    _position += static_cast<std::size_t>(width);
    return v;
}

std::uint64_t ByteArray::ReadBe(int width) {
    Need(static_cast<std::size_t>(width));
    std::uint64_t v = 0;
    for (int i = 0; i < width; ++i) v = (v << 8) | _buff[_position + static_cast<std::size_t>(i)];
    _position += static_cast<std::size_t>(width);
    return v;
}

float ByteArray::ReadFloat() {
    return std::bit_cast<float>(static_cast<std::uint32_t>(ReadLe(4)));
}
double ByteArray::ReadDouble() {
    return std::bit_cast<double>(ReadLe(8));
}

std::string ByteArray::ReadUTF() {
    // The length counts bytes, not characters, and has already been consumed if a later check
    // throws.
    const std::int32_t n = ReadInt();
    if (n < 0) throw ByteArrayError(fmt::format("negative text length {}", n));
    Need(static_cast<std::size_t>(n));
    auto s = CleanUtf8(std::span(_buff).subspan(_position, static_cast<std::size_t>(n)));
    _position += static_cast<std::size_t>(n);
    return s;
}

std::string ByteArray::ReadString() {
    std::uint32_t n = 0;
    for (int i = 0;; ++i) {
        if (i == kMaxLeb128Bytes) throw ByteArrayError("text length longer than five bytes");
        const std::uint8_t b = ReadByte();
        // The low seven bits come first: AC 02 gives 44 + (2 << 7) = 300.
        n |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
        if ((b & 0x80) == 0) break;
    }
    Need(n);
    auto s = CleanUtf8(std::span(_buff).subspan(_position, n));
    _position += n;
    return s;
}

Vector2Int ByteArray::ReadVector2Int() {
    const std::int32_t x = ReadInt();
    return {x, ReadInt()};
}

std::vector<std::uint8_t> ByteArray::ReadBytes(std::int32_t length) {
    // Unlike the other reads, this one shortens the result instead of throwing: with 10 bytes,
    // position 8 and length 5 it returns 2 bytes.
    if (length <= 0 || _position >= _buff.size()) return {};
    const std::size_t n = std::min(static_cast<std::size_t>(length), _buff.size() - _position);
    std::vector<std::uint8_t> out(_buff.begin() + static_cast<std::ptrdiff_t>(_position),
                                  _buff.begin() + static_cast<std::ptrdiff_t>(_position + n));
    _position += n;
    return out;
}

void ByteArray::WriteFloat(float v) {
    WriteLe(std::bit_cast<std::uint32_t>(v), 4);
}

void ByteArray::WriteString(std::string_view value) {
    auto n = static_cast<std::uint32_t>(value.size());
    // The loop runs at least once, so an empty text still writes a zero length byte.
    do {
        std::uint8_t b = n & 0x7F;
        n >>= 7;
        if (n) b |= 0x80;
        WriteByte(b);
    } while (n);
    Put(value.data(), value.size());
}

void ByteArray::WriteLe(std::uint64_t v, int width) {
    // Eight bytes is the largest width this can hold.
    std::uint8_t bytes[8];
    for (int i = 0; i < width; ++i) bytes[i] = static_cast<std::uint8_t>(v >> (8 * i));
    Put(bytes, static_cast<std::size_t>(width));
}

void ByteArray::WriteBe(std::uint64_t v, int width) {
    std::uint8_t bytes[8];
    for (int i = 0; i < width; ++i) bytes[i] = static_cast<std::uint8_t>(v >> (8 * (width - 1 - i)));
    Put(bytes, static_cast<std::size_t>(width));
}

void ByteArray::Put(const void* data, std::size_t size) {
    // Writing inside the buffer overwrites and keeps its size; only the part past the end makes it
    // grow.
    if (_position + size > _buff.size()) _buff.resize(_position + size, 0);  // fills a gap with zeros
    // An empty text may have a null data pointer, which `memcpy` must not receive.
    if (size) std::memcpy(_buff.data() + _position, data, size);
    _position += size;
}

void ByteArray::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Swapping with an empty vector releases the memory, which `clear` would keep as capacity.
    std::vector<std::uint8_t>().swap(_buff);
    _position = 0;
}

}  // namespace torv::design_data
