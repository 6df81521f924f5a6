#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cstring>

#include "engine/assets/bundles.h"
#include "engine/assets/mapped_file.h"
#include "engine/core/log.h"
#include "engine/text/glyph_atlas.h"

namespace torv {

namespace {

constexpr const char* kDefaultName = "Dosis";
constexpr const char* kFallbackName = "CJK";
/// The bundle of glyph fields rasterised ahead of time.
constexpr std::string_view kFieldsBundle = "fonts/fields";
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
    std::string error;
    auto font = Font::FromFile(name, path, error);
    if (!font) {
        Log::Error("fonts: {}: {}", name, error);
        return nullptr;
    }
    Font* raw = font.get();
    Fonts::Add(std::move(font));
    return raw;
}

/// The glyph fields made when the content was packed, kept open once the bundles are there; the
/// glyphs they lack are rasterised as they are needed.
void OpenPackedFields() {
    if (!Bundles::IsInitialized() || !Bundles::GetManifest().Find(kFieldsBundle)) return;
    static auto* held = new BundleHandle();  // never destroyed: the bundles may end first
    if (held->Get()) return;
    BundleResult opened = Bundles::Open(kFieldsBundle);
    if (!opened.error.empty()) Log::Error("fonts: {}", opened.error);
    *held = std::move(opened.handle);
}

}  // namespace

std::unique_ptr<Font> Font::FromBytes(std::string name, std::vector<std::uint8_t> bytes, std::string& error,
                                      int index) {
    auto owned = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    return FromData(std::move(name), *owned, owned, error, index);
}

std::unique_ptr<Font> Font::FromFile(std::string name, const std::string& path, std::string& error, int index) {
    auto file = MappedFile::Open(path, error);
    if (!file) return nullptr;
    auto font = FromData(std::move(name), file->Bytes(), file, error, index);
    // The hash has read the whole file; FreeType needs a small part of a large face.
    file->Forget();
    return font;
}

std::unique_ptr<Font> Font::FromData(std::string name, std::span<const std::uint8_t> data,
                                     std::shared_ptr<const void> owner, std::string& error, int index) {
    auto font = std::unique_ptr<Font>(new Font());
    font->_name = std::move(name);
    font->_data = data;
    font->_owner = std::move(owner);
    font->_hash = HashOf(font->_data);
    FT_Face face = nullptr;
    if (!Library() || FT_New_Memory_Face(Library(), font->_data.data(), static_cast<FT_Long>(font->_data.size()), index,
                                         &face) != 0) {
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

std::uint64_t Font::HashOf(std::span<const std::uint8_t> bytes) {
    // FNV-1a, eight bytes at a step: a font file is megabytes and is hashed as it loads.
    std::uint64_t hash = 0xcbf29ce484222325ull ^ bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        hash = (hash ^ word) * 0x100000001b3ull;
    }
    for (; i < bytes.size(); ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

Font::~Font() {
    if (_shaper) hb_font_destroy(static_cast<hb_font_t*>(_shaper));
    if (_face) FT_Done_Face(static_cast<FT_Face>(_face));
}

bool Font::HasGlyph(char32_t codepoint) const {
    return GlyphIndex(codepoint) != 0;
}

std::uint32_t Font::GlyphIndex(char32_t codepoint) const {
    return _face ? FT_Get_Char_Index(static_cast<FT_Face>(_face), codepoint) : 0;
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
        OpenPackedFields();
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
