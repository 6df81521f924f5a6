#include "engine/input/event_system.h"

#include <algorithm>
#include <map>
#include <memory>
#include <typeinfo>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/core/clock.h"
#include "engine/core/fault.h"
#include "engine/input/collider.h"
#include "engine/input/pointer_handler.h"
#include "engine/render/camera.h"

namespace torv {

namespace {

constexpr int kMouse = 0;

/// A list that the hit tests and the deliveries fill on every pointer move, lent from those of
/// earlier calls so that a move allocates nothing once they have grown. A call made while another
/// still holds one (a handler that raycasts or sends an event itself) is lent a list of its own.
/// The list comes back emptied: no handle outlives the call that took it.
template <class T>
class Scratch {
public:
    Scratch() {
        auto& spare = Spare();
        if (spare.empty()) {
            _list = std::make_unique<T>();
        } else {
            _list = std::move(spare.back());
            spare.pop_back();
        }
    }
    ~Scratch() {
        _list->clear();
        Spare().push_back(std::move(_list));
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    T& operator*() { return *_list; }
    T* operator->() { return _list.get(); }

private:
    static std::vector<std::unique_ptr<T>>& Spare() {
        static std::vector<std::unique_ptr<T>> spare;
        return spare;
    }
    std::unique_ptr<T> _list;
};

/// Paths of sibling indices from the top of the scene, for tree order between subtrees; each
/// path's list is kept for the next call, so a path is an index into them.
struct TreePaths {
    std::vector<std::vector<int>> paths;
    std::size_t used = 0;

    std::size_t Add(const Node& node) {
        if (used == paths.size()) paths.emplace_back();
        std::vector<int>& path = paths[used];
        path.clear();
        for (const Node* n = &node; n; n = n->GetParent().Get()) path.push_back(n->GetSiblingIndex());
        std::reverse(path.begin(), path.end());
        return used++;
    }
    const std::vector<int>& operator[](std::size_t index) const { return paths[index]; }
    /// Forgets the paths and keeps their lists.
    void clear() { used = 0; }
};

/// A pointer's press and hover, between events. Handlers may switch input off or lift the
/// pointer, so after each delivery the pointer is looked up again by id and serial.
struct Pointer {
    PointerEvent event;
    std::uint64_t serial = 0;
    bool down = false;
    bool eligibleForClick = false;
    Ref<Node> clickTarget;
    std::vector<Ref<Node>> hovered;  // the hovered object and its ancestors, innermost first
};

std::map<int, Pointer>& Pointers() {
    static std::map<int, Pointer> pointers;
    return pointers;
}

Pointer& NewPointer(int id) {
    static std::uint64_t serials = 0;
    Pointer& p = Pointers()[id];
    p = Pointer{};
    p.serial = ++serials;
    p.event.pointerId = id;
    return p;
}

Pointer* FindPointer(int id, std::uint64_t serial) {
    auto it = Pointers().find(id);
    return it != Pointers().end() && it->second.serial == serial ? &it->second : nullptr;
}

bool HandlesOnNode(const Node& node, PointerEventKind kind) {
    for (const auto& c : node.Components())
        if (auto* target = dynamic_cast<PointerTarget*>(c.get());
            target && target->IsEnabled() && target->IsAlive() && target->Handles(kind))
            return true;
    return false;
}

Node* FindHandler(Node* from, PointerEventKind kind) {
    for (Node* n = from; n; n = n->GetParent().Get())
        if (n->IsActiveInHierarchy() && HandlesOnNode(*n, kind)) return n;
    return nullptr;
}

void DeliverOnNode(Node& node, PointerEventKind kind, const PointerEvent& event) {
    Scratch<std::vector<Ref<PointerTarget>>> targets;
    for (const auto& c : node.Components())
        if (auto* target = dynamic_cast<PointerTarget*>(c.get());
            target && target->IsEnabled() && target->Handles(kind))
            targets->emplace_back(target);
    for (const auto& target : *targets) {
        if (!target) continue;
        // One captured reference: the guard's function keeps it without allocating.
        struct Call {
            const Ref<PointerTarget>& target;
            PointerEventKind kind;
            const PointerEvent& event;
        } call{target, kind, event};
        Faults::Guard("pointer event", [&call] { call.target->OnPointerEvent(call.kind, call.event); });
    }
}

int DrawOrderOf(const Node& node) {
    for (const Node* n = &node; n; n = n->GetParent().Get())
        if (auto* drawable = n->TryGet<Drawable>(); drawable && drawable->IsEnabled())
            return drawable->GetSortingOrder();
    return 0;
}

struct CanvasHit {
    RaycastHit hit;
    std::uint32_t tree = 0;
};

/// A point in the parent's space into a node's own, one step down the tree (the node's rotation
/// is about z only, as everywhere in the game).
glm::vec2 IntoNode(const Node& node, glm::vec2 inParent) {
    const glm::vec3 unrotated = glm::inverse(node.GetLocalRotation()) *
                                (glm::vec3(inParent, 0) - glm::vec3(glm::vec2(node.GetLocalPosition()), 0));
    const glm::vec3& scale = node.GetLocalScale();
    return {scale.x != 0 ? unrotated.x / scale.x : 0, scale.y != 0 ? unrotated.y / scale.y : 0};
}

/// What a component is to the hit test, found once per type: casts cost more than the walk.
enum Role : std::uint8_t { kCanvas = 1, kGroup = 2, kMask = 4, kRect = 8, kGraphic = 16 };

std::uint8_t RoleOf(const Component& component) {
    static std::vector<std::pair<const std::type_info*, std::uint8_t>> known;
    const std::type_info* type = &typeid(component);
    for (const auto& [t, role] : known)
        if (t == type) return role;
    std::uint8_t role = 0;
    if (dynamic_cast<const Canvas*>(&component)) role |= kCanvas;
    if (dynamic_cast<const CanvasGroup*>(&component)) role |= kGroup;
    if (dynamic_cast<const RectMask*>(&component)) role |= kMask;
    if (dynamic_cast<const RectTransform*>(&component)) role |= kRect;
    if (dynamic_cast<const Graphic*>(&component)) role |= kGraphic;
    known.emplace_back(type, role);
    return role;
}

/// Walks a canvas's tree with the point carried down in each node's space, so that every node
/// costs one step, not a walk to the root.
struct CanvasWalk {
    glm::vec2 screen;
    std::uint32_t tree = 0;
    std::vector<CanvasHit>& hits;

