#pragma once
/// Routines hosted by a node: they end when the node is destroyed or deactivated. A routine
/// started under a name replaces the one running under it, and the name goes when it ends.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/input/routine_handle.h"
#include "engine/scene/node.h"

namespace torv::core {

class RoutineController : public Component {
public:
    using Factory = std::function<Task<>(RoutineController&)>;

    static void Describe(ComponentFields<RoutineController>&) {}
    /// The controller on the node, added when missing.
    static Ref<RoutineController> Get(const Ref<Node>& node);

    RoutineHandle Go(Task<> routine);
    /// Stops the routine running under `name`, if any, and runs this one under it.
    RoutineHandle Go(Task<> routine, std::string name);
    /// The factory is called with the controller after the old routine of the name was stopped.
    RoutineHandle Go(const Factory& factory);
    RoutineHandle Go(const Factory& factory, std::string name);

    void Cancel(std::string_view name);
    /// Stops every routine of the controller, named or not.
    void CancelAll();
    bool Contains(std::string_view name) const;

    void OnDestroy() override { CancelAll(); }

private:
    RoutineHandle Named(Task<> routine, std::string name);

    std::map<std::string, RoutineHandle, std::less<>> _routineMap;
    std::vector<RoutineHandle> _unnamed;
};

/// Delayed calls hosted by a node; a call whose node went away or was deactivated never runs.
class DelayController : public Component {
public:
    static void Describe(ComponentFields<DelayController>&) {}
    static Ref<DelayController> Get(const Ref<Node>& node);

    /// Calls `action` after that many seconds of game time.
    void DelayCall(float seconds, std::function<void()> action);
};

}  // namespace torv::core
