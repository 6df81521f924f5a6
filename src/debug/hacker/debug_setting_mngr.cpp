#include "debug/hacker/debug_setting_mngr.h"

namespace torv::debug::hacker {

// TODO(debug): reading and writing the file; this neutral body keeps the defaults in memory.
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
    _gInstance.reset();
}

void DebugSettingMngr::FromSerialize() {}
void DebugSettingMngr::_SaveAll() {}
std::string DebugSettingMngr::_GetDebugFilePath() {
    return "debug.json";
}

}  // namespace torv::debug::hacker
