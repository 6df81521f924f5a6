#include "engine/text/text_layout.h"

#include <algorithm>

// TODO(text): shaped glyphs from the fonts. Until then layouts get a plausible extent from a
// fixed advance per character, and nothing is drawn.
namespace torv {

namespace {
constexpr float kAdvance = 0.5f;     // em per character
constexpr float kLineHeight = 1.2f;  // em per line

int CountCharacters(std::string_view utf8) {
    return static_cast<int>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}
}  // namespace

std::string TextLayout::StripTags(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '<') {
            const auto close = utf8.find('>', i);
            if (close != std::string_view::npos) {
                i = close;
                continue;
            }
        }
        out += utf8[i];
    }
    return out;
}

glm::vec2 TextLayout::Measure(const TextSettings& settings, std::string_view utf8, float width) {
    const std::string plain = settings.richText ? StripTags(utf8) : std::string(utf8);
    const int characters = CountCharacters(plain);
    if (characters == 0) return {0, 0};
    const float lineWidth = characters * settings.size * kAdvance;
    const float lineHeight = settings.size * kLineHeight * settings.lineSpacing;
    if (width <= 0 || !settings.wrap || lineWidth <= width) return {lineWidth, lineHeight};
    const float lines = std::ceil(lineWidth / width);
    return {width, lines * lineHeight};
}

void TextLayout::Layout(const TextSettings& settings, std::string_view utf8, glm::vec2 boxSize, TextLayoutResult& out) {
    out.glyphs.clear();
    out.size = Measure(settings, utf8, boxSize.x);
    out.fontSize = settings.size;
    out.lineCount = out.size.y > 0 ? 1 : 0;
    out.characterCount = CountCharacters(settings.richText ? StripTags(utf8) : std::string(utf8));
    out.overflows = false;
}

void EmitText(const TextLayoutResult&, const TextSettings&, const glm::mat4&, DrawList&, const DrawKey&,
              std::vector<Vertex>&, const GlyphModifier*) {}

}  // namespace torv
