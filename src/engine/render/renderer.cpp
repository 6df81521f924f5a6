#include "engine/render/renderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <limits>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/clock.h"
#include "engine/core/fault.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/gl.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/sight_watch.h"

namespace torv {

namespace {

Renderer* gRenderer = nullptr;

// --- Walking the scene -----------------------------------------------------------------------

/// What a component is to the renderer, worked out once per component type.
enum RoleBits : std::uint8_t { kDrawable = 1, kSorting = 2, kClip = 4, kSteady = 8, kSteadyLook = 16 };

// Most neighbours in the tree are of the same type (tiles, items), so the last answer is kept.
const std::type_info* gLastType = nullptr;
std::uint8_t gLastRole = 0;
std::unordered_map<const std::type_info*, std::uint8_t> gRoles;

std::uint8_t RoleOf(const Component& component) {
    const std::type_info* type = &typeid(component);
    if (type == gLastType) return gLastRole;
    auto it = gRoles.find(type);
    if (it == gRoles.end()) {
        std::uint8_t role = 0;
        if (const auto* drawable = dynamic_cast<const Drawable*>(&component)) {
            role |= kDrawable;
            if (drawable->HasSteadyBounds()) role |= kSteady;
            if (drawable->HasSteadyLook()) role |= kSteadyLook;
        }
        if (dynamic_cast<const SortingScope*>(&component)) role |= kSorting;
        if (dynamic_cast<const ClipScope*>(&component)) role |= kClip;
        it = gRoles.emplace(type, role).first;
    }
    gLastType = type;
    gLastRole = it->second;
    return gLastRole;
}

bool Overlaps(const glm::vec2& minA, const glm::vec2& maxA, const glm::vec2& minB, const glm::vec2& maxB) {
    return minA.x <= maxB.x && maxA.x >= minB.x && minA.y <= maxB.y && maxA.y >= minB.y;
}

/// Where a subtree's shown drawables sort against the kept run's keys (see `RunKeys`).
struct Placing {
    std::uint32_t inRun = 0;  // shown with a key within the run's
    bool elsewhere = false;   // one shown outside those keys, or one whose look may change unseen

    void Add(const Placing& other) {
        inRun += other.inRun;
        elsewhere = elsewhere || other.elsewhere;
    }
};

/// What a subtree draws, as far as culling goes: the union of its drawables' bounds.
struct Extent {
    glm::vec2 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};
    std::uint32_t drawables = 0;  // enabled drawables on active nodes
    bool steady = true;           // every one of them has steady bounds: the extent may be kept
    Placing placing;              // of this walk only, when it was given the run's keys

    void Add(const glm::vec2& lo, const glm::vec2& hi) {
        min = glm::min(min, lo);
        max = glm::max(max, hi);
    }
    /// Another extent's bounds and counts, not its placing.
    void AddBounds(const Extent& other) {
        Add(other.min, other.max);
        drawables += other.drawables;
        steady = steady && other.steady;
    }
    void Add(const Extent& other) {
        AddBounds(other);
        placing.Add(other.placing);
    }
};

/// The sort keys of the run that the renderer shows from its kept picture, handed to the walk.
/// A walk given them notes, for each child of a large node, where its shown drawables sort; one
/// that also passes the run by skips, unvisited, a child that did not change since it was last
/// so noted and showed nothing but drawables of steady look within the keys: the picture shows
/// what it would draw. The renderer checks the counts afterwards.
struct RunKeys {
    std::uint64_t first = 0, last = 0;  // primary sort keys, both included
    std::uint32_t run = 0;              // numbers the kept run: notes made for another are stale
    bool pass = false;
    // Found by the walk:
    std::uint32_t shownInRun = 0;   // drawables visited and shown within the keys
    std::uint32_t passedInRun = 0;  // drawables within the keys that were passed by
    std::uint32_t shownBelow = 0;   // drawables shown with a key below them

    bool Holds(std::uint64_t key) const { return key >= first && key <= last; }
};

/// Where a child's drawables sorted when a walk given the run's keys last visited it, and what
/// the child was then: passing it by is safe while it is the same.
struct ChildPlacing {
    std::uint64_t subtreeStamp = 0;
    std::uint32_t transformVersion = 0;
    std::uint32_t run = 0;  // 0: never noted
    Placing placing;
};

/// A child's extent as last seen, valid while nothing at or below the child changed and its world
/// placement stayed.
struct KeptChild {
    Extent extent;
    std::uint64_t subtreeStamp = 0;
    std::uint32_t transformVersion = 0;
    ChildPlacing placing;
};

/// What a walk given the run's keys handed down to a node's children: their keys follow from it.
struct Inherited {
    int order = 0;
    bool inScope = false;
    ClipRect clip;
    std::uint32_t spritesVersion = 0;
    friend bool operator==(const Inherited&, const Inherited&) = default;
};

/// The extents of a node's children as last seen: all valid while nothing below the node changed,
/// and one by one while that child did not change.
struct ChildExtents {
    std::uint64_t subtreeStamp = 0;
    std::uint32_t transformVersion = 0;
    std::uint32_t spritesVersion = 0;
    std::uint64_t lastWalk = 0;  // for dropping the entries of nodes that are gone
    std::vector<KeptChild> children;
    Extent total;
    Inherited placedWith;  // the children's placings hold only under this
    /// A walk that passed every child by or culled it, and what it found: while the node stays
    /// as it was then, the next such walk does the same without looking at each child.
    struct {
        std::uint64_t subtreeStamp = 0;
        std::uint32_t transformVersion = 0;
        std::uint32_t run = 0;  // 0: none
        std::uint32_t inRun = 0, passedDrawables = 0, culled = 0;
    } allPassed;
};

/// Nodes with fewer children are cheaper to visit than to look up.
constexpr std::size_t kMinChildrenToKeep = 8;
/// How many children ahead a walk over a large node asks for the next ones: enough to cover a
/// trip to memory while it skips the children in between.
constexpr std::size_t kPrefetchAhead = 12;
/// Entries no walk used for this many walks are dropped (their nodes are likely gone).
constexpr std::uint64_t kWalksToKeepUnused = 600;

std::unordered_map<const Node*, ChildExtents> gChildExtents;
std::uint64_t gWalks = 0;

void DropUnusedExtents() {
    if (gWalks % kWalksToKeepUnused != 0) return;
    std::erase_if(gChildExtents, [](const auto& entry) { return entry.second.lastWalk + kWalksToKeepUnused < gWalks; });
}

class Collector {
public:
    Collector(const ViewRect& view, DrawList& list, FrameStats& stats, std::uint32_t frame, RunKeys* keys)
        : _view(view), _list(list), _stats(stats), _spritesVersion(Sprites::GetVersion()), _frame(frame), _keys(keys) {}

    /// `inScope`: under a sorting scope, whose order then replaces the drawables' depth by tree
    /// order. Returns what the subtree covers, drawn or culled.
    Extent Visit(const Node& node, int order, bool inScope, ClipRect clip) {
        Extent extent;
        if (!node.IsActiveSelf()) return extent;
        const std::uint32_t shownBefore = _shown;
        int clipsPushed = 0;
        const auto& components = node.Components();
        // Nodes and components lie scattered in memory: what this visit reads next is asked for
        // at once, so the waits overlap instead of following one another.
        for (const auto& c : components) __builtin_prefetch(c.get());
        if (node.Children().size() < kMinChildrenToKeep)
            for (const auto& child : node.Children()) child->Prefetch();
        std::uint8_t roles = 0;
        // Components leave the list when their lifeline ends, so all of these are alive.
        for (const auto& c : components) {
            if (!c->IsEnabled()) continue;
            const std::uint8_t role = RoleOf(*c);
            roles |= role;
            if (role & kSorting) {
                const auto& scope = static_cast<const SortingScope&>(*c);
                if (scope.OverridesOrder()) order = scope.GetScopeOrder();
                inScope = true;
            }
            if (role & kClip) {
                ClipRect rect;
                if (static_cast<const ClipScope&>(*c).GetClip(rect)) {
                    _list.PushClip(rect);
                    clip.min = glm::max(clip.min, rect.min);
                    clip.max = glm::min(clip.max, rect.max);
                    ++clipsPushed;
                }
            }
        }
        if (roles & kDrawable) {
            for (const auto& c : components) {
                if (!c->IsEnabled()) continue;
                const std::uint8_t role = RoleOf(*c);
                if (role & kDrawable) Emit(static_cast<Drawable&>(*c), role, node, order, inScope, clip, extent);
            }
        }
        if (!node.Children().empty()) VisitChildren(node, order, inScope, clip, extent);
        for (int i = 0; i < clipsPushed; ++i) _list.PopClip();
        if (extent.drawables > 0) SightWatch::Note(node, _frame, _shown > shownBefore);
        return extent;
    }

private:
    bool Shows(const glm::vec2& min, const glm::vec2& max, const ClipRect& clip) const {
        return Overlaps(min, max, _view.min, _view.max) && Overlaps(min, max, clip.min, clip.max);
    }

