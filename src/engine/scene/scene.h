#pragma once
/// The one scene: its top-level nodes, the components that update, and the end-of-frame release.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/node.h"

namespace torv {

class Scene {
public:
    static Scene& Get();

    const std::vector<std::unique_ptr<Node>>& TopLevel() const { return _topLevel; }

    /// Start hooks that are due, then `Update` of every active, enabled component that has one.
    void Update(float dt);
    void LateUpdate(float dt);
    /// `OnGUI` of every active, enabled, started component that has one, each call wrapped by
    /// `around` (which sets the GUI up for it and calls the hook).
    void DrawGui(const std::function<void(Component&)>& around);
    /// Some component draws with the GUI.
    bool HasGui() const;
    /// Runs pending destruction and releases the memory of everything destroyed this frame.
    void EndFrame();
    /// Destroys every node now (restart and shutdown); memory goes at the next EndFrame.
    void Clear();

    /// Walks active nodes in tree order (parents before children, siblings in order).
    template <class F>
    void ForEachActive(F&& visit) const {
        for (const auto& n : _topLevel) Walk(*n, visit);
    }

    int CountNodes() const;

private:
    friend class Node;
    friend class Component;

    template <class F>
    static void Walk(const Node& node, F& visit) {
        if (!node.IsActiveSelf()) return;
        visit(node);
        for (const auto& c : node.Children()) Walk(*c, visit);
    }

    void Track(Component* c);
    void Untrack(Component* c);
    void QueueDestroy(Object* object);
    /// Ends a component's life now; its memory goes at the end of the frame.
    void DestroyNow(Component* c);

    std::vector<std::unique_ptr<Node>> _topLevel;
    /// Components in one of the per-frame lists. Each remembers its slot, so leaving is O(1);
    /// a leaver's slot is nulled so that a loop over the list stays valid, and Compact closes gaps.
    struct TrackedList {
        std::vector<Component*> items;
        int Component::* slot;
        void Add(Component* c);
        void Remove(Component* c);
        void Compact();
    };

    TrackedList _updating{{}, &Component::_updateSlot};          // active, enabled, with an Update hook
    TrackedList _lateUpdating{{}, &Component::_lateUpdateSlot};  // the same for LateUpdate
    TrackedList _drawingGui{{}, &Component::_guiSlot};           // the same for OnGUI
    TrackedList _toStart{{}, &Component::_startSlot};            // enabled but not started yet
    std::vector<Object*> _destroyQueue;                          // Destroy() calls waiting for the end of the frame
    std::vector<std::unique_ptr<Node>> _releasedNodes;
    std::vector<std::unique_ptr<Component>> _releasedComponents;
    bool _updatingNow = false;
};

}  // namespace torv
