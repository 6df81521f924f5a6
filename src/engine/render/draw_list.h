#pragma once
/// What drawable components hand to the renderer each frame: textured quads in world space with
/// a sort key. The renderer sorts by order, then depth, then tree order, and batches runs that
/// share a texture, material and clip into one draw call.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/enum.h"

namespace torv {

class Texture;

/// How a quad's texture and colour combine. DistanceField is for glyphs: the texture holds
/// distances to the outline and `Vertex::param[0]` the edge (128 is the outline itself; lower
/// values grow the shape, for bold, outlines and shadows).
TORV_ENUM(Material, std::uint8_t, Default, Grey, HsvShift, FlatColor, Additive, DistanceField)

/// Straight RGBA in 0..1, for components and tweens.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

/// Straight RGBA, 8 bits each.
struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    friend bool operator==(Color32, Color32) = default;
};

Color32 ToColor32(const Color& c);
Color ToColor(Color32 c);
/// "#rrggbb" or "#rrggbbaa"; white when malformed.
Color ColorFromHex(std::string_view hex);

struct Vertex {
    glm::vec2 position;  // world units
    glm::vec2 uv;
    Color32 color;
    /// Material parameters: see `HsvShiftParams` for HsvShift, the edge for DistanceField.
    std::uint8_t param[4] = {0, 0, 0, 0};
};

/// Vertex parameters for the HsvShift material: hue turned by `hueDegrees`, saturation and value
/// scaled by factors in 0..2 (1 keeps them).
void SetHsvShift(Vertex& vertex, float hueDegrees, float saturation, float value);

/// A screen-aligned clip rectangle in world units, from a clipping mask.
struct ClipRect {
    glm::vec2 min{-1e9f}, max{1e9f};
    friend bool operator==(const ClipRect&, const ClipRect&) = default;
};

struct DrawKey {
    int order = 0;           // the sorting order (about -1000 to above 30000)
    float depth = 0;         // nearer first within an order: larger depth draws first
    std::uint32_t tree = 0;  // tree order within a canvas, assigned by the renderer's walk
};

/// Order, then larger depth first, as one number that sorts the same way: what the sort compares
/// before tree order.
std::uint64_t PrimaryKey(const DrawKey& key);

/// The primary keys of the quads that a sorted batch holds, lowest and highest: a batch may
/// gather quads of several keys.
struct KeySpan {
    std::uint64_t first = 0, last = 0;
};

/// A run of quads sharing texture, material, blending and clip.
struct DrawBatch {
    DrawKey key;
    const Texture* texture = nullptr;
    Material material = Material::Default;
    bool opaque = false;     // every pixel it draws is opaque: drawn without blending
    std::uint32_t clip = 0;  // index into the clip list, 0 for none
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;  // four per quad
};

class DrawList {
public:
    void Clear();
    /// Appends one quad (four vertices: bottom left, bottom right, top right, top left). Quads
    /// come in tree order, as the renderer's walk emits them, which lets the sort count instead
    /// of compare.
    void AddQuad(const DrawKey& key, const Texture* texture, Material material, std::span<const Vertex, 4> quad);
    /// Appends quads that share one key, texture and material. `opaque`: every pixel they draw
    /// covers what lies below, so blending can be left out.
    void AddQuads(const DrawKey& key, const Texture* texture, Material material, std::span<const Vertex> quads,
                  bool opaque = false);
    /// Clip applied to quads added from now until PopClip.
    void PushClip(const ClipRect& clip);
    void PopClip();

    /// Screen pixels to a world unit in the view being collected; 0 when unknown.
    float GetPixelsPerUnit() const { return _pixelsPerUnit; }
    void SetPixelsPerUnit(float pixels) { _pixelsPerUnit = pixels; }

    std::span<const Vertex> Vertices() const { return {_vertices.data(), _vertexCount}; }
    std::span<const DrawBatch> Batches() const { return _batches; }
    std::span<const ClipRect> Clips() const { return _clips; }
    /// Sorts the batches by key, keeping insertion order for equal keys, and merges neighbours.
    void Sort();
    /// Per sorted batch: the primary keys of its quads.
    std::span<const KeySpan> BatchKeys() const { return _batchKeys; }
    /// Keeps the sort from gathering a quad whose primary key lies above `key` into a call
    /// opened at or below it, as if something covering the view were drawn at `key`: a picture
    /// the renderer shows there, whose quads are not in the list. Until Clear.
    void SetBarrier(std::uint64_t key) { _barrier = key; }

private:
    struct SortEntry {
        std::uint64_t primary;  // order, then depth, as one unsigned number
        std::uint32_t tree;
        std::uint32_t batch;
    };

    struct Bounds {
        glm::vec2 min, max;
    };
    struct Group {
        std::uint32_t first;  // in sorted order: the batch that opened the group
        std::uint32_t vertexCount;
        std::uint32_t cursor;  // where its next vertices go
        KeySpan keys;
    };

    void SortByCounting();
    void SortByComparing();
    void Regroup();

    // Storage only grows; `_vertexCount` of it is in use. Writing into kept storage is what
    // makes a frame's thousands of four-vertex appends cheap.
    std::vector<Vertex> _vertices;
    std::size_t _vertexCount = 0;
    std::vector<DrawBatch> _batches;
    float _pixelsPerUnit = 0;
    std::uint64_t _barrier = ~std::uint64_t{0};  // none: no key lies above it
    std::uint32_t _lastTree = 0;
    bool _treesAscending = true;  // then insertion order is tree order, and a counting sort will do
    // Kept between frames so that sorting a frame like the last one allocates nothing.
    std::vector<SortEntry> _sortEntries;
    std::vector<std::uint64_t> _distinctKeys;
    std::vector<std::uint32_t> _keySlots;  // per batch: its key's place in _distinctKeys, then its rank
    std::vector<std::uint32_t> _counts;
    std::vector<std::uint32_t> _order;       // batch indices in sorted order
    std::vector<Group> _groups;              // the draw calls, in drawing order
    std::vector<std::uint32_t> _unitGroups;  // per sorted batch: its group
    std::vector<Bounds> _unitBounds;         // per sorted batch
    std::vector<Vertex> _sortedVertices;
    std::vector<DrawBatch> _sortedBatches;
    std::vector<KeySpan> _batchKeys;
    std::vector<ClipRect> _clips{ClipRect{}};
    std::vector<std::uint32_t> _clipStack;
};

}  // namespace torv
