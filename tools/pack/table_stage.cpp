/*
 * Compiles the XML tables of the content folder into one binary asset and checks them on the way.
 * CompileTables reads and encodes each table by itself, then runs the checks that look across
 * tables, which need every table loaded first. ReadTable fills a Table's rows, and Encode turns
 * them into bytes and facts (the ids found in each row) that the later checks work on. Problems
 * are added to the context and the work goes on, so one run can report many of them.
 * TableStage::Plan does all this while planning; the bundle's build step only hands over the
 * finished bytes.
 */
#include "pack/table_stage.h"

#include <fmt/format.h>
#include <algorithm>
#include <functional>
#include <map>
#include <pugixml.hpp>

#include "design_data/tables/byte_array.h"
#include "design_data/tables/configs.h"

namespace torv::pack {

namespace fs = std::filesystem;
using namespace design_data;

namespace {

constexpr std::string_view kFolder = "tables";
// Part of the bundle's recipe text: raise it when the output changes though the files and columns
// do not, or the old bundle is kept.
constexpr int kRecipeVersion = 1;
constexpr std::string_view kRowTag = "row";
constexpr std::string_view kGroupTag = "group";
/// A `refers` of "product" takes the id of any element, NPC, box or product pool.
constexpr std::string_view kProduct = "product";
constexpr std::string_view kProductTables[] = {"element", "npc", "elementbox", "elementproduct"};
/// Tables whose ids must not meet, since the kind of an id is found by which of them holds it.
constexpr std::string_view kDisjointTables[] = {"element", "npc", "elementbox", "elementproduct", "elementjar"};
/// Ids below this are left to the game's own uses (currencies, none).
constexpr std::int32_t kFirstKindId = 100;
/// Every element of kind Box opens the box with the id element id x 1000.
constexpr std::int32_t kBoxIdFactor = 1000;

// One row in two forms: `row` lists the cells in column order for the encoder, and `cells` finds
// them by name.
struct SourceRow {
    XmlRow row;
    std::map<std::string, std::string, std::less<>> cells;  // after defaults, for checks by name
};

// rows[i] and facts[i] belong to the same row, and facts[i].ids[c] to columns[c]. The checks find
// line numbers through this pairing, so rows must not be sorted or removed after Encode.
struct Table {
    const TableInfo* info = nullptr;
    fs::path file;
    std::vector<ColumnInfo> columns;
    std::vector<SourceRow> rows;
    std::vector<EncodedRow> facts;
    ByteArray bytes;
};

bool IsInt(std::string_view s) {
    std::int64_t v = 0;
    // Parsed as 64 bits first, so that 3000000000 is read and then refused for not fitting in 32
    // bits.
    return ParseConfigInt(s, v) && v >= INT32_MIN && v <= INT32_MAX;
}
bool IsFloat(std::string_view s) {
    double v = 0;
    return ParseConfigFloat(s, v);
}
// Empty text is an empty list and passes. `item` is a plain function pointer, so a lambda given
// here cannot capture anything.
bool AllOf(std::string_view text, char sep, bool (*item)(std::string_view)) {
    if (text.empty()) return true;
    for (auto part : SplitConfigText(text, sep))
        if (!item(part)) return false;
    return true;
}
// "7;3" is a tuple of 2 and "7;3;50" one of 3; each part must be a 32-bit whole number.
bool IsTuple(std::string_view s, std::size_t n) {
    const auto parts = SplitConfigText(s, ';');
    if (parts.size() != n) return false;
    for (auto p : parts)
        if (!IsInt(p)) return false;
    return true;
}

/// What a cell of the type looks like, or empty when the text is one.
std::string CellProblem(const ColumnInfo& c, std::string_view text) {
    // The text returned completes the message "X is '...'; write ...", so it must read as a noun
    // phrase.
    switch (c.type) {
        case CellType::String:
            return {};
        case CellType::Bool:
            return text == "0" || text == "1" || text == "true" || text == "false" ? "" : "0 or 1";
        case CellType::Int:
            return IsInt(text) ? "" : "a whole number";
        case CellType::Float:
            return IsFloat(text) ? "" : "a number such as 0.5";
        case CellType::IntArray:
            return AllOf(text, ',', IsInt) ? "" : "whole numbers joined by ','";
        case CellType::FloatArray:
            return AllOf(text, ',', IsFloat) ? "" : "numbers joined by ','";
        case CellType::IdCount:
            return text.empty() || IsTuple(text, 2) ? "" : "empty or id;count";
        case CellType::IdCountArray:
            return AllOf(text, '|', [](std::string_view s) { return IsTuple(s, 2); }) ? ""
                                                                                      : "id;count items joined by '|'";
        case CellType::ProbCountArray:
            return AllOf(text, '|', [](std::string_view s) { return IsTuple(s, 3); })
                       ? ""
                       : "id;count;weight items joined by '|'";
        case CellType::Enum:
            // An enum column that was left out arrives here as empty text, and zeroIsMember lets
            // it pass. Without that flag the empty text is compared with the names like any other.
            if (text.empty() && c.zeroIsMember) return {};
            for (auto name : c.enumNames)
                if (name == text) return {};
            {
                std::string names;
                for (auto name : c.enumNames) names += (names.empty() ? "" : ", ") + std::string(name);
                return "one of " + names;
            }
    }
    return {};
}

// The text for a column that neither the row nor its group sets. It goes through CellProblem like
// written text, so a default can be refused too.
std::string EmptyCell(CellType type) {
    switch (type) {
        case CellType::Bool:
        case CellType::Int:
        case CellType::Float:
            return "0";
        default:
            return {};
    }
}

// Matches the exact name and gives null when there is none. The pointer leads into t.columns and
// lasts only while that vector is unchanged.
const ColumnInfo* FindColumn(const Table& t, std::string_view name) {
    for (const auto& c : t.columns)
        if (c.name == name) return &c;
    return nullptr;
}

// A file that is not XML or has the wrong root adds one error and leaves the table without rows.
// Below that level a bad row is left out and reading goes on with the next.
void ReadTable(PackContext& context, Table& t) {
    // Kept for the whole function, because line numbers are counted in this text from the parser's
    // byte offsets.
    const std::string text = ReadText(t.file);
    pugi::xml_document doc;
    const auto parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        context.AddError(t.file, LineOf(text, parsed.offset), fmt::format("not XML: {}", parsed.description()));
        return;
    }
    const pugi::xml_node root = doc.document_element();
    if (root.name() != t.info->key) {
        context.AddError(t.file, LineOf(text, root.offset_debug()),
                         fmt::format("the root element is <{}>; name it <{}> like the file", root.name(), t.info->key));
        return;
    }
    auto lineOf = [&](const pugi::xml_node& n) { return LineOf(text, n.offset_debug()); };
    auto checkNames = [&](const pugi::xml_node& n) {
        // Looks at every attribute before answering, so all unknown names of an element are
        // reported at once.
        bool ok = true;
        for (const auto a : n.attributes())
            if (!FindColumn(t, a.name())) {
                context.AddError(t.file, lineOf(n),
                                 fmt::format("'{}' is no column of '{}'; the columns are listed in {}", a.name(),
                                             t.info->key, t.info->rowClass));
                ok = false;
            }
        return ok;
    };
    auto addRow = [&](const pugi::xml_node& n, const pugi::xml_node* group) {
        if (!checkNames(n)) return;
        SourceRow row;
        row.row.line = lineOf(n);
        // The group's values go in first and the row's own overwrite them: with volume="1" on the
        // group and volume="2" on the row, the cell is 2.
        if (group)
            for (const auto a : group->attributes()) row.cells[a.name()] = a.value();
        for (const auto a : n.attributes()) row.cells[a.name()] = a.value();
        bool ok = true;
        for (const auto& c : t.columns) {
            auto it = row.cells.find(c.name);
            // Fills in the default, so from here on `cells` has an entry for each column, and
            // CheckIdKinds can use at("ID").
            if (it == row.cells.end()) it = row.cells.emplace(std::string(c.name), EmptyCell(c.type)).first;
            if (auto problem = CellProblem(c, it->second); !problem.empty()) {
                context.AddError(t.file, row.row.line,
                                 fmt::format("{} is '{}'; write {}", c.name, it->second, problem));
                ok = false;
            }
            // Added in column order, whatever order the attributes were written in, with defaults
            // included.
            row.row.attributes.emplace_back(std::string(c.name), it->second);
        }
        // A row with a bad cell is dropped after all its cells were checked, so the encoder gets
        // only rows that passed CellProblem.
        if (ok) t.rows.push_back(std::move(row));
    };
    for (const pugi::xml_node n : root.children()) {
        // Comments and loose text between the elements are passed over.
        if (n.type() != pugi::node_element) continue;
        if (n.name() == kRowTag) {
            addRow(n, nullptr);
        } else if (n.name() == kGroupTag) {
            // A group with an unknown attribute is skipped with all its rows. addRow checks only
            // the row's own attributes, so the group's have to be checked here.
            if (!checkNames(n)) continue;
            // children() needs a null-terminated name; data() gives one because kRowTag is made
            // from a literal.
            for (const pugi::xml_node r : n.children(kRowTag.data())) addRow(r, &n);
            for (const pugi::xml_node r : n.children())
                if (r.type() == pugi::node_element && r.name() != kRowTag)
                    context.AddError(t.file, lineOf(r),
                                     fmt::format("a group holds <row> elements, not <{}>", r.name()));
        } else {
            context.AddError(t.file, lineOf(n), fmt::format("<{}> is neither <row> nor <group>", n.name()));
        }
    }
}

// Runs after ReadTable and fills `bytes` and `facts` through the table's own encoder, then looks
// for ids used twice within the table.
void Encode(PackContext& context, Table& t) {
    std::vector<XmlRow> rows;
    for (const auto& r : t.rows) rows.push_back(r.row);
    try {
        t.info->encode(rows, t.bytes, t.facts);
    } catch (const std::exception& e) {
        const int line = t.facts.size() < t.rows.size() ? t.rows[t.facts.size()].row.line : 0;
        context.AddError(t.file, line, fmt::format("the row cannot be read: {}", e.what()));
    }
    std::map<std::int32_t, int> seen;
    for (std::size_t i = 0; i < t.facts.size(); ++i) {
        const int line = t.rows[i].row.line;
        // emplace keeps the first entry, so a third row with the same id is also told the line of
        // the first.
        auto [it, fresh] = seen.emplace(t.facts[i].id, line);
        if (!fresh)
            context.AddError(t.file, line,
                             fmt::format("the id {} is already used at line {}; give each row its own id",
                                         t.facts[i].id, it->second));
    }
}

using Tables = std::map<std::string, Table, std::less<>>;

// A plain search through the facts, so rows that were dropped do not count as held. An unknown
// table key gives false.
bool Holds(const Tables& tables, std::string_view key, std::int32_t id) {
    auto it = tables.find(key);
    if (it == tables.end()) return false;
    for (const auto& f : it->second.facts)
        if (f.id == id) return true;
    return false;
}

// Needs the facts of all tables, since a column may refer to a table that comes later. An id that
// points to a dropped row is reported as missing too.
void CheckReferences(PackContext& context, const Tables& tables) {
    for (const auto& [key, t] : tables)
        for (std::size_t r = 0; r < t.facts.size(); ++r)
            for (std::size_t c = 0; c < t.columns.size(); ++c) {
                const ColumnInfo& col = t.columns[c];
                // A cell can hold several ids, as a list of id;count items does, and each is
                // checked on its own.
                for (std::int32_t id : t.facts[r].ids[c]) {
                    const int line = t.rows[r].row.line;
                    if (col.meta.positive && id <= 0)
                        context.AddError(t.file, line,
                                         fmt::format("{} is {}; it divides, so it must be above 0", col.name, id));
                    // An id of 0 or less means no reference, so an empty or zero cell passes.
                    if (col.meta.refers.empty() || id <= 0) continue;
                    bool found = false;
                    if (col.meta.refers == kProduct) {
                        // One of the product tables holding the id is enough.
                        for (auto k : kProductTables) found = found || Holds(tables, k, id);
                    } else {
                        found = Holds(tables, col.meta.refers, id);
                    }
                    if (!found)
                        context.AddError(
                            t.file, line,
                            fmt::format("{} names {}, which is no row of {}", col.name, id,
                                        col.meta.refers == kProduct ? "element, npc, elementbox or elementproduct"
                                                                    : std::string(col.meta.refers)));
                }
            }
}

/// Pools that name pools must end in elements: a pool that leads back to itself never resolves.
void CheckPoolCycles(PackContext& context, const Tables& tables) {
    // Walks the pools depth first and reports each link that leads back to a pool on the current
    // path.
    auto it = tables.find("elementproduct");
    if (it == tables.end()) return;
    const Table& t = it->second;
    std::map<std::int32_t, std::size_t> rowOf;
    // With a doubled id the first row is kept; Encode has already reported the double.
    for (std::size_t i = 0; i < t.facts.size(); ++i) rowOf.emplace(t.facts[i].id, i);
    std::map<std::int32_t, int> state;  // 1 on the path, 2 done
    std::vector<std::int32_t> path;
    std::function<void(std::int32_t)> visit = [&](std::int32_t id) {
        state[id] = 1;
        path.push_back(id);
        // at() cannot fail here: visit is called only with ids taken from the facts or found in
        // rowOf.
        const std::size_t row = rowOf.at(id);
        for (std::size_t c = 0; c < t.columns.size(); ++c) {
            if (t.columns[c].meta.refers != kProduct) continue;
            for (std::int32_t next : t.facts[row].ids[c]) {
                // An id that is no pool, such as an element or a box, ends this branch.
                if (!rowOf.count(next)) continue;
                // The pool is still on the path, so the part of the path from it onwards is the
                // circle. With path 5, 6, 7 and next 6 the message shows "6 -> 7 -> 6".
                if (state[next] == 1) {
                    std::string cycle;
                    for (auto p = std::find(path.begin(), path.end(), next); p != path.end(); ++p)
                        cycle += std::to_string(*p) + " -> ";
                    context.AddError(t.file, t.rows[rowOf.at(next)].row.line,
                                     fmt::format("the product pools {}{} go round in a circle", cycle, next));
                } else if (state[next] == 0) {
                    visit(next);
                }
            }
        }
        path.pop_back();
        // Marked done, so a pool reached by two separate routes is walked once and not taken for a
        // circle.
        state[id] = 2;
    };
    // Starts from every pool not yet reached, since a circle may have no way in from the others.
    for (const auto& f : t.facts)
        if (state[f.id] == 0) visit(f.id);
}

// Checks that ids are unique across the disjoint tables and high enough, then that each Box
// element has its box row.
void CheckIdKinds(PackContext& context, const Tables& tables) {
    std::map<std::int32_t, std::string_view> owner;
    for (auto key : kDisjointTables) {
        auto it = tables.find(key);
        if (it == tables.end()) continue;
        for (std::size_t i = 0; i < it->second.facts.size(); ++i) {
            const std::int32_t id = it->second.facts[i].id;
            if (id < kFirstKindId)
                context.AddError(it->second.file, it->second.rows[i].row.line,
                                 fmt::format("the id {} is below {}; ids of elements, NPCs, boxes, pools and jars "
                                             "start at {}",
                                             id, kFirstKindId, kFirstKindId));
            // The first table to hold the id stays its owner, so the message names the earlier one
            // in the order of kDisjointTables.
            auto [o, fresh] = owner.emplace(id, key);
            if (!fresh)
                context.AddError(it->second.file, it->second.rows[i].row.line,
                                 fmt::format("the id {} is also a row of {}; ids of elements, NPCs, boxes, pools "
                                             "and jars must differ",
                                             id, o->second));
        }
    }
    auto elements = tables.find("element");
    if (elements == tables.end()) return;
    // Goes through the source rows and not the facts, because the kind is compared as the text
    // "Box".
    for (const auto& r : elements->second.rows) {
        auto type = r.cells.find("Type");
        if (type == r.cells.end() || type->second != "Box") continue;
        std::int64_t id = 0;
        ParseConfigInt(r.cells.at("ID"), id);
        // The element 1001 of type Box needs the row 1001000 in elementbox.
        if (!Holds(tables, "elementbox", static_cast<std::int32_t>(id * kBoxIdFactor)))
            context.AddError(
                elements->second.file, r.row.line,
                fmt::format("the element {} is a Box but elementbox has no row {}", id, id * kBoxIdFactor));
    }
}

}  // namespace

