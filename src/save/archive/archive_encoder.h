#pragma once
/// Writes a record's fields by key, in the order first written. Each value goes straight to the
/// end of the stream, and a nested record is encoded in place inside its length-prefixed
/// sub-stream, so no record's bytes are copied into its parent's. `Flush` ends the record.
/// Absent values (null records, `std::nullopt` arrays) write nothing, so the reader gets its default.
/// Writing a key twice reports "archive repeat key : " and keeps the later value at the first place.
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "save/archive/archive_info.h"
#include "save/archive/archive_value.h"

namespace torv::save {

class ArchiveWriteStream;

template <class R>
concept ArchiveRecord = std::derived_from<R, IArchiveInfo>;

/// A key as it is stored, with a hash of it for the look for a repeated key. A key written as a
/// literal has its hash worked out as the program is built; any other key when it is made. Made
/// without a cast from a literal, a view or a string, as records name their keys.
class ArchiveKey {
public:
    /// The longest text the format holds, in bytes; a longer key made at run time is cut.
    static constexpr std::size_t kLongest = 32767;

    template <std::size_t N>
    consteval ArchiveKey(const char (&literal)[N])
        : _data(literal),
          _size(static_cast<std::uint32_t>(std::char_traits<char>::length(literal))),
          _hash(Hash({literal, _size})) {
        if (_size > kLongest) throw "an archive key is longer than the format holds";
    }
    ArchiveKey(std::string_view text);
    ArchiveKey(const std::string& text) : ArchiveKey(std::string_view(text)) {}

    std::string_view Text() const { return {_data, _size}; }
    std::uint32_t HashValue() const { return _hash; }

    /// Keys are short texts, mixed eight bytes a step.
    static constexpr std::uint32_t Hash(std::string_view key) {
        constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
        std::uint64_t hash = key.size() * kMultiplier;
        for (std::size_t at = 0; at < key.size(); at += 8) {
            std::uint64_t word = 0;
            for (std::size_t i = 0; i < 8 && at + i < key.size(); ++i)
                word |= std::uint64_t{static_cast<std::uint8_t>(key[at + i])} << (8 * i);
            hash = (hash ^ word) * kMultiplier;
            hash ^= hash >> 29;
        }
        return static_cast<std::uint32_t>(hash ^ (hash >> 32));
    }

private:
    // Two words, so that a key is handed over in registers.
    const char* _data;
    std::uint32_t _size;
    std::uint32_t _hash;
};

class ArchiveEncoder {
public:
    explicit ArchiveEncoder(ArchiveWriteStream& out);
    ~ArchiveEncoder();
    ArchiveEncoder(const ArchiveEncoder&) = delete;
    ArchiveEncoder& operator=(const ArchiveEncoder&) = delete;

    // One value. Enums are stored as their underlying type (a byte enum as tag 2, a 32-bit one as 4).
    void Write(ArchiveKey key, bool value);
    void Write(ArchiveKey key, std::uint8_t value);
    void Write(ArchiveKey key, std::int16_t value);
    void Write(ArchiveKey key, std::int32_t value);
    void Write(ArchiveKey key, std::uint32_t value);
    void Write(ArchiveKey key, std::int64_t value);
    void Write(ArchiveKey key, float value);
    void Write(ArchiveKey key, double value);
    void Write(ArchiveKey key, std::string_view text);
    void Write(ArchiveKey key, const char* text) { Write(key, std::string_view(text)); }
    void Write(ArchiveKey key, const std::string& text) { Write(key, std::string_view(text)); }
    void Write(ArchiveKey key, const std::optional<std::string>& text) {
        if (text) Write(key, std::string_view(*text));
    }
    void Write(ArchiveKey key, const BigInteger& value);
    void Write(ArchiveKey key, glm::vec2 value);
    void Write(ArchiveKey key, glm::vec3 value);
    void Write(ArchiveKey key, glm::ivec2 value);
    void Write(ArchiveKey key, glm::ivec3 value);
    template <class E>
        requires std::is_enum_v<E>
    void Write(ArchiveKey key, E value) {
        Write(key, static_cast<std::underlying_type_t<E>>(value));
    }

