#pragma once
/// Lays out UTF-8 text in a box: shaped, wrapped, aligned, shrunk to fit and measured, with
/// `<color=#rrggbb>`, `<color=#rrggbbaa>` and `<b>` tags. The result is glyph quads in the box's
/// space (pixels, origin at the box's bottom left, y up), which `EmitText` turns into draw-list
/// quads with outline and shadow:
///
///   TextLayoutResult layout;
///   TextLayout::Layout(settings, "Merge <b>three</b>!", {400, 80}, layout);
///   EmitText(layout, settings, boxToWorld, list, key, scratch);
#include <cstdint>
#include <functional>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/enum.h"
#include "engine/render/draw_list.h"

namespace torv {

class Font;
class Texture;

TORV_ENUM(TextAlign, std::uint8_t, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight)

struct TextSettings {
    const Font* font = nullptr;  // null: the game's face
    float size = 26;             // pixels per em
    /// Shrink to fit: the largest size in [minSize, maxSize] at which the text fits the box.
    bool autoSize = false;
    float minSize = 22, maxSize = 56;
    TextAlign align = TextAlign::Center;
    bool wrap = true;
    bool richText = true;          // tags are read, not shown
    float letterSpacing = 0.035f;  // em
    float lineSpacing = 1.0f;      // times the font's line height
    Color color;
    float outlineWidth = 0;  // stroke width in em, centred on the outline (half of it shows outside)
    Color outlineColor{0, 0, 0, 1};
    glm::vec2 shadowOffset{0};  // em; the shadow is a copy of the outlined text
    Color shadowColor{0, 0, 0, 0};
};

/// One glyph's quad in the box's space; modifiers may move corners and recolour them.
struct GlyphQuad {
    glm::vec2 corners[4];  // bottom left, bottom right, top right, top left
    Color32 colors[4];
    glm::vec2 uvMin, uvMax;  // top-left and bottom-right on the page
    const Texture* page = nullptr;
    int index = 0;  // of its character in the text without tags, newlines counted (typewriter reveals)
    int line = 0;
    bool bold = false;
};

struct TextLayoutResult {
    std::vector<GlyphQuad> glyphs;
    /// The preferred size: the widest line and the height of all lines.
    glm::vec2 size{0};
    float fontSize = 0;  // the size used, after shrinking to fit
    int lineCount = 0;
    int characterCount = 0;  // visible characters, tags excluded
    bool overflows = false;  // does not fit the box even at the smallest size
};

class TextLayout {
public:
    /// Lays out `utf8` in a box of `boxSize` (a zero width means no wrapping and no fit by
    /// width). Reuses `out`'s storage.
    static void Layout(const TextSettings& settings, std::string_view utf8, glm::vec2 boxSize, TextLayoutResult& out);
    /// The preferred size of the text, unwrapped or wrapped in `width` (0: unwrapped).
    static glm::vec2 Measure(const TextSettings& settings, std::string_view utf8, float width = 0);
    /// The text without its tags.
    static std::string StripTags(std::string_view utf8);
};

/// Edits glyph quads before they are drawn: typewriter reveals, gradients, waves.
using GlyphModifier = std::function<void(std::span<GlyphQuad>)>;

/// Appends the laid-out text to `list`: shadow, then outline, then face, each glyph in one quad.
/// `boxToWorld` maps the box's space to the world. `scratch` is reused from frame to frame.
void EmitText(const TextLayoutResult& layout, const TextSettings& settings, const glm::mat4& boxToWorld, DrawList& list,
              const DrawKey& key, std::vector<Vertex>& scratch, const GlyphModifier* modifier = nullptr);

}  // namespace torv
