#pragma once
/// Reads a record's fields back by key. `Flush` reads every record of the stream into a cache;
/// each read then looks its key up and gives the caller's default when the key is missing or holds
/// another kind (that case also logs "archive type error : {key} - {type}"). Arrays shorter than
/// their default are extended from it. Nested records are decoded when read.
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "save/archive/archive_encoder.h"  // ArchiveRecord, ArchiveValue
#include "save/archive/archive_info.h"
#include "save/archive/archive_value.h"

namespace torv::save {

class ArchiveReadStream;

class ArchiveDecoder {
public:
    explicit ArchiveDecoder(ArchiveReadStream& in);
    ~ArchiveDecoder();
    ArchiveDecoder(const ArchiveDecoder&) = delete;
    ArchiveDecoder& operator=(const ArchiveDecoder&) = delete;

    /// Reads every record of the stream into the cache. Throws `ArchiveError` on a repeated key or
    /// a malformed stream; stops quietly at an unknown tag.
    void Flush();
    /// A stream read so far, this one or one of the nested records decoded from it, stopped at a
    /// tag this game cannot read (a newer game's): the records after it were not read.
    bool StoppedShort() const { return _stoppedShort; }

    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    /// One value of the default's kind (bool, the integer kinds, float, double, std::string,
    /// BigInteger, glm vectors, enums as their underlying type).
    template <class T>
    T Read(std::string_view key, T fallback) const {
        using S = typename Stored<T>::type;
        const ArchiveValue* v = Find(key);
        if (!v) return fallback;
        if (const S* s = std::get_if<S>(v)) return static_cast<T>(*s);
        TypeError(key, TypeName<S>());
        return fallback;
    }
    std::string Read(std::string_view key, const char* fallback) const {
        return Read<std::string>(key, std::string(fallback));
    }

    /// An array: the stored one when it is at least as long as the default, else the stored
    /// elements followed by the default's remaining ones.
    template <class T>
    std::vector<T> ReadArray(std::string_view key, std::vector<T> fallback) const {
        using S = std::vector<typename ArchiveElement<T>::type>;
        const ArchiveValue* v = Find(key);
        if constexpr (std::is_same_v<T, std::int64_t>) {
            // No tag holds 64-bit arrays: they are written untagged and always read as the default.
            if (v) TypeError(key, "long[]");
            return fallback;
        } else {
            if (!v) return fallback;
            const S* s = std::get_if<S>(v);
            if (!s) {
                TypeError(key, TypeName<S>());
                return fallback;
            }
            std::vector<T> out;
            out.reserve(std::max(s->size(), fallback.size()));
            for (const auto& e : *s) out.push_back(ArchiveElement<T>::From(e));
            for (std::size_t i = out.size(); i < fallback.size(); ++i) out.push_back(fallback[i]);
            return out;
        }
    }
    /// A grid: the stored one when at least as large both ways, else the default's size with the
    /// stored cells where they exist.
    template <class T>
    Grid<T> ReadArray2(std::string_view key, Grid<T> fallback) const {
        const ArchiveValue* v = Find(key);
        if (!v) return fallback;
        const Grid<T>* s = std::get_if<Grid<T>>(v);
        if (!s) {
            TypeError(key, TypeName<Grid<T>>());
            return fallback;
        }
        const std::size_t rows = s->size(), cols = rows ? (*s)[0].size() : 0;
        const std::size_t drows = fallback.size(), dcols = drows ? fallback[0].size() : 0;
        if (fallback.empty() || (rows >= drows && cols >= dcols)) return *s;
        for (std::size_t i = 0; i < drows && i < rows; ++i)
            for (std::size_t j = 0; j < dcols && j < cols; ++j) fallback[i][j] = (*s)[i][j];
        return fallback;
    }

    /// A nested record: the stored one, or a new `R` when missing or unknown.
    template <ArchiveRecord R>
    R ReadSub(std::string_view key) const {
        R record{};
        if (const StoredRecord* s = FindRecord(key); s && IsA<R>(s->type)) DecodeInto(record, s->body);
        return record;
    }
    /// A nested record that may be stored as a registered subclass of `R`.
    template <ArchiveRecord R>
    std::shared_ptr<R> ReadSubPtr(std::string_view key) const {
        if (const StoredRecord* s = FindRecord(key)) {
            if (auto made = std::dynamic_pointer_cast<R>(Make<R>(s->type))) {
                DecodeInto(*made, s->body);
                return made;
            }
        }
        return std::make_shared<R>();
    }

