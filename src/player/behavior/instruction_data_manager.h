#pragma once
#include <memory>

namespace torv::save {
class InstructionInfo;
}

namespace torv::player {

/// Capacities a hint may switch off.
enum class InstructionActionType : int { OpenLevelToCamp = 0, OpenSetting = 1 };

/// The instruction tracker: which hints and states the player has seen, in the instruction record.
class InstructionDataManager {
public:
    static void Startup() { _instance = std::make_unique<InstructionDataManager>(); }
    static void Shutdown() { _instance.reset(); }
    static InstructionDataManager* Instance() { return _instance.get(); }
    // TODO(player): the hints and their events.
    void SetData(save::InstructionInfo* info) { _info = info; }
    /// Whether the capacity is on; every one is.
    static bool GetCapacityState(InstructionActionType) { return true; }

private:
    static inline std::unique_ptr<InstructionDataManager> _instance;
    save::InstructionInfo* _info = nullptr;
};

}  // namespace torv::player
