/*
 * Keeps one process-wide table of text looks, filled from XML and searched by name. `LoadFile`
 * reads the bytes and hands them to `Load`, which checks a whole new table before it takes the
 * place of the old one. `Find` and `Get` return addresses inside that table, and `ApplyTo` copies
 * a look into the settings that the layout reads.
 */
#include "engine/text/text_styles.h"

#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

#include "engine/core/fault.h"
#include "engine/scene/field_values.h"
#include "engine/text/font.h"

namespace torv {

namespace {

std::vector<TextStyle>& Styles() {
    static std::vector<TextStyle> styles;
    return styles;
}

/// Reads one attribute into `out` when present; returns an error text, empty when fine.
std::string ReadFloat(const pugi::xml_node& node, const char* name, float& out) {
    // An absent attribute leaves `out` alone, so the default from `TextStyle` stands.
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return {};
    const std::string e = detail::ParseFloats(a.value(), &out, 1);
    return e.empty() ? e : fmt::format("{}: {}", name, e);
}

std::string ReadColor(const pugi::xml_node& node, const char* name, Color& out) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return {};
    Color32 c;
    const std::string e = detail::ParseColor(a.value(), c);
    if (!e.empty()) return fmt::format("{}: {}", name, e);
    // Written only after a good parse, so a bad colour never reaches the style.
    out = ToColor(c);
    return {};
}

}  // namespace

// Alignment, wrapping and tag reading keep the caller's values. An empty font name becomes null,
// which `TextSettings` takes as the game's face.
void TextStyle::ApplyTo(TextSettings& settings) const {
    settings.font = font.empty() ? nullptr : Fonts::Find(font);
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

bool TextStyles::Load(std::string_view xml, std::string& error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = fmt::format("text styles: {} at byte {}", parsed.description(), parsed.offset);
        return false;
    }
    // Filled aside, so an error in the last style still leaves the current table whole.
    std::vector<TextStyle> styles;
    for (const pugi::xml_node node : doc.child("styles").children("style")) {
        TextStyle style;
        style.name = node.attribute("name").value();
        style.font = node.attribute("font").value();
        style.autoSize = node.attribute("autoSize").as_bool(false);
        // The braces run all nine reads before the loop starts, and the loop then reports the
        // first error in list order.
        for (std::string e :
             {ReadFloat(node, "size", style.size), ReadFloat(node, "minSize", style.minSize),
              ReadFloat(node, "maxSize", style.maxSize), ReadFloat(node, "outline", style.outlineWidth),
              ReadFloat(node, "letterSpacing", style.letterSpacing), ReadFloat(node, "lineSpacing", style.lineSpacing),
              ReadColor(node, "color", style.color), ReadColor(node, "outlineColor", style.outlineColor),
              ReadColor(node, "shadowColor", style.shadowColor)}) {
            if (!e.empty()) {
                error = fmt::format("text style \"{}\": {}", style.name, e);
                return false;
            }
        }
        if (const pugi::xml_attribute shadow = node.attribute("shadow")) {
            // Two numbers go in through the address of x, the second landing in y.
            if (std::string e = detail::ParseFloats(shadow.value(), &style.shadowOffset.x, 2); !e.empty()) {
                error = fmt::format("text style \"{}\": shadow: {}", style.name, e);
                return false;
            }
        }
        if (style.name.empty()) {
            error = "text styles: a style without a name";
            return false;
        }
        // The negated tests also refuse NaN. Defaults take part: minSize="60" alone fails, because
        // maxSize is still 56.
        if (!(style.size > 0) || !(style.minSize > 0) || style.maxSize < style.minSize) {
            error = fmt::format("text style \"{}\": sizes must be positive, and max at least min", style.name);
            return false;
        }
        styles.push_back(std::move(style));
    }
    // This frees the old styles, so pointers and references from an earlier `Find` or `Get` end
    // here and names must be looked up again.
    Styles() = std::move(styles);
    return true;
}

bool TextStyles::LoadFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "text styles: cannot read " + path;
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Load(text.str(), error);
}

// A linear search in file order: of two styles with one name, the first is found.
const TextStyle* TextStyles::Find(std::string_view name) {
    for (const TextStyle& s : Styles())
        if (s.name == name) return &s;
    return nullptr;
}

const TextStyle& TextStyles::Get(std::string_view name) {
    if (const TextStyle* style = Find(name)) return *style;
    Faults::Report("TextStyles", fmt::format("no text style named \"{}\"", name));
    // Lives outside the table, so a reference to it outlasts later loads.
    static const TextStyle plain{.name = "body", .color = ToColor(Color32{138, 86, 52, 255})};
    return plain;
}

}  // namespace torv
