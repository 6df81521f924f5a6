#include "engine/text/text_layout.h"

#include <algorithm>

namespace torv {

namespace {
// TODO(text): shaped glyphs from the fonts. Until then a fixed advance per character gives
// layouts and carets a plausible extent, and nothing is drawn.
constexpr float kAdvance = 0.5f;
constexpr float kLineHeight = 1.2f;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
}  // namespace

void TextLayout::Build(std::string_view text, const TextSettings& settings) {
    _glyphs.clear();
    _carets.assign(text.size() + 1, glm::vec2(0));
    _usedSize = settings.size;
    _lineHeight = settings.size * kLineHeight * settings.lineSpacing;
    float x = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        _carets[i] = {x, 0};
        if (!IsContinuationByte(text[i])) x += settings.size * kAdvance;
    }
    _carets[text.size()] = {x, 0};
    _textSize = text.empty() ? glm::vec2(0) : glm::vec2(x, _lineHeight);
}

glm::vec2 TextLayout::GetCaretPosition(int sourceByte) const {
    if (_carets.empty()) return {0, 0};
    return _carets[std::clamp<std::size_t>(sourceByte, 0, _carets.size() - 1)];
}

glm::vec2 TextLayout::Measure(std::string_view text, const TextSettings& settings, float width) {
    TextLayout layout;
    layout.Build(text, settings);
    return layout.GetTextSize();
}

}  // namespace torv
