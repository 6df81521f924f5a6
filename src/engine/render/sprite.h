#pragma once
/// A picture on an atlas page, known by name ("ui/button_green"). Pages and frames are filled in
/// by the asset layer when a bundle with pictures opens.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite_outline.h"

namespace torv {

class Texture;

struct SpriteFrame {
    std::string name;
    const Texture* texture = nullptr;
    glm::vec2 uvMin{0}, uvMax{1};  // top-left and bottom-right on the page (v runs down the rows)
    glm::vec2 size{0};             // pixels at 100 px to the unit
    glm::vec2 pivot{0.5f};         // 0..1 of the size, from the bottom left
    glm::vec4 border{0};           // nine-slice insets in pixels: left, bottom, right, top
    SpriteOutline outline;         // what of the rectangle shows, traced when the frame is added
    SpriteOutline closeOutline;    // the same with the close margin, for a frame shown near its size
};

class Sprites {
public:
    /// The frame, or null when no open bundle has it (callers that need it report a fault).
    static const SpriteFrame* Find(std::string_view name);
    /// The frame; a missing one is a fault and gives a visible placeholder.
    static const SpriteFrame& Get(std::string_view name);
    /// Makes the frame known, tracing its outline while its page's pixels are still at hand.
    static void Add(SpriteFrame frame);
    /// Makes a frame known whose outlines `Trace` has set already: nothing is traced again.
    static void AddTraced(SpriteFrame frame);
    /// Traces both outlines of a frame from its page's RGBA rows (`pageSize` pixels), as `Add`
    /// does; safe on any thread, so that a bundle can trace while it decodes.
    static void Trace(SpriteFrame& frame, std::span<const std::uint8_t> pageRgba, glm::ivec2 pageSize);
    static void Remove(std::string_view name);
    static void Clear();
    /// Changes whenever a frame is added or removed: frame pointers kept by drawables are good
    /// while it stays the same.
    static std::uint32_t GetVersion() { return _version; }
    /// Every frame's name, sorted (the gallery's contact sheets).
    static std::vector<std::string> Names();

private:
    static inline std::uint32_t _version = 1;  // read by every sprite every frame: kept inline
};

}  // namespace torv