    // Arrays. 64-bit integer arrays have no tag: they are written untagged and read back as the default.
    void WriteArray(ArchiveKey key, const std::vector<bool>& values);
    void WriteArray(ArchiveKey key, const std::vector<std::int32_t>& values);
    void WriteArray(ArchiveKey key, const std::vector<std::int64_t>& values);
    void WriteArray(ArchiveKey key, const std::vector<std::string>& values);
    void WriteArray(ArchiveKey key, const std::vector<BigInteger>& values);
    template <class E>
        requires std::is_enum_v<E>
    void WriteArray(ArchiveKey key, const std::vector<E>& values) {
        std::vector<std::int32_t> ints;
        ints.reserve(values.size());
        for (E e : values) ints.push_back(static_cast<std::int32_t>(e));
        WriteArray(key, ints);
    }
    template <class T>
    void WriteArray(ArchiveKey key, const std::optional<std::vector<T>>& values) {
        if (values) WriteArray(key, *values);
    }
    void WriteArray2(ArchiveKey key, const Grid<std::int32_t>& grid);
    void WriteArray2(ArchiveKey key, const Grid<BigInteger>& grid);

    // Nested records, stored under the record's own class name.
    void WriteSub(ArchiveKey key, const IArchiveInfo& record);
    void WriteSub(ArchiveKey key, const IArchiveInfo* record) {
        if (record) WriteSub(key, *record);
    }
    template <ArchiveRecord R>
    void WriteSub(ArchiveKey key, const std::shared_ptr<R>& record) {
        WriteSub(key, static_cast<const IArchiveInfo*>(record.get()));
    }
    template <ArchiveRecord R>
    void WriteSub(ArchiveKey key, const std::unique_ptr<R>& record) {
        WriteSub(key, static_cast<const IArchiveInfo*>(record.get()));
    }

    /// A record array under the declared element class `R`; null elements are stored absent.
    template <ArchiveRecord R>
    void WriteSubArray(ArchiveKey key, const std::vector<R>& records) {
        std::vector<const IArchiveInfo*> items;
        items.reserve(records.size());
        for (const R& r : records) items.push_back(&r);
        PutRecords(key, R::kArchiveType, items, -1);
    }
    template <ArchiveRecord R, class P>
        requires requires(const P& p) { static_cast<const IArchiveInfo*>(p.get()); }
    void WriteSubArray(ArchiveKey key, const std::vector<P>& records) {
        std::vector<const IArchiveInfo*> items;
        items.reserve(records.size());
        for (const P& r : records) items.push_back(r.get());
        PutRecords(key, R::kArchiveType, items, -1);
    }
    template <ArchiveRecord R>
    void WriteSubArray(ArchiveKey key, const std::vector<std::shared_ptr<R>>& records) {
        WriteSubArray<R, std::shared_ptr<R>>(key, records);
    }
    template <ArchiveRecord R>
    void WriteSubArray(ArchiveKey key, const std::vector<std::unique_ptr<R>>& records) {
        WriteSubArray<R, std::unique_ptr<R>>(key, records);
    }
    template <ArchiveRecord R>
    void WriteSubArray(ArchiveKey key, const std::optional<std::vector<R>>& records) {
        if (records) WriteSubArray(key, *records);
    }
    /// A record grid (rows of equal length).
    template <ArchiveRecord R>
    void WriteSubArray2(ArchiveKey key, const Grid<R>& grid) {
        std::vector<const IArchiveInfo*> cells;
        const int columns = grid.empty() ? 0 : static_cast<int>(grid.front().size());
        for (const auto& row : grid)
            for (const R& r : row) cells.push_back(&r);
        PutRecords(key, R::kArchiveType, cells, columns);
    }
    /// The same with shared cells; a null cell is stored absent.
    template <ArchiveRecord R, class P>
        requires requires(const P& p) { static_cast<const IArchiveInfo*>(p.get()); }
    void WriteSubArray2(ArchiveKey key, const Grid<P>& grid) {
        std::vector<const IArchiveInfo*> cells;
        const int columns = grid.empty() ? 0 : static_cast<int>(grid.front().size());
        for (const auto& row : grid)
            for (const P& r : row) cells.push_back(r.get());
        PutRecords(key, R::kArchiveType, cells, columns);
    }

