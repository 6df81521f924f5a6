#pragma once
/// Named text looks ("title", "button", "body", ...): font, size, colour, outline, shadow and
/// spacing, read from a small XML file (content/ui/text_styles.xml).
#include <string>
#include <string_view>

#include "engine/text/text_layout.h"

namespace torv {

struct TextStyle {
    std::string name;
    std::string font;  // empty: the game's face
    float size = 26;
    bool autoSize = false;
    float minSize = 22, maxSize = 56;
    Color color;
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 1};
    glm::vec2 shadowOffset{0};
    Color shadowColor{0, 0, 0, 0};
    float letterSpacing = 0.035f;
    float lineSpacing = 1.0f;

    /// Sets the look in `settings`, leaving the box-related fields (alignment, wrapping) alone.
    void ApplyTo(TextSettings& settings) const;
};

class TextStyles {
public:
    /// Replaces the styles with those in the XML text; false with the reason in `error`, and
    /// the old styles kept, when it is malformed.
    static bool Load(std::string_view xml, std::string& error);
    static bool LoadFile(const std::string& path, std::string& error);
    static const TextStyle* Find(std::string_view name);
    /// The style; a missing one is a fault and gives the plain body look.
    static const TextStyle& Get(std::string_view name);
};

}  // namespace torv
