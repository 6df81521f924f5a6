#pragma once
/// The developer panel's own switches, kept in "debug.json" in the data folder. Loaded the first
/// time the panel asks, written when the panel changes a value and at shutdown.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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
    /// The record when it is loaded, without loading it.
    static const DebugSetting* Peek() { return _gInstance ? &_gInstance->_debugSetting : nullptr; }
    /// Writes the file when an instance exists; never makes one.
    static void SaveAll();
    /// Writes the file and drops the instance, when there is one.
    static void Shutdown();

    void FromSerialize();

    /// The file's text: the six keys in order, on one line.
    static std::string Serialize(const DebugSetting& setting);
    /// Any JSON object; keys it lacks keep their defaults. Anything else gives the defaults.
    static DebugSetting Deserialize(std::string_view text);

private:
    void _SaveAll();
    static std::string _GetDebugFilePath();

    DebugSetting _debugSetting;
    static inline std::unique_ptr<DebugSettingMngr> _gInstance;
};

}  // namespace torv::debug::hacker
