/*
 * Puts each requested glyph's distance field on a shared texture page and remembers where it went.
 * The atlas looks in its own map first, then among the fields packed ahead of time, and has
 * FreeType rasterise the glyph only when both lack it. The second half writes and reads those
 * packed fields; loaded sets sit in one process-wide list, searched by font hash. `Add` has to
 * come before a glyph's first use to spare the rasterising, since the atlas keeps its own copy of
 * the pixels from then on.
 */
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

// Glyphs point at pages, and their keys hold positions in `_fonts`, so all three go together.
// References from `Find` and page pointers in finished layouts are dead after this.
void GlyphAtlas::Clear() {
    _glyphs.clear();
    _pages.clear();
    _fonts.clear();
    _shelfY = _shelfHeight = _cursorX = 0;
}

bool GlyphAtlas::Place(glm::ivec2 size, glm::ivec2& at) {
    if (size.x + kPadding > kPageSize.x || size.y + kPadding > kPageSize.y) return false;
    // A full row closes the shelf, and the next one starts below its tallest field. With the
    // cursor at 2030 and a field 30 wide, 2030 + 30 + 1 is past 2048, so the cursor returns to 0.
    if (_pages.empty() || _cursorX + size.x + kPadding > kPageSize.x) {
        _shelfY += _shelfHeight;
        _cursorX = 0;
        _shelfHeight = 0;
    }
    // Tested after the shelf has moved, so it sees the height where the field would really go.
    // Room left on earlier pages is not used again.
    if (_pages.empty() || _shelfY + size.y + kPadding > kPageSize.y) {
        _pages.push_back(Texture::Single("glyphs " + std::to_string(_pages.size() + 1), kPageSize));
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
    // The font's position in `_fonts` fills the high 32 bits: glyph 36 of the second font has the
    // key (1 << 32) | 36. Positions hold because fonts are only appended until `Clear`.
    const std::uint64_t key = (static_cast<std::uint64_t>(fontIt - _fonts.begin()) << 32) | glyphIndex;
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    // The entry goes in before anything can fail, so a space or a field too large for a page stays
    // as an empty glyph and is not rasterised again at each call. Map elements keep their address,
    // so the returned reference survives later insertions.
    Glyph& glyph = _glyphs[key];
    GlyphField rendered;
    const GlyphField* field = GlyphFields::Find(font.GetHash(), glyphIndex);
    if (!field) {
        if (!RenderGlyphField(font, glyphIndex, rendered)) return glyph;
        field = &rendered;
    }
    const glm::ivec2 size(field->width, field->height);
    glm::ivec2 at;
    if (!Place(size, at)) return glyph;
    Texture& page = *_pages.back();
    page.Write(at, size, field->rows);
    glyph.page = &page;
    glyph.uvMin = glm::vec2(at) / glm::vec2(kPageSize);
    glyph.uvMax = glm::vec2(at + size) / glm::vec2(kPageSize);
    glyph.offset = {static_cast<float>(field->left), static_cast<float>(field->top)};
    glyph.size = glm::vec2(size);
    return glyph;
}

bool RenderGlyphField(const Font& font, std::uint32_t glyphIndex, GlyphField& out) {
    auto face = static_cast<FT_Face>(font.GetFace());
    if (!face) return false;
    // The spread is a property of the library's renderer, not of a face, so it is set once, at the
    // first glyph. It must equal `kSpread`, from which the edge values for drawing are worked out.
    static const bool spreadSet = [face] {
        FT_Int spread = GlyphAtlas::kSpread;
        return FT_Property_Set(face->glyph->library, "sdf", "spread", &spread) == 0;
    }();
    if (!spreadSet) Log::Error("glyphs: FreeType has no distance-field renderer");
    if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_NO_HINTING) != 0 || face->glyph->outline.n_points == 0 ||
        FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0)
        return false;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    if (out.width == 0 || out.height == 0) return false;
    out.rows.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        std::copy_n(bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch, out.width,
                    out.rows.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    return true;
}

// --- Fields made ahead ---------------------------------------------------------------------------