    /// While nothing below `node` changed, its children's kept extents say which of them lie
    /// wholly outside the view, and those are skipped unvisited. Inner clips only narrow what
    /// shows, so skipping by the outer one is safe.
    void VisitChildren(const Node& node, int order, bool inScope, const ClipRect& clip, Extent& extent) {
        const auto& children = node.Children();
        if (children.size() < kMinChildrenToKeep) {
            for (const auto& child : children) extent.Add(Visit(*child, order, inScope, clip));
            return;
        }
        ChildExtents& kept = gChildExtents[&node];
        kept.lastWalk = gWalks;
        const Inherited inherited{order, inScope, clip, _spritesVersion};
        // Placings noted under other keys, or for children that sorted otherwise, are of no use.
        const bool placed = _keys && kept.placedWith == inherited;
        const bool pass = placed && _keys->pass;
        const std::uint64_t stamp = node.GetSubtreeStamp();
        const std::uint32_t transform = node.GetTransformVersion();
        auto& all = kept.allPassed;
        if (pass && all.run == _keys->run && all.subtreeStamp == stamp && all.transformVersion == transform) {
            _keys->passedInRun += all.inRun;
            extent.placing.inRun += all.inRun;
            _shown += all.inRun;
            _stats.kept += static_cast<int>(all.inRun);
            _stats.culled += static_cast<int>(all.culled);
            _tree += all.passedDrawables + all.culled;
            extent.AddBounds(kept.total);
            return;
        }
        all.run = 0;
        if (kept.subtreeStamp == stamp && kept.transformVersion == transform &&
            kept.spritesVersion == _spritesVersion && kept.children.size() == children.size()) {
            const std::uint32_t passedBefore = _keys ? _keys->passedInRun : 0, treeBefore = _tree;
            const int culledBefore = _stats.culled;
            bool allPassed = pass;
            for (std::size_t i = 0; i < children.size(); ++i) {
                // Only the children that are not skipped unread are asked for.
                if (const std::size_t ahead = i + kPrefetchAhead;
                    ahead < children.size() && !Hidden(kept.children[ahead].extent, clip))
                    children[ahead]->Prefetch();
                KeptChild& child = kept.children[i];
                if (Skip(child.extent, clip)) continue;
                if (pass && Pass(child, *children[i], extent)) continue;
                allPassed = false;
                const std::uint64_t childStamp = children[i]->GetSubtreeStamp();
                const std::uint32_t childTransform = children[i]->GetTransformVersion();
                const PassInPart inPart(*this, pass && Unchanged(child, *children[i]));
                const Extent visited = Visit(*children[i], order, inScope, clip);
                Place(child, childStamp, childTransform, visited, extent);
            }
            extent.AddBounds(kept.total);
            if (_keys) kept.placedWith = inherited;
            if (allPassed) {
                const auto culled = static_cast<std::uint32_t>(_stats.culled - culledBefore);
                all = {stamp, transform, _keys->run, _keys->passedInRun - passedBefore, _tree - treeBefore - culled,
                       culled};
            }
            return;
        }
        // Something below changed: a child that did not keeps its extent, and one wholly outside
        // the view is still skipped. A busy board changes a few of its many children a frame.
        const bool reuse = kept.spritesVersion == _spritesVersion && kept.children.size() == children.size();
        if (!reuse) kept.children.assign(children.size(), KeptChild{});
        kept.total = {};
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (i + kPrefetchAhead < children.size()) children[i + kPrefetchAhead]->Prefetch();
            KeptChild& child = kept.children[i];
            const Node& node = *children[i];
            // What was read before the visit: a change made during it shows next frame.
            const std::uint64_t childStamp = node.GetSubtreeStamp();
            const std::uint32_t childTransform = node.GetTransformVersion();
            const bool same = reuse && child.subtreeStamp == childStamp && child.transformVersion == childTransform;
            if (!(same && (Skip(child.extent, clip) || (pass && Pass(child, node, extent))))) {
                const PassInPart inPart(*this, same && pass && Unchanged(child, node));
                child.extent = Visit(node, order, inScope, clip);
                child.subtreeStamp = childStamp;
                child.transformVersion = childTransform;
                Place(child, childStamp, childTransform, child.extent, extent);
            }
            kept.total.AddBounds(child.extent);
        }
        kept.subtreeStamp = stamp;
        kept.transformVersion = transform;
        kept.spritesVersion = _spritesVersion;
        extent.AddBounds(kept.total);
        if (_keys) kept.placedWith = inherited;
    }

    bool Hidden(const Extent& child, const ClipRect& clip) const {
        return child.steady && !Shows(child.min, child.max, clip);
    }

    /// A kept extent wholly outside the view: counted as culled, its drawables still numbered.
    bool Skip(const Extent& child, const ClipRect& clip) {
        if (!Hidden(child, clip)) return false;
        _stats.culled += static_cast<int>(child.drawables);
        _tree += child.drawables;
        return true;
    }

    /// A child that the kept picture shows and that did not change since it was placed: passed
    /// by, its drawables still numbered.
    bool Pass(const KeptChild& child, const Node& node, Extent& extent) {
        const ChildPlacing& noted = child.placing;
        if (noted.placing.elsewhere || !Unchanged(child, node)) return false;
        _keys->passedInRun += noted.placing.inRun;
        extent.placing.inRun += noted.placing.inRun;
        _shown += noted.placing.inRun;  // the picture shows them: their ancestors are in sight
        _stats.kept += static_cast<int>(noted.placing.inRun);
        _tree += child.extent.drawables;
        return true;
    }

    /// The child did not change since it was placed for this run.
    bool Unchanged(const KeptChild& child, const Node& node) const {
        const ChildPlacing& noted = child.placing;
        return noted.run == _keys->run && noted.subtreeStamp == node.GetSubtreeStamp() &&
               noted.transformVersion == node.GetTransformVersion();
    }

    /// While one lives, the walk is within an unchanged child that also drew outside the run (a
    /// stone whose top sorts among the pieces): its drawables of steady look within the keys are
    /// passed by one by one, the picture showing them, and the rest are drawn.
    class PassInPart {
    public:
        PassInPart(Collector& walk, bool on) : _walk(walk), _on(on) { _walk._inPart += _on ? 1 : 0; }
        ~PassInPart() { _walk._inPart -= _on ? 1 : 0; }
        PassInPart(const PassInPart&) = delete;
        PassInPart& operator=(const PassInPart&) = delete;

    private:
        Collector& _walk;
        const bool _on;
    };

    /// Notes where a visited child's drawables sorted, for passing it by later.
    void Place(KeptChild& child, std::uint64_t stamp, std::uint32_t transform, const Extent& visited, Extent& extent) {
        if (!_keys) return;
        child.placing = {stamp, transform, _keys->run, visited.placing};
        extent.placing.Add(visited.placing);
    }

    void Emit(Drawable& drawable, std::uint8_t role, const Node& node, int order, bool inScope, const ClipRect& clip,
              Extent& extent) {
        DrawKey key;
        key.order = order + drawable.GetSortingOrder();
        key.depth = inScope ? 0.0f : node.GetWorldMatrix()[3][2];
        key.tree = _tree++;
        ++extent.drawables;
        glm::vec2 min, max;
        if (drawable.GetBounds(min, max)) {
            extent.Add(min, max);
            extent.steady = extent.steady && (role & kSteady);
            if (!Shows(min, max, clip)) {
                ++_stats.culled;
                return;
            }
        } else {
            extent.steady = false;
        }
        ++_shown;
        if (_keys) {
            const std::uint64_t primary = PrimaryKey(key);
            if (_keys->Holds(primary)) {
                ++extent.placing.inRun;
                if (_inPart > 0 && (role & kSteadyLook)) {
                    ++_keys->passedInRun;
                    ++_stats.kept;
                    return;
                }
                ++_keys->shownInRun;
                if (!(role & kSteadyLook)) extent.placing.elsewhere = true;
            } else {
                extent.placing.elsewhere = true;
                if (primary < _keys->first) ++_keys->shownBelow;
            }
        }
        ++_stats.drawables;
        // One broken drawable (a missing handle in its content) must not blank the whole frame.
        try {
            drawable.Emit(_list, key);
        } catch (const std::exception& e) {
            Faults::Report("render", fmt::format("{}: {}", node.GetPath(), e.what()));
        }
    }

    const ViewRect& _view;
    DrawList& _list;
    FrameStats& _stats;
    const std::uint32_t _spritesVersion;
    const std::uint32_t _frame;  // numbered from 1, for the nodes' sight
    RunKeys* const _keys;        // null: the walk neither notes placings nor passes by
    std::uint32_t _tree = 0;
    std::uint32_t _shown = 0;  // drawables shown so far in this walk, drawn or passed by
    int _inPart = 0;           // within a child passed in part (see `PassInPart`)
};

// --- Shaders ---------------------------------------------------------------------------------

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec4 a_param;
uniform vec4 u_view;  // world to clip space: scale xy, offset zw
out vec2 v_uv;
out vec4 v_color;
out vec4 v_param;
void main() {
    v_uv = a_uv;
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);  // premultiplied, like the textures
    v_param = a_param;
    gl_Position = vec4(a_position * u_view.xy + u_view.zw, 0.0, 1.0);
}
)";

constexpr const char* kFragmentHeader = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_color;
in vec4 v_param;
out vec4 o_color;
)";

/// Default, and Grey where param.w is set: the picture's lightness, tinted by the colour. The draw
/// list hands grey quads to this program, so that they join their coloured neighbours' calls.
constexpr const char* kDefaultBody = R"(void main() {
        vec4 t = texture(u_texture, v_uv);
        if (v_param.w > 0.5) t.rgb = vec3(dot(t.rgb, vec3(0.299, 0.587, 0.114)));
        o_color = t * v_color;
    })";

/// The body of each material, indexed by `Material`.
constexpr std::array<const char*, 6> kMaterialBodies = {
    kDefaultBody,
    kDefaultBody,
    // HsvShift: hue turned by param.x, saturation and value scaled by 2 * param.yz.
    R"(vec3 toHsv(vec3 c) {
        vec4 k = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
        vec4 p = mix(vec4(c.bg, k.wz), vec4(c.gb, k.xy), step(c.b, c.g));
        vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
        float d = q.x - min(q.w, q.y);
        return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + 1e-10)), d / (q.x + 1e-10), q.x);
    }
    vec3 toRgb(vec3 c) {
        vec3 p = abs(fract(c.xxx + vec3(1.0, 2.0 / 3.0, 1.0 / 3.0)) * 6.0 - 3.0);
        return c.z * mix(vec3(1.0), clamp(p - 1.0, 0.0, 1.0), c.y);
    }
    void main() {
        vec4 t = texture(u_texture, v_uv);
        vec3 straight = t.a > 0.0 ? t.rgb / t.a : vec3(0.0);
        vec3 hsv = toHsv(straight);
        hsv.x = fract(hsv.x + v_param.x);
        hsv.y = clamp(hsv.y * v_param.y * 2.0, 0.0, 1.0);
        hsv.z = clamp(hsv.z * v_param.z * 2.0, 0.0, 1.0);
        o_color = vec4(toRgb(hsv) * t.a, t.a) * v_color;
    })",
    // FlatColor: the picture's shape in the colour alone.
    R"(void main() { o_color = v_color * texture(u_texture, v_uv).a; })",
    // Additive: premultiplied colour with no coverage, so the blend adds it.
    R"(void main() { vec4 c = texture(u_texture, v_uv) * v_color; o_color = vec4(c.rgb, 0.0); })",
    // DistanceField: coverage from the distance to the edge in param.x, antialiased over a pixel.
    R"(void main() {
        float d = texture(u_texture, v_uv).r;
        float w = max(fwidth(d) * 0.5, 1.0 / 255.0);
        float a = smoothstep(v_param.x - w, v_param.x + w, d);
        o_color = v_color * a;
    })",
};

