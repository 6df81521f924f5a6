/*
 * Fills the design tables from the bundle's table file: the bytes are walked block by block, and
 * each block goes to the callback registered under its key. Create puts a new instance in place
 * before the bundle is read, so the instance stays there even when loading fails. A failure that
 * stops the load is logged and kept in a static text that outlives the instance.
 */
#include "design_data/tables/config_manager.h"

#include <fmt/format.h>

#include "design_data/tables/byte_array.h"
#include "design_data/tables/config_loader.h"
#include "design_data/tables/configs.h"
#include "engine/assets/bundles.h"
#include "engine/core/log.h"

namespace torv::design_data {

ConfigManager::ConfigManager() {
    ConfigLoader::Init();
}

bool ConfigManager::Create(bool isDefault) {
    _instance = std::make_unique<ConfigManager>();
    // The constructor has already filled the registry, so this call changes nothing.
    ConfigLoader::Init();
    return _instance->Init(isDefault);
}

bool ConfigManager::CreateInEditor(bool) {
    _instance = std::make_unique<ConfigManager>();
    return true;
}

void ConfigManager::Destroy() {
    _instance.reset();
    ConfigLoader::UnInit();
}

bool ConfigManager::Init(bool) {
    _lastError.clear();
    BundleResult bundle = Bundles::Open(kBundle);
    // A missing bundle and a missing or empty asset both end up as no bytes; the bundle's error
    // text then decides which message is kept.
    const auto bytes = bundle.handle ? bundle.handle->GetBytes(kAsset) : std::span<const std::uint8_t>();
    if (bytes.empty()) {
        Log::Error("Load config failed!!!");
        _lastError = bundle.error.empty()
                         ? fmt::format("the bundle '{}' has no asset '{}'; run make pack", kBundle, kAsset)
                         : fmt::format("the design tables cannot be read: {}", bundle.error);
        Log::Error("{}", _lastError);
        return false;
    }
    if (!LoadConfig(bytes)) return false;
    // A registered table whose block was absent or empty got no callback, so it shows up here
    // unless an earlier load filled it.
    if (const std::string missing = MissingTables(); !missing.empty()) {
        _lastError = fmt::format("the design tables lack: {}", missing);
        Log::Error("{}", _lastError);
        return false;
    }
    return true;
}

std::string ConfigManager::MissingTables() {
    std::string missing;
    for (const auto& table : Configs::Tables())
        if (!table.loaded()) missing += (missing.empty() ? "" : ", ") + std::string(table.key);
    return missing;
}

bool ConfigManager::LoadConfig(std::span<const std::uint8_t> datas) {
    ByteArray buff(datas);
    try {
        while (buff.ReadAvailable()) {
            const std::string key = buff.ReadUTF();
            const std::int32_t count = buff.ReadInt();
            const std::int32_t length = buff.ReadInt();
            // Thrown so that a negative length ends the walk through the same handler as a file
            // that is cut short.
            if (length < 0) throw ByteArrayError(fmt::format("negative data length {}", length));
            // Taken before the key is looked up, so that the block of an unknown key is stepped
            // over and the next read starts at the following key.
            std::vector<std::uint8_t> rows = buff.ReadBytes(length);
            const ConfigLoaderItem* item = ConfigLoader::GetLoaderItem(key);
            if (length >= 1 && item) {
                ConfigLoader::CreateConfig(std::move(rows), item->ItemFile, count, item->Callback);
                continue;
            }
            if (!item) Log::Warning("Config {} cannot load!!!", key);
            if (length == 0) Log::Warning("Config {} has no data!!!", key);
        }
    } catch (const ByteArrayError& e) {
        buff.Dispose();
        _lastError = fmt::format("the design tables are cut short: {}", e.what());
        Log::Error("{}", _lastError);
        return false;
    }
    buff.Dispose();
    return true;
}

}  // namespace torv::design_data
