#pragma once
/// The byte level of the save archive: little-endian primitives, length-prefixed texts and
/// arrays, and sub-streams. The writer grows a buffer in memory; the reader walks a buffer held
/// whole and checks every length and count it reads against what is left, so that no damaged file
/// can make it read past the end or allocate more than the file could hold.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "save/archive/archive_value.h"

namespace torv::save {

/// The largest text (in UTF-8 bytes) and the largest count the format can hold.
inline constexpr std::int32_t kArchiveMaxLength = 32767;
/// A count of -1 marks an absent array.
inline constexpr std::int16_t kArchiveAbsent = -1;

class ArchiveWriteStream {
public:
    // Inline, as a save writes tens of thousands of them.
    void WriteInt8(std::uint8_t v) { Raw(&v, 1); }
    void WriteBool(bool v) { WriteInt8(v ? 1 : 0); }
    void WriteInt16(std::int16_t v) { Raw(&v, 2); }
    void WriteInt32(std::int32_t v) { Raw(&v, 4); }
    void WriteUInt32(std::uint32_t v) { Raw(&v, 4); }
    void WriteInt64(std::int64_t v) { Raw(&v, 8); }
    void WriteFloat(float v) { Raw(&v, 4); }
    void WriteDouble(double v) { Raw(&v, 8); }
    /// A text longer than the format holds is cut at the last whole UTF-8 character that fits.
    void WriteString(std::string_view text) {
        const std::string_view fit = Fit(text);
        WriteInt16(static_cast<std::int16_t>(fit.size()));
        Raw(fit.data(), fit.size());
    }
    void WriteBigInteger(const BigInteger& v) { WriteString(v.text); }
    /// A record's key, already fitted to the format, and its tag: one check for room for both.
    void WriteKey(std::string_view key, std::uint8_t tag) { WriteKeyed(key, tag, Nothing{}); }
    /// The same followed by a value of fixed size as it lies in memory.
    template <class T>
        requires std::is_trivially_copyable_v<T>
    void WriteKeyed(std::string_view key, std::uint8_t tag, const T& value) {
        constexpr std::size_t valueSize = std::is_empty_v<T> ? 0 : sizeof(T);
        const std::size_t n = sizeof(std::int16_t) + key.size() + 1 + valueSize;
        if (_pos + n > _bytes.size()) Grow(_pos + n);
        std::uint8_t* at = _bytes.data() + _pos;
        const auto length = static_cast<std::int16_t>(key.size());
        std::memcpy(at, &length, sizeof length);
        CopyShort(at + sizeof length, key.data(), key.size());
        at += sizeof length + key.size();
        *at = tag;
        if constexpr (valueSize > 0) std::memcpy(at + 1, &value, valueSize);
        _pos += n;
        _size = std::max(_size, _pos);
    }
    // Absent arrays are written as count -1. Arrays longer than the format holds keep their head.
    void WriteArrayBool(const std::vector<bool>* values);
    void WriteArrayInt32(const std::vector<std::int32_t>* values);
    void WriteArray2Int32(const Grid<std::int32_t>* grid);
    void WriteArrayBigInteger(const std::vector<BigInteger>* values);
    void WriteArray2BigInteger(const Grid<BigInteger>* grid);
    void WriteArrayString(const std::vector<std::string>* values);
    /// Another stream as a sub-stream: its length as int32, then its bytes.
    void WriteStream(const ArchiveWriteStream& sub) { WriteBytes(sub.Bytes()); }
    void WriteBytes(std::span<const std::uint8_t> bytes);
    /// Starts a sub-stream written in place: its length is left to `EndStream`. Where its bytes begin.
    std::size_t BeginStream();
    /// Fills in the length of the sub-stream whose bytes begin at `body`: all written since.
    void EndStream(std::size_t body);
    /// Puts the bytes from `from` to the end in the place of [begin, end), which go; the bytes
    /// between `end` and `from` follow them. The write position stays at the end.
    void ReplaceWithTail(std::size_t begin, std::size_t end, std::size_t from);

    /// Writes all bytes to the file, replacing it; the byte count, 0 (and nothing written) when
    /// empty. Throws `std::runtime_error` on a file error.
    std::size_t Save(const std::filesystem::path& path) const;