GLuint Link(const std::string& fragment) {
    return LinkShaderProgram(kVertexShader, std::string(kFragmentHeader) + fragment);
}

/// The world area the quads cover, overlaps counted as often as they are drawn.
float Coverage(std::span<const Vertex> vertices) {
    float twice = 0;
    for (std::size_t q = 0; q + 3 < vertices.size(); q += 4) {
        const glm::vec2 o = vertices[q].position;
        const glm::vec2 a = vertices[q + 1].position - o, b = vertices[q + 2].position - o,
                        c = vertices[q + 3].position - o;
        twice += std::abs(a.x * b.y - a.y * b.x) + std::abs(b.x * c.y - b.y * c.x);
    }
    return twice / 2;
}

/// Uploads the pictures that these batches draw for the first time, largest first. While a picture
/// uploads, its pixels and the driver's copy are both held; the pictures still waiting hold only
/// their pixels, a quarter less than once uploaded with their mip chains, so the largest going
/// first keeps the frame's highest memory lowest (the camp's first frame uploads most of its art).
void UploadLargestFirst(std::span<const DrawBatch> batches) {
    std::vector<const Texture*> fresh;
    for (const DrawBatch& batch : batches)
        if (batch.texture && !batch.texture->GetHandle() &&
            std::find(fresh.begin(), fresh.end(), batch.texture) == fresh.end())
            fresh.push_back(batch.texture);
    if (fresh.size() < 2) return;
    std::sort(fresh.begin(), fresh.end(), [](const Texture* a, const Texture* b) {
        return a->GetByteSize() != b->GetByteSize() ? a->GetByteSize() > b->GetByteSize() : a->GetName() < b->GetName();
    });
    for (const Texture* texture : fresh) texture->Bind();
}

/// How far from the middle between two levels a quad's level of detail must lie, in levels: a
/// rasteriser's rounding must not tip it over. GPUs keep eight bits of its fraction, a software
/// rasteriser a float. The camp's own zoom lies 0.008 below the middle of its first two levels.
constexpr float kLevelMargin = 0.004f;
constexpr int kMaxLevels = 16;

/// Texels a pixel that each level is picked for, margins left out: level 0 up to 2^(0.5 - margin),
/// level n from 2^(n - 0.5 + margin) to 2^(n + 0.5 - margin). Compared instead of taking a
/// logarithm per quad.
struct LevelBounds {
    std::array<float, kMaxLevels> low{}, high{};
    LevelBounds() {
        for (int n = 0; n < kMaxLevels; ++n) {
            low[n] = n == 0 ? 0 : std::exp2(static_cast<float>(n) - 0.5f + kLevelMargin);
            high[n] = std::exp2(static_cast<float>(n) + 0.5f - kLevelMargin);
        }
    }
};

/// The level for `texels` a pixel, or -1 when it lies within the margin of two levels.
int NearestLevel(float texels, const LevelBounds& bounds) {
    for (int n = 0; n < kMaxLevels; ++n) {
        if (texels < bounds.low[n]) return -1;
        if (texels <= bounds.high[n]) return n;
    }
    return -1;  // beyond any chain, or NaN
}

}  // namespace

int SampledMipLevel(std::span<const Vertex> quads, glm::vec2 textureSize, glm::vec2 pixelsPerUnit) {
    static const LevelBounds bounds;
    if (quads.size() < 4 || !(pixelsPerUnit.x > 0 && pixelsPerUnit.y > 0)) return -1;
    int common = -1;
    for (std::size_t q = 0; q + 3 < quads.size(); q += 4) {
        // Texture coordinates follow position affinely across a quad, so its first three corners
        // give the texels a screen pixel spans along each screen axis.
        const glm::vec2 p1 = quads[q + 1].position - quads[q].position, p2 = quads[q + 2].position - quads[q].position;
        const glm::vec2 t1 = (quads[q + 1].uv - quads[q].uv) * textureSize,
                        t2 = (quads[q + 2].uv - quads[q].uv) * textureSize;
        const float det = p1.x * p2.y - p1.y * p2.x;
        if (!(std::abs(det) > 1e-12f)) return -1;
        // d(texel)/d(world) is [t1 t2] times the inverse of [p1 p2]; its columns divided by the
        // pixels a unit give the texels per screen pixel along x and along y.
        const glm::vec2 alongX = (t1 * p2.y - t2 * p1.y) / (det * pixelsPerUnit.x);
        const glm::vec2 alongY = (t2 * p1.x - t1 * p2.x) / (det * pixelsPerUnit.y);
        // Rasterisers measure the footprint either by the longer axis or by its largest
        // component: both must agree on the level.
        const glm::vec2 absX = glm::abs(alongX), absY = glm::abs(alongY);
        const float approximate = std::max(std::max(absX.x, absX.y), std::max(absY.x, absY.y));
        const int level = NearestLevel(approximate, bounds);
        if (level < 0 || (common >= 0 && level != common)) return -1;
        const float exactSquared = std::max(glm::dot(alongX, alongX), glm::dot(alongY, alongY));
        if (exactSquared < bounds.low[level] * bounds.low[level] ||
            exactSquared > bounds.high[level] * bounds.high[level])
            return -1;
        common = level;
    }
    return common;
}

// Cameras in this game pan and zoom; they never turn.
ViewRect GetCameraView(const Camera& camera) {
    const glm::vec2 centre(camera.GetNode().GetWorldPosition());
    const glm::vec2 half = camera.GetViewSize() * 0.5f;
    return {centre - half, centre + half};
}

void Drawable::MarkLookChanged() {
    if (Node* node = GetNodeRef().Get()) node->MarkSubtreeChanged();
}

namespace {

void Collect(const Node* root, const ViewRect& view, DrawList& list, FrameStats& stats, RunKeys* keys) {
    ++gWalks;
    DropUnusedExtents();
    Collector collector(view, list, stats, static_cast<std::uint32_t>(Clock::FrameCount() + 1), keys);
    if (root) {
        collector.Visit(*root, 0, false, ClipRect{});
        return;
    }
    for (const auto& top : Scene::Get().TopLevel()) collector.Visit(*top, 0, false, ClipRect{});
}

}  // namespace

void CollectDrawables(const Node* root, const ViewRect& view, DrawList& list, FrameStats& stats) {
    Collect(root, view, list, stats, nullptr);
}

// --- GPU side --------------------------------------------------------------------------------

namespace {

/// Shows a kept picture of the view pixel for pixel: one triangle over the whole viewport (the
/// scissor narrows it), each pixel fetching its own texel, unfiltered.
constexpr const char* kKeptVertexShader = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";
constexpr const char* kKeptFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
uniform highp ivec2 u_origin;  // the viewport's corner in the drawable
out vec4 o_color;
void main() { o_color = texelFetch(u_texture, ivec2(gl_FragCoord.xy) - u_origin, 0); }
)";
/// The same over given triangles, placed in the viewport's pixels.
constexpr const char* kCellsVertexShader = R"(#version 300 es
layout(location = 0) in vec2 a_pixel;
uniform vec2 u_size;
void main() { gl_Position = vec4(a_pixel / u_size * 2.0 - 1.0, 0.0, 1.0); }
)";

/// What one batch draws with besides its vertices. Two batches alike in this and in their
/// vertices draw the same pixels, wherever they stand in the sort.
struct BatchLook {
    const Texture* texture = nullptr;
    std::uint64_t contents = 0;  // the texture's content stamp
    ClipRect clip;
    std::uint32_t firstVertex = 0, vertexCount = 0;  // in the vertices they were kept with
    int order = 0;
    int level = Texture::kWholeChain;
    Material material = Material::Default;
    bool opaque = false;
    bool kept = false;         // its vertices are the kept run's, not this frame's list's
    float pixels = 0;          // what it fills, overlaps counted
    std::uint64_t digest = 0;  // of its vertices' bytes
    glm::vec2 min{0}, max{0};  // the bounds of its vertices, for those of the kept run
};

/// Mixes the bytes of `vertices` into 64 bits, four words at a time. Only for telling what stayed
/// since the last frame: a run is then drawn from this frame's own vertices, and shown later only
/// while they compare equal byte for byte.
std::uint64_t Digest(std::span<const Vertex> vertices) {
    static_assert(sizeof(Vertex) % 8 == 0);
    const auto* bytes = reinterpret_cast<const unsigned char*>(vertices.data());
    const std::size_t words = vertices.size_bytes() / 8;
    constexpr std::uint64_t kMultiplier = 0x9e3779b97f4a7c15ull;
    std::uint64_t lanes[4] = {words, 1, 2, 3};
    std::size_t w = 0;
    for (; w + 4 <= words; w += 4)
        for (int lane = 0; lane < 4; ++lane) {
            std::uint64_t word;
            std::memcpy(&word, bytes + (w + lane) * 8, 8);
            lanes[lane] = (lanes[lane] ^ word) * kMultiplier;
            lanes[lane] ^= lanes[lane] >> 29;
        }
    for (; w < words; ++w) {
        std::uint64_t word;
        std::memcpy(&word, bytes + w * 8, 8);
        lanes[0] = ((lanes[0] ^ word) * kMultiplier) ^ (lanes[0] >> 31);
    }
    std::uint64_t h = 0;
    for (const std::uint64_t lane : lanes) h = ((h ^ lane) * kMultiplier) ^ (h >> 27);
    return h;
}

bool LooksAlike(const BatchLook& a, const BatchLook& b) {
    return a.texture == b.texture && a.contents == b.contents && a.vertexCount == b.vertexCount && a.level == b.level &&
           a.material == b.material && a.opaque == b.opaque && a.clip == b.clip;
}

bool DrawsTheSame(const BatchLook& a, std::span<const Vertex> aVertices, const BatchLook& b,
                  std::span<const Vertex> bVertices) {
    return LooksAlike(a, b) && std::memcmp(aVertices.data() + a.firstVertex, bVertices.data() + b.firstVertex,
                                           a.vertexCount * sizeof(Vertex)) == 0;
}

/// Where `kept` (drawing from `keptVertices`) stands among `looks` (drawing from `vertices`), or
/// false; with `atStartOnly`, only a run that opens the frame counts.
bool FindRun(std::span<const BatchLook> looks, std::span<const Vertex> vertices, std::span<const BatchLook> kept,
             std::span<const Vertex> keptVertices, bool atStartOnly, std::size_t& at) {
    if (kept.empty() || kept.size() > looks.size()) return false;
    for (std::size_t a = 0; a + kept.size() <= looks.size(); ++a) {
        if (looks[a].order != kept[0].order) continue;
        if (atStartOnly && a != 0) return false;
        bool same = true;
        for (std::size_t k = 0; k < kept.size() && same; ++k)
            same = DrawsTheSame(looks[a + k], vertices, kept[k], keptVertices);
        if (same) {
            at = a;
            return true;
        }
    }
    return false;
}

