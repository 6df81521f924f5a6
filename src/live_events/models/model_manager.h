#pragma once

namespace torv::live_events {

/// The service models (check-in, mail, board game ...): started, reloaded and ticked together.
class ModelManager {
public:
    static ModelManager& Instance() {
        static ModelManager instance;
        return instance;
    }
    // TODO(live_events): the models.
    void Startup() {}
    void Reload() {}
    void Update(float) {}
    void Shutdown() {}
    /// Every running model writes its live state into its record before a save.
    void Archive() {}
};

}  // namespace torv::live_events