namespace {

/// "TRVG", version, base size, spread, the font's hash, the count; then for each glyph its index,
/// left, top, width, height and rows. Little endian, as the bundles are.
constexpr char kFieldsMagic[4] = {'T', 'R', 'V', 'G'};
constexpr std::uint32_t kFieldsVersion = 1;
// 28 bytes: the hash sits at 16 and the count at 24, the offsets `Add` reads. A new layout has to
// change both sides and the version together.
constexpr std::size_t kFieldsHeader = 4 + 4 + 4 + 4 + 8 + 4;
constexpr std::size_t kFieldHeader = 4 + 4 + 4 + 2 + 2;

struct FieldSet {
    std::string owner;
    std::uint64_t fontHash = 0;
    std::unordered_map<std::uint32_t, GlyphField> fields;
};

std::vector<FieldSet>& FieldSets() {
    // Never destroyed: a bundle released by a handle in another static removes its fields at exit.
    static auto* sets = new std::vector<FieldSet>;
    return *sets;
}

template <class T>
void Put(std::vector<std::uint8_t>& out, T value) {
    // Going through 64 bits keeps negative values whole: a left of -3 is written as FD FF FF FF,
    // and `Take` casts it back to -3.
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
}

template <class T>
T Take(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) value |= static_cast<std::uint64_t>(bytes[at + i]) << (8 * i);
    return static_cast<T>(value);
}

}  // namespace

// Each field's `rows` must hold exactly width * height bytes, as no length is stored, and both
// sides must fit 16 bits. A 30 by 40 glyph takes 16 + 1200 = 1216 bytes.
std::vector<std::uint8_t> GlyphFields::Encode(std::uint64_t fontHash,
                                              const std::map<std::uint32_t, GlyphField>& fields) {
    std::vector<std::uint8_t> out(std::begin(kFieldsMagic), std::end(kFieldsMagic));
    Put(out, kFieldsVersion);
    Put(out, static_cast<std::uint32_t>(Font::kBaseSize));
    Put(out, static_cast<std::uint32_t>(GlyphAtlas::kSpread));
    Put(out, fontHash);
    Put(out, static_cast<std::uint32_t>(fields.size()));
    for (const auto& [index, f] : fields) {
        Put(out, index);
        Put(out, static_cast<std::int32_t>(f.left));
        Put(out, static_cast<std::int32_t>(f.top));
        Put(out, static_cast<std::uint16_t>(f.width));
        Put(out, static_cast<std::uint16_t>(f.height));
        out.insert(out.end(), f.rows.begin(), f.rows.end());
    }
    return out;
}

std::string GlyphFields::Add(std::string owner, std::span<const std::uint8_t> packed) {
    if (packed.size() < kFieldsHeader || !std::equal(std::begin(kFieldsMagic), std::end(kFieldsMagic), packed.begin()))
        return "not a set of glyph fields";
    if (Take<std::uint32_t>(packed, 4) != kFieldsVersion) return "glyph fields of another format version; pack again";
    // Fields made for another size or spread would draw text differently: they stay unused.
    if (Take<std::uint32_t>(packed, 8) != static_cast<std::uint32_t>(Font::kBaseSize) ||
        Take<std::uint32_t>(packed, 12) != static_cast<std::uint32_t>(GlyphAtlas::kSpread))
        return {};
    FieldSet set{std::move(owner), Take<std::uint64_t>(packed, 16), {}};
    const std::uint32_t count = Take<std::uint32_t>(packed, 24);
    std::size_t at = kFieldsHeader;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (packed.size() - at < kFieldHeader) return "the glyph fields are cut short";
        GlyphField f;
        const auto index = Take<std::uint32_t>(packed, at);
        f.left = Take<std::int32_t>(packed, at + 4);
        f.top = Take<std::int32_t>(packed, at + 8);
        f.width = Take<std::uint16_t>(packed, at + 12);
        f.height = Take<std::uint16_t>(packed, at + 14);
        at += kFieldHeader;
        const std::size_t bytes = static_cast<std::size_t>(f.width) * f.height;
        if (bytes == 0) return "a glyph field is empty";
        if (packed.size() - at < bytes) return "the glyph fields are cut short";
        f.rows.assign(packed.begin() + static_cast<std::ptrdiff_t>(at),
                      packed.begin() + static_cast<std::ptrdiff_t>(at + bytes));
        at += bytes;
        set.fields[index] = std::move(f);
    }
    if (at != packed.size()) return "the glyph fields run on past their count";
    // Reached only when the whole set has been read, so a damaged one leaves the owner's earlier
    // fields in place and a good one replaces them.
    Remove(set.owner);
    FieldSets().push_back(std::move(set));
    return {};
}

void GlyphFields::Remove(std::string_view owner) {
    std::erase_if(FieldSets(), [&](const FieldSet& set) { return set.owner == owner; });
}

// Sets are searched in the order they were added, and one that lacks the glyph passes on to the
// next for the same font.
const GlyphField* GlyphFields::Find(std::uint64_t fontHash, std::uint32_t glyphIndex) {
    for (const FieldSet& set : FieldSets()) {
        if (set.fontHash != fontHash) continue;
        if (auto it = set.fields.find(glyphIndex); it != set.fields.end()) return &it->second;
    }
    return nullptr;
}

}  // namespace torv