bool SameView(const ViewRect& a, const ViewRect& b) {
    return a.min == b.min && a.max == b.max;
}

/// A run is kept when showing its picture spares at least this much of the screen's fill.
constexpr float kKeepFromScreens = 0.5f;
/// A kept run gives way to another that spares this much more.
constexpr float kBetterByScreens = 0.5f;
/// The longest wait before passing a run by again, in frames.
constexpr int kMostFramesToWait = 64;
/// A run above the kept one is kept when its calls fill at least this much of the screen and this
/// share of the box its picture is shown over: showing the picture fetches one texel a pixel, a
/// fraction of what drawing filtered pictures there costs.
constexpr float kKeepAboveFromScreens = 0.25f;
constexpr float kKeepAboveShareOfBox = 0.5f;
/// How many runs are kept above the first, each in a picture of its own: the board's pieces
/// between their sparkles, and the HUD over the creatures walking below it.
constexpr std::size_t kRunsAbove = 2;

/// A kept picture blended over what lies below is shown only over the cells of this many pixels
/// square that its calls drew in: elsewhere it is transparent, and showing it there changes nothing.
constexpr int kCoverCell = 32;
/// A cell of the view that the kept picture leaves empty, among others that must be drawn again.
constexpr std::uint8_t kPictureShowsNothing = 3;

/// Where cell (x, y) stands among cells laid out row by row, `grid` along each side.
std::size_t CellIndex(glm::ivec2 grid, int x, int y) {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(grid.x) + static_cast<std::size_t>(x);
}

/// Marks `mark` in the cells of `size` (row by row, `grid` along each side) that a quad of
/// `vertices` reaches into.
void MarkReachedCells(std::span<const Vertex> vertices, const ViewRect& view, glm::vec2 pixelsPerUnit, glm::ivec2 size,
                      glm::ivec2 grid, std::uint8_t mark, std::span<std::uint8_t> cells) {
    if (grid.x <= 0 || grid.y <= 0) return;
    for (std::size_t q = 0; q + 3 < vertices.size(); q += 4) {
        glm::vec2 lo = vertices[q].position, hi = lo;
        for (std::size_t v = q + 1; v < q + 4; ++v) {
            lo = glm::min(lo, vertices[v].position);
            hi = glm::max(hi, vertices[v].position);
        }
        const glm::ivec2 from =
            glm::clamp(glm::ivec2(glm::floor((lo - view.min) * pixelsPerUnit)), glm::ivec2(0), size);
        const glm::ivec2 to = glm::clamp(glm::ivec2(glm::ceil((hi - view.min) * pixelsPerUnit)), glm::ivec2(0), size);
        if (to.x <= from.x || to.y <= from.y) continue;
        for (int y = from.y / kCoverCell; y <= (to.y - 1) / kCoverCell; ++y)
            std::fill_n(cells.begin() + static_cast<std::ptrdiff_t>(CellIndex(grid, from.x / kCoverCell, y)),
                        (to.x - 1) / kCoverCell - from.x / kCoverCell + 1, mark);
    }
}

/// The cells along each side of `size`.
glm::ivec2 CellGrid(glm::ivec2 size) {
    return glm::max((size + (kCoverCell - 1)) / kCoverCell, glm::ivec2(0));
}

/// The cells of `size` that a quad of `vertices` reaches into, row by row, marked 1; `grid`: how
/// many there are along each side.
std::vector<std::uint8_t> ReachedCells(std::span<const Vertex> vertices, const ViewRect& view, glm::vec2 pixelsPerUnit,
                                       glm::ivec2 size, glm::ivec2& grid) {
    grid = CellGrid(size);
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(grid.x) * static_cast<std::size_t>(grid.y));
    MarkReachedCells(vertices, view, pixelsPerUnit, size, grid, 1, cells);
    return cells;
}

/// The triangles, in the view's pixels, that cover every cell marked `mark`: for each row of
/// cells, one rectangle for each stretch of such cells.
void CellTriangles(std::span<const std::uint8_t> cells, glm::ivec2 grid, glm::ivec2 size, std::uint8_t mark,
                   std::vector<glm::vec2>& triangles) {
    triangles.clear();
    for (int y = 0; y < grid.y; ++y)
        for (int x = 0; x < grid.x;) {
            if (cells[CellIndex(grid, x, y)] != mark) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < grid.x && cells[CellIndex(grid, x, y)] == mark) ++x;
            const glm::vec2 lo(first * kCoverCell, y * kCoverCell);
            const glm::vec2 hi(std::min(x * kCoverCell, size.x), std::min((y + 1) * kCoverCell, size.y));
            triangles.insert(triangles.end(), {lo, {hi.x, lo.y}, hi, hi, {lo.x, hi.y}, lo});
        }
}

/// The triangles that cover every cell that a quad of `vertices` reaches into.
void CoverCells(std::span<const Vertex> vertices, const ViewRect& view, glm::vec2 pixelsPerUnit, glm::ivec2 size,
                std::vector<glm::vec2>& triangles) {
    glm::ivec2 grid;
    const std::vector<std::uint8_t> cells = ReachedCells(vertices, view, pixelsPerUnit, size, grid);
    CellTriangles(cells, grid, size, 1, triangles);
}

/// Shows kept pictures of the view pixel for pixel, each pixel fetching its own texel, unfiltered:
/// one triangle over the whole viewport (the scissor narrows it), or given triangles.
struct PictureShower {
    GLuint whole = 0, cells = 0;  // the programs
    GLint wholeOrigin = -1, cellsOrigin = -1, cellsSize = -1;
    GLuint array = 0, buffer = 0;  // the given triangles' positions

    void Make() {
        whole = LinkShaderProgram(kKeptVertexShader, kKeptFragmentShader);
        glUseProgram(whole);
        glUniform1i(glGetUniformLocation(whole, "u_texture"), 0);
        wholeOrigin = glGetUniformLocation(whole, "u_origin");
        cells = LinkShaderProgram(kCellsVertexShader, kKeptFragmentShader);
        glUseProgram(cells);
        glUniform1i(glGetUniformLocation(cells, "u_texture"), 0);
        cellsOrigin = glGetUniformLocation(cells, "u_origin");
        cellsSize = glGetUniformLocation(cells, "u_size");
        glGenVertexArrays(1, &array);
        glGenBuffers(1, &buffer);
        glBindVertexArray(array);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
        glBindVertexArray(0);
    }
    void Release() {
        glDeleteProgram(whole);
        glDeleteProgram(cells);
        glDeleteBuffers(1, &buffer);
        glDeleteVertexArrays(1, &array);
    }

    /// Shows `picture` over `box` of the view in `viewport`, blended over what lies there or in
    /// its place; blended, only over `cover` when it holds any triangles, and over `opaqueCover`,
    /// where it is wholly opaque, in its place. `restore`: the vertex array to bind again afterwards.
    void Show(const RenderTexture& picture, const glm::ivec4& box, std::span<const glm::vec2> cover,
              std::span<const glm::vec2> opaqueCover, bool blend, const Viewport& viewport, GLuint restore) const {
        glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        picture.GetTexture().Bind();
        glEnable(GL_SCISSOR_TEST);
        glScissor(viewport.x + box.x, viewport.y + box.y, box.z, box.w);
        if (blend && (!cover.empty() || !opaqueCover.empty())) {
            glUseProgram(cells);
            glUniform2i(cellsOrigin, viewport.x, viewport.y);
            glUniform2f(cellsSize, static_cast<float>(viewport.width), static_cast<float>(viewport.height));
            glBindVertexArray(array);
            glBindBuffer(GL_ARRAY_BUFFER, buffer);
            // Both lists in one buffer: the opaque cells first, drawn without blending.
            const std::size_t all = cover.size() + opaqueCover.size();
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all * sizeof(glm::vec2)), nullptr, GL_STREAM_DRAW);
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(opaqueCover.size_bytes()), opaqueCover.data());
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(opaqueCover.size_bytes()),
                            static_cast<GLsizeiptr>(cover.size_bytes()), cover.data());
            if (!opaqueCover.empty()) {
                glDisable(GL_BLEND);
                glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(opaqueCover.size()));
                glEnable(GL_BLEND);
            }
            if (!cover.empty())
                glDrawArrays(GL_TRIANGLES, static_cast<GLint>(opaqueCover.size()), static_cast<GLsizei>(cover.size()));
            glBindVertexArray(restore);
        } else {
            glUseProgram(whole);
            glUniform2i(wholeOrigin, viewport.x, viewport.y);
            if (!blend) glDisable(GL_BLEND);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glEnable(GL_BLEND);
        }
        glDisable(GL_SCISSOR_TEST);
    }
};

/// The part of the view that `vertices` cover, in its pixels, within `size`: x, y, width, height.
glm::ivec4 PixelBox(glm::vec2 lo, glm::vec2 hi, const ViewRect& view, glm::vec2 pixelsPerUnit, glm::ivec2 size) {
    const glm::ivec2 boxMin(glm::clamp(glm::floor((lo - view.min) * pixelsPerUnit), glm::vec2(0), glm::vec2(size)));
    const glm::ivec2 boxMax(glm::clamp(glm::ceil((hi - view.min) * pixelsPerUnit), glm::vec2(0), glm::vec2(size)));
    return {boxMin, glm::max(boxMax - boxMin, glm::ivec2(0))};
}

/// The part two boxes of pixels (x, y, width, height) share, of no size when none.
glm::ivec4 Intersection(const glm::ivec4& a, const glm::ivec4& b) {
    const glm::ivec2 lo = glm::max(glm::ivec2(a), glm::ivec2(b));
    const glm::ivec2 hi = glm::min(glm::ivec2(a) + glm::ivec2(a.z, a.w), glm::ivec2(b) + glm::ivec2(b.z, b.w));
    return {lo, glm::max(hi - lo, glm::ivec2(0))};
}

float Area(const glm::ivec4& box) {
    return static_cast<float>(box.z) * static_cast<float>(box.w);
}

}  // namespace

