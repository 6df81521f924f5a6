/*
 * Reads design tables from a binary block or from XML text through one set of getters, so row code
 * need not know the source. CreateConfig wraps the data in a ConfigLoader and hands it to a
 * callback, which calls Next before each row and then the getters. The binary reader takes cells
 * by position and ignores names; the XML reader finds them by attribute name. Malformed XML
 * numbers become 0, while missing attributes, bad counts and truncated bytes throw, and
 * CreateConfig logs what the callback throws. A registry filled through Add maps table keys to
 * callbacks until UnInit empties it.
 */
#include "design_data/tables/config_loader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "design_data/tables/byte_array.h"
#include "design_data/tables/config_store.h"
#include "design_data/tables/configs.h"
#include "engine/core/log.h"

namespace torv::design_data {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> Split(std::string_view s, char sep) {
    return SplitConfigText(s, sep);
}

/// A whole number of the cell's width; a number the width cannot hold is no number, so 0.
template <class T>
T Whole(std::string_view s) {
    std::int64_t v = 0;
    // ParseConfigInt leaves 0 in v on failure, so its result needs no check. For a byte cell, 300
    // parses but does not fit and gives 0, not the 44 a bare cast would give.
    ParseConfigInt(s, v);
    return std::in_range<T>(v) ? static_cast<T>(v) : T{0};
}

std::int32_t Int(std::string_view s) {
    return Whole<std::int32_t>(s);
}

float Float(std::string_view s) {
    double v = 0;
    ParseConfigFloat(s, v);
    return static_cast<float>(v);
}

// Splits a '|' list and keeps the place of empty entries: 5;1||7;2 gives {5,1}, nothing, {7,2}.
// The item function never sees empty text, and the callers that dereference its result count on
// that.
template <class T, class F>
std::vector<std::optional<T>> ItemsOf(std::string_view text, F item) {
    std::vector<std::optional<T>> out;
    // Split returns one empty part for empty text, so without this check an empty cell would read
    // as a list of one absent entry.
    if (text.empty()) return out;
    for (auto part : Split(text, '|')) out.push_back(part.empty() ? std::nullopt : std::optional<T>(item(part)));
    return out;
}

// Only empty text means no value. Text without exactly two parts, such as 10 or 10;1;2, gives a
// present entry with default fields; the three-part parsers below follow the same rule.
std::optional<ConfigIdFloat> IdFloatOf(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto p = Split(text, ';');
    return p.size() == 2 ? ConfigIdFloat{Int(p[0]), Float(p[1])} : ConfigIdFloat{};
}

std::optional<ConfigProbCount> ProbCountOf(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto p = Split(text, ';');
    return p.size() == 3 ? ConfigProbCount{Int(p[0]), Int(p[1]), Int(p[2])} : ConfigProbCount{};
}

std::optional<ConfigProbFloat> ProbFloatOf(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto p = Split(text, ';');
    return p.size() == 3 ? ConfigProbFloat{Int(p[0]), Int(p[1]), Float(p[2])} : ConfigProbFloat{};
}

// An empty item inside the list is still parsed, so positions hold: for integers 1,,2 gives 1, 0,
// 2. Only wholly empty text gives an empty list.
template <class T, class F>
std::vector<T> ListOf(std::string_view text, F item) {
    std::vector<T> out;
    if (text.empty()) return out;
    for (auto part : Split(text, ',')) out.push_back(item(part));
    return out;
}

/// Cells in sequence from a block of the table file.
class ConfigBinLoader final : public IConfigLoader {
public:
    ConfigBinLoader(std::string file, std::vector<std::uint8_t> datas) : _file(std::move(file)), _buff(datas) {}
    ~ConfigBinLoader() override { Dispose(); }
    void Dispose() { _buff.Dispose(); }

    // Rows have no end mark: any byte left counts as the start of another row. The getters must
    // therefore be called in the order the cells were written, or the next row starts at the wrong
    // byte.
    bool Next() override { return _buff.ReadAvailable(); }
    std::string_view File() const override { return _file; }

