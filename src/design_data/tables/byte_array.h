#pragma once
/// A growable little-endian byte buffer with one position shared by reading and writing. Under the
/// table loader and the map-file reader. Reads past the end throw `ByteArrayError`.
#include <algorithm>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace torv::design_data {

struct ByteArrayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// An integer grid vector, as map files store it.
struct Vector2Int {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const Vector2Int&) const = default;
};

class ByteArray {
public:
    ByteArray() = default;
    explicit ByteArray(std::int32_t buffSize) { _buff.reserve(static_cast<std::size_t>(std::max(buffSize, 0))); }
    explicit ByteArray(std::span<const std::uint8_t> buff) : _buff(buff.begin(), buff.end()) {}
    ByteArray(std::span<const std::uint8_t> buff, std::int32_t start, std::int32_t size);

    bool ReadAvailable() const { return _position < _buff.size(); }
    std::int32_t Position() const { return static_cast<std::int32_t>(_position); }
    void SetPosition(std::int32_t position);
    std::int32_t Length() const { return static_cast<std::int32_t>(_buff.size()); }
    /// A copy of the whole content, whatever the position.
    std::vector<std::uint8_t> Bytes() const { return _buff; }
    std::span<const std::uint8_t> View() const { return _buff; }

    std::uint8_t ReadByte();
    std::int8_t ReadSByte() { return static_cast<std::int8_t>(ReadByte()); }
    bool ReadBool() { return ReadByte() != 0; }
    std::int16_t ReadShort() { return static_cast<std::int16_t>(ReadLe(2)); }
    std::uint16_t ReadUshort() { return static_cast<std::uint16_t>(ReadLe(2)); }
    std::int32_t ReadInt() { return static_cast<std::int32_t>(ReadLe(4)); }
    std::uint32_t ReadUint() { return static_cast<std::uint32_t>(ReadLe(4)); }
    std::int64_t ReadLong() { return static_cast<std::int64_t>(ReadLe(8)); }
    std::uint64_t ReadUlong() { return ReadLe(8); }
    float ReadFloat();
    double ReadDouble();
    /// int32 byte length, then UTF-8 (bad sequences become U+FFFD).
    std::string ReadUTF();
    /// LEB128 byte length (at most five bytes), then UTF-8.
    std::string ReadString();
    Vector2Int ReadVector2Int();
    /// The next `length` bytes; fewer when the data ends first.
    std::vector<std::uint8_t> ReadBytes(std::int32_t length);

    std::int16_t ReadShortB() { return static_cast<std::int16_t>(ReadBe(2)); }
    std::uint16_t ReadUShortB() { return static_cast<std::uint16_t>(ReadBe(2)); }
    std::int32_t ReadIntB() { return static_cast<std::int32_t>(ReadBe(4)); }
    std::uint32_t ReadUIntB() { return static_cast<std::uint32_t>(ReadBe(4)); }
    std::int64_t ReadLongB() { return static_cast<std::int64_t>(ReadBe(8)); }
    std::uint64_t ReadULongB() { return ReadBe(8); }
    std::uint8_t ReadByteB() { return ReadByte(); }

    void WriteByte(std::uint8_t v) { Put(&v, 1); }
    void WriteSByte(std::int8_t v) { WriteByte(static_cast<std::uint8_t>(v)); }
    void WriteShort(std::int16_t v) { WriteLe(static_cast<std::uint16_t>(v), 2); }
    void WriteUshort(std::uint16_t v) { WriteLe(v, 2); }
    void WriteInt(std::int32_t v) { WriteLe(static_cast<std::uint32_t>(v), 4); }
    void WriteUint(std::uint32_t v) { WriteLe(v, 4); }
    void WriteLong(std::int64_t v) { WriteLe(static_cast<std::uint64_t>(v), 8); }
    void WriteUlong(std::uint64_t v) { WriteLe(v, 8); }
    void WriteFloat(float v);
    /// The form `ReadString` reads.
    void WriteString(std::string_view value);
    /// The whole content of another buffer, raw.
    void WriteStream(const ByteArray& stream) { Put(stream._buff.data(), stream._buff.size()); }
    void WriteByteB(std::uint8_t v) { WriteByte(v); }
    void WriteShortB(std::int16_t v) { WriteBe(static_cast<std::uint16_t>(v), 2); }
    void WriteUShortB(std::uint16_t v) { WriteBe(v, 2); }
    void WriteIntB(std::int32_t v) { WriteBe(static_cast<std::uint32_t>(v), 4); }
    void WriteUIntB(std::uint32_t v) { WriteBe(v, 4); }
    void WriteLongB(std::int64_t v) { WriteBe(static_cast<std::uint64_t>(v), 8); }
    void WriteULongB(std::uint64_t v) { WriteBe(v, 8); }

    /// Releases the buffer; a second call does nothing.
    void Dispose();
    bool IsDisposed() const { return _disposed; }

private:
    std::uint64_t ReadLe(int width);
    std::uint64_t ReadBe(int width);
    void WriteLe(std::uint64_t v, int width);
    void WriteBe(std::uint64_t v, int width);
    void Put(const void* data, std::size_t size);
    void Need(std::size_t size) const;

    std::vector<std::uint8_t> _buff;
    std::size_t _position = 0;
    bool _disposed = false;
};

}  // namespace torv::design_data