/// The run of batches kept in a picture of the view. A run that draws as it did in the last
/// frame is drawn into the picture, and from the next frame on the picture is shown in its place
/// for as long as the run draws the same, seen the same. A run that opens the frame holds the
/// background too and replaces it: the very pixels drawing it gives. One further up is drawn over
/// the transparent picture, and the picture over what lies below: premultiplied "over" is
/// associative, so that gives what drawing it there gives, up to the rounding of one more blend.
/// Added light saturates, so a run with some is kept only where it opens the frame. A picture
/// further up that turns out opaque over the whole view (the land seen at play zoom) hides what
/// lies below it: "over" with an alpha of one gives the picture itself, so what lies below is
/// left undrawn and the picture shown in its place.
struct Renderer::SteadyRun {
    bool enabled = true;
    // This frame's batches and the last frame's, to find what stayed.
    std::vector<BatchLook> looks, lastLooks;
    std::vector<char> stayed;  // by this frame's look: it draws as in the last frame
    ViewRect lastView;
    glm::ivec2 lastSize{0};
    // The kept picture and what it shows.
    std::unique_ptr<RenderTexture> picture;
    std::vector<BatchLook> keptLooks;
    std::vector<Vertex> keptVertices;
    ViewRect keptView;
    glm::ivec2 keptSize{0};
    Color keptBackground;
    bool holdsBackground = false;
    bool valid = false;
    // Where the picture, blended over what lies below, is wholly opaque (`opaqueCover`), and
    // whether that is all of the view. Told from its pixels once, in the first frame after the one
    // that drew it, when they are surely finished.
    bool opacityKnown = false;
    bool hidesBelow = false;
    float spared = 0;      // pixels of fill that showing the picture spares
    glm::ivec4 box{0};     // the part of the view the run covers, in its pixels: x, y, width, height
    float keptPixels = 0;  // what the run fills
    std::uint32_t keptQuads = 0;
    std::vector<glm::vec2> cover;        // where the picture shows when blended (see `CoverCells`)
    std::vector<glm::vec2> opaqueCover;  // of those, once told, the cells where it is wholly opaque
    std::vector<std::uint8_t> cells;     // which cells its quads reach into, row by row
    // What lies below the picture with the picture shown over it, as a frame draws them: kept
    // once the batches that open the frame stay (the sky seen zoomed out, where the land leaves
    // it showing at the edges of its tiles), and shown in place of all of it in the cells that
    // the other batches below do not reach (the drifting clouds). It holds for the kept run
    // numbered `underRun`, over `underBackground`.
    std::unique_ptr<RenderTexture> under;
    std::vector<BatchLook> underLooks;
    std::vector<Vertex> underVertices;
    Color underBackground;
    std::uint32_t underRun = 0;  // 0: none
    // This frame's boxes, apart from one another, that hold the cells the batches below that it
    // does not hold reach; the cells, row by row, those in the boxes marked as in the kept
    // picture's `cells` (or `kPictureShowsNothing`), the rest 0; and the triangles over the rest,
    // over the boxes' cells where the kept picture shows blended, and over those where it is
    // wholly opaque.
    std::vector<glm::ivec4> busyBoxes;
    std::vector<std::uint8_t> busy;
    std::vector<glm::vec2> quiet, busyCover, busyOpaque;
    glm::ivec2 grid{0};
    PictureShower shower;

    // Passing the run by. While it shows, a walk given its keys notes where everything sorts;
    // after one whose counts the run's own batches bear out, walks pass its unchanged subtrees by,
    // and a frame that passed it by holds only the quads outside its keys.
    RunKeys keys;
    std::uint32_t runs = 0;   // runs recorded so far: numbers them
    bool closed = false;      // the run's batches hold every quad within its keys
    bool passReady = false;   // the last walk noted placings that the shown run bears out
    std::uint32_t inRun = 0;  // drawables within the keys that that walk showed
    bool passFailed = false;  // this frame's first walk passed in vain and was made again
    bool walkInFull = false;  // a better run was seen in a frame that passed the kept one by
    int waitFrames = 0;       // before passing again, after a walk that passed in vain
    int nextWait = 1;         // doubles with each such walk, to a limit

    /// The keys to hand this frame's walk, or null when no run is shown as it was kept.
    RunKeys* KeysFor(const ViewRect& view, glm::ivec2 size, const Color& background) {
        if (!enabled || !valid || !closed || !SameView(view, keptView) || size != keptSize ||
            (holdsBackground && keptBackground != background))
            return nullptr;
        keys.shownInRun = keys.passedInRun = keys.shownBelow = 0;
        keys.pass = passReady && !walkInFull && waitFrames == 0 && TexturesAsKept();
        if (waitFrames > 0) --waitFrames;
        walkInFull = false;
        return &keys;
    }

    /// The walk passed the run by and saw nothing within its keys change or go.
    bool Held(const RunKeys& found) const {
        return found.shownInRun == 0 && found.passedInRun == inRun && (!holdsBackground || found.shownBelow == 0);
    }

    /// Every texture the run draws from still exists and shows what it did.
    bool TexturesAsKept() const {
        for (const BatchLook& look : keptLooks)
            if (!Textures::IsLive(look.texture) || look.texture->GetContentStamp() != look.contents) return false;
        return true;
    }

    /// Where the kept run stands among this frame's batches, or false.
    bool Find(std::span<const Vertex> vertices, std::size_t& first) const {
        return FindRun(looks, vertices, keptLooks, keptVertices, holdsBackground, first);
    }
};

/// A further run kept in a picture, above the first: found among the batches that the first leaves
/// above it, shown in their place while they draw the same, seen the same, blended over what lies
/// below like a first run that does not open the frame. It holds no added light.
struct Renderer::RunAbove {
    std::unique_ptr<RenderTexture> picture;
    std::vector<BatchLook> keptLooks;
    std::vector<Vertex> keptVertices;
    ViewRect view;
    glm::ivec2 size{0};
    glm::ivec4 box{0};
    std::vector<glm::vec2> cover;  // where the picture shows (see `CoverCells`)
    float pixels = 0;              // what the run fills
    bool valid = false;

    /// Where the run stands among `looks` (drawing from `vertices`), or false.
    bool Find(std::span<const BatchLook> looks, std::span<const Vertex> vertices, std::size_t& at) const {
        return FindRun(looks, vertices, keptLooks, keptVertices, false, at);
    }
};

/// The runs kept above the first, and where each stands among this frame's batches.
struct Renderer::RunsAbove {
    std::array<RunAbove, kRunsAbove> runs;
    struct Placed {
        RunAbove* run;
        std::size_t at;
    };
    std::vector<Placed> placed;  // the runs shown this frame, in drawing order
    std::vector<char> taken;     // per batch: it stands in a shown run
};

struct Renderer::Gpu {
    static constexpr std::size_t kInitialQuads = 4096;

    std::array<GLuint, kMaterialBodies.size()> programs{};
    std::array<GLint, kMaterialBodies.size()> viewUniforms{};
    GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
    std::size_t vertexCapacity = 0;  // vertices the buffer holds
    std::size_t quadCapacity = 0;    // quads the index pattern covers
    // What the batches being drawn share, set by Prepare.
    glm::vec4 toClip{0};
    glm::vec2 pixelsPerUnit{0};
    ViewRect view;
    std::vector<int> levels;    // per batch: the mip level it samples
    std::vector<float> pixels;  // per batch: what it fills, overlaps counted

