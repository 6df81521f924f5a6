#pragma once
/// Runs an action on the next frame or after a delay of game time, with the latest delayed one
/// cancellable. Each user owns one; pending actions go with it.
#include <functional>
#include <memory>

#include "engine/scene/ref.h"

namespace torv::core {

class Handler : public Object {
public:
    static constexpr float kImmediate = 0.000001f;

    /// Runs the action once, at the next frame.
    void Post(std::function<void()> action);
    /// After `seconds` of game time; below a microsecond, as `Post`.
    void PostDelay(std::function<void()> action, float seconds);
    /// The latest `PostDelay` does not run; with nothing pending, nothing happens.
    void Cancel();

private:
    /// The latest delayed post's token: alive while it may still run.
    std::shared_ptr<Lifeline> _cts;
};

}  // namespace torv::core
