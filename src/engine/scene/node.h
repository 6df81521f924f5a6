#pragma once
/// A named node of the scene tree: local placement, active flag, children in sibling order and
/// components. Nodes are owned by their parent; destroying one takes effect at the end of the
/// frame, and its memory is released only then.
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/ref.h"

namespace torv {

class Component;
class Scene;
class Node;

/// "component Image on /Canvas/Panel", for handles to components that are not there.
std::string DescribeMissingComponent(const std::type_info& type, const Node& node);

class Node final : public Object {
public:
    /// A new active node, the last child of `parent` (or a top-level node of the scene).
    static Ref<Node> Create(std::string name, const Ref<Node>& parent = {});

    ~Node() override;

    const std::string& GetName() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    Ref<Node> Self() { return Ref<Node>(this); }

    // --- Tree -----------------------------------------------------------------------------------
    /// The parent, empty for a top-level node.
    Ref<Node> GetParent() const;
    bool IsTopLevel() const;
    int GetChildCount() const { return static_cast<int>(_children.size()); }
    Ref<Node> GetChild(int index) const;
    const std::vector<std::unique_ptr<Node>>& Children() const { return _children; }
    /// Re-parents under `parent` (empty: top level), as the last child, keeping the world or
    /// the local placement.
    void SetParent(const Ref<Node>& parent, bool keepWorld = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsDescendantOf(const Node& ancestor) const;

    /// The descendant at a slash path ("Panel/Close Button"), inactive ones too. A missing one
    /// gives a handle that names the path when used.
    Ref<Node> Find(std::string_view path) const;
    /// The same, but null when missing (for code that checks).
    Node* TryFind(std::string_view path) const;
    /// The first active node of the whole scene with this name, or whose path ends with this path;
    /// with `last`, the last one in scene order (the one drawn over the others).
    static Ref<Node> FindAnywhere(std::string_view nameOrPath, bool last = false);
    /// "/Root/Child/Leaf".
    std::string GetPath() const;

    // --- Placement ------------------------------------------------------------------------------
    const glm::vec3& GetLocalPosition() const { return _localPosition; }
    const glm::quat& GetLocalRotation() const { return _localRotation; }
    const glm::vec3& GetLocalScale() const { return _localScale; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalPosition(glm::vec2 p) { SetLocalPosition(glm::vec3(p, _localPosition.z)); }
    void SetLocalRotation(const glm::quat& r);
    /// Rotation about z in degrees, the common case in a 2-D game.
    void SetLocalAngle(float degrees);
    float GetLocalAngle() const;
    void SetLocalScale(const glm::vec3& s);
    void SetLocalScale(float s) { SetLocalScale(glm::vec3(s, s, s)); }

    glm::vec3 GetWorldPosition() const;
    void SetWorldPosition(const glm::vec3& p);
    /// Local to world. Recomputed only after something on the way to the root changed.
    const glm::mat4& GetWorldMatrix() const;
    /// The product of the scales from the root down, for art that must stay sharp.
    glm::vec3 GetLossyScale() const;
    /// Maps points without inverting a full 3-D matrix, so that a scale of 0 in z is fine.
    glm::vec3 WorldToLocal(const glm::vec3& world) const;
    glm::vec3 LocalToWorld(const glm::vec3& local) const;
    /// Counts every change of this node's world matrix, for caches downstream.
    std::uint32_t GetTransformVersion() const;
    /// Changes, to a value never used before, whenever something at or below this node changes:
    /// a local transform, a child, activity, a component, or what `MarkSubtreeChanged` reports.
    /// Lets caches of a whole subtree (the renderer's bounds) stay valid without walking it.
    std::uint64_t GetSubtreeStamp() const { return _subtreeStamp; }
    /// Reports a change the tree cannot see for itself, such as a drawable's new size.
    void MarkSubtreeChanged();
    /// A drawing of frame `frame` that reached this node noted whether anything of it showed. Lets
    /// endless cosmetic animations rest while nobody can see them.
    void NoteSight(std::uint32_t frame, bool shown) const { (shown ? _shownFrame : _hiddenFrame) = frame; }
    /// Everything this node draws lay outside the view in a frame later than the last one that
    /// showed any of it. A node that no drawing has reached, or that another drawing of the same
    /// frame showed (into a render texture, say), is never out of sight.
    bool IsOutOfSight() const { return _hiddenFrame > _shownFrame; }
    /// Asks the cache for what a walk of the tree reads first (flags, stamps, the lists of
    /// children and components), for walks over many scattered nodes.
    void Prefetch() const {
        __builtin_prefetch(&_subtreeStamp);
        __builtin_prefetch(&_hiddenFrame);
    }

    // --- Activity -------------------------------------------------------------------------------
    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // --- Components -----------------------------------------------------------------------------
    template <class T, class... Args>
    Ref<T> Add(Args&&... args);
    /// The first component of type T, or a handle that names what was missing.
    template <class T>
    Ref<T> Get() const;
    template <class T>
    T* TryGet() const;
    /// The component on this node, added when missing.
    template <class T>
    Ref<T> GetOrAdd();
    template <class T>
    Ref<T> GetInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> GetInParent() const;
    /// Components of type T on this node and below, in tree order.
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // --- Lifetime -------------------------------------------------------------------------------
    /// Destroys the node and everything below it at the end of the frame.
    void Destroy();
    /// Destroys now: hooks run and handles fail at once; memory is still released at frame end.
    void DestroyImmediate();
    bool IsDestroying() const { return _destroying; }
    /// A deep copy under `parent`, with the copy's references to nodes and components inside the
    /// copied subtree pointing into the copy.
    Ref<Node> Clone(const Ref<Node>& parent = {}) const;
    /// Drops all children (destroyed at frame end).
    void DestroyChildren();

private:
    friend class Scene;
    friend class Component;
    explicit Node(std::string name);

    Component* AddComponent(std::unique_ptr<Component> component, bool updates, bool lateUpdates, bool gui);
    void MarkDirty();
    void RefreshActive(bool parentActive);
    void RunDestroyHooks();
    void Detach(std::vector<std::unique_ptr<Node>>& into);
    std::vector<std::unique_ptr<Node>>& SiblingList();

    // What a walk of the tree reads of every node comes first, within `Prefetch`'s reach.
    std::uint64_t _subtreeStamp;
    std::vector<std::unique_ptr<Node>> _children;
    std::vector<std::unique_ptr<Component>> _components;
    Node* _parent = nullptr;  // null for top-level nodes (their holder is the scene)
    mutable std::uint32_t _transformVersion = 0;
    mutable bool _worldDirty = true;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroying = false;
    mutable std::uint32_t _shownFrame = 0, _hiddenFrame = 0;

    std::string _name;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable glm::mat4 _world{1.0f};
};

}  // namespace torv

#include "engine/scene/component.h"

namespace torv {

template <class T, class... Args>
Ref<T> Node::Add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    AddComponent(std::move(component), HooksOf<T>::kUpdate, HooksOf<T>::kLateUpdate, HooksOf<T>::kGui);
    return Ref<T>(raw);
}

template <class T>
T* Node::TryGet() const {
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) return t;
    return nullptr;
}

template <class T>
Ref<T> Node::Get() const {
    if (T* t = TryGet<T>()) return Ref<T>(t);
    return Ref<T>::Missing(DescribeMissingComponent(typeid(T), *this));
}

template <class T>
Ref<T> Node::GetOrAdd() {
    if (T* t = TryGet<T>()) return Ref<T>(t);
    return Add<T>();
}

template <class T>
Ref<T> Node::GetInChildren(bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy && _parent) return {};
    if (T* t = TryGet<T>()) return Ref<T>(t);
    for (const auto& child : _children) {
        if (!includeInactive && !child->_activeSelf) continue;
        if (auto found = child->GetInChildren<T>(includeInactive)) return found;
    }
    return {};
}

template <class T>
Ref<T> Node::GetInParent() const {
    for (const Node* n = this; n; n = n->_parent)
        if (T* t = n->TryGet<T>()) return Ref<T>(t);
    return {};
}

template <class T>
void Node::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeSelf) return;
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) out.push_back(t);
    for (const auto& child : _children) child->CollectInChildren(out, includeInactive);
}

}  // namespace torv
