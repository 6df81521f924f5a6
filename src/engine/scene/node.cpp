/*
 * Implements the scene tree: ownership and order of nodes, cached world transforms, activation,
 * component hooks, destruction and cloning. A node is owned by its parent's child list or, without
 * a parent, by the Scene's top-level list, and SiblingList picks between them from _parent.
 * MarkDirty goes down the tree to invalidate world matrices, while MarkSubtreeChanged goes up to
 * stamp ancestors. RefreshActive walks down firing Awake, OnEnable and OnDisable. DestroyImmediate
 * runs the disable hooks, then OnDestroy, then ends the handles; Clone builds an inactive copy,
 * fills its fields and activates it last.
 */
#include "engine/scene/node.h"

#include <cxxabi.h>

#include <glm/gtc/matrix_transform.hpp>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/scene/component_type.h"
#include "engine/scene/scene.h"

namespace torv {

namespace {

// Reports a std::exception and returns normally, so one failing hook does not keep the hooks of
// other components from running.
template <class F>
void CallHook(Component& c, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Faults::Report(hook, e.what());
    }
}

// Cuts the first name off path: "Frame/Title" returns "Frame" and leaves "Title", and the last
// name leaves path empty, which ends the caller's loop.
std::string_view NextSegment(std::string_view& path) {
    const auto slash = path.find('/');
    std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    return segment;
}

// A zero scale has no inverse; yielding 0 keeps infinities and NaN out of the local transforms.
float SafeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}

}  // namespace

std::string DescribeMissingComponent(const std::type_info& type, const Node& node) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    // __cxa_demangle allocates its result with malloc, so it is released with free, which also
    // accepts the null of a failure.
    std::free(readable);
    return fmt::format("component {} on {}", name, node.GetPath());
}

namespace {
std::uint64_t gSubtreeClock = 0;  // the source of subtree stamps; each is used once
}  // namespace

Node::Node(std::string name) : _subtreeStamp(++gSubtreeClock), _name(std::move(name)) {}

// Gives this node and its ancestors one new stamp, so comparing the stamp of a subtree's root with
// a remembered one reveals a change anywhere below. Descendants keep theirs.
void Node::MarkSubtreeChanged() {
    const std::uint64_t stamp = ++gSubtreeClock;
    for (Node* n = this; n; n = n->_parent) n->_subtreeStamp = stamp;
}

Node::~Node() = default;

Ref<Node> Node::Create(std::string name, const Ref<Node>& parent) {
    auto owned = std::unique_ptr<Node>(new Node(std::move(name)));
    Node* node = owned.get();
    Node* p = parent.Get();
    // An empty parent means top level, but a handle with a lifeline and no node had a parent that
    // is gone; without this check the new node would silently land at the top level.
    if (parent.GetLifeline() && !p) throw MissingError("parent of a new node was destroyed");
    // Must precede SiblingList, which chooses the owning list from _parent.
    node->_parent = p;
    node->SiblingList().push_back(std::move(owned));
    node->_activeInHierarchy = (p ? p->_activeInHierarchy : true);
    if (p) p->MarkSubtreeChanged();
    return Ref<Node>(node);
}

std::vector<std::unique_ptr<Node>>& Node::SiblingList() {
    return _parent ? _parent->_children : Scene::Get()._topLevel;
}

Ref<Node> Node::GetParent() const {
    return _parent ? Ref<Node>(_parent) : Ref<Node>();
}
bool Node::IsTopLevel() const {
    return _parent == nullptr;
}

Ref<Node> Node::GetChild(int index) const {
    if (index < 0 || index >= GetChildCount())
        return Ref<Node>::Missing(fmt::format("child {} of {}", index, GetPath()));
    return Ref<Node>(_children[static_cast<size_t>(index)].get());
}

int Node::GetSiblingIndex() const {
    const auto& list = const_cast<Node*>(this)->SiblingList();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return -1;
}

