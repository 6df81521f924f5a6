#pragma once
/// The popup queue: screens shown one after another.
namespace torv::ui {

class UIQueueHelper {
public:
    /// Queues the loading screen.
    static void EnqueueLoader();
    /// Empties the queue.
    static void Clear();
};

}  // namespace torv::ui
