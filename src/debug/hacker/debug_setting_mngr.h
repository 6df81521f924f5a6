#pragma once
/// The developer panel's own switches, kept in "debug.json" in the data folder. Loaded the first
/// time the panel asks, written when the panel changes a value and at shutdown.
#include <cstdint>
#include <memory>
#include <string>

namespace torv::debug::hacker {

class DebugSettingMngr {
public:
    struct DebugSetting {
        std::string language;
        bool showProfileBtn = false;
        bool useOnlineDomain = false;
        bool showLevelMapId = false;
        std::int64_t serverTimestamp = 0;
        std::string Buid;
    };

    /// The instance, made and loaded on first use.
    static DebugSettingMngr& Instance();
    /// The record, to change in place.
    static DebugSetting& GetDebugSetting();
    /// Writes the file when an instance exists; never makes one.
    static void SaveAll();
    /// Writes the file and drops the instance, when there is one.
    static void Shutdown();

    void FromSerialize();

private:
    void _SaveAll();
    static std::string _GetDebugFilePath();

    DebugSetting _debugSetting;
    static inline std::unique_ptr<DebugSettingMngr> _gInstance;
};

}  // namespace torv::debug::hacker
