#pragma once
/// Counts the merges under way, so that saving and tutorial talks wait until the board is quiet:
/// idle turns true half a second after the last merge ended, and queued actions run then.
#include <functional>
#include <memory>
#include <vector>

namespace torv::world {

class WorldMergingState {
public:
    using Action = std::function<void()>;
    /// Seconds of quiet after the last merge before the board counts as idle.
    static constexpr double kIdleDelay = 0.5;

    /// Counts a merge starting (true) or ending (false).
    static void SetMerging(bool isMerging);
    static bool IsIdle() { return !_isMerging; }
    static int GetMergingCount() { return _mergingEventCnt; }
    /// Runs the action now when no merge runs, else at the idle moment. Returns a key for removal.
    static int AddMergeIdleEvent(Action action);
    static void RemoveMergeIdleEvent(int key);
    /// Forgets the running count and the queue (the world manager's shutdown).
    static void Reset();
    /// The board has gone with its world: nothing merges any more, so the state is idle at once
    /// and the queued actions run now rather than being lost.
    static void ForceIdle();

    /// The end of the quiet wait begun when the count reached 0 (`generation` names that moment).
    static void OnIdleWaitOver(int generation);

private:
    static void BecomeIdle();

    static inline int _mergingEventCnt = 0;
    static inline bool _isMerging = false;
    /// Bumped by every change of the count, so that a stale wait does nothing.
    static inline int _generation = 0;
    static inline int _nextKey = 0;
    static inline std::unique_ptr<std::vector<std::pair<int, Action>>> _callbacks;
};

}  // namespace torv::world
