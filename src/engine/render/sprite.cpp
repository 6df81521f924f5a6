/*
 * Keeps the known frames in one registry keyed by name and gives every frame that enters through
 * `Add` its two outlines. Callers look frames up with `Find`, which may give null, or `Get`, which
 * falls back on a checkerboard. Tracing needs the page's pixels on the CPU, so `Add` has to run
 * before they are dropped, or `Trace` beforehand with `AddTraced` after it. Each change to the
 * registry moves the version on, which is how holders of frame pointers learn to look them up
 * again.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <glm/common.hpp>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/fault.h"
#include "engine/render/texture.h"

namespace torv {

namespace {

// Being transparent, together with `std::equal_to<>`, lets `find` take a `string_view` without
// building a string for each lookup.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class V>
using NameMap = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;

struct Registry {
    // The map's nodes stay put when it grows, so a frame's address holds until that frame is
    // erased.
    NameMap<SpriteFrame> frames;
    std::unordered_set<std::string, NameHash, std::equal_to<>> reported;  // missing names already reported
};

Registry& Frames() {
    // Never destroyed: a bundle released by a handle in another static removes its frames at exit.
    static auto* registry = new Registry;
    return *registry;
}

constexpr int kPlaceholderPixels = 16;
constexpr int kPlaceholderCell = 4;
constexpr float kPlaceholderSize = 100;  // one unit: plainly visible on the board and in a slot

/// A magenta and white checkerboard: nothing authored looks like it.
const SpriteFrame& Placeholder() {
    static const std::unique_ptr<Texture> texture = [] {
        std::vector<std::uint8_t> rgba(std::size_t{kPlaceholderPixels} * kPlaceholderPixels * 4);
        for (int y = 0; y < kPlaceholderPixels; ++y)
            for (int x = 0; x < kPlaceholderPixels; ++x) {
                // Pixel (5, 2) lies in cell (1, 0), whose sum is odd: white. Pixel (5, 5) lies in
                // cell (1, 1): magenta.
                const bool odd = ((x / kPlaceholderCell) + (y / kPlaceholderCell)) % 2;
                std::uint8_t* p = &rgba[static_cast<std::size_t>(y * kPlaceholderPixels + x) * 4];
                p[0] = 255;
                p[1] = odd ? 255 : 0;
                p[2] = 255;
                p[3] = 255;
            }
        return Texture::FromRgba("placeholder", {kPlaceholderPixels, kPlaceholderPixels}, rgba, true);
    }();
    static const SpriteFrame frame{"placeholder", texture.get(), {0, 0}, {1, 1}, {kPlaceholderSize, kPlaceholderSize}};
    return frame;
}

/// The outline of a frame on a page of `pageSize` pixels, with the margin given.
SpriteOutline TraceOn(const SpriteFrame& frame, std::span<const std::uint8_t> rgba, glm::ivec2 pageSize, int margin) {
    const glm::vec2 size(pageSize);
    // Rounding recovers whole pixels from float fractions; truncating could land one pixel short.
    const glm::ivec2 from(glm::round(frame.uvMin * size)), to(glm::round(frame.uvMax * size));
    return TraceOutline(rgba, pageSize.x, from, to - from, margin);
}

/// The outline of a frame on a page whose pixels are still on the CPU (before the page's upload).
SpriteOutline TraceFrame(const SpriteFrame& frame, int margin) {
    const Texture* page = frame.texture;
    // An empty outline makes the whole rectangle be drawn, which is right for any picture, just
    // dearer.
    if (!page || page->GetFormat() != Texture::Format::Rgba || page->GetPixels().empty()) return {};
    return TraceOn(frame, page->GetPixels(), page->GetSize(), margin);
}

void Insert(SpriteFrame frame) {
    // A name that goes missing again after this is reported anew.
    Frames().reported.erase(frame.name);
    std::string name = frame.name;
    Frames().frames.insert_or_assign(std::move(name), std::move(frame));
}

}  // namespace

const SpriteFrame* Sprites::Find(std::string_view name) {
    auto& frames = Frames().frames;
    auto it = frames.find(name);
    return it == frames.end() ? nullptr : &it->second;
}

const SpriteFrame& Sprites::Get(std::string_view name) {
    if (const SpriteFrame* frame = Find(name)) return *frame;
    auto& reported = Frames().reported;
    // Reported once per name, since a drawable may ask again each frame.
    if (reported.find(name) == reported.end()) {
        reported.emplace(name);
        Faults::Report("Sprites", "no picture named \"" + std::string(name) + "\"");
    }
    return Placeholder();
}

void Sprites::Add(SpriteFrame frame) {
    // No corners and not opaque reads as "not traced yet"; outlines already set are kept. An
    // opaque frame needs no second trace, as the margin has no say in opacity.
    if (frame.outline.count == 0 && !frame.outline.opaque) frame.outline = TraceFrame(frame, kOutlineMargin);
    if (frame.closeOutline.count == 0 && !frame.closeOutline.opaque)
        frame.closeOutline = frame.outline.opaque ? frame.outline : TraceFrame(frame, kCloseOutlineMargin);
    Insert(std::move(frame));
    ++_version;
}

void Sprites::AddTraced(SpriteFrame frame) {
    Insert(std::move(frame));
    ++_version;
}

// Works from its arguments alone and leaves the registry and version untouched.
void Sprites::Trace(SpriteFrame& frame, std::span<const std::uint8_t> pageRgba, glm::ivec2 pageSize) {
    frame.outline = TraceOn(frame, pageRgba, pageSize, kOutlineMargin);
    frame.closeOutline = frame.outline.opaque ? frame.outline : TraceOn(frame, pageRgba, pageSize, kCloseOutlineMargin);
}

void Sprites::Remove(std::string_view name) {
    auto& frames = Frames().frames;
    if (auto it = frames.find(name); it != frames.end()) frames.erase(it);
    // Moves on even when the name was unknown, which costs holders no more than a fresh lookup.
    ++_version;
}

void Sprites::Clear() {
    Frames().frames.clear();
    Frames().reported.clear();
    ++_version;
}

std::vector<std::string> Sprites::Names() {
    std::vector<std::string> names;
    names.reserve(Frames().frames.size());
    for (const auto& [name, frame] : Frames().frames) names.push_back(name);
    // The map's own order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace torv
