#pragma once
/// A small frame-driven animation bound to one node. A motion is built ended; executing it enters
/// it, timed kinds run until done, and the manager exits and drops it on the next pass.
#include "core/framework/object/base_object.h"
#include "engine/scene/node.h"

namespace torv::core {

class BaseMotion : public BaseObject {
public:
    /// The node the motion acts on: set when it is executed, or when its composite enters it.
    const Ref<Node>& GetMaster() const { return _master; }
    void SetMaster(Ref<Node> master) { _master = std::move(master); }
    bool IsEnd() const { return _isEnd; }
    void Stop() { _isEnd = true; }

    virtual void Enter() {}
    virtual void Tick(float deltaTime) {}
    virtual void Exit() {}

protected:
    BaseMotion() = default;
    explicit BaseMotion(bool isEnd) : _isEnd(isEnd) {}

    Ref<Node> _master;
    bool _isEnd = true;
};

}  // namespace torv::core
