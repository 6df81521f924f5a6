#include "engine/render/draw_list.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <glm/common.hpp>
#include <limits>

namespace torv {

namespace {

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// Maps a float to an unsigned number that sorts the same way.
std::uint32_t SortableBits(float f) {
    const auto bits = std::bit_cast<std::uint32_t>(f);
    return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

/// Copies vertices; most runs are one quad, which a fixed-size copy does without a call.
void CopyVertices(Vertex* to, const Vertex* from, std::size_t count) {
    if (count == 4)
        std::memcpy(to, from, 4 * sizeof(Vertex));
    else
        std::memcpy(to, from, count * sizeof(Vertex));
}

bool SameState(const DrawBatch& a, const DrawBatch& b) {
    return a.texture == b.texture && a.material == b.material && a.clip == b.clip && a.opaque == b.opaque;
}

}  // namespace

std::uint64_t PrimaryKey(const DrawKey& key) {
    const auto order = static_cast<std::uint32_t>(key.order) ^ 0x80000000u;
    const std::uint32_t depth = ~SortableBits(key.depth);
    return (static_cast<std::uint64_t>(order) << 32) | depth;
}

Color32 ToColor32(const Color& c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

Color ToColor(Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

Color ColorFromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return {};
    std::uint8_t bytes[4] = {255, 255, 255, 255};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return {};
        bytes[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return ToColor({bytes[0], bytes[1], bytes[2], bytes[3]});
}

void SetHsvShift(Vertex& vertex, float hueDegrees, float saturation, float value) {
    const float turns = hueDegrees / 360.0f - std::floor(hueDegrees / 360.0f);
    vertex.param[0] = static_cast<std::uint8_t>(std::lround(turns * 255.0f) % 256);
    vertex.param[1] = ToByte(saturation * 0.5f);
    vertex.param[2] = ToByte(value * 0.5f);
}

void DrawList::Clear() {
    _vertexCount = 0;
    _batches.clear();
    _clips.resize(1);
    _clipStack.clear();
    _lastTree = 0;
    _treesAscending = true;
    _barrier = ~std::uint64_t{0};
}

void DrawList::AddQuad(const DrawKey& key, const Texture* texture, Material material, std::span<const Vertex, 4> quad) {
    AddQuads(key, texture, material, quad);
}

void DrawList::AddQuads(const DrawKey& key, const Texture* texture, Material material, std::span<const Vertex> quads,
                        bool opaque) {
    const std::uint32_t count = static_cast<std::uint32_t>(quads.size() / 4 * 4);
    if (count == 0) return;
    const std::uint32_t clip = _clipStack.empty() ? 0 : _clipStack.back();
    // Grey is drawn by the default material's program, told by the vertices' last parameter, so
    // that grey and coloured pictures of one page share their calls.
    const bool grey = material == Material::Grey;
    if (grey) material = Material::Default;
    DrawBatch batch{key, texture, material, opaque, clip, static_cast<std::uint32_t>(_vertexCount), count};
    if (_vertices.size() < _vertexCount + count) _vertices.resize(std::max(_vertexCount + count, _vertices.size() * 2));
    CopyVertices(_vertices.data() + _vertexCount, quads.data(), count);
    if (grey)
        for (std::uint32_t v = 0; v < count; ++v) _vertices[_vertexCount + v].param[3] = 255;
    _vertexCount += count;
    if (key.tree < _lastTree) _treesAscending = false;
    _lastTree = key.tree;
    if (!_batches.empty()) {
        DrawBatch& last = _batches.back();
        if (last.key.order == key.order && last.key.depth == key.depth && last.key.tree == key.tree &&
            SameState(last, batch) && last.firstVertex + last.vertexCount == batch.firstVertex) {
            last.vertexCount += count;
            return;
        }
    }
    _batches.push_back(batch);
}

void DrawList::PushClip(const ClipRect& clip) {
    ClipRect effective = clip;
    // A mask inside a mask shows only what both show.
    if (!_clipStack.empty()) {
        const ClipRect& outer = _clips[_clipStack.back()];
        effective.min = glm::max(effective.min, outer.min);
        effective.max = glm::min(effective.max, outer.max);
    }
    _clips.push_back(effective);
    _clipStack.push_back(static_cast<std::uint32_t>(_clips.size() - 1));
}

void DrawList::PopClip() {
    if (!_clipStack.empty()) _clipStack.pop_back();
}

/// A frame has few distinct (order, depth) keys: count them, then place each batch in one pass.
/// Stable, so equal keys keep insertion (= tree) order.
void DrawList::SortByCounting() {
    constexpr std::size_t kMaxKeys = 512;  // beyond that comparing is as quick
    _distinctKeys.clear();
    _keySlots.resize(_batches.size());
    std::uint64_t lastKey = 0;
    std::uint32_t lastSlot = 0;
    for (std::size_t i = 0; i < _batches.size(); ++i) {
        const std::uint64_t key = PrimaryKey(_batches[i].key);
        if (_distinctKeys.empty() || key != lastKey) {
            auto it = std::find(_distinctKeys.begin(), _distinctKeys.end(), key);
            if (it == _distinctKeys.end()) {
                if (_distinctKeys.size() == kMaxKeys) return SortByComparing();
                it = _distinctKeys.insert(_distinctKeys.end(), key);
            }
            lastKey = key;
            lastSlot = static_cast<std::uint32_t>(it - _distinctKeys.begin());
        }
        _keySlots[i] = lastSlot;
    }
    // Rank of each distinct key, then where each rank's run starts.
    const std::size_t keys = _distinctKeys.size();
    _counts.assign(keys * 2, 0);
    std::uint32_t* rank = _counts.data();
    std::uint32_t* start = _counts.data() + keys;
    _order.resize(keys);
    for (std::uint32_t k = 0; k < keys; ++k) _order[k] = k;
    std::sort(_order.begin(), _order.end(),
              [&](std::uint32_t a, std::uint32_t b) { return _distinctKeys[a] < _distinctKeys[b]; });
    for (std::uint32_t r = 0; r < keys; ++r) rank[_order[r]] = r;
    for (std::uint32_t& slot : _keySlots) {
        slot = rank[slot];
        ++start[slot];
    }
    std::uint32_t running = 0;
    for (std::size_t r = 0; r < keys; ++r) {
        const std::uint32_t count = start[r];
        start[r] = running;
        running += count;
    }
    _order.resize(_batches.size());
    for (std::uint32_t i = 0; i < _batches.size(); ++i) _order[start[_keySlots[i]]++] = i;
}

void DrawList::SortByComparing() {
    _sortEntries.clear();
    for (std::uint32_t i = 0; i < _batches.size(); ++i)
        _sortEntries.push_back({PrimaryKey(_batches[i].key), _batches[i].key.tree, i});
    // The batch index breaks ties, which keeps insertion order without a stable sort's buffer.
    std::sort(_sortEntries.begin(), _sortEntries.end(), [](const SortEntry& a, const SortEntry& b) {
        if (a.primary != b.primary) return a.primary < b.primary;
        if (a.tree != b.tree) return a.tree < b.tree;
        return a.batch < b.batch;
    });
    _order.clear();
    for (const SortEntry& entry : _sortEntries) _order.push_back(entry.batch);
}

/// Gathers the sorted batches into as few draw calls as the picture allows. A batch may join an
/// earlier one of the same texture, material and clip when nothing drawn between the two overlaps
/// it: then drawing it sooner changes no pixel. Pictures from several pages that alternate along the
/// board's rows so share a few calls instead of one each.
void DrawList::Regroup() {
    // How far back a batch looks for company, in groups and batches: kept short, as a longer look
    // costs more time than the draw calls it saves.
    constexpr std::size_t kGroupsBack = 2, kBatchesBack = 8;
    _groups.clear();
    _unitGroups.resize(_order.size());
    _unitBounds.resize(_order.size());
    for (std::size_t r = 0; r < _order.size(); ++r) {
        const DrawBatch& batch = _batches[_order[r]];
        Bounds& bounds = _unitBounds[r];
        bounds = {glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())};
        for (std::uint32_t v = batch.firstVertex; v < batch.firstVertex + batch.vertexCount; ++v) {
            bounds.min = glm::min(bounds.min, _vertices[v].position);
            bounds.max = glm::max(bounds.max, _vertices[v].position);
        }
        const std::uint64_t key = PrimaryKey(batch.key);
        std::size_t target = _groups.size();
        for (std::size_t back = 1; back <= kGroupsBack && back <= _groups.size(); ++back) {
            const std::size_t g = _groups.size() - back;
            // A group opens with its lowest key: one opened at or below the barrier lies under it.
            if (SameState(_batches[_order[_groups[g].first]], batch) &&
                (_groups[g].keys.first > _barrier) == (key > _barrier)) {
                target = g;
                break;
            }
        }
        if (target + 1 < _groups.size()) {
            // Everything placed in a later group is drawn between: none of it may overlap.
            const std::size_t from = _groups[target + 1].first;
            if (r - from > kBatchesBack) {
                target = _groups.size();
            } else {
                for (std::size_t w = from; w < r; ++w) {
                    const Bounds& other = _unitBounds[w];
                    if (_unitGroups[w] > target && bounds.min.x < other.max.x && other.min.x < bounds.max.x &&
                        bounds.min.y < other.max.y && other.min.y < bounds.max.y) {
                        target = _groups.size();
                        break;
                    }
                }
            }
        }
        if (target == _groups.size()) _groups.push_back({static_cast<std::uint32_t>(r), 0, 0, {key, key}});
        _unitGroups[r] = static_cast<std::uint32_t>(target);
        _groups[target].vertexCount += batch.vertexCount;
        _groups[target].keys.last = std::max(_groups[target].keys.last, key);
    }
}

void DrawList::Sort() {
    if (_treesAscending)
        SortByCounting();
    else
        SortByComparing();

    Regroup();
    if (_sortedVertices.size() < _vertices.size()) _sortedVertices.resize(_vertices.size());
    _sortedBatches.clear();
    _batchKeys.clear();
    std::uint32_t written = 0;
    for (Group& group : _groups) {
        _batchKeys.push_back(group.keys);
        DrawBatch batch = _batches[_order[group.first]];
        batch.firstVertex = written;
        batch.vertexCount = group.vertexCount;
        group.cursor = written;
        written += group.vertexCount;
        _sortedBatches.push_back(batch);
    }
    for (std::size_t r = 0; r < _order.size(); ++r) {
        const DrawBatch& batch = _batches[_order[r]];
        Group& group = _groups[_unitGroups[r]];
        CopyVertices(_sortedVertices.data() + group.cursor, _vertices.data() + batch.firstVertex, batch.vertexCount);
        group.cursor += batch.vertexCount;
    }
    _vertices.swap(_sortedVertices);
    _batches.swap(_sortedBatches);
}

}  // namespace torv