    Gpu() {
        for (std::size_t i = 0; i < kMaterialBodies.size(); ++i) {
            programs[i] = Link(kMaterialBodies[i]);
            glUseProgram(programs[i]);
            glUniform1i(glGetUniformLocation(programs[i], "u_texture"), 0);
            viewUniforms[i] = glGetUniformLocation(programs[i], "u_view");
        }
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
        glBindVertexArray(vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, BufferOffset(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, BufferOffset(offsetof(Vertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, BufferOffset(offsetof(Vertex, param)));
        ReserveQuads(kInitialQuads);
        glBindVertexArray(0);
    }

    ~Gpu() {
        for (GLuint p : programs) glDeleteProgram(p);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
        glDeleteVertexArrays(1, &vertexArray);
    }

    /// Grows the buffers (doubling) so that `quads` fit; the index pattern never changes.
    void ReserveQuads(std::size_t quads) {
        if (quads <= quadCapacity) return;
        std::size_t capacity = std::max<std::size_t>(quadCapacity, kInitialQuads);
        while (capacity < quads) capacity *= 2;
        std::vector<std::uint32_t> indices(capacity * 6);
        for (std::uint32_t q = 0; q < capacity; ++q) {
            const std::uint32_t v = q * 4;
            const std::uint32_t pattern[6] = {v, v + 1, v + 2, v + 2, v + 3, v};
            std::copy(std::begin(pattern), std::end(pattern), indices.begin() + std::ptrdiff_t{q} * 6);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity * 4 * sizeof(Vertex)), nullptr, GL_DYNAMIC_DRAW);
        quadCapacity = capacity;
        vertexCapacity = capacity * 4;
    }
};

Renderer::Renderer()
    : _gpu(std::make_unique<Gpu>()), _steady(std::make_unique<SteadyRun>()), _above(std::make_unique<RunsAbove>()) {
    if (!gRenderer) gRenderer = this;
    _steady->shower.Make();
}

Renderer::~Renderer() {
    if (gRenderer == this) gRenderer = nullptr;
    _steady->shower.Release();
}

void Renderer::SetKeepSteadyRuns(bool keep) {
    _steady->enabled = keep;
    if (!keep) {
        _steady->valid = false;
        _steady->picture.reset();
        for (RunAbove& run : _above->runs) {
            run.valid = false;
            run.picture.reset();
        }
        _steady->underRun = 0;
        _steady->under.reset();
    }
}

Renderer* Renderer::Get() {
    return gRenderer;
}

void Renderer::RenderScene(glm::ivec2 drawableSize, const Viewport& viewport) {
    _stats = {};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    glClearColor(_barColor.r, _barColor.g, _barColor.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    Camera* camera = Camera::Main();
    if (!camera || !camera->IsActiveAndEnabled()) return;
    const Color& sky = camera->GetBackground();
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glClearColor(sky.r * sky.a, sky.g * sky.a, sky.b * sky.a, sky.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    const auto start = std::chrono::steady_clock::now();
    const ViewRect view = GetCameraView(*camera);
    _list.Clear();
    _list.SetPixelsPerUnit(view.GetSize().x > 0 ? static_cast<float>(viewport.width) / view.GetSize().x : 0);
    SteadyRun& steady = *_steady;
    RunKeys* keys = steady.KeysFor(view, {viewport.width, viewport.height}, sky);
    Collect(nullptr, view, _list, _stats, keys);
    bool passed = keys && keys->pass;
    if (passed && !steady.Held(*keys)) {
        // Something within the run's keys changed or went: this frame needs all of its quads.
        passed = false;
        steady.passFailed = true;
        keys->pass = false;
        keys->shownInRun = keys->passedInRun = keys->shownBelow = 0;
        _list.Clear();
        _stats.drawables = _stats.culled = _stats.kept = 0;
        Collect(nullptr, view, _list, _stats, keys);
    }
    DrawScene(_list, view, viewport, sky, keys != nullptr, passed);
    // Our share ends with the upload: what the draw calls cost is the GPU's (or the software
    // rasteriser's) time.
    _stats.cpuMs = std::chrono::duration<float, std::milli>(_uploaded - start).count();
}

void Renderer::RenderSubtree(const Node& root, const ViewRect& view, RenderTexture& target, const Color& clear) {
    target.Bind();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
    FrameStats stats;
    _subtreeList.Clear();
    _subtreeList.SetPixelsPerUnit(view.GetSize().x > 0 ? static_cast<float>(target.GetSize().x) / view.GetSize().x : 0);
    CollectDrawables(&root, view, _subtreeList, stats);
    Draw(_subtreeList, view, {0, 0, target.GetSize().x, target.GetSize().y});
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool Renderer::Prepare(DrawList& list, const ViewRect& view, const Viewport& viewport) {
    list.Sort();
    const auto vertices = list.Vertices();
    Gpu& gpu = *_gpu;
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(gpu.vertexArray);
    _uploaded = std::chrono::steady_clock::now();
    const glm::vec2 size = view.GetSize();
    if (!(size.x > 0 && size.y > 0)) return false;  // a camera zoomed to nothing shows nothing

    if (!vertices.empty()) {
        gpu.ReserveQuads(vertices.size() / 4);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
        // New storage, of the size this frame fills: the driver need not wait for last frame's
        // draws, nor set aside room that goes unused.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_DYNAMIC_DRAW);
        _uploaded = std::chrono::steady_clock::now();
    }

    gpu.toClip =
        glm::vec4(2 / size.x, 2 / size.y, -(view.min.x + view.max.x) / size.x, -(view.min.y + view.max.y) / size.y);
    gpu.pixelsPerUnit = glm::vec2(viewport.width / size.x, viewport.height / size.y);
    gpu.view = view;
    const auto batches = list.Batches();
    gpu.levels.resize(batches.size());
    gpu.pixels.resize(batches.size());
    for (std::size_t b = 0; b < batches.size(); ++b) {
        const DrawBatch& batch = batches[b];
        const Texture* texture = batch.texture ? batch.texture : &Texture::White();
        const auto quads = vertices.subspan(batch.firstVertex, batch.vertexCount);
        gpu.pixels[b] = Coverage(quads) * gpu.pixelsPerUnit.x * gpu.pixelsPerUnit.y;
        // Small batches too: the elements seen zoomed out are many small calls, and a level of
        // their own spares each pixel the choice of one; their neighbours mostly pick the same.
        int level = Texture::kWholeChain;
        if (_pickMipLevels && texture->GetLevelCount() > 1)
            level = SampledMipLevel(quads, glm::vec2(texture->GetSize()), gpu.pixelsPerUnit);
        gpu.levels[b] = level;
    }
    UploadLargestFirst(batches);
    return true;
}

float Renderer::DrawBatches(const DrawList& list, std::size_t first, std::size_t end, const Viewport& viewport,
                            std::span<const glm::ivec4> within) {
    Gpu& gpu = *_gpu;
    const auto batches = list.Batches();
    const auto clips = list.Clips();
    const auto vertices = list.Vertices();
    const glm::ivec2 size(viewport.width, viewport.height);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    int program = -1;
    const Texture* texture = nullptr;
    int level = Texture::kWholeChain;
    std::uint32_t clip = 0;
    bool firstTexture = true;
    bool blending = true;
    float spared = 0;
    glEnable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    // The part of the viewport a clip leaves: x, y, width, height.
    const auto clipBox = [&](const ClipRect& rect) {
        const glm::vec2 lo = glm::max((rect.min - gpu.view.min) * gpu.pixelsPerUnit, glm::vec2(0));
        const glm::vec2 hi = glm::min((rect.max - gpu.view.min) * gpu.pixelsPerUnit, glm::vec2(size));
        const glm::ivec2 from(glm::floor(lo)), to(glm::ceil(glm::max(hi, lo)));
        return glm::ivec4(from, to - from);
    };
    const auto draw = [&](const DrawBatch& batch) {
        const std::size_t firstIndex = std::size_t{batch.firstVertex} / 4 * 6 * sizeof(std::uint32_t);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.vertexCount / 4 * 6), GL_UNSIGNED_INT,
                       BufferOffset(firstIndex));
        ++_stats.drawCalls;
    };
    for (std::size_t b = first; b < end; ++b) {
        const DrawBatch& batch = batches[b];
        glm::ivec4 reach{0};  // within rectangles: the part of the viewport the batch can touch
        if (!within.empty()) {
            glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
            for (std::uint32_t v = batch.firstVertex; v < batch.firstVertex + batch.vertexCount; ++v) {
                lo = glm::min(lo, vertices[v].position);
                hi = glm::max(hi, vertices[v].position);
            }
            reach = PixelBox(lo, hi, gpu.view, gpu.pixelsPerUnit, size);
            if (batch.clip != 0) reach = Intersection(reach, clipBox(clips[batch.clip]));
            float open = 0;
            for (const glm::ivec4& rectangle : within) open += Area(Intersection(reach, rectangle));
            const float box = Area(reach);
            if (box > 0) spared += gpu.pixels[b] * (1 - open / box);
            if (open == 0) continue;
        }
        const int wanted = static_cast<int>(batch.material);
        if (wanted != program) {
            program = wanted;
            glUseProgram(gpu.programs[program]);
            glUniform4f(gpu.viewUniforms[program], gpu.toClip.x, gpu.toClip.y, gpu.toClip.z, gpu.toClip.w);
        }
        const Texture* wantedTexture = batch.texture ? batch.texture : &Texture::White();
        const int wantedLevel = gpu.levels[b];
        if (firstTexture || wantedTexture != texture || wantedLevel != level) {
            texture = wantedTexture;
            level = wantedLevel;
            texture->Bind(level);
            firstTexture = false;
        }
        if (batch.opaque == blending) {
            blending = !batch.opaque;
            if (blending)
                glEnable(GL_BLEND);
            else
                glDisable(GL_BLEND);
        }
        if (!within.empty()) {
            glEnable(GL_SCISSOR_TEST);
            for (const glm::ivec4& rectangle : within) {
                const glm::ivec4 part = Intersection(reach, rectangle);
                if (part.z <= 0 || part.w <= 0) continue;
                glScissor(viewport.x + part.x, viewport.y + part.y, part.z, part.w);
                draw(batch);
            }
            continue;
        }
        if (batch.clip != clip) {
            clip = batch.clip;
            if (clip == 0) {
                glDisable(GL_SCISSOR_TEST);
            } else {
                const glm::ivec4 box = clipBox(clips[clip]);
                glEnable(GL_SCISSOR_TEST);
                glScissor(viewport.x + box.x, viewport.y + box.y, box.z, box.w);
            }
        }
        draw(batch);
    }
    glEnable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    return spared;
}

void Renderer::Draw(DrawList& list, const ViewRect& view, const Viewport& viewport) {
    if (Prepare(list, view, viewport) && !list.Vertices().empty()) {
        DrawBatches(list, 0, list.Batches().size(), viewport);
        float filled = 0;
        for (const float pixels : _gpu->pixels) filled += pixels;
        _stats.quads += static_cast<int>(list.Vertices().size() / 4);
        _stats.coverage += filled / static_cast<float>(std::max(1, viewport.width * viewport.height));
    }
    glBindVertexArray(0);
}

void Renderer::DrawScene(DrawList& list, const ViewRect& view, const Viewport& viewport, const Color& background,
                         bool placed, bool passed) {
    SteadyRun& steady = *_steady;
    if (!steady.enabled) {
        Draw(list, view, viewport);
        return;
    }
    if (passed) list.SetBarrier(steady.keys.last);
    if (!Prepare(list, view, viewport) || (!passed && list.Vertices().empty())) {
        steady.valid = false;
        steady.passReady = false;
        steady.lastLooks.clear();
        glBindVertexArray(0);
        return;
    }
    const Gpu& gpu = *_gpu;
    const auto vertices = list.Vertices();
    const auto batches = list.Batches();
    const auto clips = list.Clips();
    const auto batchKeys = list.BatchKeys();
    const glm::ivec2 size(viewport.width, viewport.height);
    const float screen = static_cast<float>(std::max(1, size.x * size.y));

    // A frame that passed the run by holds its looks as kept, between the batches that sort
    // below its keys and those above: the barrier keeps the two apart.
    std::size_t split = batches.size();
    if (passed) {
        split = 0;
        while (split < batches.size() && batchKeys[split].first <= steady.keys.last) ++split;
    }
    const std::size_t keptCount = passed ? steady.keptLooks.size() : 0;
    float filled = 0;
    steady.looks.resize(batches.size() + keptCount);
    for (std::size_t b = 0; b < batches.size(); ++b) {
        const DrawBatch& batch = batches[b];
        BatchLook& look = steady.looks[b < split ? b : b + keptCount];
        look.texture = batch.texture ? batch.texture : &Texture::White();
        look.contents = look.texture->GetContentStamp();
        look.clip = clips[batch.clip];
        look.firstVertex = batch.firstVertex;
        look.vertexCount = batch.vertexCount;
        look.order = batch.key.order;
        look.level = gpu.levels[b];
        look.material = batch.material;
        look.opaque = batch.opaque;
        look.kept = false;
        look.pixels = gpu.pixels[b];
        filled += look.pixels;
    }
    std::copy(steady.keptLooks.begin(), steady.keptLooks.begin() + static_cast<std::ptrdiff_t>(keptCount),
              steady.looks.begin() + static_cast<std::ptrdiff_t>(split));

    // The kept run, if it still draws the same, seen the same.
    std::size_t first = 0, end = 0;
    bool show = passed;
    if (passed)
        first = split;
    else
        show = steady.valid && SameView(view, steady.keptView) && size == steady.keptSize &&
               (!steady.holdsBackground || steady.keptBackground == background) && steady.Find(vertices, first);
    if (show) end = first + steady.keptLooks.size();
    steady.valid = show;
    for (std::size_t b = 0; b < steady.looks.size(); ++b) {
        BatchLook& look = steady.looks[b];
        look.digest = show && b >= first && b < end ? steady.keptLooks[b - first].digest
                                                    : Digest(vertices.subspan(look.firstVertex, look.vertexCount));
    }

    // The run that would spare the most, among the batches that draw as in the last frame. Both
    // lists are sorted by order: one walk along both pairs up those that stayed.
    std::size_t bestFirst = 0, bestEnd = 0;
    float bestSpared = 0, bestPixels = 0;
    steady.stayed.assign(steady.looks.size(), 0);
    glm::ivec4 bestBox{0};
    if (SameView(view, steady.lastView) && size == steady.lastSize) {
        const auto consider = [&](std::size_t from, std::size_t to, float pixels) {
            // Sparing at most what it fills, it cannot beat the best so far or the kept run.
            if (pixels <= bestSpared || pixels < kKeepFromScreens * screen ||
                (show && pixels <= steady.spared + kBetterByScreens * screen))
                return;
            glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
            bool additive = false;
            for (std::size_t b = from; b < to; ++b) {
                const BatchLook& look = steady.looks[b];
                additive = additive || look.material == Material::Additive;
                if (look.kept) {
                    lo = glm::min(lo, look.min);
                    hi = glm::max(hi, look.max);
                    continue;
                }
                for (std::uint32_t v = look.firstVertex; v < look.firstVertex + look.vertexCount; ++v) {
                    lo = glm::min(lo, vertices[v].position);
                    hi = glm::max(hi, vertices[v].position);
                }
            }
            // Added light saturates: drawn apart from what lies below, it could saturate elsewhere.
            if (additive && from > 0) return;
            const glm::ivec4 box =
                from > 0 ? PixelBox(lo, hi, view, gpu.pixelsPerUnit, size) : glm::ivec4(0, 0, size.x, size.y);
            const float spared = pixels - static_cast<float>(box.z) * static_cast<float>(box.w);
            if (spared > bestSpared) {
                bestFirst = from;
                bestEnd = to;
                bestSpared = spared;
                bestPixels = pixels;
                bestBox = box;
            }
        };
        std::size_t i = 0, j = 0, runFirst = 0;
        float runPixels = 0;
        bool inRun = false;
        while (i < steady.looks.size() && j < steady.lastLooks.size()) {
            const BatchLook& now = steady.looks[i];
            const BatchLook& before = steady.lastLooks[j];
            if (now.digest == before.digest && LooksAlike(now, before)) {
                steady.stayed[i] = 1;
                if (!inRun) {
                    runFirst = i;
                    runPixels = 0;
                    inRun = true;
                }
                runPixels += now.pixels;
                ++i;
                ++j;
                continue;
            }
            if (inRun) consider(runFirst, i, runPixels);
            inRun = false;
            if (now.order <= before.order) ++i;
            if (before.order <= now.order) ++j;
        }
        if (inRun) consider(runFirst, i, runPixels);
    }
    bool record =
        bestSpared >= kKeepFromScreens * screen && (!show || bestSpared > steady.spared + kBetterByScreens * screen);
    if (record && passed) {
        // The better run holds kept batches, whose quads this frame lacks: the next walk gives
        // every quad, and finds it again.
        record = false;
        steady.walkInFull = true;
    }

    steady.lastLooks.assign(steady.looks.begin(), steady.looks.end());
    steady.lastView = view;
    steady.lastSize = size;

    if (record) {
        steady.keptLooks.assign(steady.looks.begin() + static_cast<std::ptrdiff_t>(bestFirst),
                                steady.looks.begin() + static_cast<std::ptrdiff_t>(bestEnd));
        steady.keptVertices.clear();
        steady.keptQuads = 0;
        for (BatchLook& look : steady.keptLooks) {
            const auto from = vertices.begin() + look.firstVertex;
            look.firstVertex = static_cast<std::uint32_t>(steady.keptVertices.size());
            look.kept = true;
            look.min = glm::vec2(std::numeric_limits<float>::max());
            look.max = glm::vec2(std::numeric_limits<float>::lowest());
            for (auto v = from; v != from + look.vertexCount; ++v) {
                look.min = glm::min(look.min, v->position);
                look.max = glm::max(look.max, v->position);
            }
            steady.keptVertices.insert(steady.keptVertices.end(), from, from + look.vertexCount);
            steady.keptQuads += look.vertexCount / 4;
        }
        steady.cells = ReachedCells(steady.keptVertices, view, gpu.pixelsPerUnit, size, steady.grid);
        CellTriangles(steady.cells, steady.grid, size, 1, steady.cover);
        steady.opaqueCover.clear();
        steady.underRun = 0;
        steady.under.reset();  // its memory goes until another is worth keeping
        steady.keptView = view;
        steady.keptSize = size;
        steady.keptBackground = background;
        steady.holdsBackground = bestFirst == 0;
        steady.opacityKnown = steady.hidesBelow = false;
        steady.spared = bestSpared;
        steady.keptPixels = bestPixels;
        steady.box = bestBox;
        steady.keys.run = ++steady.runs;
        steady.valid = show = true;
        first = bestFirst;
        end = bestEnd;
    }
    if (show && !passed) {
        // The keys the run's batches hold, and whether no other batch holds any of them.
        KeySpan span{batchKeys[first].first, batchKeys[first].last};
        for (std::size_t b = first; b < end; ++b) span.last = std::max(span.last, batchKeys[b].last);
        bool closed = end == batches.size() || batchKeys[end].first > span.last;
        for (std::size_t b = 0; b < first && closed; ++b) closed = batchKeys[b].last < span.first;
        // This walk's placings hold for the run if they were made for it, under the same keys.
        const bool bornOut = placed && !record && steady.keys.first == span.first && steady.keys.last == span.last;
        steady.keys.first = span.first;
        steady.keys.last = span.last;
        steady.closed = closed;
        steady.passReady = closed && bornOut;
        if (steady.passReady) steady.inRun = steady.keys.shownInRun;
    } else if (!show) {
        steady.closed = steady.passReady = false;
    }
    if (steady.passFailed) {
        // Passed in vain while the run still shows: something within its keys is never passed by.
        // Wait a while before passing again, longer each time.
        if (show && !record) {
            steady.waitFrames = steady.nextWait;
            steady.nextWait = std::min(steady.nextWait * 2, kMostFramesToWait);
        }
        steady.passFailed = false;
    } else if (passed) {
        steady.nextWait = 1;
    }
    _uploaded = std::chrono::steady_clock::now();  // telling what stayed is our share too

    if (record) {
        if (!steady.picture || steady.picture->GetSize() != size)
            steady.picture = std::make_unique<RenderTexture>("steady run", size);
        steady.picture->Bind();
        const Color clear = steady.holdsBackground ? background : Color{0, 0, 0, 0};
        glDisable(GL_SCISSOR_TEST);
        glClearColor(clear.r * clear.a, clear.g * clear.a, clear.b * clear.a, clear.a);
        glClear(GL_COLOR_BUFFER_BIT);
        DrawBatches(list, first, end, {0, 0, size.x, size.y});
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (!show) {
        DrawAbove(list, 0, 0, view, viewport);
    } else {
        // Where the run stands in the list: a frame that passed it by holds none of its batches.
        const std::size_t listFirst = passed ? split : first, listEnd = passed ? split : end;
        if (!record && !steady.holdsBackground && !steady.opacityKnown) {
            // The cells its quads reach into where it is wholly opaque are shown in its place; when
            // that is every cell of the view, nothing below shows.
            const std::vector<std::uint8_t> opaque = steady.picture->OpaqueCells(kCoverCell);
            bool all = !steady.cells.empty() && opaque.size() == steady.cells.size();
            for (std::size_t c = 0; c < steady.cells.size() && c < opaque.size(); ++c) {
                if (steady.cells[c] && opaque[c]) steady.cells[c] = 2;
                all = all && steady.cells[c] == 2;
            }
            steady.hidesBelow = all;
            CellTriangles(steady.cells, steady.grid, size, 1, steady.cover);
            CellTriangles(steady.cells, steady.grid, size, 2, steady.opaqueCover);
            steady.opacityKnown = true;
        }
        const bool underShown = !steady.hidesBelow && DrawUnder(list, listFirst, view, viewport, background, filled);
        if (steady.hidesBelow) {
            for (std::size_t b = 0; b < listFirst; ++b) filled -= gpu.pixels[b];
        } else if (!underShown) {
            DrawBatches(list, 0, listFirst, viewport);
        }
        if (!underShown) {
            steady.shower.Show(*steady.picture, steady.box, steady.cover, steady.opaqueCover,
                               !steady.holdsBackground && !steady.hidesBelow, viewport, _gpu->vertexArray);
            ++_stats.drawCalls;
        }
        DrawAbove(list, listEnd, keptCount, view, viewport);
        _stats.keptCoverage = steady.keptPixels / screen;
    }
    if (passed) filled += steady.keptPixels;
    _stats.quads += static_cast<int>(vertices.size() / 4 + (passed ? steady.keptQuads : 0));
    _stats.coverage += filled / screen;
    glBindVertexArray(0);
}

bool Renderer::DrawUnder(const DrawList& list, std::size_t below, const ViewRect& view, const Viewport& viewport,
                         const Color& background, float& filled) {
    SteadyRun& steady = *_steady;
    if (!_keepBelow || below == 0 || !steady.opacityKnown || steady.holdsBackground || steady.hidesBelow) {
        steady.underRun = 0;
        return false;
    }
    const Gpu& gpu = *_gpu;
    const auto vertices = list.Vertices();
    const glm::ivec2 size(viewport.width, viewport.height);
    const Viewport whole{0, 0, size.x, size.y};
    const auto looks = std::span<const BatchLook>(steady.looks).first(below);
    const auto holds = [&] {
        if (steady.underRun != steady.keys.run || steady.underBackground != background ||
            steady.underLooks.size() > below || !steady.under || steady.under->GetSize() != size)
            return false;
        for (std::size_t b = 0; b < steady.underLooks.size(); ++b)
            if (!DrawsTheSame(looks[b], vertices, steady.underLooks[b], steady.underVertices)) return false;
        return true;
    };
    if (!holds()) {
        steady.underRun = 0;
        // The batches that open the frame and draw as in the last frame, if they fill enough.
        std::size_t held = 0;
        float pixels = 0;
        for (; held < below && steady.stayed[held]; ++held) pixels += looks[held].pixels;
        const float screen = static_cast<float>(std::max(1, size.x * size.y));
        if (pixels < kKeepFromScreens * screen) return false;
        steady.underLooks.assign(looks.begin(), looks.begin() + static_cast<std::ptrdiff_t>(held));
        steady.underVertices.clear();
        for (BatchLook& look : steady.underLooks) {
            const auto from = vertices.begin() + look.firstVertex;
            look.firstVertex = static_cast<std::uint32_t>(steady.underVertices.size());
            look.kept = true;
            steady.underVertices.insert(steady.underVertices.end(), from, from + look.vertexCount);
        }
        if (!steady.under || steady.under->GetSize() != size)
            steady.under = std::make_unique<RenderTexture>("steady run over what lies below", size);
        // The very steps that the frame takes, on the same pixels: the same bytes.
        steady.under->Bind();
        glDisable(GL_SCISSOR_TEST);
        glClearColor(background.r * background.a, background.g * background.a, background.b * background.a,
                     background.a);
        glClear(GL_COLOR_BUFFER_BIT);
        DrawBatches(list, 0, held, whole);
        steady.shower.Show(*steady.picture, steady.box, steady.cover, steady.opaqueCover, true, whole, gpu.vertexArray);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        steady.underRun = steady.keys.run;
        steady.underBackground = background;
    }

    // The cells that the batches below it does not hold reach, in boxes merged until they lie
    // apart (a call for each box): there all that lies below is drawn, and the picture shown over
    // it, as without it.
    const glm::ivec2 grid = steady.grid;
    std::vector<glm::ivec4>& boxes = steady.busyBoxes;
    boxes.clear();
    for (std::size_t b = steady.underLooks.size(); b < below; ++b)
        for (std::uint32_t q = looks[b].firstVertex; q + 3 < looks[b].firstVertex + looks[b].vertexCount; q += 4) {
            glm::vec2 lo = vertices[q].position, hi = lo;
            for (std::uint32_t v = q + 1; v < q + 4; ++v) {
                lo = glm::min(lo, vertices[v].position);
                hi = glm::max(hi, vertices[v].position);
            }
            const glm::ivec4 box = PixelBox(lo, hi, view, gpu.pixelsPerUnit, size);
            if (box.z <= 0 || box.w <= 0) continue;
            const glm::ivec2 from = glm::ivec2(box) / kCoverCell;
            const glm::ivec2 to = (glm::ivec2(box) + glm::ivec2(box.z, box.w) - 1) / kCoverCell + 1;
            boxes.push_back({from, to});  // in cells, the end excluded
        }
    for (bool merged = !boxes.empty(); merged;) {
        merged = false;
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                glm::ivec4& a = boxes[i];
                const glm::ivec4& o = boxes[j];
                // Boxes that touch are merged too: a call fewer for a few more cells drawn.
                if (o.x > a.z || a.x > o.z || o.y > a.w || a.y > o.w) continue;
                a = {glm::min(glm::ivec2(a), glm::ivec2(o)), glm::max(glm::ivec2(a.z, a.w), glm::ivec2(o.z, o.w))};
                boxes[j] = boxes.back();
                boxes.pop_back();
                merged = true;
                --j;
            }
    }
    steady.busy.assign(steady.cells.size(), 0);
    for (glm::ivec4& box : boxes) {
        for (int y = box.y; y < box.w; ++y)
            for (int x = box.x; x < box.z; ++x) {
                const std::size_t c = CellIndex(grid, x, y);
                steady.busy[c] = steady.cells[c] == 0 ? kPictureShowsNothing : steady.cells[c];
            }
        const glm::ivec2 lo = glm::ivec2(box) * kCoverCell, hi = glm::min(glm::ivec2(box.z, box.w) * kCoverCell, size);
        box = {lo, hi - lo};  // now in pixels
    }
    CellTriangles(steady.busy, grid, size, 0, steady.quiet);
    if (!steady.quiet.empty()) {
        steady.shower.Show(*steady.under, {0, 0, size.x, size.y}, {}, steady.quiet, true, viewport, gpu.vertexArray);
        ++_stats.drawCalls;
    }
    if (boxes.empty()) {
        for (std::size_t b = 0; b < below; ++b) filled -= gpu.pixels[b];
        return true;
    }
    filled -= DrawBatches(list, 0, below, viewport, boxes);
    CellTriangles(steady.busy, grid, size, 1, steady.busyCover);
    CellTriangles(steady.busy, grid, size, 2, steady.busyOpaque);
    if (!steady.busyCover.empty() || !steady.busyOpaque.empty()) {
        steady.shower.Show(*steady.picture, steady.box, steady.busyCover, steady.busyOpaque, true, viewport,
                           gpu.vertexArray);
        ++_stats.drawCalls;
    }
    return true;
}

void Renderer::DrawAbove(const DrawList& list, std::size_t first, std::size_t lookOffset, const ViewRect& view,
                         const Viewport& viewport) {
    const SteadyRun& steady = *_steady;
    RunsAbove& above = *_above;
    const Gpu& gpu = *_gpu;
    const auto vertices = list.Vertices();
    const std::size_t end = list.Batches().size();
    const glm::ivec2 size(viewport.width, viewport.height);
    const float screen = static_cast<float>(std::max(1, size.x * size.y));
    const auto looks = std::span<const BatchLook>(steady.looks).subspan(first + lookOffset, end - first);

    // The kept runs that still draw the same, seen the same, by where they stand; of two that
    // would overlap, the later goes.
    above.placed.clear();
    for (RunAbove& run : above.runs) {
        std::size_t at = 0;
        run.valid = run.valid && SameView(view, run.view) && size == run.size && run.Find(looks, vertices, at);
        if (run.valid) above.placed.push_back({&run, at});
    }
    std::sort(above.placed.begin(), above.placed.end(),
              [](const RunsAbove::Placed& a, const RunsAbove::Placed& b) { return a.at < b.at; });
    above.taken.assign(looks.size(), 0);
    for (std::size_t p = 0; p < above.placed.size();) {
        const RunsAbove::Placed& placed = above.placed[p];
        const std::size_t to = placed.at + placed.run->keptLooks.size();
        if (p > 0 && placed.at < above.placed[p - 1].at + above.placed[p - 1].run->keptLooks.size()) {
            placed.run->valid = false;
            above.placed.erase(above.placed.begin() + static_cast<std::ptrdiff_t>(p));
            continue;
        }
        std::fill(above.taken.begin() + static_cast<std::ptrdiff_t>(placed.at),
                  above.taken.begin() + static_cast<std::ptrdiff_t>(to), 1);
        ++p;
    }

    const auto free =
        std::find_if(above.runs.begin(), above.runs.end(), [](const RunAbove& run) { return !run.valid; });
    if (free != above.runs.end()) {
        // Of the batches outside the shown runs, the run that fills the most of those that draw as
        // in the last frame and spare enough, added light breaking runs.
        const auto stayed = std::span<const char>(steady.stayed).subspan(first + lookOffset, end - first);
        const auto keeps = [&](std::size_t b) {
            return stayed[b] && !above.taken[b] && looks[b].material != Material::Additive;
        };
        std::size_t bestFirst = 0, bestEnd = 0;
        float bestPixels = 0;
        glm::ivec4 bestBox{0};
        for (std::size_t from = 0; from < looks.size();) {
            if (!keeps(from)) {
                ++from;
                continue;
            }
            std::size_t to = from;
            float pixels = 0;
            glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
            for (; to < looks.size() && keeps(to); ++to) {
                pixels += looks[to].pixels;
                for (std::uint32_t v = looks[to].firstVertex; v < looks[to].firstVertex + looks[to].vertexCount; ++v) {
                    lo = glm::min(lo, vertices[v].position);
                    hi = glm::max(hi, vertices[v].position);
                }
            }
            const glm::ivec4 box = PixelBox(lo, hi, view, gpu.pixelsPerUnit, size);
            const float boxPixels = static_cast<float>(box.z) * static_cast<float>(box.w);
            if (pixels > bestPixels && pixels >= kKeepAboveFromScreens * screen &&
                pixels >= kKeepAboveShareOfBox * boxPixels) {
                bestFirst = from;
                bestEnd = to;
                bestPixels = pixels;
                bestBox = box;
            }
            from = to;
        }
        if (bestEnd > bestFirst) {
            RunAbove& run = *free;
            run.keptLooks.assign(looks.begin() + static_cast<std::ptrdiff_t>(bestFirst),
                                 looks.begin() + static_cast<std::ptrdiff_t>(bestEnd));
            run.keptVertices.clear();
            for (BatchLook& look : run.keptLooks) {
                const auto from = vertices.begin() + look.firstVertex;
                look.firstVertex = static_cast<std::uint32_t>(run.keptVertices.size());
                run.keptVertices.insert(run.keptVertices.end(), from, from + look.vertexCount);
            }
            CoverCells(run.keptVertices, view, gpu.pixelsPerUnit, size, run.cover);
            run.view = view;
            run.size = size;
            run.box = bestBox;
            run.pixels = bestPixels;
            run.valid = true;
            if (!run.picture || run.picture->GetSize() != size)
                run.picture = std::make_unique<RenderTexture>("steady run above", size);
            run.picture->Bind();
            glDisable(GL_SCISSOR_TEST);
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            DrawBatches(list, first + bestFirst, first + bestEnd, {0, 0, size.x, size.y});
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            const auto at = std::find_if(above.placed.begin(), above.placed.end(),
                                         [&](const RunsAbove::Placed& placed) { return placed.at > bestFirst; });
            above.placed.insert(at, {&run, bestFirst});
        }
    }

    // The batches between the shown runs are drawn, and each run's picture in its place.
    std::size_t drawn = 0;
    float shown = 0;
    for (const RunsAbove::Placed& placed : above.placed) {
        DrawBatches(list, first + drawn, first + placed.at, viewport);
        steady.shower.Show(*placed.run->picture, placed.run->box, placed.run->cover, {}, true, viewport,
                           gpu.vertexArray);
        ++_stats.drawCalls;
        drawn = placed.at + placed.run->keptLooks.size();
        shown += placed.run->pixels;
    }
    DrawBatches(list, first + drawn, end, viewport);
    _stats.keptAboveCoverage = shown / screen;
}

}  // namespace torv
