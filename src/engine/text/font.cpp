#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/text/glyph_atlas.h"

namespace torv {

namespace {

constexpr const char* kDefaultName = "Dosis";
constexpr const char* kFallbackName = "CJK";
/// Where Debian's font packages put the two faces, until a bundle supplies them.
constexpr const char* kDefaultPath = "/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf";
constexpr const char* kFallbackPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

FT_Library Library() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) Log::Error("fonts: FreeType did not start");
        return lib;
    }();
    return library;
}

bool triedSystem = false;  // a missing system font is reported once, not for every text

std::vector<std::unique_ptr<Font>>& Registry() {
    static std::vector<std::unique_ptr<Font>> fonts;
    return fonts;
}

Font* FindMutable(std::string_view name) {
    for (const auto& f : Registry())
        if (f->GetName() == name) return f.get();
    return nullptr;
}

Font* LoadFile(std::string name, const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("fonts: {} is missing ({})", name, path);
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string error;
    auto font = Font::FromBytes(name, std::move(bytes), error);
    if (!font) {
        Log::Error("fonts: {}: {}", name, error);
        return nullptr;
    }
    Font* raw = font.get();
    Fonts::Add(std::move(font));
    return raw;
}

}  // namespace

std::unique_ptr<Font> Font::FromBytes(std::string name, std::vector<std::uint8_t> bytes, std::string& error,
                                      int index) {
    auto font = std::unique_ptr<Font>(new Font());
    font->_name = std::move(name);
    font->_bytes = std::move(bytes);
    FT_Face face = nullptr;
    if (!Library() || FT_New_Memory_Face(Library(), font->_bytes.data(), static_cast<FT_Long>(font->_bytes.size()),
                                         index, &face) != 0) {
        error = "not a font FreeType can read";
        return nullptr;
    }
    font->_face = face;
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(kBaseSize));
    font->_shaper = hb_ft_font_create_referenced(face);
    hb_ft_font_set_load_flags(static_cast<hb_font_t*>(font->_shaper), FT_LOAD_NO_HINTING);
    font->_ascender = static_cast<float>(face->size->metrics.ascender) / 64.0f;
    font->_descender = static_cast<float>(face->size->metrics.descender) / 64.0f;
    return font;
}

Font::~Font() {
    if (_shaper) hb_font_destroy(static_cast<hb_font_t*>(_shaper));
    if (_face) FT_Done_Face(static_cast<FT_Face>(_face));
}

bool Font::HasGlyph(char32_t codepoint) const {
    return _face && FT_Get_Char_Index(static_cast<FT_Face>(_face), codepoint) != 0;
}

void Fonts::Add(std::unique_ptr<Font> font) {
    auto& fonts = Registry();
    // Glyphs are cached by font: a replaced font takes them with it.
    if (std::erase_if(fonts, [&](const auto& f) { return f->GetName() == font->GetName(); }) > 0)
        GlyphAtlas::Get().Clear();
    fonts.push_back(std::move(font));
    // The game's face falls back to the CJK one, whichever arrives first.
    Font* main = FindMutable(kDefaultName);
    if (main) main->SetFallback(FindMutable(kFallbackName));
}

const Font* Fonts::Find(std::string_view name) {
    return FindMutable(name);
}

const Font* Fonts::Default() {
    Font* font = FindMutable(kDefaultName);
    if (!font && !triedSystem) {
        triedSystem = true;
        font = LoadFile(kDefaultName, kDefaultPath);
        if (!FindMutable(kFallbackName)) LoadFile(kFallbackName, kFallbackPath);
    }
    return font;
}

void Fonts::Clear() {
    GlyphAtlas::Get().Clear();
    Registry().clear();
    triedSystem = false;
}

}  // namespace torv