// The index is the final position, clamped to the list. With A B C D, moving A to 2 first leaves B
// C D and then gives B C A D.
void Node::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    const int from = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from < 0 || from == index) return;
    auto owned = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(owned));
    if (_parent) _parent->MarkSubtreeChanged();
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(static_cast<int>(SiblingList().size()) - 1);
}

bool Node::IsDescendantOf(const Node& ancestor) const {
    for (const Node* n = _parent; n; n = n->_parent)
        if (n == &ancestor) return true;
    return false;
}

void Node::SetParent(const Ref<Node>& parentRef, bool keepWorld) {
    Node* parent = parentRef.Get();
    if (parent == _parent) return;
    // Hanging a node inside its own subtree would form a cycle, and the walks along _parent would
    // never end.
    if (parent && (parent == this || parent->IsDescendantOf(*this)))
        throw std::logic_error(fmt::format("{} cannot become a child of its own descendant", GetPath()));

    // The world transform has to be read while the old parent is still attached.
    const glm::vec3 worldPos = GetWorldPosition();
    const glm::quat worldRot = [&] {
        glm::quat q = _localRotation;
        for (const Node* n = _parent; n; n = n->_parent) q = n->_localRotation * q;
        return q;
    }();
    const glm::vec3 worldScale = GetLossyScale();

    // The old ancestors are stamped now, because after the move the upward walk from this node
    // follows the new parent.
    if (_parent) _parent->MarkSubtreeChanged();
    auto& oldList = SiblingList();
    const int from = GetSiblingIndex();
    auto owned = std::move(oldList[static_cast<size_t>(from)]);
    oldList.erase(oldList.begin() + from);
    // Switches what SiblingList returns: the old list was taken above, the next call gives the new
    // one. In between, owned alone keeps the node alive.
    _parent = parent;
    SiblingList().push_back(std::move(owned));

    if (keepWorld) {
        // World rotation is parentRot * local, so the local one is inverse(parentRot) * worldRot.
        // Scale divides per axis: world 6 under a parent scale of 2 becomes 3. Without keepWorld
        // the local values stay and the node shifts with its new parent.
        glm::quat parentRot{1, 0, 0, 0};
        for (const Node* n = _parent; n; n = n->_parent) parentRot = n->_localRotation * parentRot;
        const glm::vec3 parentScale = _parent ? _parent->GetLossyScale() : glm::vec3(1);
        _localPosition = _parent ? _parent->WorldToLocal(worldPos) : worldPos;
        _localRotation = glm::inverse(parentRot) * worldRot;
        _localScale = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                       SafeDivide(worldScale.z, parentScale.z)};
    }
    MarkDirty();
    MarkSubtreeChanged();
    // The new parent may differ in activity from the old one, in which case this fires the enable
    // or disable hooks of the moved subtree.
    RefreshActive(_parent ? _parent->_activeInHierarchy : true);
}

// Walks down one name at a time, taking the first live child with that name, active or not. Empty
// and "." segments are skipped, so "" and "." give the node itself and "A//B" equals "A/B".
// Returns null once a name is missing.
Node* Node::TryFind(std::string_view path) const {
    const Node* node = this;
    while (!path.empty() && node) {
        const std::string_view segment = NextSegment(path);
        if (segment.empty() || segment == ".") continue;
        const Node* next = nullptr;
        for (const auto& child : node->_children)
            if (child->_name == segment && child->IsAlive()) {
                next = child.get();
                break;
            }
        node = next;
    }
    return const_cast<Node*>(node);
}

Ref<Node> Node::Find(std::string_view path) const {
    if (Node* n = TryFind(path)) return Ref<Node>(n);
    return Ref<Node>::Missing(fmt::format("node '{}' under {}", path, GetPath()));
}

namespace {
// Compares whole names from the end upwards: "Frame/Title" matches /UI/Frame/Title but not
// /UI/MyFrame/Title. Running out of ancestors before the path is used up is a mismatch.
bool PathEndsWith(const Node& node, std::string_view path) {
    const Node* n = &node;
    while (!path.empty()) {
        const auto slash = path.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!n || n->GetName() != last) return false;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
        n = n->GetParent().Get();
    }
    return true;
}
}  // namespace

