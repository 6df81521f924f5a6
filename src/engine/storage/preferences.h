#pragma once
/// A small typed key-value store (whole numbers, floats, texts) kept in one file of the data
/// folder. Saving writes a new file beside the old one, flushes it to disk and renames it over
/// the old one, so a crash leaves either the old store or the new one, never half of each.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace torv {

class Preferences {
public:
    using Value = std::variant<int, float, std::string>;
    /// The file of the game's store, in the data folder.
    static constexpr const char* kFileName = "preferences.txt";

    /// The store of the game, in the data folder; `Open` gives it its file.
    static Preferences& Main();

    Preferences() = default;
    explicit Preferences(std::filesystem::path file) : _file(std::move(file)) {}

    /// Uses `file` and reads it. A missing file is an empty store. Returns a warning, empty when
    /// the file read whole; whatever it says, the store is ready to use. A damaged line is skipped
    /// and named, the others are kept; a file that is not a preferences file is moved aside to
    /// "<file>.damaged" and the store starts empty.
    std::string Open(std::filesystem::path file);
    std::string Load();
    /// Writes the store when it changed since the last save. Returns an error text.
    std::string Save();

    /// The value, or the fallback when the key is missing or holds another type.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    std::optional<Value> Find(std::string_view key) const;
    bool HasKey(std::string_view key) const;

    void SetInt(std::string_view key, int value) { Set(key, value); }
    void SetFloat(std::string_view key, float value) { Set(key, value); }
    void SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
    void DeleteKey(std::string_view key);
    void DeleteAll();

    bool IsDirty() const { return _dirty; }
    const std::filesystem::path& GetFile() const { return _file; }

private:
    void Set(std::string_view key, Value value);

    std::filesystem::path _file;
    std::map<std::string, Value, std::less<>> _values;
    bool _dirty = false;
};

}  // namespace torv
