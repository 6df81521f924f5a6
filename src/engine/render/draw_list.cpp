#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

// TODO(render): the renderer's draw list replaces these plain bodies.
namespace torv {

Color32 ToColor32(const Color& c) {
    const auto channel = [](float v) {
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

Color ToColor(Color32 c) {
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

void DrawList::Clear() {
    _vertices.clear();
    _batches.clear();
    _clips.assign(1, ClipRect{});
    _clipStack.clear();
}

void DrawList::AddQuad(const DrawKey& key, const Texture* texture, Material material, std::span<const Vertex, 4> quad) {
    AddQuads(key, texture, material, quad);
}

void DrawList::AddQuads(const DrawKey& key, const Texture* texture, Material material, std::span<const Vertex> quads) {
    const std::uint32_t clip = _clipStack.empty() ? 0 : _clipStack.back();
    _batches.push_back({key, texture, material, clip, static_cast<std::uint32_t>(_vertices.size()),
                        static_cast<std::uint32_t>(quads.size())});
    _vertices.insert(_vertices.end(), quads.begin(), quads.end());
}

void DrawList::PushClip(const ClipRect& clip) {
    _clips.push_back(clip);
    _clipStack.push_back(static_cast<std::uint32_t>(_clips.size() - 1));
}

void DrawList::PopClip() {
    if (!_clipStack.empty()) _clipStack.pop_back();
}

void DrawList::Sort() {
    std::sort(_batches.begin(), _batches.end(), [](const DrawBatch& a, const DrawBatch& b) {
        if (a.key.order != b.key.order) return a.key.order < b.key.order;
        if (a.key.depth != b.key.depth) return a.key.depth > b.key.depth;
        if (a.key.tree != b.key.tree) return a.key.tree < b.key.tree;
        return a.firstVertex < b.firstVertex;  // insertion order
    });
}

}  // namespace torv