// `inputs` may be null; otherwise it receives each table file that exists. Bytes are returned even
// when errors were added, so success has to be judged from the context.
std::vector<std::uint8_t> CompileTables(PackContext& context, const fs::path& folder, std::vector<fs::path>* inputs) {
    Tables tables;
    for (const auto& info : Configs::Tables()) {
        // The entry is made before the file is looked for. A table without a file thus stays in
        // the map with no rows, and the at() in the writing loop finds it.
        Table& t = tables[std::string(info.key)];
        t.info = &info;
        t.file = folder / (std::string(info.key) + ".xml");
        t.columns = info.columns();
        // The overload with an error code reports a failed lookup as false and does not throw.
        std::error_code ec;
        if (!fs::is_regular_file(t.file, ec)) {
            context.AddError(t.file, 0,
                             fmt::format("the table '{}' has no file; add {}", info.key, context.Describe(t.file)));
            continue;
        }
        if (inputs) inputs->push_back(t.file);
        ReadTable(context, t);
        Encode(context, t);
    }
    for (const auto& file : ListFiles(folder, {".xml"}))
        if (!tables.count(file.stem().string()))
            context.AddError(
                file, 0, fmt::format("'{}' is no table; the file names are the table keys", file.filename().string()));
    // These three come after the loop, once all tables are encoded. They only read the tables and
    // add errors.
    CheckReferences(context, tables);
    CheckPoolCycles(context, tables);
    CheckIdKinds(context, tables);

    ByteArray out;
    // Blocks are written in the order of Configs::Tables(), not in the map's sorted order. Each
    // holds the key's length, the key's characters, the row count, the byte length and the row
    // data. A reader depends on this order, so a change here must be matched there.
    for (const auto& info : Configs::Tables()) {
        const Table& t = tables.at(std::string(info.key));
        out.WriteInt(static_cast<std::int32_t>(info.key.size()));
        for (char c : info.key) out.WriteByte(static_cast<std::uint8_t>(c));
        out.WriteInt(static_cast<std::int32_t>(t.facts.size()));
        out.WriteInt(t.bytes.Length());
        out.WriteStream(t.bytes);
    }
    return out.Bytes();
}

