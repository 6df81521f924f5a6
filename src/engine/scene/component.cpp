/*
 * Switches a component on and off, hands it to the scene for removal and starts routines tied to
 * it. SetEnabled shares _enabledCalled with Node's activation code, so OnEnable and OnDisable
 * alternate whichever side fires them. Both destroy calls set _destroying and leave the removal
 * itself to Scene.
 */
#include "engine/scene/component.h"

#include "engine/core/fault.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/task/task.h"

namespace torv {

Component::~Component() = default;

Ref<Node> Component::GetNodeRef() const {
    return Ref<Node>(_node);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && _node && _node->IsActiveInHierarchy() && IsAlive();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    if (_node) _node->MarkSubtreeChanged();
    // On an inactive node just the flag changes; Node::RefreshActive reads it and calls OnEnable
    // when the node becomes active.
    if (!_node || !_node->IsActiveInHierarchy() || _destroying) return;
    try {
        if (enabled && !_enabledCalled) {
            _enabledCalled = true;
            Scene::Get().Track(this);
            OnEnable();
        } else if (!enabled && _enabledCalled) {
            _enabledCalled = false;
            Scene::Get().Untrack(this);
            OnDisable();
        }
    } catch (const std::exception& e) {
        Faults::Report(enabled ? "OnEnable" : "OnDisable", e.what());
    }
}

void Component::Destroy() {
    if (_destroying || !IsAlive()) return;
    _destroying = true;
    Scene::Get().QueueDestroy(this);
}

void Component::DestroyImmediate() {
    // _destroying is not tested, so a component already queued by Destroy can still be removed at
    // once.
    if (!IsAlive()) return;
    _destroying = true;
    Scene::Get().DestroyNow(this);
}

void Component::StartRoutine(Task<> task) {
    // Bound to the component itself; the routine system also ends it with the node's deactivation.
    Routines::Start(std::move(task), GetNodeRef(), GetLifeline());
}

}  // namespace torv
