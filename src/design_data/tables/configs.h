#pragma once
/// The 48 design tables by key, in registry order, with what the packer and the developer's table
/// window need to handle a table without knowing its row class.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design_data/tables/config_column.h"

namespace torv::design_data {

/// A column without its row class.
struct ColumnInfo {
    std::string_view name;
    CellType type;
    ColumnMeta meta;
    std::vector<std::string_view> enumNames;
    /// Whether an empty enumeration cell, which reads 0, names a member.
    bool zeroIsMember = true;
};

/// A row as the packer learnt it: its id and, per column, the ids its cell names.
struct EncodedRow {
    std::int32_t id = 0;
    std::vector<std::vector<std::int32_t>> ids;
};

struct TableInfo {
    std::string_view key;
    std::string_view rowClass;
    ConfigLoader::CreateFunc create;
    std::vector<ColumnInfo> (*columns)();
    /// Reads XML rows with the row class and writes them in the binary form. Throws
    /// `ConfigReadError` at the first row that cannot be read; `facts` then ends before it.
    void (*encode)(std::span<const XmlRow> rows, ByteArray& out, std::vector<EncodedRow>& facts);
    /// The table's rows as XML text with every column, in the form the XML reader takes.
    std::string (*renderXml)();
    /// A cell of a stored row in its XML text form; empty for an id the store lacks.
    std::string (*cellText)(std::int32_t id, std::size_t column);
    /// Edits a stored row's cell from its text form; false for an id the store lacks or a column
    /// past the end. The id column cannot be edited.
    bool (*setCell)(std::int32_t id, std::size_t column, std::string_view text);
    /// Whether the table's store has been filled, and its row count.
    bool (*loaded)();
    std::size_t (*count)();
};

class Configs {
public:
    /// Registers the 48 table keys with the `ConfigLoader` registry.
    static void Init();
    static std::span<const TableInfo> Tables();
    static const TableInfo* Find(std::string_view key);
};

}  // namespace torv::design_data
