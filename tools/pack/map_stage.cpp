/*
 * Compiles text maps into a little-endian binary form and plans the one bundle that holds them.
 * MapStage::Plan lists the sources and leaves the compiling to the bundle's build function, which
 * Pack calls later. There each file gets its own MapReader, which collects settings, legends and
 * layer rows line by line, checks the layers in Finish and turns the filled tile arrays into bytes
 * in Write. Errors are gathered instead of thrown, and a map with an error yields no bytes. Cells
 * are numbered x * height + y throughout, in the arrays and in the file.
 */
#include "pack/map_stage.h"

#include <fmt/format.h>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <map>
#include <optional>
#include <pugixml.hpp>

namespace torv::pack {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kFolder = "maps";
constexpr std::string_view kExtension = ".map";
constexpr std::string_view kFogTable = "tables/fog.xml";
// Goes into the bundle's recipe, which Pack hashes together with the inputs. Raise it when the
// written bytes change for the same source, or bundles built earlier are kept as unchanged.
constexpr int kRecipeVersion = 1;
// Leaves a cell of the fog, dead or elements layer at its default. The land layer gives it no
// special meaning: there it needs a legend line like other tokens.
constexpr std::string_view kEmpty = ".";

// A style is written as its position here, from Normal0 = 0 to Light1 = 13, so reordering or
// inserting names changes the numbers in the map file.
constexpr std::string_view kStyleNames[] = {"Normal0", "Normal1", "Paid0", "Paid1",  "Dark0",  "Dark1",  "Earth0",
                                            "Earth1",  "Fire0",   "Fire1", "Water0", "Water1", "Light0", "Light1"};
// The values of LandKind and ElementKind are written to the map file as they stand; a new kind
// needs a new number, not a shifted one.
enum class LandKind : std::int32_t { None = 0, Normal = 1, SuperDead = 2 };
enum class ElementKind : std::int32_t { Normal = 0, Box = 1, Orb = 2, Mask = 3 };

struct LandEntry {
    std::int32_t style = 0;
    LandKind kind = LandKind::None;
};

// One entry of an orb's list, from id:count:weight or id:count:weight:box; box stays 0 when it is
// left out.
struct WeightItem {
    std::int32_t id = 0, count = 0, weight = 0, box = 0;
};

// Holds the fields of every kind side by side. Those that do not belong to the element's kind stay
// 0 or empty, and Write still writes them, so the layout does not depend on the kind.
struct ElementEntry {
    std::int32_t id = 0;
    ElementKind kind = ElementKind::Normal;
    std::int32_t box = 0;
    std::int32_t orbCount = 0;
    std::vector<WeightItem> items;
    /// The mask chunk a mask element opens when it stands outside that chunk; 0 for its own tile's.
    std::int32_t maskChunk = 0;
};

struct Floating {
    std::int32_t ints[5] = {};
    float floats[3] = {};
};

// Cuts a line at runs of spaces and tabs, so "size  4 3" gives three tokens and a blank line none.
// The tokens are views into the line and live only as long as its text.
std::vector<std::string_view> Split(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Reads a number only if it fills the whole token: "12" parses, while "12a", "+12", an empty token
// and a value out of range for T give nullopt.
template <class T>
std::optional<T> Parse(std::string_view s) {
    T v{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

class Writer {
public:
    // bit_cast keeps the bit pattern, so negative integers and floats pass through Raw unchanged.
    void Int(std::int32_t v) { Raw(std::bit_cast<std::uint32_t>(v)); }
    void Float(float v) { Raw(std::bit_cast<std::uint32_t>(v)); }
    // Moves the buffer out, so it is the last call on a writer.
    std::vector<std::uint8_t> Take() { return std::move(_bytes); }

private:
    // Shifting puts the low byte first whatever the machine's byte order: 258 becomes 02 01 00 00.
    void Raw(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) _bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::vector<std::uint8_t> _bytes;
};

/// Reads one map source; errors name the file and line.
class MapReader {
public:
    // Keeps a view of the name and a reference to the rows; both must outlive the reader.
    MapReader(std::string_view file, const std::set<std::int32_t>& fogRows) : _file(file), _fogRows(fogRows) {}

    // Reads one source per reader, since settings, legends and errors pile up in the members. The
    // source must stay alive until Write is done, because the layer rows are views into it.
    CompiledMap Compile(std::string_view source) {
        int lineNo = 0;
        std::string_view rest = source;
        while (!rest.empty()) {
            const auto end = rest.find('\n');
            // Without a final newline end is npos, and substr then takes all that is left as the
            // last line.
            std::string_view line = rest.substr(0, end);
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            ++lineNo;
            // A '#' starts a comment anywhere in a line, so no token can contain one. Lines left
            // empty are skipped but still counted, which keeps error lines true to the file.
            if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
            const auto tokens = Split(line);
            if (tokens.empty()) continue;
            ReadLine(tokens, lineNo);
        }
        // Problems that belong to no line, such as a missing layer, are reported at the last one.
        Finish(lineNo);
        CompiledMap out;
        out.errors = std::move(_errors);
        // Write relies on what Finish has checked and filled, so it runs only when there is no
        // error.
        if (out.errors.empty()) out.bytes = Write();
        return out;
    }

private:
    // rows and lines grow together: lines[r] is the source line of rows[r], for messages about a
    // single tile.
    struct Grid {
        std::vector<std::vector<std::string_view>> rows;
        std::vector<int> lines;
        int headerLine = 0;
    };

    void Error(int line, std::string reason) { _errors.push_back({std::string(_file), line, std::move(reason)}); }

    void ReadLine(const std::vector<std::string_view>& t, int line) {
        // Sorts a line by its first token. Legends and settings must stand before the first layer,
        // because after a header each line that is not another header counts as a row.
        const std::string_view head = t[0];
        if (head.size() > 2 && head.front() == '[' && head.back() == ']') {
            const std::string_view name = head.substr(1, head.size() - 2);
            if (name != "land" && name != "fog" && name != "dead" && name != "elements")
                return Error(line, fmt::format("unknown layer [{}]; use [land], [fog], [dead] or [elements]", name));
            if (_grids.contains(std::string(name)))
                return Error(line, fmt::format("layer [{}] is given twice; keep one", name));
            // The pointer stays valid as more layers are added, since std::map does not move its
            // nodes.
            _current = &_grids[std::string(name)];
            _current->headerLine = line;
            return;
        }
        if (_current) {
            _current->rows.push_back(t);
            _current->lines.push_back(line);
            return;
        }
        if (head == "size" && t.size() == 3) {
            const auto w = Parse<std::int32_t>(t[1]), h = Parse<std::int32_t>(t[2]);
            // The upper bound also keeps width * height within an int: 32767 * 32767 is
            // 1073676289.
            if (!w || !h || *w < 1 || *h < 1 || *w > 32767 || *h > 32767)
                return Error(line, "size takes a width and a height between 1 and 32767");
            _width = *w;
            _height = *h;
            _sizeLine = line;
        } else if (head == "enter" && t.size() == 3) {
            const auto x = Parse<std::int32_t>(t[1]), y = Parse<std::int32_t>(t[2]);
            if (!x || !y) return Error(line, "enter takes a tile: two integers");
            // Only stored here, as the size may come on a later line; Finish checks that the tile
            // lies inside the map.
            _enter = {*x, *y};
            _enterLine = line;
        } else if (head == "scale" && t.size() == 2) {
            const auto s = Parse<float>(t[1]);
            if (!s || *s < 3 || *s > 40) return Error(line, "scale is the camera's size, between 3 and 40");
            _scale = *s;
        } else if (head == "land" && (t.size() == 3 || t.size() == 4)) {
            ReadLandLegend(t, line);
        } else if (head == "element" && t.size() >= 3) {
            ReadElementLegend(t, line);
        } else if (head == "floating" && t.size() == 9) {
            // The size check in the condition guarantees nine tokens: 1 to 5 are the integers, 6
            // to 8 the floats.
            Floating f;
            for (int i = 0; i < 5; ++i) {
                const auto v = Parse<std::int32_t>(t[1 + i]);
                if (!v) return Error(line, "floating takes five integers, then three numbers of seconds");
                f.ints[i] = *v;
            }
            for (int i = 0; i < 3; ++i) {
                const auto v = Parse<float>(t[6 + i]);
                if (!v) return Error(line, "floating takes five integers, then three numbers of seconds");
                f.floats[i] = *v;
            }
            _floatings.push_back(f);
        } else {
            Error(line, fmt::format("cannot read '{}'; see the map format in docs/content.md", head));
        }
    }

    void ReadLandLegend(const std::vector<std::string_view>& t, int line) {
        // Starts as style 0 and kind None, which is what "none" means. Style 0 is also Normal0, so
        // only the kind tells empty ground from a stone.
        LandEntry entry;
        if (t[2] == "none") {
            if (t.size() != 3) return Error(line, "a 'none' land token takes nothing more");
        } else {
            const auto* it = std::find(std::begin(kStyleNames), std::end(kStyleNames), t[2]);
            if (it == std::end(kStyleNames))
                return Error(line, fmt::format("unknown stone style '{}'; use Normal0 .. Light1 or none", t[2]));
            entry.style = static_cast<std::int32_t>(it - std::begin(kStyleNames));
            entry.kind = LandKind::Normal;
            if (t.size() == 4) {
                if (t[3] != "superdead") return Error(line, "the only land state is 'superdead'");
                entry.kind = LandKind::SuperDead;
            }
        }
        // emplace keeps the first definition and reports the second.
        if (!_land.emplace(std::string(t[1]), entry).second)
            Error(line, fmt::format("land token '{}' is defined twice", t[1]));
    }

    void ReadElementLegend(const std::vector<std::string_view>& t, int line) {
        // With three tokens the element stays Normal; further tokens choose a kind, and each kind
        // checks its own token count.
        ElementEntry entry;
        const auto id = Parse<std::int32_t>(t[2]);
        if (!id || *id <= 0) return Error(line, "an element token takes a positive element id");
        entry.id = *id;
        if (t.size() > 3) {
            const std::string_view kind = t[3];
            if (kind == "box" && t.size() == 5) {
                entry.kind = ElementKind::Box;
                const auto box = Parse<std::int32_t>(t[4]);
                if (!box) return Error(line, "a box element takes its box id");
                entry.box = *box;
            } else if (kind == "mask" && (t.size() == 4 || t.size() == 5)) {
                entry.kind = ElementKind::Mask;
                if (t.size() == 5) {
                    const auto chunk = Parse<std::int32_t>(t[4]);
                    if (!chunk || *chunk <= 0) return Error(line, "a mask element takes the number of its fog chunk");
                    // The chunk is checked here because Finish looks only at the chunks of the fog
                    // layer, not at those named in a legend.
                    if (!_fogRows.contains(*chunk))
                        return Error(line, fmt::format("fog chunk {} has no row in the fog table; add one", *chunk));
                    entry.maskChunk = *chunk;
                }
            } else if (kind == "orb" && t.size() >= 6) {
                entry.kind = ElementKind::Orb;
                const auto count = Parse<std::int32_t>(t[4]);
                if (!count || *count < 1) return Error(line, "an orb takes how many items it draws, at least 1");
                entry.orbCount = *count;
                for (std::size_t i = 5; i < t.size(); ++i) {
                    WeightItem item;
                    // The parts fill these fields in order: "7:2:50" sets id 7, count 2 and weight
                    // 50 and leaves box 0.
                    std::int32_t* fields[] = {&item.id, &item.count, &item.weight, &item.box};
                    std::string_view rest = t[i];
                    int n = 0;
                    while (n < 4 && !rest.empty()) {
                        const auto colon = rest.find(':');
                        const auto v = Parse<std::int32_t>(rest.substr(0, colon));
                        if (!v) break;
                        *fields[n++] = *v;
                        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
                    }
                    // Refuses too few parts ("7:2"), a part that is no number, which leaves rest
                    // unread ("7:2:50:x"), and a fifth part ("7:2:50:1:9").
                    if (n < 3 || !rest.empty())
                        return Error(line,
                                     fmt::format("orb item '{}' is id:count:weight or id:count:weight:box", t[i]));
                    entry.items.push_back(item);
                }
            } else {
                return Error(line, "an element kind is 'box BOXID', 'orb COUNT ITEMS...' or 'mask [CHUNK]'");
            }
        }
        if (!_elements.emplace(std::string(t[1]), entry).second)
            Error(line, fmt::format("element token '{}' is defined twice", t[1]));
    }

    /// Checks a layer's shape; an absent optional layer is all empty.
    bool CheckGrid(const char* name, bool required, int lastLine) {
        const auto it = _grids.find(name);
        if (it == _grids.end()) {
            if (required) Error(lastLine, fmt::format("the layer [{}] is missing", name));
            // False also for an absent optional layer, without an error: the caller then skips its
            // visit and the cells keep their zeros.
            return false;
        }
        const Grid& g = it->second;
        bool ok = true;
        if (static_cast<int>(g.rows.size()) != _height) {
            Error(g.headerLine,
                  fmt::format("[{}] has {} rows; the map is {} tiles high", name, g.rows.size(), _height));
            ok = false;
        }
        // Reports each row of the wrong width by its own line, so that one run shows them all.
        for (std::size_t r = 0; r < g.rows.size(); ++r)
            if (static_cast<int>(g.rows[r].size()) != _width) {
                Error(g.lines[r],
                      fmt::format("[{}] row has {} tiles; the map is {} tiles wide", name, g.rows[r].size(), _width));
                ok = false;
            }
        return ok;
    }

    void Finish(int lastLine) {
        // Lines count from 1, so 0 means that no valid size line was read.
        if (_sizeLine == 0) return Error(lastLine, "the map has no 'size WIDTH HEIGHT' line");
        // With broken legends or settings the tile checks would only add follow-up errors, so they
        // wait until the lines themselves are clean.
        if (!_errors.empty()) return;
        const int cells = _width * _height;
        _tileLand.assign(static_cast<std::size_t>(cells), {});
        _tileFog.assign(static_cast<std::size_t>(cells), 0);
        _tileDead.assign(static_cast<std::size_t>(cells), 0);
        // Land comes first because the elements check below looks up the land under each element.
        if (CheckGrid("land", true, lastLine))
            ForEach("land", [&](std::string_view tok, int idx, int line) {
                const auto it = _land.find(std::string(tok));
                if (it == _land.end()) return Error(line, fmt::format("land token '{}' has no legend line", tok));
                _tileLand[static_cast<std::size_t>(idx)] = it->second;
            });
        if (CheckGrid("fog", true, lastLine))
            ForEach("fog", [&](std::string_view tok, int idx, int line) {
                if (tok == kEmpty) return;
                const auto v = Parse<std::int32_t>(tok);
                if (!v || *v < 0) return Error(line, fmt::format("fog chunk '{}' is not a number", tok));
                // Chunk 0 is the same as an empty cell and needs no row.
                if (*v != 0 && !_fogRows.contains(*v))
                    return Error(line, fmt::format("fog chunk {} has no row in the fog table; add one", *v));
                _tileFog[static_cast<std::size_t>(idx)] = *v;
            });
        if (CheckGrid("dead", false, lastLine))
            ForEach("dead", [&](std::string_view tok, int idx, int line) {
                if (tok == kEmpty) return;
                const auto v = Parse<std::int32_t>(tok);
                if (!v || *v < 0) return Error(line, fmt::format("dead value '{}' is not a number", tok));
                _tileDead[static_cast<std::size_t>(idx)] = *v;
            });
        if (CheckGrid("elements", false, lastLine))
            ForEach("elements", [&](std::string_view tok, int idx, int line) {
                if (tok == kEmpty) return;
                const auto it = _elements.find(std::string(tok));
                if (it == _elements.end())
                    return Error(line, fmt::format("element token '{}' has no legend line", tok));
                if (_tileLand[static_cast<std::size_t>(idx)].kind == LandKind::None)
                    return Error(line, fmt::format("element '{}' at ({},{}) stands off the land; move it or add land",
                                                   tok, idx / _height, idx % _height));
                // Copies the legend entry, so one token can stand on many tiles. A cell is visited
                // once, so an index appears at most once.
                _placed.push_back({idx, it->second});
            });
        // Without an enter line the tile stays (0,0), which lies in every map, as both sides are
        // at least 1.
        if (_enterLine && (_enter[0] < 0 || _enter[1] < 0 || _enter[0] >= _width || _enter[1] >= _height))
            Error(_enterLine, "the enter tile lies outside the map");
    }

    /// Visits every token of a layer with its cell index (x-major: x * height + y) and line.
    template <class F>
    void ForEach(const char* name, F&& visit) {
        // Needs a layer that CheckGrid accepted; the row and column lookups are unchecked. On a
        // map 3 high, the tile x = 2, y = 1 gets index 2 * 3 + 1 = 7.
        const Grid& g = _grids.at(name);
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x)
                visit(g.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)], x * _height + y,
                      g.lines[static_cast<std::size_t>(y)]);
    }

    std::vector<std::uint8_t> Write() const {
        // The order and number of the values are the file format, so the reader must change with
        // them. Settings and cell count take 24 bytes and each tile 24 more: a 2 by 3 map without
        // elements or floatings has 24 + 6 * 24 + 4 + 4 = 176 bytes.
        Writer w;
        w.Int(_width);
        w.Int(_height);
        w.Int(_enter[0]);
        w.Int(_enter[1]);
        w.Float(_scale);
        w.Int(_width * _height);
        for (int x = 0; x < _width; ++x)
            for (int y = 0; y < _height; ++y) {
                const auto idx = static_cast<std::size_t>(x * _height + y);
                w.Int(x);
                w.Int(y);
                w.Int(_tileFog[idx]);
                w.Int(_tileDead[idx]);
                w.Int(_tileLand[idx].style);
                w.Int(static_cast<std::int32_t>(_tileLand[idx].kind));
            }
        // Elements in x-major order of their tiles, as the tiles are written.
        auto placed = _placed;
        // Finish collects elements row by row, so they need sorting. Indices are unique, so the
        // unstable sort still gives the same bytes each time.
        std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        w.Int(static_cast<std::int32_t>(placed.size()));
        for (const auto& [idx, e] : placed) {
            w.Int(e.id);
            w.Int(static_cast<std::int32_t>(e.kind));
            w.Int(1);
            // Undoes the cell index: with height 3, index 7 is x = 2, y = 1.
            w.Int(idx / _height);
            w.Int(idx % _height);
            w.Int(e.box);
            w.Int(e.orbCount);
            w.Int(static_cast<std::int32_t>(e.items.size()));
            for (const WeightItem& item : e.items) {
                w.Int(item.id);
                w.Int(item.count);
                w.Int(item.weight);
                w.Int(item.box);
            }
            // A chunk named in the legend wins over the fog of the element's own tile; for kinds
            // other than Mask maskChunk is 0, so the tile's fog is written.
            w.Int(e.maskChunk ? e.maskChunk : _tileFog[static_cast<std::size_t>(idx)]);
        }
        w.Int(static_cast<std::int32_t>(_floatings.size()));
        for (const Floating& f : _floatings) {
            for (std::int32_t v : f.ints) w.Int(v);
            for (float v : f.floats) w.Float(v);
        }
        return w.Take();
    }

    std::string_view _file;
    const std::set<std::int32_t>& _fogRows;
    std::vector<ContentError> _errors;
    std::int32_t _width = 0, _height = 0;
    std::array<std::int32_t, 2> _enter{0, 0};
    float _scale = 6.4f;
    int _sizeLine = 0, _enterLine = 0;
    std::map<std::string, LandEntry, std::less<>> _land;
    std::map<std::string, ElementEntry, std::less<>> _elements;
    std::vector<Floating> _floatings;
    std::map<std::string, Grid, std::less<>> _grids;
    Grid* _current = nullptr;
    std::vector<LandEntry> _tileLand;
    std::vector<std::int32_t> _tileFog, _tileDead;
    std::vector<std::pair<int, ElementEntry>> _placed;
};

/// The ids of the fog table, read from its source.
std::set<std::int32_t> ReadFogRows(const fs::path& file) {
    // An unreadable table gives an empty set, and then every fog chunk other than 0 is refused.
    // Rows whose ID is missing or no integer are passed over.
    std::set<std::int32_t> ids;
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) return ids;  // the table stage reports a broken table
    for (const pugi::xpath_node& node : doc.select_nodes("//row"))
        if (const auto id = Parse<std::int32_t>(node.node().attribute("ID").value())) ids.insert(*id);
    return ids;
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // plain char can hold for non-ASCII bytes.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// The result owns its bytes and messages, so source and file may be temporaries that end with the
// call.
CompiledMap CompileMap(std::string_view source, std::string_view file, const std::set<std::int32_t>& fogRows) {
    return MapReader(file, fogRows).Compile(source);
}

void MapStage::Plan(PackContext& context, std::vector<PlannedBundle>& out) {
    const fs::path folder = context.Content() / kFolder;
    // No folder or no maps means no bundle, rather than an empty one.
    if (!fs::exists(folder)) return;
    const std::vector<fs::path> files = ListFiles(folder, {kExtension});
    if (files.empty()) return;
    const fs::path fogTable = context.Content() / kFogTable;
    PlannedBundle bundle;
    bundle.name = std::string(kBundle);
    bundle.inputs = files;
    // The fog table decides whether a map is accepted, so a change to it must rebuild the bundle
    // even when no map changed.
    if (fs::exists(fogTable)) bundle.inputs.push_back(fogTable);
    bundle.recipe = fmt::format("maps {}", kRecipeVersion);
    // Runs after Plan has returned, so it captures the paths by value. Map errors therefore show
    // up while building, not while planning.
    bundle.build = [files, fogTable](PackContext& context, BundleWriter& writer) {
        const std::set<std::int32_t> fogRows = ReadFogRows(fogTable);
        for (const fs::path& file : files) {
            CompiledMap map = CompileMap(ReadText(file), context.Describe(file), fogRows);
            for (ContentError& e : map.errors) context.AddError(std::move(e));
            // Bytes are empty exactly when the map had errors, as a good map has at least its
            // settings.
            if (!map.bytes.empty()) writer.Add(Lower(file.stem().string()) + ".ld", AssetKind::Bytes, map.bytes);
        }
    };
    out.push_back(std::move(bundle));
}

}  // namespace torv::pack
