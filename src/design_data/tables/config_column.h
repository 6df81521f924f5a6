#pragma once
/// One column list per row class: a name, the member it fills, its cell type and what it names.
/// The binary reader, the XML reader, the packer's writer and its checks, and the developer's
/// table window all work from these lists; no table has a reader of its own.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "design_data/tables/byte_array.h"
#include "design_data/tables/config_loader.h"
#include "design_data/tables/config_store.h"
#include "design_data/tables/config_values.h"

namespace torv::design_data {

TORV_ENUM(CellType, std::uint8_t, String, Bool, Int, Float, IntArray, FloatArray, IdCount, IdCountArray, ProbCountArray,
          Enum)

/// What a column's cells name, for checks and the table window.
struct ColumnMeta {
    /// Table keys whose ids the cell's ids must be (0 and below name nothing). "product" stands for
    /// any element, NPC, box or product pool.
    std::string_view refers;
    /// The cell is a text key of the language tables.
    bool textKey = false;
    /// The game divides by it: it must be above 0.
    bool positive = false;
};

template <class T>
struct Cell;

template <>
struct Cell<std::int32_t> {
    static constexpr CellType kType = CellType::Int;
    static std::int32_t Read(IConfigLoader& l, std::string_view n) { return l.GetInt(n); }
    static void Write(ByteArray& b, std::int32_t v) { b.WriteInt(v); }
    static std::string Format(std::int32_t v) { return std::to_string(v); }
    static void Ids(std::int32_t v, std::vector<std::int32_t>& out) { out.push_back(v); }
};
template <>
struct Cell<bool> {
    static constexpr CellType kType = CellType::Bool;
    static bool Read(IConfigLoader& l, std::string_view n) { return l.GetBool(n); }
    static void Write(ByteArray& b, bool v) { b.WriteByte(v ? 1 : 0); }
    static std::string Format(bool v) { return v ? "1" : "0"; }
    static void Ids(bool, std::vector<std::int32_t>&) {}
};
template <>
struct Cell<float> {
    static constexpr CellType kType = CellType::Float;
    static float Read(IConfigLoader& l, std::string_view n) { return l.GetFloat(n); }
    static void Write(ByteArray& b, float v) { b.WriteFloat(v); }
    static std::string Format(float v);
    static void Ids(float, std::vector<std::int32_t>&) {}
};
template <>
struct Cell<std::string> {
    static constexpr CellType kType = CellType::String;
    static std::string Read(IConfigLoader& l, std::string_view n) { return l.GetString(n); }
    static void Write(ByteArray& b, const std::string& v);
    static std::string Format(const std::string& v) { return v; }
    static void Ids(const std::string&, std::vector<std::int32_t>&) {}
};
template <>
struct Cell<std::vector<std::int32_t>> {
    static constexpr CellType kType = CellType::IntArray;
    static std::vector<std::int32_t> Read(IConfigLoader& l, std::string_view n) { return l.GetIntArray(n); }
    static void Write(ByteArray& b, const std::vector<std::int32_t>& v);
    static std::string Format(const std::vector<std::int32_t>& v);
    static void Ids(const std::vector<std::int32_t>& v, std::vector<std::int32_t>& out) {
        out.insert(out.end(), v.begin(), v.end());
    }
};
template <>
struct Cell<std::vector<float>> {
    static constexpr CellType kType = CellType::FloatArray;
    static std::vector<float> Read(IConfigLoader& l, std::string_view n) { return l.GetFloatArray(n); }
    static void Write(ByteArray& b, const std::vector<float>& v);
    static std::string Format(const std::vector<float>& v);
    static void Ids(const std::vector<float>&, std::vector<std::int32_t>&) {}
};
template <>
struct Cell<std::optional<ConfigIdCount>> {
    static constexpr CellType kType = CellType::IdCount;
    static std::optional<ConfigIdCount> Read(IConfigLoader& l, std::string_view n) { return l.GetIdCount(n); }
    static void Write(ByteArray& b, const std::optional<ConfigIdCount>& v);
    static std::string Format(const std::optional<ConfigIdCount>& v);
    static void Ids(const std::optional<ConfigIdCount>& v, std::vector<std::int32_t>& out) {
        if (v) out.push_back(v->Id);
    }
};
template <>
struct Cell<std::vector<std::optional<ConfigIdCount>>> {
    static constexpr CellType kType = CellType::IdCountArray;
    static std::vector<std::optional<ConfigIdCount>> Read(IConfigLoader& l, std::string_view n) {
        return l.GetIdCountArray(n);
    }
    static void Write(ByteArray& b, const std::vector<std::optional<ConfigIdCount>>& v);
    static std::string Format(const std::vector<std::optional<ConfigIdCount>>& v);
    static void Ids(const std::vector<std::optional<ConfigIdCount>>& v, std::vector<std::int32_t>& out) {
        for (const auto& item : v)
            if (item) out.push_back(item->Id);
    }
};
template <>
struct Cell<std::vector<std::optional<ConfigProbCount>>> {
    static constexpr CellType kType = CellType::ProbCountArray;
    static std::vector<std::optional<ConfigProbCount>> Read(IConfigLoader& l, std::string_view n) {
        return l.GetProbCountArray(n);
    }
    static void Write(ByteArray& b, const std::vector<std::optional<ConfigProbCount>>& v);
    static std::string Format(const std::vector<std::optional<ConfigProbCount>>& v);
    static void Ids(const std::vector<std::optional<ConfigProbCount>>& v, std::vector<std::int32_t>& out) {
        for (const auto& item : v)
            if (item) out.push_back(item->Id);
    }
};
template <class E>
    requires std::is_enum_v<E>
struct Cell<E> {
    static constexpr CellType kType = CellType::Enum;
    static E Read(IConfigLoader& l, std::string_view n) { return l.GetEnum<E>(n); }
    static void Write(ByteArray& b, E v) { Cell<std::string>::Write(b, std::string(EnumName(v))); }
    static std::string Format(E v) { return std::string(EnumName(v)); }
    static void Ids(E, std::vector<std::int32_t>&) {}
};

/// One column of a row class, with its cell operations bound to the member.
template <class Row>
struct Column {
    std::string_view name;
    CellType type;
    ColumnMeta meta;
    void (*read)(IConfigLoader&, std::string_view name, Row&);
    void (*write)(ByteArray&, const Row&);
    /// The cell in its XML text form.
    std::string (*format)(const Row&);
    /// The ids the cell names, for reference checks.
    void (*ids)(const Row&, std::vector<std::int32_t>&);
    /// Member names of an enumeration column; empty for the rest.
    std::vector<std::string_view> (*enumNames)();
    /// Whether the value 0, which an empty enumeration cell reads, is a member.
    bool (*zeroIsMember)();

