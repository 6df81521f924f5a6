#pragma once
#include <memory>

namespace torv::save {
class BehaviorInfo;
}

namespace torv::player {

/// The behaviour tracker: counters and the scenes the player was in, kept in the behaviour record.
class BehaviorDataManager {
public:
    static void Startup() { _instance = std::make_unique<BehaviorDataManager>(); }
    static void Shutdown() { _instance.reset(); }
    static BehaviorDataManager* Instance() { return _instance.get(); }
    // TODO(player): the counters and their events.
    void SetData(save::BehaviorInfo* info) { _info = info; }
    save::BehaviorInfo* Data() const { return _info; }

private:
    static inline std::unique_ptr<BehaviorDataManager> _instance;
    save::BehaviorInfo* _info = nullptr;
};

}  // namespace torv::player