    /// A record array of length max(stored, default): stored elements first (an absent one is a
    /// new `R`), then the default's beyond the stored length.
    template <ArchiveRecord R>
    std::vector<R> ReadSubArray(std::string_view key, std::vector<R> fallback) const {
        const StoredRecords* s = FindRecords(key, false);
        if (!s) return fallback;
        std::vector<R> out(s->items.size());
        for (std::size_t i = 0; i < s->items.size(); ++i) {
            const auto& item = s->items[i];
            if (item && KnownAs<R>(s->elementType)) DecodeInto(out[i], *item);
        }
        for (std::size_t i = out.size(); i < fallback.size(); ++i) out.push_back(std::move(fallback[i]));
        return out;
    }
    /// The same with shared elements; an absent stored element stays null.
    template <ArchiveRecord R>
    std::vector<std::shared_ptr<R>> ReadSubArray(std::string_view key, std::vector<std::shared_ptr<R>> fallback) const {
        const StoredRecords* s = FindRecords(key, false);
        if (!s) return fallback;
        std::vector<std::shared_ptr<R>> out(s->items.size());
        for (std::size_t i = 0; i < s->items.size(); ++i) {
            const auto& item = s->items[i];
            if (!item) continue;
            if (auto made = std::dynamic_pointer_cast<R>(Make<R>(s->elementType))) {
                DecodeInto(*made, *item);
                out[i] = std::move(made);
            }
        }
        for (std::size_t i = out.size(); i < fallback.size(); ++i) out.push_back(std::move(fallback[i]));
        return out;
    }
    /// A record grid of the default's size (the stored size when the default is empty).
    template <ArchiveRecord R>
    Grid<R> ReadSubArray2(std::string_view key, Grid<R> fallback) const {
        const StoredRecords* s = FindRecords(key, true);
        if (!s) return fallback;
        if (fallback.empty()) fallback.assign(s->rows, std::vector<R>(s->columns));
        for (int i = 0; i < s->rows && i < static_cast<int>(fallback.size()); ++i)
            for (int j = 0; j < s->columns && j < static_cast<int>(fallback[i].size()); ++j) {
                const auto& cell = s->items[static_cast<std::size_t>(i) * s->columns + j];
                fallback[i][j] = R{};
                if (cell && KnownAs<R>(s->elementType)) DecodeInto(fallback[i][j], *cell);
            }
        return fallback;
    }
    /// The same with shared cells; an absent stored cell inside the stored size becomes null.
    template <ArchiveRecord R>
    Grid<std::shared_ptr<R>> ReadSubArray2(std::string_view key, Grid<std::shared_ptr<R>> fallback) const {
        const StoredRecords* s = FindRecords(key, true);
        if (!s) return fallback;
        if (fallback.empty()) fallback.assign(s->rows, std::vector<std::shared_ptr<R>>(s->columns));
        for (int i = 0; i < s->rows && i < static_cast<int>(fallback.size()); ++i)
            for (int j = 0; j < s->columns && j < static_cast<int>(fallback[i].size()); ++j) {
                const auto& cell = s->items[static_cast<std::size_t>(i) * s->columns + j];
                fallback[i][j] = nullptr;
                if (!cell) continue;
                if (auto made = std::dynamic_pointer_cast<R>(Make<R>(s->elementType))) {
                    DecodeInto(*made, *cell);
                    fallback[i][j] = std::move(made);
                }
            }
        return fallback;
    }