Ref<Node> Node::FindAnywhere(std::string_view nameOrPath, bool last) {
    while (!nameOrPath.empty() && nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
    const Node* found = nullptr;
    Scene::Get().ForEachActive([&](const Node& n) {
        // With last set, each later match replaces the earlier one; otherwise the first match is
        // kept, though the visit still runs to its end.
        if ((last || !found) && n.IsAlive() && PathEndsWith(n, nameOrPath)) found = &n;
    });
    if (found) return Ref<Node>(const_cast<Node*>(found));
    return Ref<Node>::Missing(fmt::format("active node '{}'", nameOrPath));
}

std::string Node::GetPath() const {
    std::string path;
    for (const Node* n = this; n; n = n->_parent) path.insert(0, "/" + n->_name);
    return path;
}

// Stopping at a dirty node is enough, because its descendants are dirty too: GetWorldMatrix cleans
// a node only together with its ancestors. Clearing _worldDirty anywhere else would break this
// rule and leave stale matrices below.
void Node::MarkDirty() {
    if (_worldDirty) return;
    _worldDirty = true;
    for (const auto& child : _children) child->MarkDirty();
}

void Node::SetLocalPosition(const glm::vec3& p) {
    if (p == _localPosition) return;
    _localPosition = p;
    MarkDirty();
    MarkSubtreeChanged();
}

void Node::SetLocalRotation(const glm::quat& r) {
    _localRotation = r;
    MarkDirty();
    MarkSubtreeChanged();
}

void Node::SetLocalAngle(float degrees) {
    SetLocalRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}

// Turns the x axis and measures where it points, so the result lies between -180 and 180: an angle
// set as 270 reads back as -90.
float Node::GetLocalAngle() const {
    const glm::vec3 x = _localRotation * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(x.y, x.x));
}

void Node::SetLocalScale(const glm::vec3& s) {
    if (s == _localScale) return;
    _localScale = s;
    MarkDirty();
    MarkSubtreeChanged();
}

// Recomputes on demand, cleaning dirty ancestors through the recursion. The local matrix scales
// first, then rotates, then translates. The version rises per recomputation, not per setter call,
// so several changes between two reads count once.
const glm::mat4& Node::GetWorldMatrix() const {
    if (_worldDirty) {
        glm::mat4 local = glm::translate(glm::mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation);
        local = glm::scale(local, _localScale);
        _world = _parent ? _parent->GetWorldMatrix() * local : local;
        _worldDirty = false;
        ++_transformVersion;
    }
    return _world;
}

std::uint32_t Node::GetTransformVersion() const {
    // Brings the matrix up to date first, so that a pending change is already counted in the
    // version returned.
    GetWorldMatrix();
    return _transformVersion;
}

glm::vec3 Node::GetWorldPosition() const {
    return glm::vec3(GetWorldMatrix()[3]);
}

void Node::SetWorldPosition(const glm::vec3& p) {
    SetLocalPosition(_parent ? _parent->WorldToLocal(p) : p);
}

// Multiplies the scales axis by axis and ignores rotation, so it is approximate when a rotated
// node sits under a non-uniformly scaled one.
glm::vec3 Node::GetLossyScale() const {
    glm::vec3 s = _localScale;
    for (const Node* n = _parent; n; n = n->_parent) s *= n->_localScale;
    return s;
}

// Undoes the transforms from the root down to this node, each in the order position, rotation,
// scale. With position 10 and scale 2 on x, world 16 becomes (16 - 10) / 2 = 3. Working in steps
// lets a zero scale give 0 on its axis, where the whole matrix would have no inverse.
glm::vec3 Node::WorldToLocal(const glm::vec3& world) const {
    const glm::vec3 inParent = _parent ? _parent->WorldToLocal(world) : world;
    const glm::vec3 unrotated = glm::inverse(_localRotation) * (inParent - _localPosition);
    return {SafeDivide(unrotated.x, _localScale.x), SafeDivide(unrotated.y, _localScale.y),
            SafeDivide(unrotated.z, _localScale.z)};
}

