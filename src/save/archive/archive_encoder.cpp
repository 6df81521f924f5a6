#include "save/archive/archive_encoder.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "engine/core/log.h"
#include "save/archive/archive_stream.h"

namespace torv::save {

namespace {

/// A repeated key is looked for by its hash first. Keys are short texts, mixed eight bytes a step.
std::uint64_t HashKey(std::string_view key) {
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    std::uint64_t hash = key.size() * kMultiplier;
    const auto mix = [&](std::uint64_t word) {
        hash = (hash ^ word) * kMultiplier;
        hash ^= hash >> 29;
    };
    const char* p = key.data();
    std::size_t left = key.size();
    for (; left >= sizeof(std::uint64_t); p += sizeof(std::uint64_t), left -= sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        mix(word);
    }
    if (left > 0) {
        std::uint64_t word = 0;
        std::memcpy(&word, p, left);
        mix(word);
    }
    return hash ^ (hash >> 32);
}

constexpr unsigned kMarkBits = 64, kMarkBitsShift = 6, kMarkWords = 3;
static_assert(std::is_same_v<std::size_t, std::uint64_t>, "a record's marks fill the three words of an entry");

/// One of the three words of a record's marks entry.
template <class Entry>
std::uint64_t& MarkWord(Entry& marks, unsigned word) {
    switch (word) {
        case 0:
            return marks.hash;
        case 1:
            return marks.begin;
        default:
            return marks.end;
    }
}

/// The key of the record that starts at `begin`, as written.
std::string_view KeyAt(std::span<const std::uint8_t> bytes, std::size_t begin) {
    std::int16_t length;
    std::memcpy(&length, bytes.data() + begin, sizeof length);
    return {reinterpret_cast<const char*>(bytes.data() + begin + sizeof length), static_cast<std::size_t>(length)};
}

}  // namespace

// A record's first entry in the list of written keys is no key: its three words are the record's
// marks, one bit set for each key hash written in it, so that most keys need no look through the
// record's earlier keys for a repeat.
ArchiveEncoder::ArchiveEncoder(ArchiveWriteStream& out) : _out(out), _keys(_ownKeys), _firstKey(0) {
    _keys.push_back({});
}

ArchiveEncoder::ArchiveEncoder(ArchiveWriteStream& out, std::vector<WrittenKey>& keys)
    : _out(out), _keys(keys), _firstKey(keys.size()) {
    _keys.push_back({});
}

ArchiveEncoder::~ArchiveEncoder() {
    _keys.resize(_firstKey);
}

template <class Payload>
void ArchiveEncoder::Put(std::string_view key, ArchiveDataType tag, const Payload& payload) {
    const std::string_view stored = ArchiveWriteStream::Fit(key);
    const std::uint64_t hash = HashKey(stored);
    const std::size_t begin = _out.Size();
    _out.WriteString(stored);
    _out.WriteInt8(static_cast<std::uint8_t>(tag));
    payload();
    // Only a key whose mark is already set can be a repeat.
    WrittenKey& marks = _keys[_firstKey];
    std::uint64_t& word = MarkWord(marks, static_cast<unsigned>((hash >> kMarkBitsShift) % kMarkWords));
    const std::uint64_t mark = std::uint64_t{1} << (hash & (kMarkBits - 1));
    const bool maybeRepeat = (word & mark) != 0;
    word |= mark;
    for (std::size_t i = _firstKey + 1; maybeRepeat && i < _keys.size(); ++i) {
        WrittenKey& earlier = _keys[i];
        if (earlier.hash != hash || KeyAt(_out.Bytes(), earlier.begin) != stored) continue;
        // The later value takes the first one's place; the records after it move along.
        Log::Error("archive repeat key : {}", key);
        const std::size_t oldLength = earlier.end - earlier.begin, newLength = _out.Size() - begin;
        _out.ReplaceWithTail(earlier.begin, earlier.end, begin);
        earlier.end = earlier.begin + newLength;
        for (std::size_t j = i + 1; j < _keys.size(); ++j) {
            _keys[j].begin = _keys[j].begin + newLength - oldLength;
            _keys[j].end = _keys[j].end + newLength - oldLength;
        }
        return;
    }
    _keys.push_back({hash, begin, _out.Size()});
}

void ArchiveEncoder::Write(std::string_view key, bool value) {
    Put(key, ArchiveDataType::Bool, [&] { _out.WriteBool(value); });
}
void ArchiveEncoder::Write(std::string_view key, std::uint8_t value) {
    Put(key, ArchiveDataType::Int8, [&] { _out.WriteInt8(value); });
}
void ArchiveEncoder::Write(std::string_view key, std::int16_t value) {
    Put(key, ArchiveDataType::Int16, [&] { _out.WriteInt16(value); });
}
void ArchiveEncoder::Write(std::string_view key, std::int32_t value) {
    Put(key, ArchiveDataType::Int32, [&] { _out.WriteInt32(value); });
}
void ArchiveEncoder::Write(std::string_view key, std::uint32_t value) {
    Put(key, ArchiveDataType::UInt32, [&] { _out.WriteUInt32(value); });
}
void ArchiveEncoder::Write(std::string_view key, std::int64_t value) {
    Put(key, ArchiveDataType::Int64, [&] { _out.WriteInt64(value); });
}
void ArchiveEncoder::Write(std::string_view key, float value) {
    Put(key, ArchiveDataType::Float, [&] { _out.WriteFloat(value); });
}
void ArchiveEncoder::Write(std::string_view key, double value) {
    Put(key, ArchiveDataType::Double, [&] { _out.WriteDouble(value); });
}
void ArchiveEncoder::Write(std::string_view key, std::string_view text) {
    Put(key, ArchiveDataType::String, [&] { _out.WriteString(text); });
}
void ArchiveEncoder::Write(std::string_view key, const BigInteger& value) {
    Put(key, ArchiveDataType::BigInteger, [&] { _out.WriteBigInteger(value); });
}
void ArchiveEncoder::Write(std::string_view key, glm::vec2 value) {
    Put(key, ArchiveDataType::Vector2, [&] {
        _out.WriteFloat(value.x);
        _out.WriteFloat(value.y);
    });
}
void ArchiveEncoder::Write(std::string_view key, glm::vec3 value) {
    Put(key, ArchiveDataType::Vector3, [&] {
        _out.WriteFloat(value.x);
        _out.WriteFloat(value.y);
        _out.WriteFloat(value.z);
    });
}
void ArchiveEncoder::Write(std::string_view key, glm::ivec2 value) {
    Put(key, ArchiveDataType::Vector2Int, [&] {
        _out.WriteInt32(value.x);
        _out.WriteInt32(value.y);
    });
}
void ArchiveEncoder::Write(std::string_view key, glm::ivec3 value) {
    Put(key, ArchiveDataType::Vector3Int, [&] {
        _out.WriteInt32(value.x);
        _out.WriteInt32(value.y);
        _out.WriteInt32(value.z);
    });
}

void ArchiveEncoder::WriteArray(std::string_view key, const std::vector<bool>& values) {
    Put(key, ArchiveDataType::ArrayBool, [&] { _out.WriteArrayBool(&values); });
}
void ArchiveEncoder::WriteArray(std::string_view key, const std::vector<std::int32_t>& values) {
    Put(key, ArchiveDataType::ArrayInt32, [&] { _out.WriteArrayInt32(&values); });
}
void ArchiveEncoder::WriteArray(std::string_view key, const std::vector<std::int64_t>&) {
    // No tag holds 64-bit arrays; the key is written untagged and reads back as the default.
    Put(key, ArchiveDataType::Error, [] {});
}
void ArchiveEncoder::WriteArray(std::string_view key, const std::vector<std::string>& values) {
    Put(key, ArchiveDataType::ArrayString, [&] { _out.WriteArrayString(&values); });
}
void ArchiveEncoder::WriteArray(std::string_view key, const std::vector<BigInteger>& values) {
    Put(key, ArchiveDataType::ArrayBigInteger, [&] { _out.WriteArrayBigInteger(&values); });
}
void ArchiveEncoder::WriteArray2(std::string_view key, const Grid<std::int32_t>& grid) {
    Put(key, ArchiveDataType::Array2Int32, [&] { _out.WriteArray2Int32(&grid); });
}
void ArchiveEncoder::WriteArray2(std::string_view key, const Grid<BigInteger>& grid) {
    Put(key, ArchiveDataType::Array2BigInteger, [&] { _out.WriteArray2BigInteger(&grid); });
}

void ArchiveEncoder::WriteBody(const IArchiveInfo& record) {
    const std::size_t body = _out.BeginStream();
    {
        ArchiveEncoder nested(_out, _keys);
        record.Encode(nested);
        nested.Flush();
    }
    _out.EndStream(body);
}

void ArchiveEncoder::WriteSub(std::string_view key, const IArchiveInfo& record) {
    Put(key, ArchiveDataType::Sub, [&] {
        _out.WriteString(record.ArchiveType());
        WriteBody(record);
    });
}

void ArchiveEncoder::PutRecords(std::string_view key, std::string_view elementType,
                                const std::vector<const IArchiveInfo*>& items, int columns) {
    // A flag byte per element or cell, and the sub-stream of a present one.
    auto cell = [&](const IArchiveInfo* item) {
        _out.WriteBool(item != nullptr);
        if (item) WriteBody(*item);
    };
    if (columns < 0) {
        Put(key, ArchiveDataType::Array, [&] {
            const std::size_t n = std::min<std::size_t>(items.size(), kArchiveMaxLength);
            _out.WriteInt16(static_cast<std::int16_t>(n));
            _out.WriteString(elementType);
            for (std::size_t i = 0; i < n; ++i) cell(items[i]);
        });
        return;
    }
    Put(key, ArchiveDataType::Array2, [&] {
        const int storedRows = columns == 0 ? 0 : static_cast<int>(items.size()) / columns;
        const int rows = std::min(storedRows, kArchiveMaxLength), cols = std::min(columns, kArchiveMaxLength);
        _out.WriteInt16(static_cast<std::int16_t>(rows));
        _out.WriteInt16(static_cast<std::int16_t>(cols));
        _out.WriteString(elementType);
        // Row by row; a capped grid keeps the cells of its own rows and columns.
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j) {
                const std::size_t at =
                    static_cast<std::size_t>(i) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(j);
                cell(at < items.size() ? items[at] : nullptr);
            }
    });
}

void ArchiveEncoder::Flush() {}

}  // namespace torv::save