    void Visit(Node& node, glm::vec2 local, const Rect& parentRect, int order, bool raycasting) {
        if (!node.IsActiveSelf() || node.IsDestroying()) return;
        Canvas* canvas = nullptr;
        CanvasGroup* group = nullptr;
        RectMask* mask = nullptr;
        RectTransform* rect = nullptr;
        std::uint8_t roles = 0;
        for (const auto& c : node.Components()) {
            Component* component = c.get();
            const std::uint8_t role = RoleOf(*component);
            roles |= role;
            if ((role & kCanvas) && !canvas) canvas = static_cast<Canvas*>(component);
            if ((role & kGroup) && !group) group = static_cast<CanvasGroup*>(component);
            if ((role & kMask) && !mask) mask = static_cast<RectMask*>(component);
            if ((role & kRect) && !rect) rect = static_cast<RectTransform*>(component);
        }
        if (canvas && canvas->IsEnabled()) {
            if (canvas->OverridesOrder()) order = canvas->GetSortingOrder();
            auto* raycaster = node.TryGet<GraphicRaycaster>();
            raycasting = !raycaster || raycaster->IsEnabled();
        }
        if (group && group->IsEnabled() && !group->BlocksRaycasts()) return;
        const Rect own = rect ? rect->RectIn(parentRect) : Rect{};
        if (mask && mask->IsEnabled() && !own.Contains(local)) return;
        for (const auto& c : node.Components()) {
            if (!(roles & kGraphic) || !(RoleOf(*c) & kGraphic)) continue;
            auto* graphic = static_cast<Graphic*>(c.get());
            ++tree;
            if (!raycasting || !graphic->IsEnabled() || !graphic->IsRaycastTarget()) continue;
            if (!graphic->HitsLocal(local, own)) continue;
            hits.push_back(
                {RaycastHit{node.Self(), true, order, node.LocalToWorld(glm::vec3(local, 0)), screen}, tree});
        }
        for (const auto& child : node.Children()) Visit(*child, IntoNode(*child, local), own, order, raycasting);
    }
};

void ChainOf(Node* node, std::vector<Ref<Node>>& chain) {
    chain.clear();
    for (Node* n = node; n; n = n->GetParent().Get()) chain.push_back(n->Self());
}

bool Contains(const std::vector<Ref<Node>>& chain, const Node* node) {
    return std::any_of(chain.begin(), chain.end(), [node](const Ref<Node>& r) { return r.Get() == node; });
}

/// Sends exit to what the pointer left and enter to what it came over; nodes both in the old and
/// the new chain stay entered.
void UpdateHover(Pointer& pointer, Node* over) {
    if (!pointer.hovered.empty() && pointer.hovered.front().Get() == over) return;
    if (pointer.hovered.empty() && !over) return;
    // Both chains are the call's own: the pointer itself may be gone after a handler ran.
    Scratch<std::vector<Ref<Node>>> chain, old;
    ChainOf(over, *chain);
    old->swap(pointer.hovered);
    pointer.hovered.assign(chain->begin(), chain->end());
    const PointerEvent e = pointer.event;
    for (const auto& n : *old)
        if (n && !Contains(*chain, n.Get()) && HandlesOnNode(*n, PointerEventKind::Exit))
            DeliverOnNode(*n, PointerEventKind::Exit, e);
    for (const auto& n : *chain)
        if (n && !Contains(*old, n.Get()) && HandlesOnNode(*n, PointerEventKind::Enter))
            DeliverOnNode(*n, PointerEventKind::Enter, e);
}

void Refresh(Pointer& pointer, glm::vec2 screen) {
    pointer.event.delta = screen - pointer.event.position;
    pointer.event.position = screen;
    pointer.event.hit = EventSystem::Raycast(screen);
}

/// Ends a press without a release: cancel to what it touched, exit from what it hovered.
void CancelPointer(Pointer& pointer) {
    const PointerEvent e = pointer.event;
    std::vector<Node*> told;
    for (const Ref<Node>& target : {e.pressTarget, e.dragTarget, e.rawPressTarget}) {
        Node* handler = FindHandler(target.Get(), PointerEventKind::Cancel);
        if (!handler || std::find(told.begin(), told.end(), handler) != told.end()) continue;
        told.push_back(handler);
        DeliverOnNode(*handler, PointerEventKind::Cancel, e);
    }
    UpdateHover(pointer, nullptr);
}

/// Takes a press at the object under the pointer's hit: finds its takers and sends the down.
void Press(Pointer& p) {
    PointerEvent& e = p.event;
    Node* over = e.hit.node.Get();
    p.eligibleForClick = true;
    e.dragging = false;
    e.rawPressTarget = over ? over->Self() : Ref<Node>();
    Node* pressed = FindHandler(over, PointerEventKind::Down);
    Node* click = FindHandler(over, PointerEventKind::Click);
    if (!pressed) pressed = click;
    e.pressTarget = pressed ? pressed->Self() : Ref<Node>();
    p.clickTarget = click ? click->Self() : Ref<Node>();
    Node* drag = FindHandler(over, PointerEventKind::Drag);
    if (!drag) drag = FindHandler(over, PointerEventKind::BeginDrag);
    e.dragTarget = drag ? drag->Self() : Ref<Node>();
    if (pressed && HandlesOnNode(*pressed, PointerEventKind::Down))
        DeliverOnNode(*pressed, PointerEventKind::Down, PointerEvent(e));
}

}  // namespace

void EventSystem::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    if (!enabled) Reset();
}

void EventSystem::Reset() {
    // The map is emptied first, so that handlers of the cancel see no pointer down.
    auto pointers = std::move(Pointers());
    Pointers().clear();
    for (auto& [id, pointer] : pointers)
        if (pointer.down || !pointer.hovered.empty()) CancelPointer(pointer);
}

void EventSystem::RaycastCanvases(glm::vec2 screen, std::vector<RaycastHit>& out) {
    // The root canvases in tree order (a node's canvases by address).
    Scratch<TreePaths> paths;
    Scratch<std::vector<std::pair<std::size_t, Canvas*>>> ordered;
    for (Canvas* canvas : Canvas::All())
        if (canvas->IsAlive() && canvas->IsActiveAndEnabled() && canvas->IsRoot())
            ordered->emplace_back(paths->Add(canvas->GetNode()), canvas);
    std::sort(ordered->begin(), ordered->end(), [&paths](const auto& a, const auto& b) {
        const std::vector<int>& pa = (*paths)[a.first];
        const std::vector<int>& pb = (*paths)[b.first];
        return pa != pb ? pa < pb : a.second < b.second;
    });
    const glm::vec3 world = CanvasPoints::ScreenToWorld(screen);
    Scratch<std::vector<CanvasHit>> found;
    std::vector<CanvasHit>& hits = *found;
    CanvasWalk walk{screen, 0, hits};
    for (auto& [path, canvas] : *ordered) {
        Node& node = canvas->GetNode();
        glm::vec3 onPlane = world;
        onPlane.z = node.GetWorldPosition().z;
        const auto* rect = node.TryGet<RectTransform>();
        walk.Visit(node, glm::vec2(node.WorldToLocal(onPlane)), rect ? rect->GetParentRect() : Rect{},
                   canvas->GetSortingOrder(), true);
    }
    // Front first: the higher order, then what is drawn later.
    std::sort(hits.begin(), hits.end(), [](const CanvasHit& a, const CanvasHit& b) {
        if (a.hit.sortingOrder != b.hit.sortingOrder) return a.hit.sortingOrder > b.hit.sortingOrder;
        return a.tree > b.tree;
    });
    for (auto& h : hits) out.push_back(std::move(h.hit));
}

namespace {

struct WorldHit {
    RaycastHit hit;
    float depth;
    std::size_t path;
};

}  // namespace

void EventSystem::RaycastWorld(glm::vec2 screen, std::vector<RaycastHit>& out) {
    const glm::vec3 world = CanvasPoints::ScreenToWorld(screen);
    Scratch<TreePaths> paths;
    Scratch<std::vector<WorldHit>> found;
    std::vector<WorldHit>& hits = *found;
    for (Collider2D* collider : Collider2D::All()) {
        if (!collider->IsAlive() || !collider->IsActiveAndEnabled() || collider->GetNode().IsDestroying() ||
            !collider->OverlapPoint(world))
            continue;
        Node& node = collider->GetNode();
        const float depth = node.GetWorldPosition().z;
        hits.push_back({RaycastHit{node.Self(), false, DrawOrderOf(node), {world.x, world.y, depth}, screen}, depth,
                        paths->Add(node)});
    }
    // Front first: the higher order, then the nearer (smaller z), then what comes later in the tree.
    std::sort(hits.begin(), hits.end(), [&paths](const WorldHit& a, const WorldHit& b) {
        if (a.hit.sortingOrder != b.hit.sortingOrder) return a.hit.sortingOrder > b.hit.sortingOrder;
        if (a.depth != b.depth) return a.depth < b.depth;
        return (*paths)[a.path] > (*paths)[b.path];
    });
    for (auto& h : hits) out.push_back(std::move(h.hit));
}

void EventSystem::RaycastAll(glm::vec2 screen, std::vector<RaycastHit>& out) {
    out.clear();
    RaycastCanvases(screen, out);
    RaycastWorld(screen, out);
}

RaycastHit EventSystem::Raycast(glm::vec2 screen) {
    Scratch<std::vector<RaycastHit>> hits;
    RaycastAll(screen, *hits);
    return hits->empty() ? RaycastHit{} : hits->front();
}

bool EventSystem::IsOverCanvas(glm::vec2 screen) {
    Scratch<std::vector<RaycastHit>> hits;
    RaycastCanvases(screen, *hits);
    return !hits->empty();
}

bool EventSystem::IsPointerDown(int id) {
    auto it = Pointers().find(id);
    return it != Pointers().end() && it->second.down;
}

int EventSystem::CountPointersDown() {
    return static_cast<int>(
        std::count_if(Pointers().begin(), Pointers().end(), [](const auto& p) { return p.second.down; }));
}

Node* EventSystem::Send(Node* from, PointerEventKind kind, const PointerEvent& event) {
    Node* handler = FindHandler(from, kind);
    if (handler) DeliverOnNode(*handler, kind, event);
    return handler;
}

void EventSystem::PointerDown(int id, glm::vec2 screen) {
    if (!_enabled) return;
    if (IsPointerDown(id)) return;  // a second down without an up: the first press stands
    auto it = Pointers().find(id);
    Pointer& pointer = it != Pointers().end() ? it->second : NewPointer(id);
    const std::uint64_t serial = pointer.serial;
    pointer.event.position = screen;
    Refresh(pointer, screen);
    pointer.event.delta = glm::vec2(0);
    UpdateHover(pointer, pointer.event.hit.node.Get());
    Pointer* p = FindPointer(id, serial);
    if (!_enabled || !p) return;  // an enter handler switched input off

    p->down = true;
    p->event.pressPosition = screen;
    p->event.pressTime = Clock::RealTime();
    Press(*p);
}

void EventSystem::PressAgain(int id) {
    auto it = Pointers().find(id);
    if (!_enabled || it == Pointers().end() || !it->second.down) return;
    const std::uint64_t serial = it->second.serial;
    CancelPointer(it->second);
    Pointer* p = FindPointer(id, serial);
    if (!_enabled || !p) return;  // the cancel switched input off
    // Down where it went down: the next move carries it from there to the finger.
    p->event.position = p->event.pressPosition;
    p->event.delta = glm::vec2(0);
    p->event.hit = Raycast(p->event.pressPosition);
    Press(*p);
}

void EventSystem::PointerMove(int id, glm::vec2 screen) {
    if (!_enabled) return;
    auto it = Pointers().find(id);
    if (it == Pointers().end()) {
        if (id != kMouse) return;  // a finger that is not down does not hover
        NewPointer(id).event.position = screen;
        it = Pointers().find(id);
    }
    const std::uint64_t serial = it->second.serial;
    Refresh(it->second, screen);
    UpdateHover(it->second, it->second.event.hit.node.Get());
    Pointer* p = FindPointer(id, serial);
    if (!_enabled || !p || !p->down) return;

    Node* drag = p->event.dragTarget.Get();
    if (!drag) return;
    if (!p->event.dragging) {
        if (glm::length(screen - p->event.pressPosition) < _dragThreshold) return;
        p->event.dragging = true;
        const Ref<Node> pressed = p->event.pressTarget;
        // Something else takes the drag (a scroll view around a button): the press ends without a click.
        if (pressed.Get() != drag) {
            p->event.pressTarget = {};
            p->eligibleForClick = false;
        }
        if (HandlesOnNode(*drag, PointerEventKind::BeginDrag))
            DeliverOnNode(*drag, PointerEventKind::BeginDrag, PointerEvent(p->event));
        if (pressed && pressed.Get() != drag && HandlesOnNode(*pressed, PointerEventKind::Up)) {
            p = FindPointer(id, serial);
            if (p) DeliverOnNode(*pressed, PointerEventKind::Up, PointerEvent(p->event));
        }
        p = FindPointer(id, serial);
        if (!p || !p->down) return;
    }
    if (Node* target = p->event.dragTarget.Get(); target && HandlesOnNode(*target, PointerEventKind::Drag))
        DeliverOnNode(*target, PointerEventKind::Drag, PointerEvent(p->event));
}

void EventSystem::PointerUp(int id, glm::vec2 screen) {
    auto it = Pointers().find(id);
    if (it == Pointers().end() || !it->second.down) return;
    Pointer pointer = std::move(it->second);
    // Forgotten before the handlers run, so that they see the pointer up; the mouse keeps hovering.
    Pointers().erase(it);
    if (id == kMouse) NewPointer(id).hovered = pointer.hovered;
    Refresh(pointer, screen);
    const PointerEvent e = pointer.event;
    if (Node* pressed = e.pressTarget.Get(); pressed && HandlesOnNode(*pressed, PointerEventKind::Up))
        DeliverOnNode(*pressed, PointerEventKind::Up, e);
    Node* clickUnder = FindHandler(e.hit.node.Get(), PointerEventKind::Click);
    if (pointer.eligibleForClick && clickUnder && clickUnder == pointer.clickTarget.Get())
        DeliverOnNode(*clickUnder, PointerEventKind::Click, e);
    if (e.dragging)
        if (Node* drag = e.dragTarget.Get(); drag && HandlesOnNode(*drag, PointerEventKind::EndDrag))
            DeliverOnNode(*drag, PointerEventKind::EndDrag, e);
    if (id != kMouse) {
        UpdateHover(pointer, nullptr);
    } else if (auto mouse = Pointers().find(id); mouse != Pointers().end() && !mouse->second.down) {
        mouse->second.event = e;
        mouse->second.event.dragging = false;
        UpdateHover(mouse->second, e.hit.node.Get());
    }
}

bool EventSystem::Wheel(float delta, glm::vec2 screen) {
    if (!_enabled) return true;
    PointerEvent e;
    e.pointerId = kMouse;
    e.position = screen;
    e.scrollDelta = delta;
    e.hit = Raycast(screen);
    if (Send(e.hit.node.Get(), PointerEventKind::Scroll, e)) return true;
    return e.hit.onCanvas;
}

}  // namespace torv