    /// A dictionary as two arrays, key + "_key" and key + "_value", in the map's order.
    /// Keys: 32-bit integers, enums or texts; values: booleans, 32/64-bit integers or enums.
    template <class Map>
    void WriteDictionary(ArchiveKey key, const Map& map) {
        if (key.Text().empty()) return;
        std::vector<typename ArchiveElement<typename Map::key_type>::type> keys;
        std::vector<typename ArchiveElement<typename Map::mapped_type>::type> values;
        for (const auto& [k, v] : map) {
            keys.push_back(ArchiveElement<typename Map::key_type>::To(k));
            values.push_back(ArchiveElement<typename Map::mapped_type>::To(v));
        }
        WriteArray(std::string(key.Text()) + "_key", keys);
        WriteArray(std::string(key.Text()) + "_value", values);
    }
    template <class Map>
    void WriteDictionary(ArchiveKey key, const std::optional<Map>& map) {
        if (map) WriteDictionary(key, *map);
    }
    /// A dictionary of records: the keys as an array, the values as a record array of `R`.
    template <ArchiveRecord R, class Map>
    void WriteSubDictionary(ArchiveKey key, const Map& map) {
        if (key.Text().empty()) return;
        std::vector<typename ArchiveElement<typename Map::key_type>::type> keys;
        std::vector<const IArchiveInfo*> values;
        for (const auto& [k, v] : map) {
            keys.push_back(ArchiveElement<typename Map::key_type>::To(k));
            values.push_back(AsRecord(v));
        }
        WriteArray(std::string(key.Text()) + "_key", keys);
        PutRecords(std::string(key.Text()) + "_value", R::kArchiveType, values, -1);
    }

    /// Ends the record. Every value is already in the stream; nothing may be written after this.
    void Flush();

private:
    /// A key written in this record: a hash of it, and where its record starts and ends.
    struct WrittenKey {
        std::uint64_t hash;
        std::size_t begin, end;
    };
    /// The encoder of a nested record, sharing the stream and the list of written keys.
    ArchiveEncoder(ArchiveWriteStream& out, std::vector<WrittenKey>& keys);

    /// Writes the key, the tag and what `payload` writes as one record.
    template <class Payload>
    void Put(ArchiveKey key, ArchiveDataType tag, const Payload& payload);
    /// The same for a value of fixed size stored as it lies in memory.
    template <class T>
    void PutValue(ArchiveKey key, ArchiveDataType tag, const T& value);
    /// Notes the key whose record was written from `begin` to the end, or moves its record to the
    /// place of an earlier one of the same key.
    void Written(ArchiveKey key, std::size_t begin);
    /// The slow part of that: false when no earlier record has the key after all.
    bool ReplaceRepeat(ArchiveKey key, std::size_t begin);
    /// A record's body as a sub-stream: its length, then its records encoded in place.
    void WriteBody(const IArchiveInfo& record);
    static const IArchiveInfo* AsRecord(const IArchiveInfo& r) { return &r; }
    template <class P>
        requires requires(const P& p) { p.get(); }
    static const IArchiveInfo* AsRecord(const P& p) {
        return p.get();
    }
    /// columns < 0: a record array; otherwise a grid of cells.size() / columns rows.
    void PutRecords(ArchiveKey key, std::string_view elementType, const std::vector<const IArchiveInfo*>& items,
                    int columns);

    ArchiveWriteStream& _out;
    std::vector<WrittenKey> _ownKeys;  // the root's list; nested encoders use their root's
    std::vector<WrittenKey>& _keys;
    std::size_t _firstKey;  // this record's keys are _keys[_firstKey..]
};

}  // namespace torv::save