    std::string GetString(std::string_view) override { return _buff.ReadUTF(); }
    std::uint8_t GetByte(std::string_view) override { return _buff.ReadByte(); }
    bool GetBool(std::string_view) override { return _buff.ReadBool(); }
    std::int16_t GetShort(std::string_view) override { return _buff.ReadShort(); }
    std::int32_t GetInt(std::string_view) override { return _buff.ReadInt(); }
    std::int64_t GetLong(std::string_view) override { return _buff.ReadLong(); }
    float GetFloat(std::string_view) override { return _buff.ReadFloat(); }
    double GetDouble(std::string_view) override { return _buff.ReadDouble(); }
    std::vector<bool> GetBoolArray(std::string_view) override {
        return Array<bool>([this] { return _buff.ReadBool(); });
    }
    std::vector<std::int32_t> GetIntArray(std::string_view) override {
        return Array<std::int32_t>([this] { return _buff.ReadInt(); });
    }
    std::vector<float> GetFloatArray(std::string_view) override {
        return Array<float>([this] { return _buff.ReadFloat(); });
    }
    std::vector<double> GetDoubleArray(std::string_view) override {
        return Array<double>([this] { return _buff.ReadDouble(); });
    }
    std::vector<std::int64_t> GetLongArray(std::string_view) override {
        return Array<std::int64_t>([this] { return _buff.ReadLong(); });
    }
    std::vector<std::string> GetStringArray(std::string_view) override {
        return Array<std::string>([this] { return _buff.ReadUTF(); });
    }
    std::optional<ConfigIdCount> GetIdCount(std::string_view) override {
        // A zero presence byte is the whole cell. Reading on would take bytes that belong to the
        // next one.
        if (!_buff.ReadByte()) return std::nullopt;
        const std::int32_t id = _buff.ReadInt();
        return ConfigIdCount{id, _buff.ReadInt()};
    }
    std::vector<std::optional<ConfigIdCount>> GetIdCountArray(std::string_view n) override {
        return Array<std::optional<ConfigIdCount>>([&] { return GetIdCount(n); });
    }
    std::optional<ConfigIdFloat> GetIdFloat(std::string_view) override {
        if (!_buff.ReadByte()) return std::nullopt;
        const std::int32_t id = _buff.ReadInt();
        return ConfigIdFloat{id, _buff.ReadFloat()};
    }
    std::vector<std::optional<ConfigIdFloat>> GetIdFloatArray(std::string_view n) override {
        return Array<std::optional<ConfigIdFloat>>([&] { return GetIdFloat(n); });
    }
    std::optional<ConfigProbCount> GetProbCount(std::string_view) override {
        if (!_buff.ReadByte()) return std::nullopt;
        const std::int32_t id = _buff.ReadInt();
        const std::int32_t count = _buff.ReadInt();
        return ConfigProbCount{id, count, _buff.ReadInt()};
    }
    std::vector<std::optional<ConfigProbCount>> GetProbCountArray(std::string_view n) override {
        return Array<std::optional<ConfigProbCount>>([&] { return GetProbCount(n); });
    }
    std::optional<ConfigProbFloat> GetProbFloat(std::string_view) override {
        if (!_buff.ReadByte()) return std::nullopt;
        const std::int32_t id = _buff.ReadInt();
        const std::int32_t count = _buff.ReadInt();
        return ConfigProbFloat{id, count, _buff.ReadFloat()};
    }
    std::vector<std::optional<ConfigProbFloat>> GetProbFloatArray(std::string_view n) override {
        return Array<std::optional<ConfigProbFloat>>([&] { return GetProbFloat(n); });
    }
    std::optional<ConfigIdParams> GetIdParams(std::string_view) override {
        // These cells are stored as text even in the binary block, so both sources share one
        // parser.
        return ConfigLoader::CreateIdParams(_buff.ReadUTF());
    }
    std::vector<std::optional<ConfigIdParams>> GetIdParamsArray(std::string_view) override {
        return ConfigLoader::CreateIdParamsArray(_buff.ReadUTF());
    }

private:
    template <class T, class F>
    std::vector<T> Array(F item) {
        const std::int32_t count = _buff.ReadInt();
        // A negative count must stop here: the cast for reserve below would turn -1 into the
        // largest size_t.
        if (count < 0) throw ConfigReadError(fmt::format("negative count {}", count));
        // Every item takes at least a byte, so a count beyond what is left is a truncated cell.
        if (count > _buff.Length() - _buff.Position())
            throw ConfigReadError(fmt::format("count {} runs past the end of the block", count));
        std::vector<T> out;
        out.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) out.push_back(item());
        return out;
    }

    std::string _file;
    ByteArray _buff;
};

/// Cells by attribute name from XML rows.
class ConfigXmlLoader final : public IConfigLoader {
public:
    ConfigXmlLoader(std::string file, std::vector<XmlRow> list) : _file(std::move(file)), _list(std::move(list)) {}

