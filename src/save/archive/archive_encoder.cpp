/*
 * Writes a record's fields to a stream as key, tag and payload, and keeps a repeated key from
 * appearing twice within one record. Each write notes where its bytes start, emits them, then
 * calls Written, which either lists the key or lets ReplaceRepeat move the new bytes over the
 * earlier ones. Nested records get an encoder of their own that shares the output and uses the key
 * list as a stack, so it must be gone before its parent lists another key.
 */
#include "save/archive/archive_encoder.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "engine/core/log.h"
#include "save/archive/archive_stream.h"

namespace torv::save {

namespace {

// Three 64-bit words give 192 marks; the shift of 6 drops the bits that choose a mark within a
// word.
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
    // Copied out because a record can start at an odd offset, where reading a 16-bit value in
    // place would be misaligned.
    std::int16_t length;
    std::memcpy(&length, bytes.data() + begin, sizeof length);
    return {reinterpret_cast<const char*>(bytes.data() + begin + sizeof length), static_cast<std::size_t>(length)};
}

}  // namespace

static_assert(ArchiveKey::kLongest == static_cast<std::size_t>(kArchiveMaxLength));

ArchiveKey::ArchiveKey(std::string_view text) {
    const std::string_view fit = ArchiveWriteStream::Fit(text);
    // The key points at the characters without copying them, so they have to outlive it. The hash
    // is taken from the fitted text, the same form that is written and later compared.
    _data = fit.data();
    _size = static_cast<std::uint32_t>(fit.size());
    _hash = Hash(fit);
}

// A record's first entry in the list of written keys is no key: its three words are the record's
// marks, two bits set for each key hash written in it, so that most keys need no look through the
// record's earlier keys for a repeat.
ArchiveEncoder::ArchiveEncoder(ArchiveWriteStream& out) : _out(out), _keys(_ownKeys), _firstKey(0) {
    _keys.push_back({});
}

ArchiveEncoder::ArchiveEncoder(ArchiveWriteStream& out, std::vector<WrittenKey>& keys)
    : _out(out), _keys(keys), _firstKey(keys.size()) {
    // The nested record's marks go at the present end of the shared list, which leaves the
    // parents' entries below _firstKey untouched.
    _keys.push_back({});
}

ArchiveEncoder::~ArchiveEncoder() {
    // Drops this record's marks and keys, so that the parent's entries are the last in the list
    // again.
    _keys.resize(_firstKey);
}

[[gnu::always_inline]] inline void ArchiveEncoder::Written(ArchiveKey key, std::size_t begin) {
    // Only a key whose two marks are both set already can be a repeat: the low byte of the hash
    // picks one, the next byte the other.
    const std::uint32_t hash = key.HashValue();
    WrittenKey& marks = _keys[_firstKey];
    // For a hash of 0x1234, the first mark is bit 52 (0x34) of word 72 % 3 = 0, and the second is
    // bit 18 (0x12) of word 0.
    std::uint64_t& first = MarkWord(marks, (hash >> kMarkBitsShift) % kMarkWords);
    std::uint64_t& second = MarkWord(marks, (hash >> (8 + kMarkBitsShift)) % kMarkWords);
    const std::uint64_t firstMark = std::uint64_t{1} << (hash & (kMarkBits - 1));
    const std::uint64_t secondMark = std::uint64_t{1} << ((hash >> 8) & (kMarkBits - 1));
    // Has to be tested before the marks are set, or every key would look like a repeat. Different
    // keys can share marks; that costs a search but no wrong result, as ReplaceRepeat compares the
    // text.
    const bool maybeRepeat = (first & firstMark) != 0 && (second & secondMark) != 0;
    first |= firstMark;
    second |= secondMark;
    // A replaced record keeps its earlier entry, so nothing is added. The push below may
    // reallocate the list, after which first and second must not be used.
    if (maybeRepeat && ReplaceRepeat(key, begin)) return;
    _keys.push_back({hash, begin, _out.Size()});
}