void TableStage::Plan(PackContext& context, std::vector<PlannedBundle>& out) {
    const fs::path root = context.Content() / kFolder;
    std::error_code ec;
    // Leaves before CompileTables, which would otherwise report every table as having no file.
    if (!fs::is_directory(root, ec)) return;  // no tables at all: nothing to pack
    // The column lists are part of the recipe: a changed row class must rebuild the file.
    std::string recipe = fmt::format("tables {}", kRecipeVersion);
    // Adds each table's key with its column names and types, so adding, renaming, reordering or
    // retyping a column changes the recipe text.
    for (const auto& info : Configs::Tables()) {
        recipe += fmt::format(" {}:", info.key);
        for (const auto& c : info.columns()) recipe += fmt::format("{}/{},", c.name, EnumName(c.type));
    }
    PlannedBundle bundle{std::string(kBundle), {}, std::move(recipe), {}, {}};
    // Compiled while planning, so the checks run even when the bundle itself need not be built
    // again. The same call fills the bundle's input list.
    auto file = CompileTables(context, root, &bundle.inputs);
    // The lambda owns the bytes, since `file` is gone once Plan returns while build runs later and
    // perhaps on another thread. It only reads them.
    bundle.build = [file = std::move(file)](PackContext&, BundleWriter& writer) {
        writer.Add(std::string(kAsset), AssetKind::Bytes, std::span<const std::uint8_t>(file));
    };
    out.push_back(std::move(bundle));
}

}  // namespace torv::pack
