#pragma once
/// Presents a creature the first time the player gains it, one screen at a time: ids that come
/// while the screen shows wait in a queue.
#include <deque>
#include <memory>

namespace torv::world_overlays {

class NpcFirstGainManager {
public:
    /// The screen that presents a new creature; its one parameter is the creature id.
    static constexpr const char* kScreenName = "NewNpcShowUI";

    static void Create();
    static void Shutdown();
    static NpcFirstGainManager* Instance() { return _instance.get(); }

    /// Shows the creature now when nothing waits and the screen is closed, else queues it once.
    void OnFindNewNpc(int npcId);
    /// The screen closed: the next waiting creature, if any.
    void CheckNext();
    const std::deque<int>& GetQueue() const { return _npcIdQueue; }

private:
    static bool Show(int npcId);

    std::deque<int> _npcIdQueue;
    static inline std::unique_ptr<NpcFirstGainManager> _instance;
};

}  // namespace torv::world_overlays