    /// Sets the cell from its XML text form, as the developer's table window edits rows.
    void Parse(Row& row, std::string_view text) const {
        std::vector<XmlRow> one{XmlRow{{{std::string(name), std::string(text)}}, 0}};
        ConfigLoader loader(std::string(Row::kKey), std::move(one));
        loader.Next();
        read(loader.Reader(), name, row);
    }
};

template <class M>
struct MemberOf;
template <class R, class T>
struct MemberOf<T R::*> {
    using Row = R;
    using Type = T;
};

template <auto Member>
auto Col(std::string_view name, ColumnMeta meta = {}) {
    using Row = typename MemberOf<decltype(Member)>::Row;
    using T = typename MemberOf<decltype(Member)>::Type;
    return Column<Row>{
        name,
        Cell<T>::kType,
        meta,
        [](IConfigLoader& l, std::string_view n, Row& r) { r.*Member = Cell<T>::Read(l, n); },
        [](ByteArray& b, const Row& r) { Cell<T>::Write(b, r.*Member); },
        [](const Row& r) { return Cell<T>::Format(r.*Member); },
        [](const Row& r, std::vector<std::int32_t>& out) { Cell<T>::Ids(r.*Member, out); },
        [] {
            std::vector<std::string_view> names;
            if constexpr (std::is_enum_v<T>)
                for (const auto& e : EnumEntries<T>()) names.push_back(e.name);
            return names;
        },
        [] {
            if constexpr (std::is_enum_v<T>)
                return !EnumName(T{}).empty();
            else
                return true;
        },
    };
}

/// The base of every row class: the static store by id and the registry callback. Rows are plain
/// aggregates, so the base keeps its public default constructor.
template <class Row>
struct ConfigRow {  // NOLINT(bugprone-crtp-constructor-accessibility)
    /// Every row of the table, by id, in file order.
    static inline ConfigStore<Row> Data;
    /// The row with that id, or null.
    static const Row* Get(std::int32_t id) { return Data.Find(id); }

    /// Replaces the store with the rows the loader holds; throws on the first bad row, keeping the
    /// rows before it.
    static void Create(ConfigLoader& loader) {
        if (loader.Count < 0) throw ConfigReadError("negative row count " + std::to_string(loader.Count));
        Data.Reset(static_cast<std::size_t>(loader.Count));
        while (loader.Next()) Data.Add(Read(loader.Reader()));
    }

    /// One row, each column read in order with its getter.
    static Row Read(IConfigLoader& reader) {
        Row row;
        for (const auto& column : Row::Columns()) column.read(reader, column.name, row);
        return row;
    }
    static void Write(ByteArray& out, const Row& row) {
        for (const auto& column : Row::Columns()) column.write(out, row);
    }
};

}  // namespace torv::design_data
