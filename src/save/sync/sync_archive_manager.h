#pragma once

namespace torv::save {

/// Keeps the cloud copy of the archive in step with the device's.
class SyncArchiveManager {
public:
    // TODO(save): the cloud sync.
    static void Startup() {}
    static void Shutdown() {}
    /// Asks for an upload at the start-up check.
    static void SetNeedUploadOnSystemStartUp() { _needUploadOnStartUp = true; }
    static bool NeedUploadOnSystemStartUp() { return _needUploadOnStartUp; }

private:
    static inline bool _needUploadOnStartUp = false;
};

}  // namespace torv::save
