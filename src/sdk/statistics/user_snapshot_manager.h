#pragma once
/// Sends a picture of the player's camp once per day.
#include <memory>

namespace torv::sdk {

class UserSnapshotManager {
public:
    // TODO(sdk): the snapshot.
    static void Startup() {}
    static void Shutdown() {}
    static UserSnapshotManager* Instance() { return nullptr; }
    void Tick() {}
};

}  // namespace torv::sdk