    bool Next() override {
        ++_index;
        if (_index >= static_cast<std::ptrdiff_t>(_list.size())) return false;
        // Caught before any getter runs, so the message names the row and not its first column.
        // Messages count rows from 1, _index from 0.
        if (_list[static_cast<std::size_t>(_index)].attributes.empty())
            throw ConfigReadError(fmt::format("row {} has no attributes", _index + 1));
        return true;
    }
    std::string_view File() const override { return _file; }

    std::string GetString(std::string_view n) override { return std::string(Text(n)); }
    std::uint8_t GetByte(std::string_view n) override { return Whole<std::uint8_t>(Text(n)); }
    bool GetBool(std::string_view n) override { return ParseConfigBool(Text(n)); }
    std::int16_t GetShort(std::string_view n) override { return Whole<std::int16_t>(Text(n)); }
    std::int32_t GetInt(std::string_view n) override { return Int(Text(n)); }
    std::int64_t GetLong(std::string_view n) override {
        std::int64_t v = 0;
        ParseConfigInt(Text(n), v);
        return v;
    }
    float GetFloat(std::string_view n) override { return Float(Text(n)); }
    double GetDouble(std::string_view n) override {
        double v = 0;
        ParseConfigFloat(Text(n), v);
        return v;
    }
    std::vector<bool> GetBoolArray(std::string_view n) override { return ListOf<bool>(Text(n), ParseConfigBool); }
    std::vector<std::int32_t> GetIntArray(std::string_view n) override { return ListOf<std::int32_t>(Text(n), Int); }
    std::vector<float> GetFloatArray(std::string_view n) override { return ListOf<float>(Text(n), Float); }
    std::vector<double> GetDoubleArray(std::string_view n) override {
        return ListOf<double>(Text(n), [](std::string_view s) {
            double v = 0;
            ParseConfigFloat(s, v);
            return v;
        });
    }
    std::vector<std::int64_t> GetLongArray(std::string_view n) override {
        return ListOf<std::int64_t>(Text(n), [](std::string_view s) {
            std::int64_t v = 0;
            ParseConfigInt(s, v);
            return v;
        });
    }
    std::vector<std::string> GetStringArray(std::string_view n) override {
        return ListOf<std::string>(Text(n), [](std::string_view s) { return std::string(s); });
    }
    std::optional<ConfigIdCount> GetIdCount(std::string_view n) override {
        return ConfigLoader::CreateIdCount(Text(n));
    }
    std::vector<std::optional<ConfigIdCount>> GetIdCountArray(std::string_view n) override {
        // The dereference relies on ItemsOf keeping empty parts away from the lambda, since
        // CreateIdCount returns nothing only for empty text.
        return ItemsOf<ConfigIdCount>(Text(n), [](std::string_view s) { return *ConfigLoader::CreateIdCount(s); });
    }
    std::optional<ConfigIdFloat> GetIdFloat(std::string_view n) override { return IdFloatOf(Text(n)); }
    std::vector<std::optional<ConfigIdFloat>> GetIdFloatArray(std::string_view n) override {
        return ItemsOf<ConfigIdFloat>(Text(n), [](std::string_view s) { return *IdFloatOf(s); });
    }
    std::optional<ConfigProbCount> GetProbCount(std::string_view n) override { return ProbCountOf(Text(n)); }
    std::vector<std::optional<ConfigProbCount>> GetProbCountArray(std::string_view n) override {
        return ItemsOf<ConfigProbCount>(Text(n), [](std::string_view s) { return *ProbCountOf(s); });
    }
    std::optional<ConfigProbFloat> GetProbFloat(std::string_view n) override { return ProbFloatOf(Text(n)); }
    std::vector<std::optional<ConfigProbFloat>> GetProbFloatArray(std::string_view n) override {
        return ItemsOf<ConfigProbFloat>(Text(n), [](std::string_view s) { return *ProbFloatOf(s); });
    }
    std::optional<ConfigIdParams> GetIdParams(std::string_view n) override {
        return ConfigLoader::CreateIdParams(Text(n));
    }
    std::vector<std::optional<ConfigIdParams>> GetIdParamsArray(std::string_view n) override {
        return ConfigLoader::CreateIdParamsArray(Text(n));
    }

private:
    // Returns a view into the stored row, which the getters parse or copy at once. The search runs
    // in attribute order, so the first of two equal names wins.
    std::string_view Text(std::string_view name) const {
        const XmlRow& row = _list.at(static_cast<std::size_t>(_index));
        for (const auto& [key, value] : row.attributes)
            if (key == name) return value;
        // Only an absent attribute throws. One that is present but empty returns empty text, which
        // reads as 0, no value or an empty list, depending on the getter.
        throw ConfigReadError(fmt::format("row {} has no attribute '{}'", _index + 1, name));
    }

