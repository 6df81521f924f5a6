#pragma once

namespace torv::sdk {

/// Sends a snapshot of the player's state now and then.
class UserSnapshotManager {
public:
    static UserSnapshotManager& Instance() {
        static UserSnapshotManager instance;
        return instance;
    }
    // TODO(sdk): the snapshot.
    static void Startup() {}
    void Tick() {}
    static void Shutdown() {}
};

}  // namespace torv::sdk
