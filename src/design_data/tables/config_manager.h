#pragma once
/// Loads the design tables once at start-up from the asset "config" of the bundle "data/data".
/// Failures are results: start-up shows `LastError` and stops.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace torv::design_data {

class ConfigManager {
public:
    static constexpr std::string_view kBundle = "data/data";
    static constexpr std::string_view kAsset = "config";

    /// Registers the tables and loads them; false when the file cannot be had, ends inside a block
    /// or lacks a registered table.
    static bool Create(bool isDefault = false);
    /// Registers the tables and loads nothing.
    static bool CreateInEditor(bool isDefault = false);
    /// Drops the registry and the instance; the tables keep their rows.
    static void Destroy();
    static ConfigManager* Instance() { return _instance.get(); }
    /// What made the last load fail, for the start-up's message; empty after a good load.
    static const std::string& LastError() { return _lastError; }

    /// Registered tables that no block has filled, joined by ", ".
    static std::string MissingTables();

    bool Init(bool isDefault);
    bool InitForMapEditor(bool) { return true; }
    /// Walks the blocks of a table file. Returns false when the file ends inside a block's key, row
    /// count or data length, or a data length is negative; the tables built before stay.
    bool LoadConfig(std::span<const std::uint8_t> datas);

    ConfigManager();

    /// Where the file lives in the authoring tree; loading does not use it.
    static inline std::string ConfigResPath = "content/tables";

private:
    static inline std::unique_ptr<ConfigManager> _instance;
    static inline std::string _lastError;
};

}  // namespace torv::design_data
