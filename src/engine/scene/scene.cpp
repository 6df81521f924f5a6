/*
 * Drives the hooks of components frame by frame and ends the lives of destroyed objects in two
 * stages. Track enters a component into the per-frame lists, Update runs the due Start hooks and
 * then the Update hooks, and LateUpdate and DrawGui skip whatever has not started. Destruction
 * first runs hooks and ends handles, but parks the memory in release lists that EndFrame empties
 * last, so raw pointers in loops and queues stay usable until then.
 */
#include "engine/scene/scene.h"

#include "engine/core/fault.h"
#include "engine/task/task.h"

namespace torv {

namespace {
// A std::exception from one hook becomes a report, so the remaining components still get their
// turn; anything else thrown passes through.
template <class F>
void Hook(const char* name, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Faults::Report(name, e.what());
    }
}

bool Runs(const Component* c) {
    return c && c->IsAlive() && c->IsActiveAndEnabled();
}
}  // namespace

Scene& Scene::Get() {
    static Scene scene;
    return scene;
}

// The slot doubles as the membership flag: negative means absent, so adding twice or removing
// twice does nothing.
void Scene::TrackedList::Add(Component* c) {
    if (c->*slot >= 0) return;
    c->*slot = static_cast<int>(items.size());
    items.push_back(c);
}

void Scene::TrackedList::Remove(Component* c) {
    const int at = c->*slot;
    if (at < 0) return;
    items[static_cast<size_t>(at)] = nullptr;
    c->*slot = -1;
}

void Scene::TrackedList::Compact() {
    // Order is kept: [A, null, B] becomes [A, B], and B's slot goes from 2 to 1.
    size_t kept = 0;
    for (Component* c : items) {
        if (!c) continue;
        c->*slot = static_cast<int>(kept);
        items[kept++] = c;
    }
    items.resize(kept);
}

void Scene::Track(Component* c) {
    if (c->_updates) _updating.Add(c);
    if (c->_lateUpdates) _lateUpdating.Add(c);
    if (c->_gui) _drawingGui.Add(c);
    if (!c->_started) _toStart.Add(c);
}

void Scene::Untrack(Component* c) {
    _updating.Remove(c);
    _lateUpdating.Remove(c);
    _drawingGui.Remove(c);
    _toStart.Remove(c);
}

void Scene::QueueDestroy(Object* object) {
    _destroyQueue.push_back(object);
}

void Scene::Update(float dt) {
    // Start hooks of components enabled since the last update (and those enabled by them).
    // Index loop: a Start hook may enable more components, which start in this loop too.
    for (size_t i = 0; i < _toStart.items.size(); ++i) {
        Component* c = _toStart.items[i];
        // A component that cannot run yet keeps its slot and is tried again in the next update.
        if (!Runs(c) || c->_started) continue;
        // Set before the call, so a Start that throws is not repeated.
        c->_started = true;
        _toStart.Remove(c);
        Hook("Start", [&] { c->Start(); });
    }
    _toStart.Compact();

    const size_t count = _updating.items.size();  // components added during the loop update next frame
    for (size_t i = 0; i < count; ++i) {
        Component* c = _updating.items[i];
        if (!Runs(c) || !c->_started) continue;
        Hook("Update", [&] { c->Update(dt); });
    }
    _updating.Compact();
}

void Scene::LateUpdate(float dt) {
    const size_t count = _lateUpdating.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _lateUpdating.items[i];
        if (!Runs(c) || !c->_started) continue;
        Hook("LateUpdate", [&] { c->LateUpdate(dt); });
    }
    _lateUpdating.Compact();
}

void Scene::DrawGui(const std::function<void(Component&)>& around) {
    const size_t count = _drawingGui.items.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _drawingGui.items[i];
        if (!Runs(c) || !c->_started) continue;
        Hook("OnGUI", [&] { around(*c); });
    }
    _drawingGui.Compact();
}

bool Scene::HasGui() const {
    return std::ranges::any_of(_drawingGui.items, [](const Component* c) { return c != nullptr; });
}

void Scene::DestroyNow(Component* c) {
    if (!c->IsAlive()) return;
    Node* node = c->_node;
    if (c->_enabledCalled) {
        // Cleared before the hook, so a nested destroy does not run OnDisable again.
        c->_enabledCalled = false;
        Hook("OnDisable", [&] { c->OnDisable(); });
    }
    Untrack(c);
    Hook("OnDestroy", [&] { c->OnDestroy(); });
    // Handles to the component were still valid inside both hooks; from here on they test false.
    c->EndLifeline();
    node->MarkSubtreeChanged();
    auto& list = node->_components;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            _releasedComponents.push_back(std::move(*it));
            list.erase(it);
            break;
        }
}

void Scene::EndFrame() {
    // Destruction may queue more (an OnDestroy that destroys another node): loop until quiet.
    while (!_destroyQueue.empty()) {
        // The batch is moved out because hooks may append to the queue while it is walked. A
        // component queued twice is handled once, since DestroyNow returns on a dead one.
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (Object* object : queue) {
            if (auto* node = dynamic_cast<Node*>(object)) {
                node->DestroyImmediate();
                continue;
            }
            DestroyNow(static_cast<Component*>(object));
        }
    }
    // Routines bound to what just ended must go before the memory they refer to.
    Routines::DropEnded();
    _updating.Compact();
    _lateUpdating.Compact();
    _toStart.Compact();
    _drawingGui.Compact();
    // Components in this list are freed before the nodes released in the same frame.
    _releasedComponents.clear();
    _releasedNodes.clear();
}

void Scene::Clear() {
    while (!_topLevel.empty()) _topLevel.back()->DestroyImmediate();
}

int Scene::CountNodes() const {
    int count = 0;
    // An explicit stack takes the place of recursion; inactive nodes count too.
    std::vector<const Node*> stack;
    stack.reserve(_topLevel.size());
    for (const auto& n : _topLevel) stack.push_back(n.get());
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        ++count;
        for (const auto& c : n->Children()) stack.push_back(c.get());
    }
    return count;
}

}  // namespace torv
