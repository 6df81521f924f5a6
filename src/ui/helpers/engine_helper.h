#pragma once
/// Components got or added safely, found on the nearest ancestor, and sorting orders and layers of
/// whole trees changed at once.
#include "core/framework/entity/game_entity.h"
#include "engine/scene/node.h"

namespace torv::ui {

class EngineHelper {
public:
    /// Empty for an empty node; else its component T, added when missing.
    template <class T>
    static Ref<T> GetOrAddComponentSafe(const Ref<Node>& node) {
        return node ? node->GetOrAdd<T>() : Ref<T>();
    }
    template <class T>
    static Ref<T> GetOrAddComponent(const Ref<Node>& node) {
        return GetOrAddComponentSafe<T>(node);
    }
    template <class T>
    static Ref<T> GetOrAddComponent(const core::GameEntity& entity) {
        return GetOrAddComponentSafe<T>(entity.GetTransform());
    }
    /// T on the node or on its nearest ancestor that has one; empty when none.
    template <class T>
    static Ref<T> GetComponentUpper(const Ref<Node>& node) {
        return node ? node->GetInParent<T>() : Ref<T>();
    }
    /// The order the node is drawn with: the nearest canvas upward that overrides sorting, else
    /// the nearest drawable upward, else 0.
    static int GetSortingOrderUpper(const Ref<Node>& node);
    /// Sets the order of every drawable and canvas in the active part of the tree.
    static void ChangeSortingOrder(const Ref<Node>& node, int order);
    /// Adds to the order of every drawable and canvas in the active part of the tree.
    static void AddSortingOrder(const Ref<Node>& node, int delta);
};

/// Identity local placement.
class TransformExtension {
public:
    static void Reset(Node& node);
};

}  // namespace torv::ui
