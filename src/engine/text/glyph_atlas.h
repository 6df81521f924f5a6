#pragma once
/// Glyphs as signed distance fields on shared single-channel pages, rasterised once at the
/// font's base size and sharp at any zoom. A distance field also gives outlines, shadows and
/// bold by moving the edge.
#include <cstdint>
#include <glm/vec2.hpp>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace torv {

class Font;
class Texture;

struct Glyph {
    const Texture* page = nullptr;  // null for glyphs with nothing to draw (spaces)
    glm::vec2 uvMin{0}, uvMax{0};   // top-left and bottom-right on the page
    /// The field's box at the base size, in pixels from the pen: left edge and top edge (y up).
    glm::vec2 offset{0};
    glm::vec2 size{0};
};

/// A glyph's distance field as FreeType rasterises it: its rows and its box from the pen.
struct GlyphField {
    int left = 0, top = 0;  // the box's left edge and top edge at the base size (y up)
    int width = 0, height = 0;
    std::vector<std::uint8_t> rows;  // width * height, top row first
};

/// Rasterises one glyph of a font as the atlas needs it. False when the glyph draws nothing.
bool RenderGlyphField(const Font& font, std::uint32_t glyphIndex, GlyphField& out);

/// Fields rasterised ahead of time, when the content is packed, for the glyphs of a font: the
/// atlas takes a glyph from here before it asks FreeType, whose distance fields are slow to make.
/// Known by the hash of the font file's bytes, so that fields never meet another version of it.
class GlyphFields {
public:
    /// The packed form of the fields of one font.
    static std::vector<std::uint8_t> Encode(std::uint64_t fontHash, const std::map<std::uint32_t, GlyphField>& fields);
    /// Makes the fields of a packed set known under `owner`; returns an error text, empty on success.
    /// Fields made at another base size or spread are left unused.
    static std::string Add(std::string owner, std::span<const std::uint8_t> packed);
    /// Forgets what `owner` added.
    static void Remove(std::string_view owner);
    static const GlyphField* Find(std::uint64_t fontHash, std::uint32_t glyphIndex);
};

class GlyphAtlas {
public:
    /// Pixels of distance the field holds on each side of the outline, at the base size.
    static constexpr int kSpread = 10;
    /// Some 250 glyphs a page: more than a whole run in English or French uses. Text that needs
    /// more (Chinese) goes on to further pages.
    static constexpr glm::ivec2 kPageSize{2048, 512};

    static GlyphAtlas& Get();

    /// The glyph, rasterised on first use.
    const Glyph& Find(const Font& font, std::uint32_t glyphIndex);
    int GetPageCount() const { return static_cast<int>(_pages.size()); }
    /// Drops every glyph and page (fonts were replaced).
    void Clear();

    /// The field's value at the outline, and how much it changes per base-size pixel.
    static constexpr float kEdge = 128.0f / 255.0f;
    static constexpr float kPerPixel = kEdge / kSpread;

private:
    GlyphAtlas() = default;
    bool Place(glm::ivec2 size, glm::ivec2& at);

    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    std::vector<std::unique_ptr<Texture>> _pages;
    // Shelf packing on the newest page.
    int _shelfY = 0, _shelfHeight = 0, _cursorX = 0;
    std::vector<const Font*> _fonts;  // numbered for the glyph keys
};

}  // namespace torv
