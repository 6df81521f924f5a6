#include "engine/text/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/text/font.h"

namespace torv {

namespace {

constexpr int kPadding = 1;  // between fields, so that filtering never reads a neighbour

}  // namespace

GlyphAtlas& GlyphAtlas::Get() {
    static GlyphAtlas atlas;
    return atlas;
}

void GlyphAtlas::Clear() {
    _glyphs.clear();
    _pages.clear();
    _fonts.clear();
    _shelfY = _shelfHeight = _cursorX = 0;
}

bool GlyphAtlas::Place(glm::ivec2 size, glm::ivec2& at) {
    if (size.x + kPadding > kPageSize || size.y + kPadding > kPageSize) return false;
    if (_pages.empty() || _cursorX + size.x + kPadding > kPageSize) {
        _shelfY += _shelfHeight;
        _cursorX = 0;
        _shelfHeight = 0;
    }
    if (_pages.empty() || _shelfY + size.y + kPadding > kPageSize) {
        _pages.push_back(Texture::Single("glyphs " + std::to_string(_pages.size() + 1), {kPageSize, kPageSize}));
        _shelfY = _cursorX = _shelfHeight = 0;
    }
    at = {_cursorX, _shelfY};
    _cursorX += size.x + kPadding;
    _shelfHeight = std::max(_shelfHeight, size.y + kPadding);
    return true;
}

const Glyph& GlyphAtlas::Find(const Font& font, std::uint32_t glyphIndex) {
    auto fontIt = std::find(_fonts.begin(), _fonts.end(), &font);
    if (fontIt == _fonts.end()) fontIt = _fonts.insert(_fonts.end(), &font);
    const std::uint64_t key = (static_cast<std::uint64_t>(fontIt - _fonts.begin()) << 32) | glyphIndex;
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;

    Glyph& glyph = _glyphs[key];
    auto face = static_cast<FT_Face>(font.GetFace());
    if (!face) return glyph;
    static const bool spreadSet = [face] {
        FT_Int spread = kSpread;
        return FT_Property_Set(face->glyph->library, "sdf", "spread", &spread) == 0;
    }();
    if (!spreadSet) Log::Error("glyphs: FreeType has no distance-field renderer");
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_NO_HINTING) != 0 || face->glyph->outline.n_points == 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0)
        return glyph;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const glm::ivec2 size(static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows));
    glm::ivec2 at;
    if (size.x == 0 || size.y == 0 || !Place(size, at)) return glyph;
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(size.x) * size.y);
    for (int y = 0; y < size.y; ++y)
        std::copy_n(bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch, size.x, rows.begin() + y * size.x);
    Texture& page = *_pages.back();
    page.Write(at, size, rows);
    glyph.page = &page;
    glyph.uvMin = glm::vec2(at) / static_cast<float>(kPageSize);
    glyph.uvMax = glm::vec2(at + size) / static_cast<float>(kPageSize);
    glyph.offset = {static_cast<float>(face->glyph->bitmap_left), static_cast<float>(face->glyph->bitmap_top)};
    glyph.size = glm::vec2(size);
    return glyph;
}

}  // namespace torv
