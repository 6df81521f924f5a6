#include "engine/render/draw_list.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <glm/common.hpp>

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

/// Order first, then larger depth first.
std::uint64_t PrimaryKey(const DrawKey& key) {
    const auto order = static_cast<std::uint32_t>(key.order) ^ 0x80000000u;
    const std::uint32_t depth = ~SortableBits(key.depth);
    return (static_cast<std::uint64_t>(order) << 32) | depth;
}

bool SameKey(const DrawKey& a, const DrawKey& b) {
    return a.order == b.order && a.depth == b.depth && a.tree == b.tree;
}

bool SameState(const DrawBatch& a, const DrawBatch& b) {
    return a.texture == b.texture && a.material == b.material && a.clip == b.clip;
}

}  // namespace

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
    _vertices.clear();
    _batches.clear();
    _clips.resize(1);
    _clipStack.clear();
}

void DrawList::AddQuad(const DrawKey& key, const Texture* texture, Material material, std::span<const Vertex, 4> quad) {
    AddQuads(key, texture, material, quad);
}

void DrawList::AddQuads(const DrawKey& key, const Texture* texture, Material material, std::span<const Vertex> quads) {
    const std::uint32_t count = static_cast<std::uint32_t>(quads.size() / 4 * 4);
    if (count == 0) return;
    const std::uint32_t clip = _clipStack.empty() ? 0 : _clipStack.back();
    DrawBatch batch{key, texture, material, clip, static_cast<std::uint32_t>(_vertices.size()), count};
    _vertices.insert(_vertices.end(), quads.begin(), quads.begin() + count);
    if (!_batches.empty()) {
        DrawBatch& last = _batches.back();
        if (SameKey(last.key, key) && SameState(last, batch) &&
            last.firstVertex + last.vertexCount == batch.firstVertex) {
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

void DrawList::Sort() {
    _sortEntries.clear();
    bool sorted = true;
    for (std::uint32_t i = 0; i < _batches.size(); ++i) {
        const SortEntry entry{PrimaryKey(_batches[i].key), _batches[i].key.tree, i};
        if (!_sortEntries.empty()) {
            const SortEntry& prev = _sortEntries.back();
            if (prev.primary > entry.primary || (prev.primary == entry.primary && prev.tree > entry.tree))
                sorted = false;
        }
        _sortEntries.push_back(entry);
    }
    if (!sorted) {
        // The batch index breaks ties, which keeps insertion order without a stable sort's buffer.
        std::sort(_sortEntries.begin(), _sortEntries.end(), [](const SortEntry& a, const SortEntry& b) {
            if (a.primary != b.primary) return a.primary < b.primary;
            if (a.tree != b.tree) return a.tree < b.tree;
            return a.batch < b.batch;
        });
    }

    _sortedVertices.clear();
    _sortedBatches.clear();
    for (const SortEntry& entry : _sortEntries) {
        DrawBatch batch = _batches[entry.batch];
        const auto from = _vertices.begin() + batch.firstVertex;
        batch.firstVertex = static_cast<std::uint32_t>(_sortedVertices.size());
        _sortedVertices.insert(_sortedVertices.end(), from, from + batch.vertexCount);
        if (!_sortedBatches.empty() && SameState(_sortedBatches.back(), batch)) {
            _sortedBatches.back().vertexCount += batch.vertexCount;
            continue;
        }
        _sortedBatches.push_back(batch);
    }
    _vertices.swap(_sortedVertices);
    _batches.swap(_sortedBatches);
}

}  // namespace torv