    /// A dictionary from key + "_key" and key + "_value"; the default when either is missing or
    /// their lengths differ. A repeated key keeps its last value.
    template <class Map>
    Map ReadDictionary(std::string_view key, Map fallback) const {
        using K = typename Map::key_type;
        using V = typename Map::mapped_type;
        const std::string k(key);
        if (!Has(k + "_key") || !Has(k + "_value")) return fallback;
        auto keys = ReadArray<K>(k + "_key", {});
        auto values = ReadArray<V>(k + "_value", {});
        if (keys.size() != values.size()) return fallback;
        Map out;
        for (std::size_t i = 0; i < keys.size(); ++i) out.insert_or_assign(keys[i], values[i]);
        return out;
    }
    /// A dictionary of records; nothing when either array is missing or their lengths differ.
    template <ArchiveRecord R, class Map>
    std::optional<Map> ReadSubDictionary(std::string_view key) const {
        using K = typename Map::key_type;
        const std::string k(key);
        if (!Has(k + "_key") || !Has(k + "_value")) return std::nullopt;
        auto keys = ReadArray<K>(k + "_key", {});
        auto values = ReadSubArray<R>(k + "_value", std::vector<R>{});
        if (keys.size() != values.size()) return std::nullopt;
        Map out;
        for (std::size_t i = 0; i < keys.size(); ++i) out.insert_or_assign(keys[i], std::move(values[i]));
        return out;
    }

private:
    template <class T>
    struct Stored {
        using type = T;
    };
    template <class E>
        requires std::is_enum_v<E>
    struct Stored<E> {
        using type = std::underlying_type_t<E>;
    };

    template <class S>
    static constexpr std::string_view TypeName() {
        if constexpr (std::is_same_v<S, bool>)
            return "bool";
        else if constexpr (std::is_same_v<S, std::uint8_t>)
            return "byte";
        else if constexpr (std::is_same_v<S, std::int16_t>)
            return "short";
        else if constexpr (std::is_same_v<S, std::int32_t>)
            return "int";
        else if constexpr (std::is_same_v<S, std::uint32_t>)
            return "uint";
        else if constexpr (std::is_same_v<S, std::int64_t>)
            return "long";
        else if constexpr (std::is_same_v<S, float>)
            return "float";
        else if constexpr (std::is_same_v<S, double>)
            return "double";
        else if constexpr (std::is_same_v<S, std::string>)
            return "string";
        else if constexpr (std::is_same_v<S, BigInteger>)
            return "BigInteger";
        else if constexpr (std::is_same_v<S, glm::vec2>)
            return "Vector2";
        else if constexpr (std::is_same_v<S, glm::vec3>)
            return "Vector3";
        else if constexpr (std::is_same_v<S, glm::ivec2>)
            return "Vector2Int";
        else if constexpr (std::is_same_v<S, glm::ivec3>)
            return "Vector3Int";
        else if constexpr (std::is_same_v<S, std::vector<bool>>)
            return "bool[]";
        else if constexpr (std::is_same_v<S, std::vector<std::int32_t>>)
            return "int[]";
        else if constexpr (std::is_same_v<S, std::vector<std::string>>)
            return "string[]";
        else if constexpr (std::is_same_v<S, std::vector<BigInteger>>)
            return "BigInteger[]";
        else if constexpr (std::is_same_v<S, Grid<std::int32_t>>)
            return "int[,]";
        else if constexpr (std::is_same_v<S, Grid<BigInteger>>)
            return "BigInteger[,]";
        else
            return "object";
    }
    template <ArchiveRecord R>
    static std::shared_ptr<IArchiveInfo> Make(std::string_view stored) {
        if (stored == R::kArchiveType) return std::make_shared<R>();
        return ArchiveRegistry::Make(stored);
    }
    /// A stored record of that class can be read as an `R`.
    template <ArchiveRecord R>
    static bool IsA(std::string_view stored) {
        if (stored == R::kArchiveType) return true;
        return dynamic_cast<R*>(ArchiveRegistry::Make(stored).get()) != nullptr;
    }
    /// Elements of a stored array decode as the declared class when it is `R` or registered.
    template <ArchiveRecord R>
    static bool KnownAs(std::string_view stored) {
        return stored == R::kArchiveType || ArchiveRegistry::Make(stored) != nullptr;
    }

    const ArchiveValue* Find(std::string_view key) const;
    /// A tag-23 record under key, or null (missing, or another kind: the type error).
    const StoredRecord* FindRecord(std::string_view key) const;
    /// A record array (grid = false) or grid under key, or null; an absent one is the type error.
    const StoredRecords* FindRecords(std::string_view key, bool grid) const;
    void TypeError(std::string_view key, std::string_view expected) const;
    /// Decodes a sub-stream into `record` through a decoder of its own.
    void DecodeInto(IArchiveInfo& record, const ArchiveBytes& body) const;

    ArchiveReadStream& _in;
    std::unordered_map<std::string, ArchiveValue> _cache;
    mutable bool _stoppedShort = false;
};

/// Raised for a malformed stream or a repeated key while reading, and for a text array element
/// that cannot be written.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace torv::save
