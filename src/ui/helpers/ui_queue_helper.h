#pragma once
/// The popup queue: screens shown one after another.
namespace torv::ui {

class UIQueueHelper {
public:
    /// Queues the loading screen.
    static void EnqueueLoader();
    /// Queues the dialog that asks whether to quit.
    static void EnqueueQuitDialog();
    /// Empties the queue.
    static void Clear();
};

}  // namespace torv::ui