    std::string _file;
    std::vector<XmlRow> _list;
    // Starts before the first row. A getter called before Next throws, because -1 cast to size_t
    // is out of range for at() in Text.
    std::ptrdiff_t _index = -1;
};

using Registry = std::map<std::string, ConfigLoaderItem, std::less<>>;

// Built on the first call, so a static initialiser that calls Add finds it ready.
Registry& Items() {
    static Registry items;
    return items;
}
bool g_inited = false;

}  // namespace

// Returns at least one part: empty text gives one empty part, and a trailing separator adds an
// empty part at the end. Callers that want no items for empty text check for it first. The parts
// are views, so the text behind s must outlive them.
std::vector<std::string_view> SplitConfigText(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = s.find(sep);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + 1);
    }
}

// The text must be one number from end to end, apart from outer spaces and a leading plus: 12 and
// +12 are taken, while 12a, 1.5 and numbers beyond int64 return false. On failure value is 0,
// which lets callers ignore the result.
bool ParseConfigInt(std::string_view text, std::int64_t& value) {
    value = 0;
    std::string_view s = Trim(text);
    // std::from_chars accepts a minus sign but no plus, so the plus has to go first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use and still reports success, as at the a
    // of 12a, so the end must be compared too.
    if (ec != std::errc() || end != s.data() + s.size()) return false;
    value = v;
    return true;
}

bool ParseConfigFloat(std::string_view text, double& value) {
    value = 0;
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    double v = 0;
    // The fixed format takes no exponent: for 1e5 parsing stops at the e, the end check below
    // fails and value stays 0.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::fixed);
    // from_chars also parses inf and nan, which isfinite turns away.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// Anything but 0 and false, in any letter case, reads as true, empty text included. Unlike the
// number parsers, this one does not trim spaces.
bool ParseConfigBool(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower != "0" && lower != "false";
}

void IConfigLoader::WarnEnum(std::string_view name, std::string_view text) const {
    Log::Warning("Config enum parse error [{}:{}:{}]", File(), name, text);
}

// The size must be read before datas is moved into the reader. Members initialise in declaration
// order, so Count has to be declared ahead of _reader. A dataCount of 1000 with a 200-byte block
// gives 200; a negative one stays negative, and ConfigRow::Create refuses it.
ConfigLoader::ConfigLoader(std::string file, std::vector<std::uint8_t> datas, std::int32_t dataCount)
    // Every row takes at least a byte: a count beyond the block's size would only reserve memory.
    : Count(static_cast<std::int32_t>(std::min<std::int64_t>(dataCount, static_cast<std::int64_t>(datas.size())))),
      _reader(std::make_unique<ConfigBinLoader>(std::move(file), std::move(datas))) {}

ConfigLoader::ConfigLoader(std::string file, std::vector<XmlRow> rows)
    : Count(static_cast<std::int32_t>(rows.size())),
      _reader(std::make_unique<ConfigXmlLoader>(std::move(file), std::move(rows))) {}

ConfigLoader::~ConfigLoader() = default;

// The row number moves on only after the reader has found a row, so an exception from the reader's
// Next leaves it at the row before.
bool ConfigLoader::Next() {
    if (!_reader->Next()) return false;
    ++_row;
    return true;
}

// A standard exception from the callback ends here as a log line, so one bad table does not stop
// the caller; ConfigRow::Create keeps the rows it added before the bad one. With no bytes the
// callback is not called, and a store it filled earlier stays as it was.
void ConfigLoader::CreateConfig(std::vector<std::uint8_t> bytes, std::string_view file, std::int32_t dataCount,
                                CreateFunc callback) {
    if (bytes.empty() || !callback) return;
    // Built outside the try block so that the handler can still ask it for the row.
    ConfigLoader loader(std::string(file), std::move(bytes), dataCount);
    try {
        callback(loader);
    } catch (const std::exception& e) {
        Log::Error("ConfigLoadError: Read buff of [{}] error. \n Exception: row {} - {}", file, loader.Row(), e.what());
    }
}

// Failures part ways here: text that is not XML throws to the caller, while standard exceptions
// from the callback are only logged. A root element not named exactly like file, or one without
// children, returns quietly with no callback.
void ConfigLoader::CreateConfig(std::string_view xml, std::string_view file, CreateFunc callback) {
    if (xml.empty() || !callback) return;
    pugi::xml_document doc;
    const auto parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) throw ConfigReadError(fmt::format("the text of [{}] is not XML: {}", file, parsed.description()));
    const pugi::xml_node root = doc.child(std::string(file).c_str());
    if (!root || !root.first_child()) return;
    std::vector<XmlRow> rows;
    for (const pugi::xml_node child : root.children()) {
        // Text between the elements is a child node too, but not a row.
        if (child.type() != pugi::node_element) continue;
        // An element without attributes is kept as an empty row, so that ConfigXmlLoader::Next
        // reports it instead of the row vanishing.
        XmlRow& row = rows.emplace_back();
        for (const pugi::xml_attribute a : child.attributes()) row.attributes.emplace_back(a.name(), a.value());
    }
    if (rows.empty()) return;
    ConfigLoader loader(std::string(file), std::move(rows));
    try {
        callback(loader);
    } catch (const std::exception& e) {
        Log::Error("ConfigLoadError: Parse xml of [{}] error. \n Exception: row {} - {}", file, loader.Row(), e.what());
    }
}