glm::vec3 Node::LocalToWorld(const glm::vec3& local) const {
    return glm::vec3(GetWorldMatrix() * glm::vec4(local, 1));
}

// --- Activity -------------------------------------------------------------------------------------

void Node::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    MarkSubtreeChanged();
    RefreshActive(_parent ? _parent->_activeInHierarchy : true);
}

void Node::RefreshActive(bool parentActive) {
    const bool now = parentActive && _activeSelf && IsAlive();
    // Descendants depend on their ancestors only through this flag, so an unchanged value ends the
    // walk for the whole subtree. It is stored before the hooks run, so they already see the new
    // state.
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    Scene& scene = Scene::Get();
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        if (!c.IsAlive() || c._destroying) continue;
        if (now) {
            if (!c._awoken) {
                c._awoken = true;
                CallHook(c, "Awake", [&] { c.Awake(); });
            }
            // Tested again because Awake may have disabled the component, enabled it by itself or
            // deactivated the node.
            if (c._enabled && !c._enabledCalled && _activeInHierarchy) {
                c._enabledCalled = true;
                scene.Track(&c);
                CallHook(c, "OnEnable", [&] { c.OnEnable(); });
            }
        } else if (c._enabledCalled) {
            c._enabledCalled = false;
            scene.Untrack(&c);
            CallHook(c, "OnDisable", [&] { c.OnDisable(); });
        }
    }
    // Passes the current flag rather than now, since a hook above may have changed the node's
    // activity in the meantime.
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->RefreshActive(_activeInHierarchy);
}

// --- Components -----------------------------------------------------------------------------------

Component* Node::AddComponent(std::unique_ptr<Component> component, bool updates, bool lateUpdates, bool gui) {
    if (!IsAlive()) throw MissingError(fmt::format("a component added to the destroyed node {}", _name));
    Component* c = component.get();
    c->_node = this;
    c->_updates = updates;
    c->_lateUpdates = lateUpdates;
    c->_gui = gui;
    _components.push_back(std::move(component));
    MarkSubtreeChanged();
    if (_activeInHierarchy) {
        c->_awoken = true;
        CallHook(*c, "Awake", [&] { c->Awake(); });
        // Awake may have destroyed the component, switched it off or already enabled it through
        // SetEnabled, so each condition is read after the hook.
        if (c->_enabled && !c->_enabledCalled && _activeInHierarchy && c->IsAlive()) {
            c->_enabledCalled = true;
            Scene::Get().Track(c);
            CallHook(*c, "OnEnable", [&] { c->OnEnable(); });
        }
    }
    return c;
}

// --- Lifetime -------------------------------------------------------------------------------------

void Node::Destroy() {
    if (_destroying || !IsAlive()) return;
    _destroying = true;
    Scene::Get().QueueDestroy(this);
}

void Node::DestroyChildren() {
    for (const auto& child : _children) child->Destroy();
}

// Runs children before their parent, the reverse of activation, so a parent's OnDestroy comes
// after those below it. Handles still resolve here, as DestroyImmediate ends the lifelines only
// afterwards. Marking each component first turns a Destroy call from its own hook into a no-op.
void Node::RunDestroyHooks() {
    for (const auto& child : _children) child->RunDestroyHooks();
    for (const auto& c : _components) {
        if (!c->IsAlive()) continue;
        c->_destroying = true;
        Scene::Get().Untrack(c.get());
        CallHook(*c, "OnDestroy", [&] { c->OnDestroy(); });
    }
}