bool ArchiveEncoder::ReplaceRepeat(ArchiveKey key, std::size_t begin) {
    const std::string_view stored = key.Text();
    for (std::size_t i = _firstKey + 1; i < _keys.size(); ++i) {
        WrittenKey& earlier = _keys[i];
        // Equal hashes don't prove equal keys, so the stored text decides.
        if (earlier.hash != key.HashValue() || KeyAt(_out.Bytes(), earlier.begin) != stored) continue;
        // The later value takes the first one's place; the records after it move along.
        Log::Error("archive repeat key : {}", stored);
        // Both lengths are taken before the bytes move, since the move changes Size. With an
        // earlier record at 10 to 20 and the new one at 50 to 64, the lengths are 10 and 14, the
        // earlier entry then ends at 24 and the entries after it shift by 4.
        const std::size_t oldLength = earlier.end - earlier.begin, newLength = _out.Size() - begin;
        _out.ReplaceWithTail(earlier.begin, earlier.end, begin);
        earlier.end = earlier.begin + newLength;
        for (std::size_t j = i + 1; j < _keys.size(); ++j) {
            _keys[j].begin = _keys[j].begin + newLength - oldLength;
            _keys[j].end = _keys[j].end + newLength - oldLength;
        }
        return true;
    }
    return false;
}

template <class Payload>
void ArchiveEncoder::Put(ArchiveKey key, ArchiveDataType tag, const Payload& payload) {
    // Noted before the key goes out, so the span given to Written covers key, tag and payload. A
    // nested payload adds and removes its own keys before Written runs here.
    const std::size_t begin = _out.Size();
    _out.WriteKey(key.Text(), static_cast<std::uint8_t>(tag));
    payload();
    Written(key, begin);
}

template <class T>
[[gnu::always_inline, gnu::flatten]] inline void ArchiveEncoder::PutValue(ArchiveKey key, ArchiveDataType tag,
                                                                          const T& value) {
    // The same steps as Put for a single plain value, with key, tag and value handed over in one
    // call.
    const std::size_t begin = _out.Size();
    _out.WriteKeyed(key.Text(), static_cast<std::uint8_t>(tag), value);
    Written(key, begin);
}

void ArchiveEncoder::Write(ArchiveKey key, bool value) {
    PutValue(key, ArchiveDataType::Bool, static_cast<std::uint8_t>(value ? 1 : 0));
}
void ArchiveEncoder::Write(ArchiveKey key, std::uint8_t value) {
    PutValue(key, ArchiveDataType::Int8, value);
}
void ArchiveEncoder::Write(ArchiveKey key, std::int16_t value) {
    PutValue(key, ArchiveDataType::Int16, value);
}
void ArchiveEncoder::Write(ArchiveKey key, std::int32_t value) {
    PutValue(key, ArchiveDataType::Int32, value);
}
void ArchiveEncoder::Write(ArchiveKey key, std::uint32_t value) {
    PutValue(key, ArchiveDataType::UInt32, value);
}
void ArchiveEncoder::Write(ArchiveKey key, std::int64_t value) {
    PutValue(key, ArchiveDataType::Int64, value);
}
void ArchiveEncoder::Write(ArchiveKey key, float value) {
    PutValue(key, ArchiveDataType::Float, value);
}
void ArchiveEncoder::Write(ArchiveKey key, double value) {
    PutValue(key, ArchiveDataType::Double, value);
}
void ArchiveEncoder::Write(ArchiveKey key, std::string_view text) {
    Put(key, ArchiveDataType::String, [&] { _out.WriteString(text); });
}
void ArchiveEncoder::Write(ArchiveKey key, const BigInteger& value) {
    Put(key, ArchiveDataType::BigInteger, [&] { _out.WriteBigInteger(value); });
}
void ArchiveEncoder::Write(ArchiveKey key, glm::vec2 value) {
    Put(key, ArchiveDataType::Vector2, [&] {
        _out.WriteFloat(value.x);
        _out.WriteFloat(value.y);
    });
}
void ArchiveEncoder::Write(ArchiveKey key, glm::vec3 value) {
    Put(key, ArchiveDataType::Vector3, [&] {
        _out.WriteFloat(value.x);
        _out.WriteFloat(value.y);
        _out.WriteFloat(value.z);
    });
}
void ArchiveEncoder::Write(ArchiveKey key, glm::ivec2 value) {
    Put(key, ArchiveDataType::Vector2Int, [&] {
        _out.WriteInt32(value.x);
        _out.WriteInt32(value.y);
    });
}
void ArchiveEncoder::Write(ArchiveKey key, glm::ivec3 value) {
    Put(key, ArchiveDataType::Vector3Int, [&] {
        _out.WriteInt32(value.x);
        _out.WriteInt32(value.y);
        _out.WriteInt32(value.z);
    });
}

