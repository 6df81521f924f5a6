#pragma once
/// Behaviour attached to a node. Hooks run as the node's life goes on: `Awake` on first
/// activation, `OnEnable`, `Start` before the first update, `Update`, `LateUpdate`, `OnDisable`,
/// `OnDestroy`, and `OnGUI` in the GUI pass. Only components that override `Update`, `LateUpdate`
/// or `OnGUI` cost anything per frame.
#include <type_traits>

#include "engine/scene/ref.h"
#include "engine/task/task_fwd.h"

namespace torv {

class Node;
template <class T>
class ComponentFields;

class Component : public Object {
public:
    ~Component() override;

    Node& GetNode() const { return *_node; }
    Ref<Node> GetNodeRef() const;

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, and its node active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// Removes the component at the end of the frame.
    void Destroy();
    /// Removes it now: its hooks run and handles fail at once; the memory stays valid to the end
    /// of the frame, so a component may destroy itself from its own hooks.
    void DestroyImmediate();

    /// Runs a routine bound to this component: it ends when the component or its node is
    /// destroyed, or the node is deactivated.
    void StartRoutine(Task<> task);

    // Hooks. Public only so that the node can tell which ones a type overrides.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update(float dt) {}
    virtual void LateUpdate(float dt) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Draws with the immediate-mode GUI (`engine/gui/gui.h`) once per frame, after the late updates.
    virtual void OnGUI() {}

    /// Called on the copy after `Node::Clone` copied the declared fields, for state that is not
    /// declared as a field. References are already remapped.
    virtual void OnCloned(const Component& source) {}

protected:
    Component() = default;

private:
    friend class Node;
    friend class Scene;

    Node* _node = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran without a matching OnDisable
    bool _destroying = false;
    bool _updates = false;
    bool _lateUpdates = false;
    bool _gui = false;
    // Places in the scene's update, late-update and start lists; -1 when not in them.
    int _updateSlot = -1;
    int _lateUpdateSlot = -1;
    int _startSlot = -1;
    int _guiSlot = -1;
};

template <class T>
struct HooksOf {
    static constexpr bool kUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)(float)>;
    static constexpr bool kLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)(float)>;
    static constexpr bool kGui = !std::is_same_v<decltype(&T::OnGUI), void (Component::*)()>;
};

}  // namespace torv