std::optional<ConfigIdCount> ConfigLoader::CreateIdCount(std::string_view value) {
    if (value.empty()) return std::nullopt;
    const auto p = Split(value, ';');
    return p.size() == 2 ? ConfigIdCount{Int(p[0]), Int(p[1])} : ConfigIdCount{};
}

// Empty text gives one absent entry here, whereas the XML getter, which goes through ItemsOf,
// gives an empty list.
std::vector<std::optional<ConfigIdCount>> ConfigLoader::CreateIdCountArray(std::string_view value) {
    std::vector<std::optional<ConfigIdCount>> out;
    for (auto part : Split(value, '|')) out.push_back(CreateIdCount(part));
    return out;
}

// Unlike the pair parser above, a wrong number of parts gives nothing rather than a default entry.
// For example, 7;1,2 gives id 7 with parameters 1 and 2, while 7; gives a single parameter 0,
// because splitting empty text yields one empty part.
std::optional<ConfigIdParams> ConfigLoader::CreateIdParams(std::string_view value) {
    if (value.empty()) return std::nullopt;
    const auto p = Split(value, ';');
    if (p.size() != 2) return std::nullopt;
    ConfigIdParams out{Int(p[0]), {}};
    for (auto part : Split(p[1], ',')) out.Parameters.push_back(Int(part));
    return out;
}

std::vector<std::optional<ConfigIdParams>> ConfigLoader::CreateIdParamsArray(std::string_view value) {
    std::vector<std::optional<ConfigIdParams>> out;
    if (value.empty()) return out;
    for (auto part : Split(value, '|')) out.push_back(CreateIdParams(part));
    return out;
}

void ConfigLoader::Init() {
    if (g_inited) return;
    // Set before Configs::Init runs, so a nested call to Init returns at once. It also stays set
    // if Configs::Init throws, and then UnInit must come before another run.
    g_inited = true;
    Configs::Init();
}

// Entries and flag are cleared together: with old entries left in place, adding the same keys
// again would throw in Add. Pointers from GetLoaderItem dangle after this call.
void ConfigLoader::UnInit() {
    Items().clear();
    g_inited = false;
}

void ConfigLoader::Add(std::string_view file, ConfigCreateFunc callback) {
    auto& items = Items();
    // Checked first because emplace would quietly keep the old callback and drop the new one.
    if (items.count(file)) throw ConfigReadError(fmt::format("the table key '{}' is registered twice", file));
    items.emplace(std::string(file), ConfigLoaderItem{std::string(file), callback});
}

// Returns null for an unknown key. Map nodes do not move, so the pointer stays valid while other
// keys are added, until UnInit.
const ConfigLoaderItem* ConfigLoader::GetLoaderItem(std::string_view file) {
    const auto& items = Items();
    auto it = items.find(file);
    return it == items.end() ? nullptr : &it->second;
}

const std::map<std::string, ConfigLoaderItem, std::less<>>& ConfigLoader::LoadItems() {
    return Items();
}

}  // namespace torv::design_data