void ArchiveEncoder::WriteArray(ArchiveKey key, const std::vector<bool>& values) {
    Put(key, ArchiveDataType::ArrayBool, [&] { _out.WriteArrayBool(&values); });
}
void ArchiveEncoder::WriteArray(ArchiveKey key, const std::vector<std::int32_t>& values) {
    Put(key, ArchiveDataType::ArrayInt32, [&] { _out.WriteArrayInt32(&values); });
}
void ArchiveEncoder::WriteArray(ArchiveKey key, const std::vector<std::int64_t>&) {
    // No tag holds 64-bit arrays; the key is written untagged and reads back as the default.
    Put(key, ArchiveDataType::Error, [] {});
}
void ArchiveEncoder::WriteArray(ArchiveKey key, const std::vector<std::string>& values) {
    Put(key, ArchiveDataType::ArrayString, [&] { _out.WriteArrayString(&values); });
}
void ArchiveEncoder::WriteArray(ArchiveKey key, const std::vector<BigInteger>& values) {
    Put(key, ArchiveDataType::ArrayBigInteger, [&] { _out.WriteArrayBigInteger(&values); });
}
void ArchiveEncoder::WriteArray2(ArchiveKey key, const Grid<std::int32_t>& grid) {
    Put(key, ArchiveDataType::Array2Int32, [&] { _out.WriteArray2Int32(&grid); });
}
void ArchiveEncoder::WriteArray2(ArchiveKey key, const Grid<BigInteger>& grid) {
    Put(key, ArchiveDataType::Array2BigInteger, [&] { _out.WriteArray2BigInteger(&grid); });
}

void ArchiveEncoder::WriteBody(const IArchiveInfo& record) {
    const std::size_t body = _out.BeginStream();
    {
        // Lives in its own block so that its keys are off the shared list before the stream is
        // closed and the parent lists this record.
        ArchiveEncoder nested(_out, _keys);
        record.Encode(nested);
        nested.Flush();
    }
    _out.EndStream(body);
}

void ArchiveEncoder::WriteSub(ArchiveKey key, const IArchiveInfo& record) {
    Put(key, ArchiveDataType::Sub, [&] {
        // The type name comes first, as the decoder needs it to choose a class before it decodes
        // the body.
        _out.WriteString(record.ArchiveType());
        WriteBody(record);
    });
}

void ArchiveEncoder::PutRecords(ArchiveKey key, std::string_view elementType,
                                const std::vector<const IArchiveInfo*>& items, int columns) {
    // A flag byte per element or cell, and the sub-stream of a present one.
    auto cell = [&](const IArchiveInfo* item) {
        _out.WriteBool(item != nullptr);
        if (item) WriteBody(*item);
    };
    if (columns < 0) {
        Put(key, ArchiveDataType::Array, [&] {
            // The same capped n is written and looped over, so count and cells agree; elements
            // past the cap are left out.
            const std::size_t n = std::min<std::size_t>(items.size(), kArchiveMaxLength);
            _out.WriteInt16(static_cast<std::int16_t>(n));
            _out.WriteString(elementType);
            for (std::size_t i = 0; i < n; ++i) cell(items[i]);
        });
        return;
    }
    Put(key, ArchiveDataType::Array2, [&] {
        // Zero columns would divide by zero and are stored as zero rows, which the decoder takes
        // for an absent array. A partial last row isn't stored: 7 items in 3 columns give 2 rows.
        const int storedRows = columns == 0 ? 0 : static_cast<int>(items.size()) / columns;
        const int rows = std::min(storedRows, kArchiveMaxLength), cols = std::min(columns, kArchiveMaxLength);
        _out.WriteInt16(static_cast<std::int16_t>(rows));
        _out.WriteInt16(static_cast<std::int16_t>(cols));
        _out.WriteString(elementType);
        // Row by row; a capped grid keeps the cells of its own rows and columns.
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j) {
                // Uses the full column count, not the capped one, because items is laid out at
                // full width; with the capped one, rows after the first would start at the wrong
                // item.
                const std::size_t at =
                    static_cast<std::size_t>(i) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(j);
                cell(at < items.size() ? items[at] : nullptr);
            }
    });
}

// Nothing is pending here: each write has already put its bytes in the output.
void ArchiveEncoder::Flush() {}

}  // namespace torv::save
