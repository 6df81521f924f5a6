/*
 * Keeps the list of running motions and steps them. Starting a motion enters it at once,
 * abandoning it only marks it ended, and Tick does the exit and removal.
 */
#include "core/framework/motion/motion_manager.h"

namespace torv::core {

MotionManager::MotionPtr MotionManager::ExecuteMotion(Ref<Node> master, MotionPtr motion) {
    if (!master || !motion) return nullptr;
    motion->SetMaster(std::move(master));
    // The node is set first because Enter may read it. A motion that is already ended after this
    // is still listed, so that the next Tick calls its Exit.
    motion->Enter();
    _motionList.Add(motion);
    return motion;
}

std::vector<MotionManager::MotionPtr> MotionManager::GetMotion(const Ref<Node>& master) {
    std::vector<MotionPtr> found;
    if (!master) return found;
    for (const MotionPtr& m : _motionList.GetRaw())
        if (!m->IsEnd() && m->GetMaster() == master) found.push_back(m);
    return found;
}

void MotionManager::Abandon(const MotionPtr& motion) {
    if (motion) motion->Stop();
}

void MotionManager::Abandon(const Ref<Node>& master) {
    if (!master) return;
    for (const MotionPtr& m : GetMotion(master)) m->Stop();
}

void MotionManager::Tick(float deltaTime) {
    // The snapshot holds its motions for the pass, even when a callback shuts the manager down.
    for (const MotionPtr& m : _motionList.GetCurrent()) {
        // Tested before the rest, since Exit and Tick may use the node.
        if (!m->GetMaster()) {
            _motionList.Remove(m);
        } else if (m->IsEnd()) {
            m->Exit();
            _motionList.Remove(m);
        } else {
            m->Tick(deltaTime);
        }
    }
}

bool MotionManager::Startup() {
    _motionList.Clear();
    return true;
}

void MotionManager::Shutdown() {
    // Drops the motions without calling Exit.
    _motionList.Clear();
}

}  // namespace torv::core
