#include "engine/text/text_styles.h"

// TODO(text): styles read from the content's XML. Until then every name gives the plain look.
namespace torv {

void TextStyle::ApplyTo(TextSettings& settings) const {
    settings.size = size;
    settings.autoSize = autoSize;
    settings.minSize = minSize;
    settings.maxSize = maxSize;
    settings.color = color;
    settings.outlineWidth = outlineWidth;
    settings.outlineColor = outlineColor;
    settings.shadowOffset = shadowOffset;
    settings.shadowColor = shadowColor;
    settings.letterSpacing = letterSpacing;
    settings.lineSpacing = lineSpacing;
}

bool TextStyles::Load(std::string_view, std::string& error) {
    error = "text styles are not read yet";
    return false;
}

bool TextStyles::LoadFile(const std::string& path, std::string& error) {
    return Load({}, error);
}

const TextStyle* TextStyles::Find(std::string_view) {
    return nullptr;
}

const TextStyle& TextStyles::Get(std::string_view) {
    static const TextStyle plain{"body"};
    return plain;
}

}  // namespace torv
