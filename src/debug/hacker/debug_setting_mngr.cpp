/*
 * Keeps one settings record in memory and mirrors it as JSON in the data folder. The first call of
 * Instance creates the manager and reads the file; callers then change the record in place through
 * GetDebugSetting. A change reaches the disk when SaveAll or Shutdown writes the whole record.
 */
#include "debug/hacker/debug_setting_mngr.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/util/path_helper.h"
#include "engine/core/log.h"

namespace torv::debug::hacker {

namespace {

using Json = nlohmann::ordered_json;

// An absent or null key leaves the field as it was. A value of the wrong type throws, and
// Deserialize answers that with defaults for the whole record.
template <class T>
void Take(const Json& object, const char* key, T& field) {
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    field = it->get<T>();
}

}  // namespace

DebugSettingMngr& DebugSettingMngr::Instance() {
    if (!_gInstance) {
        _gInstance = std::make_unique<DebugSettingMngr>();
        _gInstance->FromSerialize();
    }
    return *_gInstance;
}

DebugSettingMngr::DebugSetting& DebugSettingMngr::GetDebugSetting() {
    return Instance()._debugSetting;
}

void DebugSettingMngr::SaveAll() {
    if (_gInstance) _gInstance->_SaveAll();
}

void DebugSettingMngr::Shutdown() {
    if (!_gInstance) return;
    _gInstance->_SaveAll();
    // A later call of Instance would make a new manager and read back the file just written.
    _gInstance.reset();
}

std::string DebugSettingMngr::Serialize(const DebugSetting& setting) {
    // The ordered JSON type keeps keys in the order they are added, so the order of these lines is
    // the order in the file.
    Json json = Json::object();
    json["language"] = setting.language;
    json["showProfileBtn"] = setting.showProfileBtn;
    json["useOnlineDomain"] = setting.useOnlineDomain;
    json["showLevelMapId"] = setting.showLevelMapId;
    json["serverTimestamp"] = setting.serverTimestamp;
    json["Buid"] = setting.Buid;
    return json.dump();
}

DebugSettingMngr::DebugSetting DebugSettingMngr::Deserialize(std::string_view text) {
    DebugSetting setting;
    if (text.empty()) return setting;
    try {
        const Json json = Json::parse(text);
        if (!json.is_object()) return {};
        Take(json, "language", setting.language);
        Take(json, "showProfileBtn", setting.showProfileBtn);
        Take(json, "useOnlineDomain", setting.useOnlineDomain);
        Take(json, "showLevelMapId", setting.showLevelMapId);
        Take(json, "serverTimestamp", setting.serverTimestamp);
        Take(json, "Buid", setting.Buid);
    } catch (const Json::exception& e) {
        // A broken file gives the defaults; the next save writes it whole again.
        Log::Warning("debug.json not read: {}", e.what());
        // A fresh record is returned because `setting` may be half filled: with a good language
        // and a text as serverTimestamp, the language is dropped too.
        return {};
    }
    return setting;
}

void DebugSettingMngr::FromSerialize() {
    const std::string path = _GetDebugFilePath();
    std::error_code error;
    // An error while looking for the file counts as a missing file and gives the defaults.
    if (!std::filesystem::exists(path, error)) {
        _debugSetting = {};
        return;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    _debugSetting = Deserialize(text.str());
}

void DebugSettingMngr::_SaveAll() {
    // The old content is cut off on opening, so a shorter record leaves no tail of the previous
    // one.
    std::ofstream out(_GetDebugFilePath(), std::ios::binary | std::ios::trunc);
    out << Serialize(_debugSetting);
}

std::string DebugSettingMngr::_GetDebugFilePath() {
    return core::PathHelper::GetPersistentDataPath() + "/debug.json";
}

}  // namespace torv::debug::hacker
