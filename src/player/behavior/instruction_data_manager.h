#pragma once
#include <memory>

namespace torv::save {
class InstructionInfo;
}

namespace torv::player {

/// The instruction tracker: which hints and states the player has seen, in the instruction record.
class InstructionDataManager {
public:
    static void Startup() { _instance = std::make_unique<InstructionDataManager>(); }
    static void Shutdown() { _instance.reset(); }
    static InstructionDataManager* Instance() { return _instance.get(); }
    // TODO(player): the hints and their events.
    void SetData(save::InstructionInfo* info) { _info = info; }

private:
    static inline std::unique_ptr<InstructionDataManager> _instance;
    save::InstructionInfo* _info = nullptr;
};

}  // namespace torv::player
