#pragma once
/// The values an archive holds, as the encoder collects them and the decoder caches them.
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace torv::save {

/// The value tag written after every key.
enum class ArchiveDataType : std::uint8_t {
    Error = 0,
    Bool = 1,
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    UInt32 = 5,
    Int64 = 6,
    Float = 7,
    Double = 8,
    String = 9,
    BigInteger = 10,
    Vector2 = 11,
    Vector3 = 12,
    Vector2Int = 13,
    Vector3Int = 14,
    ArrayBool = 15,
    ArrayInt32 = 16,
    Array2Int32 = 17,
    ArrayBigInteger = 18,
    Array2BigInteger = 19,
    ArrayString = 20,
    Array = 21,
    Array2 = 22,
    Sub = 23,
    ArrayByte = 24,
};

/// An integer of any size, kept as its decimal text (an optional '-', then digits).
struct BigInteger {
    std::string text = "0";
    bool operator==(const BigInteger&) const = default;
};

/// Rows of equal length; cell (i, j) is grid[i][j].
template <class T>
using Grid = std::vector<std::vector<T>>;

using ArchiveBytes = std::vector<std::uint8_t>;

/// A value of a kind without a tag (tag 0): it carries nothing and reads back as missing.
struct UntaggedValue {};
/// An array or grid stored with count -1.
struct AbsentArray {
    ArchiveDataType tag = ArchiveDataType::Error;
};
/// One nested record: its stored class name and the records of its sub-stream.
struct StoredRecord {
    std::string type;
    ArchiveBytes body;
};
/// A record array (columns < 0) or grid: the declared element class and one optional body per
/// element or cell, row by row.
struct StoredRecords {
    std::string elementType;
    int rows = 0;
    int columns = -1;
    std::vector<std::optional<ArchiveBytes>> items;
};

using ArchiveValue =
    std::variant<UntaggedValue, AbsentArray, bool, std::uint8_t, std::int16_t, std::int32_t, std::uint32_t,
                 std::int64_t, float, double, std::string, BigInteger, glm::vec2, glm::vec3, glm::ivec2, glm::ivec3,
                 std::vector<bool>, std::vector<std::int32_t>, Grid<std::int32_t>, std::vector<BigInteger>,
                 Grid<BigInteger>, std::vector<std::string>, StoredRecord, StoredRecords>;

/// How a dictionary key or value, or an array element, is stored: enums as their 32-bit value.
template <class T>
struct ArchiveElement {
    using type = T;
    static T To(const T& v) { return v; }
    static T From(const T& v) { return v; }
};
template <class E>
    requires std::is_enum_v<E>
struct ArchiveElement<E> {
    using type = std::int32_t;
    static std::int32_t To(E v) { return static_cast<std::int32_t>(v); }
    static E From(std::int32_t v) { return static_cast<E>(v); }
};

}  // namespace torv::save
