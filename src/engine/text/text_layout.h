#pragma once
/// Shaped, wrapped and aligned text as glyph quads in a box, ready to draw. UTF-8 in; colour and
/// bold tags when rich text is on; named styles give the font, outline and shadow.
#include <glm/vec2.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_list.h"

namespace torv {

class Texture;

enum class TextAlignX : std::uint8_t { Left, Center, Right };
enum class TextAlignY : std::uint8_t { Top, Middle, Bottom };

struct TextSettings {
    std::string style;  // a named style: font, outline, shadow ("" for the default)
    float size = 32;    // pixels (canvas units)
    Color32 color{};
    TextAlignX alignX = TextAlignX::Left;
    TextAlignY alignY = TextAlignY::Top;
    bool wrap = true;
    bool richText = true;
    /// Shrinks the size, down to `minSize`, until the text fits the box.
    bool shrinkToFit = false;
    float minSize = 10;
    float lineSpacing = 1;
    glm::vec2 box{0};  // the box, in canvas units; origin at its bottom left
};

/// One glyph quad, in box coordinates.
struct TextGlyph {
    glm::vec2 min{0}, max{0};
    glm::vec2 uvMin{0}, uvMax{1};
    const Texture* texture = nullptr;
    Color32 color{};
    int sourceByte = 0;  // where the glyph's character starts in the source text
};

class TextLayout {
public:
    void Build(std::string_view text, const TextSettings& settings);

    std::span<const TextGlyph> Glyphs() const { return _glyphs; }
    /// The extent the text takes, in canvas units.
    glm::vec2 GetTextSize() const { return _textSize; }
    /// The size used after shrinking to fit.
    float GetUsedSize() const { return _usedSize; }
    /// The bottom of the caret before the character at this byte of the source, in box coordinates.
    glm::vec2 GetCaretPosition(int sourceByte) const;
    float GetLineHeight() const { return _lineHeight; }

    /// The size the text would take with this width (no wrapping when `width` is 0).
    static glm::vec2 Measure(std::string_view text, const TextSettings& settings, float width = 0);

private:
    std::vector<TextGlyph> _glyphs;
    std::vector<glm::vec2> _carets;  // one per source byte, and one past the end
    glm::vec2 _textSize{0};
    float _usedSize = 0;
    float _lineHeight = 0;
};

}  // namespace torv
