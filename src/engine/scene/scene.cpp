#include "engine/scene/scene.h"

#include "engine/core/fault.h"
#include "engine/task/task.h"

namespace torv {

namespace {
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

void Scene::Track(Component* c) {
    if (c->_updates) _updating.push_back(c);
    if (c->_lateUpdates) _lateUpdating.push_back(c);
    if (!c->_started) _toStart.push_back(c);
}

void Scene::Untrack(Component* c) {
    // Entries are nulled rather than erased, so that a loop over the list stays valid.
    auto clear = [c](std::vector<Component*>& list) {
        for (auto& entry : list)
            if (entry == c) entry = nullptr;
    };
    if (c->_updates) clear(_updating);
    if (c->_lateUpdates) clear(_lateUpdating);
    if (!c->_started) clear(_toStart);
}

void Scene::QueueDestroy(Object* object) {
    _destroyQueue.push_back(object);
}

void Scene::Update(float dt) {
    // Start hooks of components enabled since the last update (and those enabled by them).
    for (size_t i = 0; i < _toStart.size(); ++i) {
        Component* c = _toStart[i];
        if (!Runs(c) || c->_started) continue;
        c->_started = true;
        Hook("Start", [&] { c->Start(); });
    }
    std::erase_if(_toStart, [](Component* c) { return !c || c->_started; });

    const size_t count = _updating.size();  // components added during the loop update next frame
    for (size_t i = 0; i < count; ++i) {
        Component* c = _updating[i];
        if (!Runs(c) || !c->_started) continue;
        Hook("Update", [&] { c->Update(dt); });
    }
    std::erase(_updating, nullptr);
}

void Scene::LateUpdate(float dt) {
    const size_t count = _lateUpdating.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = _lateUpdating[i];
        if (!Runs(c) || !c->_started) continue;
        Hook("LateUpdate", [&] { c->LateUpdate(dt); });
    }
    std::erase(_lateUpdating, nullptr);
}

void Scene::EndFrame() {
    // Destruction may queue more (an OnDestroy that destroys another node): loop until quiet.
    while (!_destroyQueue.empty()) {
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (Object* object : queue) {
            if (auto* node = dynamic_cast<Node*>(object)) {
                node->DestroyImmediate();
                continue;
            }
            auto* c = static_cast<Component*>(object);
            if (!c->IsAlive()) continue;
            Node* node = c->_node;
            if (c->_enabledCalled) {
                c->_enabledCalled = false;
                Hook("OnDisable", [&] { c->OnDisable(); });
            }
            Untrack(c);
            Hook("OnDestroy", [&] { c->OnDestroy(); });
            c->EndLifeline();
            auto& list = node->_components;
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->get() == c) {
                    _releasedComponents.push_back(std::move(*it));
                    list.erase(it);
                    break;
                }
        }
    }
    // Routines bound to what just ended must go before the memory they refer to.
    Routines::DropEnded();
    std::erase(_updating, nullptr);
    std::erase(_lateUpdating, nullptr);
    std::erase(_toStart, nullptr);
    _releasedComponents.clear();
    _releasedNodes.clear();
}

void Scene::Clear() {
    while (!_topLevel.empty()) _topLevel.back()->DestroyImmediate();
}

int Scene::CountNodes() const {
    int count = 0;
    std::vector<const Node*> stack;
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
