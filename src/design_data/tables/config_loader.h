#pragma once
/// Reading tables: the cell reader interface with its binary and XML forms, the loader each row
/// class reads from, and the registry of table keys. The binary form is the table file of the
/// bundle "data/data"; the XML form serves the packer and tools.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "design_data/tables/config_values.h"
#include "engine/core/enum.h"

namespace torv::design_data {

class ByteArray;

/// Splits a cell text at `sep`, keeping empty parts.
std::vector<std::string_view> SplitConfigText(std::string_view text, char sep);
/// Integers of the text forms: decimal digits with an optional sign and surrounding white space.
/// Sets `value` to 0 and returns false for any other text.
bool ParseConfigInt(std::string_view text, std::int64_t& value);

/// The abstract cell reader. Getters take the column's name and return the next cell; the name
/// matters only to readers that look cells up by name.
class IConfigLoader {
public:
    virtual ~IConfigLoader() = default;
    /// Whether another row follows (and, for the XML reader, moves to it).
    virtual bool Next() = 0;
    virtual std::string_view File() const = 0;

    virtual std::string GetString(std::string_view name) = 0;
    virtual std::uint8_t GetByte(std::string_view name) = 0;
    virtual bool GetBool(std::string_view name) = 0;
    virtual std::int16_t GetShort(std::string_view name) = 0;
    virtual std::int32_t GetInt(std::string_view name) = 0;
    virtual std::int64_t GetLong(std::string_view name) = 0;
    virtual float GetFloat(std::string_view name) = 0;
    virtual double GetDouble(std::string_view name) = 0;
    virtual std::vector<bool> GetBoolArray(std::string_view name) = 0;
    virtual std::vector<std::int32_t> GetIntArray(std::string_view name) = 0;
    virtual std::vector<float> GetFloatArray(std::string_view name) = 0;
    virtual std::vector<double> GetDoubleArray(std::string_view name) = 0;
    virtual std::vector<std::int64_t> GetLongArray(std::string_view name) = 0;
    virtual std::vector<std::string> GetStringArray(std::string_view name) = 0;
    virtual std::optional<ConfigIdCount> GetIdCount(std::string_view name) = 0;
    virtual std::vector<std::optional<ConfigIdCount>> GetIdCountArray(std::string_view name) = 0;
    virtual std::optional<ConfigIdFloat> GetIdFloat(std::string_view name) = 0;
    virtual std::vector<std::optional<ConfigIdFloat>> GetIdFloatArray(std::string_view name) = 0;
    virtual std::optional<ConfigProbCount> GetProbCount(std::string_view name) = 0;
    virtual std::vector<std::optional<ConfigProbCount>> GetProbCountArray(std::string_view name) = 0;
    virtual std::optional<ConfigProbFloat> GetProbFloat(std::string_view name) = 0;
    virtual std::vector<std::optional<ConfigProbFloat>> GetProbFloatArray(std::string_view name) = 0;
    virtual std::optional<ConfigIdParams> GetIdParams(std::string_view name) = 0;
    virtual std::vector<std::optional<ConfigIdParams>> GetIdParamsArray(std::string_view name) = 0;

    /// An enumeration cell: a member's exact name; any other text reads 0, with the warning
    /// "Config enum parse error [...]" unless it is empty.
    template <class E>
    E GetEnum(std::string_view name) {
        const std::string text = GetString(name);
        if (auto value = ParseEnum<E>(text)) return *value;
        if (!text.empty()) WarnEnum(name, text);
        return E{};
    }

    /// An id with an enumeration value, in the text form "id;Member": an empty cell is none, a
    /// cell without one ';' reads (0, 0), and the member reads as an enumeration cell does.
    template <class E>
    std::optional<ConfigIdEnum<E>> GetIdEnum(std::string_view name) {
        return IdEnumOf<E>(name, GetString(name));
    }
    /// A list of them, "a;X|b;Y".
    template <class E>
    std::vector<std::optional<ConfigIdEnum<E>>> GetIdEnumArray(std::string_view name) {
        const std::string text = GetString(name);
        std::vector<std::optional<ConfigIdEnum<E>>> out;
        if (text.empty()) return out;
        for (std::string_view part : SplitConfigText(text, '|')) out.push_back(IdEnumOf<E>(name, part));
        return out;
    }

private:
    void WarnEnum(std::string_view name, std::string_view text) const;

