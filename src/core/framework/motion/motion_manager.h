#pragma once
/// The running motions, stepped once a frame from the host's core tick. A motion whose node is
/// gone is dropped without `Exit`; an ended one is exited and dropped on the pass after it ended.
#include <memory>
#include <vector>

#include "core/framework/container/copy_on_write_list.h"
#include "core/framework/motion/base_motion.h"

namespace torv::core {

class MotionManager {
public:
    using MotionPtr = std::shared_ptr<BaseMotion>;

    /// Binds the motion to `master`, enters it at once and adds it to the running list. Null
    /// for an absent master or motion.
    static MotionPtr ExecuteMotion(Ref<Node> master, MotionPtr motion);
    static MotionPtr Execute(Ref<Node> master, MotionPtr motion) {
        return ExecuteMotion(std::move(master), std::move(motion));
    }

    /// The master's motions that have not ended, in start order, including those started this frame.
    static std::vector<MotionPtr> GetMotion(const Ref<Node>& master);
    static bool IsExecute(const Ref<Node>& master) { return !GetMotion(master).empty(); }
    static bool HasExecuteMotion(const Ref<Node>& master) { return IsExecute(master); }

    static void Abandon(const MotionPtr& motion);
    /// Ends every running motion of the master.
    static void Abandon(const Ref<Node>& master);
    static void AbandonMotion(const Ref<Node>& master) { Abandon(master); }

    static void Tick(float deltaTime);
    static bool Startup();
    static void Shutdown();
    static int Count() { return _motionList.Count(); }

private:
    static inline CopyOnWriteList<MotionPtr> _motionList;
};

}  // namespace torv::core