void Node::DestroyImmediate() {
    // Tests only the lifeline, because a node queued by Destroy already has _destroying set and
    // must still get through.
    if (!IsAlive()) return;
    _destroying = true;
    MarkSubtreeChanged();
    // Disable hooks first (as a deactivation would), then destroy hooks, then every handle ends.
    if (_activeInHierarchy) {
        const bool self = _activeSelf;
        _activeSelf = false;
        RefreshActive(false);
        _activeSelf = self;
    }
    RunDestroyHooks();
    // Ends lifelines in a separate pass once all hooks are done, so a hook can still reach the
    // rest of the subtree. No hook runs here, so the visiting order does not matter.
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        for (const auto& c : n->_components) c->EndLifeline();
        n->EndLifeline();
        for (const auto& child : n->_children) stack.push_back(child.get());
    }
    auto& list = SiblingList();
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == this) {
            // Ownership moves to the scene instead of ending here, which keeps this node and the
            // children it owns in memory while the method and its callers finish.
            Scene::Get()._releasedNodes.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    // Cleared last, since SiblingList above needed it to find the owning list.
    _parent = nullptr;
}

namespace {

// Maps originals to copies while cloning; CopyStructure fills both tables before a field copier
// asks. Cloning never parses text, so paths resolve to nothing.
class CloneResolver final : public ReferenceResolver {
public:
    std::unordered_map<const Node*, Node*> nodes;
    std::unordered_map<const Component*, Component*> components;

    Node* ResolvePath(std::string_view) override { return nullptr; }
    // References that leave the copied subtree keep pointing at the original.
    Node* Remap(Node* original) override {
        auto it = nodes.find(original);
        return it == nodes.end() ? original : it->second;
    }
    Component* Remap(Component* original) override {
        auto it = components.find(original);
        return it == components.end() ? original : it->second;
    }
};

// First pass of a clone: recreates live nodes and components in their order and records each pair,
// leaving the declared fields for Clone to copy.
void CopyStructure(const Node& from, Node& to, CloneResolver& map,
                   std::vector<std::pair<const Component*, Component*>>& pairs) {
    map.nodes[&from] = &to;
    to.SetLocalPosition(from.GetLocalPosition());
    to.SetLocalRotation(from.GetLocalRotation());
    to.SetLocalScale(from.GetLocalScale());
    for (const auto& c : from.Components()) {
        if (!c->IsAlive()) continue;
        const Component& original = *c;
        // typeid on a reference gives the dynamic type, so the most derived class is looked up. An
        // unregistered one is reported and skipped, and the rest of the clone goes on.
        const ComponentType* type = ComponentTypes::Find(typeid(original));
        if (!type) {
            Faults::Report("Node::Clone", fmt::format("component {} on {} is not registered and was not copied",
                                                      typeid(original).name(), from.GetPath()));
            continue;
        }
        Component* copy = type->add(to);
        copy->SetEnabled(c->IsEnabled());
        map.components[c.get()] = copy;
        pairs.emplace_back(c.get(), copy);
    }
    for (const auto& child : from.Children()) {
        if (!child->IsAlive()) continue;
        Ref<Node> copy = Node::Create(child->GetName(), Ref<Node>(&to));
        copy->SetActive(child->IsActiveSelf());
        CopyStructure(*child, *copy, map, pairs);
    }
}

}  // namespace

// Works in two passes, so that every copy is in the map before fields are copied and a reference
// can point forward, back or up within the subtree. For example, a child's Ref to its parent ends
// at the parent's copy.
Ref<Node> Node::Clone(const Ref<Node>& parent) const {
    // Built inactive, so that no hook runs before the fields are copied.
    Ref<Node> root = Create(_name, parent);
    root->SetActive(false);
    CloneResolver map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    CopyStructure(*this, *root, map, pairs);
    for (auto [from, to] : pairs) {
        const Component& original = *from;
        if (const ComponentType* type = ComponentTypes::Find(typeid(original)))
            for (const FieldInfo& field : type->fields) field.copy(*to, *from, map);
        // Runs after this component's own fields are copied, while later pairs may still hold
        // their defaults.
        to->OnCloned(*from);
    }
    // With the fields in place, this may start Awake and OnEnable. If the original was inactive
    // itself, the copy stays inactive and its hooks wait.
    root->SetActive(_activeSelf);
    return root;
}

}  // namespace torv