    template <class E>
    std::optional<ConfigIdEnum<E>> IdEnumOf(std::string_view name, std::string_view text) {
        if (text.empty()) return std::nullopt;
        const std::vector<std::string_view> parts = SplitConfigText(text, ';');
        if (parts.size() != 2) return ConfigIdEnum<E>{};
        std::int64_t id = 0;
        ParseConfigInt(parts[0], id);
        ConfigIdEnum<E> out{std::in_range<std::int32_t>(id) ? static_cast<std::int32_t>(id) : 0, E{}};
        if (auto value = ParseEnum<E>(parts[1]))
            out.TypeValue = *value;
        else if (!parts[1].empty())
            WarnEnum(name, parts[1]);
        return out;
    }
};

/// One row's attributes, as the XML reader takes them, with the line each row stands on.
struct XmlRow {
    std::vector<std::pair<std::string, std::string>> attributes;
    int line = 0;
};

class ConfigLoader;
/// A table's `Create`, as the registry calls it.
using ConfigCreateFunc = void (*)(ConfigLoader&);

/// A table's entry in the registry.
struct ConfigLoaderItem {
    std::string ItemFile;
    ConfigCreateFunc Callback = nullptr;
};

/// What a table's `Create` and row readers receive; its statics are the registry of table keys,
/// which `Init` fills with the 48 tables once.
class ConfigLoader {
public:
    /// Over a block of the table file.
    ConfigLoader(std::string file, std::vector<std::uint8_t> datas, std::int32_t dataCount);
    /// Over XML rows.
    ConfigLoader(std::string file, std::vector<XmlRow> rows);
    ~ConfigLoader();

    /// The block's row count, the initial capacity of the row store.
    std::int32_t Count = 0;
    IConfigLoader& Reader() { return *_reader; }
    bool Next();
    /// Rows read so far, for messages.
    int Row() const { return _row; }
    std::string_view File() const { return _reader->File(); }

    using CreateFunc = ConfigCreateFunc;
    /// Builds one table from a block; failures are logged as "ConfigLoadError: Read buff of [..."
    /// and leave the rows stored before them.
    static void CreateConfig(std::vector<std::uint8_t> bytes, std::string_view file, std::int32_t dataCount,
                             CreateFunc callback);
    /// Builds one table from XML text whose root is named like the key. Text that is not XML
    /// throws `ConfigReadError`.
    static void CreateConfig(std::string_view xml, std::string_view file, CreateFunc callback);

    /// The text forms of the value classes: "id;count", "a;b|c;d", "id;p1,p2".
    static std::optional<ConfigIdCount> CreateIdCount(std::string_view value);
    static std::vector<std::optional<ConfigIdCount>> CreateIdCountArray(std::string_view value);
    static std::optional<ConfigIdParams> CreateIdParams(std::string_view value);
    static std::vector<std::optional<ConfigIdParams>> CreateIdParamsArray(std::string_view value);

    /// Registers the 48 tables once; later calls do nothing until `UnInit`.
    static void Init();
    static void UnInit();
    /// Adds one entry; a key added twice is a failure.
    static void Add(std::string_view file, ConfigCreateFunc callback);
    static const ConfigLoaderItem* GetLoaderItem(std::string_view file);
    static const std::map<std::string, ConfigLoaderItem, std::less<>>& LoadItems();

private:
    std::unique_ptr<IConfigLoader> _reader;
    int _row = 0;
};

bool ParseConfigFloat(std::string_view text, double& value);
/// "0" and "false" in any case are false; everything else, the empty text too, is true.
bool ParseConfigBool(std::string_view text);

}  // namespace torv::design_data