    /// Moves the write position (to fill in a header); writes there overwrite.
    void Seek(std::size_t position) { _pos = position; }
    std::size_t Position() const { return _pos; }
    std::span<const std::uint8_t> Bytes() const { return {_bytes.data(), _size}; }
    /// The bytes written, as a buffer of their own size.
    ArchiveBytes& Buffer() {
        _bytes.resize(_size);
        return _bytes;
    }
    std::size_t Size() const { return _size; }

    /// The UTF-8 prefix of `text` that the format holds, ending on a character boundary.
    static std::string_view Fit(std::string_view text) {
        return text.size() <= static_cast<std::size_t>(kArchiveMaxLength) ? text : Cut(text);
    }

private:
    struct Nothing {};
    /// Copies a few bytes without a call: keys are mostly shorter than 32 bytes.
    static void CopyShort(std::uint8_t* to, const char* from, std::size_t n) {
        if (n >= 16 && n <= 32) {
            std::memcpy(to, from, 16);
            std::memcpy(to + n - 16, from + n - 16, 16);
        } else if (n >= 8 && n < 16) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n >= 4 && n < 8) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n > 0 && n < 4) {
            to[0] = static_cast<std::uint8_t>(from[0]);
            to[n / 2] = static_cast<std::uint8_t>(from[n / 2]);
            to[n - 1] = static_cast<std::uint8_t>(from[n - 1]);
        } else if (n > 32) {
            std::memcpy(to, from, n);
        }
    }
    void Raw(const void* data, std::size_t n) {
        if (n == 0) return;  // an empty record's sub-stream: nothing to copy, and `data` may be null
        if (_pos + n > _bytes.size()) Grow(_pos + n);
        std::memcpy(_bytes.data() + _pos, data, n);
        _pos += n;
        _size = std::max(_size, _pos);
    }
    /// Makes room for `needed` bytes in all, at least doubling.
    void Grow(std::size_t needed);
    /// `text` cut at the last whole UTF-8 character within the format's longest text.
    static std::string_view Cut(std::string_view text);
    void Count(std::size_t n);

    /// Grown ahead of the writes, so that a value is a copy and not a resize; `_size` are written.
    ArchiveBytes _bytes;
    std::size_t _size = 0;
    std::size_t _pos = 0;
};

class ArchiveReadStream {
public:
    ArchiveReadStream() = default;
    explicit ArchiveReadStream(ArchiveBytes bytes) : _bytes(std::move(bytes)) {}

    /// Reads the whole file and positions at 0; false and the error's text on a file error.
    bool Load(const std::filesystem::path& path, std::string& error);

    // Each throws `ArchiveError` when the stream ends inside the value or a length is malformed.
    std::uint8_t ReadByte();
    bool ReadBool() { return ReadByte() == 1; }
    std::int16_t ReadShort();
    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    std::int64_t ReadInt64();
    float ReadFloat();
    double ReadDouble();
    std::string ReadString();
    BigInteger ReadBigInteger() { return BigInteger{ReadString()}; }
    // Nothing for count -1.
    std::optional<std::vector<bool>> ReadArrayBool();
    std::optional<std::vector<std::int32_t>> ReadArrayInt32();
    std::optional<Grid<std::int32_t>> ReadArray2Int32();
    std::optional<std::vector<BigInteger>> ReadArrayBigInteger();
    std::optional<Grid<BigInteger>> ReadArray2BigInteger();
    std::optional<std::vector<std::string>> ReadArrayString();
    /// A sub-stream's bytes: an int32 length and that many bytes.
    ArchiveBytes ReadStreamBytes();
    ArchiveReadStream ReadStream() { return ArchiveReadStream(ReadStreamBytes()); }

    bool CanRead() const { return _pos < _bytes.size(); }
    std::size_t Remaining() const { return _bytes.size() - _pos; }
    std::size_t Position() const { return _pos; }
    void Seek(std::size_t position) { _pos = position < _bytes.size() ? position : _bytes.size(); }
    std::span<const std::uint8_t> Bytes() const { return _bytes; }

    /// Throws unless `count` items of at least `minBytes` each fit in what is left.
    void Require(std::size_t count, std::size_t minBytes) const;
    /// A count of an array (-1 absent, else 0..32767, and no more items than bytes left allow).
    std::int16_t ReadCount(std::size_t minItemBytes);

private:
    void Raw(void* out, std::size_t n);

    ArchiveBytes _bytes;
    std::size_t _pos = 0;
};

}  // namespace torv::save
