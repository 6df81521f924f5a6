/*
 * Turns UTF-8 text into positioned glyph quads, and those quads into vertices for a draw list.
 * `Layout` parses the tags and characters and shapes them once at the base size; line breaking
 * then only scales the stored advances, so auto sizing can try many sizes cheaply. Quads are
 * placed in the box with y up from its bottom-left corner, and `EmitText` later draws them in
 * shadow, outline and fill passes. The shaped text, the line list and the HarfBuzz buffer are
 * static and reused, so calls must come one at a time.
 */
#include "engine/text/text_layout.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>
#include <cmath>

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"

namespace torv {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
/// Bold grows each glyph by this much of an em on every side, and its advance by twice that.
constexpr float kBoldGrowth = 0.025f;
/// Steps of the search for the largest size that fits.
constexpr int kFitSteps = 10;
constexpr float kFitSlack = 0.01f;  // pixels: rounding never makes a text that fits overflow

struct Style {
    Color32 color;
    bool bold = false;
};

struct ShapedGlyph {
    const Font* font;
    std::uint32_t glyph;
    std::uint32_t cluster;  // index of its first character in the plain text
    float advance;          // base-size pixels
    glm::vec2 offset;
};

struct Line {
    std::size_t begin = 0, end = 0;  // shaped glyphs
    float width = 0;
};

/// Decodes UTF-8; malformed bytes become the replacement character.
void Decode(std::string_view text, std::u32string& out) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence needs its last byte inside the text, so one cut off at the end is caught
        // here, before the loop below would read past it.
        if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three further
        // bytes. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9, é.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
}

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

/// Punctuation that never starts a line.
bool IsClosing(char32_t c) {
    constexpr std::u32string_view closing = U"，。！？、；：）》」』】,.!?;:)";
    return closing.find(c) != std::u32string_view::npos;
}

/// A path's separator, after which a line may break unless a number follows ("9/43" stays whole).
bool BreaksAfter(char32_t c, char32_t next) {
    return (c == '/' || c == '\\') && !(next >= '0' && next <= '9');
}

/// Reads one tag at `text` (which starts with '<'); returns its length, 0 when it is no tag.
std::size_t ReadTag(std::string_view text, std::vector<Style>& stack) {
    const std::size_t close = text.find('>');
    if (close == std::string_view::npos) return 0;
    std::string_view tag = text.substr(1, close - 1);
    const Style top = stack.back();
    if (tag == "b") {
        stack.push_back({top.color, true});
    } else if (tag == "/b" || tag == "/color") {
        // Either closing tag undoes the latest opening one, whatever its kind. The bottom entry is
        // the text's own style and stays, so `stack.back()` has something to return after a stray
        // closing tag.
        if (stack.size() > 1) stack.pop_back();
    } else if (tag.starts_with("color=")) {
        std::string_view value = tag.substr(6);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
            value = value.substr(1, value.size() - 2);
        if (!value.starts_with('#') || (value.size() != 7 && value.size() != 9)) return 0;
        Style next = top;
        const Color parsed = ColorFromHex(value);
        next.color = ToColor32(parsed);
        stack.push_back(next);
    } else {
        return 0;
    }
    return close + 1;
}

/// The text's characters and the style of each.
void Parse(std::string_view utf8, bool rich, Color32 color, std::u32string& plain, std::vector<std::uint16_t>& styleOf,
           std::vector<Style>& styles) {
    std::vector<Style> stack{{color, false}};
    styles.assign(1, stack.back());
    std::size_t i = 0;
    std::u32string piece;
    while (i < utf8.size()) {
        std::size_t next = rich ? utf8.find('<', i) : std::string_view::npos;
        if (next == i) {
            if (const std::size_t length = ReadTag(utf8.substr(i), stack)) {
                i += length;
                continue;
            }
            // A '<' that opens no known tag is ordinary text; searching from the next character
            // keeps it in the run and moves the loop on.
            next = utf8.find('<', i + 1);
        }
        const std::string_view run = utf8.substr(i, next == std::string_view::npos ? std::string_view::npos : next - i);
        piece.clear();
        Decode(run, piece);
        // Tabs show as spaces; other control characters (a stray '\r') have no glyph to show.
        std::replace(piece.begin(), piece.end(), U'\t', U' ');
        std::erase_if(piece, [](char32_t c) { return c < U' ' && c != U'\n'; });
        // A new entry is made only when the style differs from the last one listed, so an empty
        // pair of tags adds nothing. Going back to an earlier style lists it again.
        if (!(styles.back().color == stack.back().color && styles.back().bold == stack.back().bold))
            styles.push_back(stack.back());
        plain += piece;
        styleOf.insert(styleOf.end(), piece.size(), static_cast<std::uint16_t>(styles.size() - 1));
        i += run.size();
    }
}

// A space stays with the primary font even when that lacks it, and so does a character neither
// font has. Only the direct fallback is asked, not the fallback's own.
const Font* FontFor(const Font& primary, char32_t c) {
    if (primary.HasGlyph(c) || IsSpace(c)) return &primary;
    const Font* fallback = primary.GetFallback();
    return fallback && fallback->HasGlyph(c) ? fallback : &primary;
}

/// Shapes one paragraph (no line breaks inside), split into runs by font.
void ShapeParagraph(const Font& primary, const std::u32string& plain, std::size_t begin, std::size_t end,
                    std::vector<ShapedGlyph>& out) {
    static hb_buffer_t* buffer = hb_buffer_create();
    std::size_t runStart = begin;
    while (runStart < end) {
        const Font* font = FontFor(primary, plain[runStart]);
        std::size_t runEnd = runStart + 1;
        while (runEnd < end && FontFor(primary, plain[runEnd]) == font) ++runEnd;
        hb_buffer_clear_contents(buffer);
        // The whole text goes in, with the run marked by offset and length. HarfBuzz then sees the
        // neighbouring characters as context, and clusters come out as indices into all of
        // `plain`, which the `styleOf` lookups rely on.
        hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(plain.data()),
                            static_cast<int>(plain.size()), static_cast<unsigned>(runStart),
                            static_cast<int>(runEnd - runStart));
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(static_cast<hb_font_t*>(font->GetShaper()), buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
        for (unsigned g = 0; g < count; ++g)
            out.push_back({font,
                           infos[g].codepoint,
                           infos[g].cluster,
                           positions[g].x_advance / 64.0f,
                           {positions[g].x_offset / 64.0f, positions[g].y_offset / 64.0f}});
        runStart = runEnd;
    }
}

/// Everything about a text that does not depend on its size.
struct Shaped {
    std::u32string plain;
    std::vector<std::uint16_t> styleOf;
    std::vector<Style> styles;
    std::vector<ShapedGlyph> glyphs;
    std::vector<std::size_t> paragraphEnds;  // glyph index where each paragraph ends
};

void Shape(const Font& font, const TextSettings& settings, std::string_view utf8, Shaped& shaped) {
    shaped.plain.clear();
    shaped.styleOf.clear();
    shaped.glyphs.clear();
    shaped.paragraphEnds.clear();
    Parse(utf8, settings.richText, ToColor32(settings.color), shaped.plain, shaped.styleOf, shaped.styles);
    std::size_t start = 0;
    // Runs one past the end so that the last paragraph is closed as well. Empty text gives one
    // empty paragraph, "a\n" gives two, and a blank line repeats the previous end.
    for (std::size_t i = 0; i <= shaped.plain.size(); ++i) {
        if (i < shaped.plain.size() && shaped.plain[i] != '\n') continue;
        ShapeParagraph(font, shaped.plain, start, i, shaped.glyphs);
        shaped.paragraphEnds.push_back(shaped.glyphs.size());
        start = i + 1;
    }
}

/// Breaks the shaped text into lines at `size`, wrapping in `width` when it is positive.
void Wrap(const Shaped& shaped, const TextSettings& settings, float size, float width, std::vector<Line>& lines) {
    lines.clear();
    const float scale = size / Font::kBaseSize;
    const float spacing = settings.letterSpacing * size;
    // At size 24 the scale is 0.5, so a glyph 26 wide at the base size takes 13 pixels, and 2 *
    // 0.025 * 24 = 1.2 more when bold. `Layout` moves its pen by the same sum; if the two
    // differed, measured widths would not match the drawn lines.
    const auto advanceOf = [&](const ShapedGlyph& g) {
        const bool bold = shaped.styles[shaped.styleOf[g.cluster]].bold;
        return g.advance * scale + spacing + (bold ? 2 * kBoldGrowth * size : 0);
    };
    const auto charOf = [&](std::size_t glyph) { return shaped.plain[shaped.glyphs[glyph].cluster]; };
    // The width of [begin, end) without trailing spaces and the last glyph's letter spacing.
    const auto measure = [&](std::size_t begin, std::size_t end) {
        while (end > begin && IsSpace(charOf(end - 1))) --end;
        float w = 0;
        for (std::size_t i = begin; i < end; ++i) w += advanceOf(shaped.glyphs[i]);
        return end > begin ? w - spacing : 0.0f;
    };

    std::size_t paragraphStart = 0;
    for (const std::size_t paragraphEnd : shaped.paragraphEnds) {
        std::size_t lineStart = paragraphStart;
        std::size_t lastBreak = 0;  // glyph index a new line may start at, 0 for none yet
        float pen = 0;
        for (std::size_t i = paragraphStart; i < paragraphEnd; ++i) {
            const char32_t c = charOf(i);
            // A line may start at a character after a space, on either side of a CJK character, or
            // after a path separator. Spaces are no start, so they stay at the end of the line
            // before, where `measure` leaves them out. A separator that itself opens the line
            // gives no break, so "/usr" is not split after its slash.
            if (i > lineStart && !IsClosing(c) && !IsSpace(c) &&
                (IsSpace(charOf(i - 1)) || IsCjk(c) || IsCjk(charOf(i - 1)) ||
                 (i - 1 > lineStart && BreaksAfter(charOf(i - 1), c))))
                lastBreak = i;
            pen += advanceOf(shaped.glyphs[i]);
            // The glyph's own letter spacing does not count, and a space may hang over the edge.
            // The first glyph of a line is accepted at any width, so each broken line holds at
            // least one and the loop moves on even in a very narrow box.
            if (width <= 0 || IsSpace(c) || pen - spacing <= width + kFitSlack || i == lineStart) continue;
            // Overflows: break at the last opportunity, or inside a word too long for a line.
            const std::size_t breakAt = lastBreak > lineStart ? lastBreak : i;
            lines.push_back({lineStart, breakAt, measure(lineStart, breakAt)});
            lineStart = breakAt;
            lastBreak = 0;
            // The glyphs from the break up to `i` now belong to the new line, so their advances
            // are summed again. No later break lies among them, as `breakAt` was the latest.
            pen = 0;
            for (std::size_t k = lineStart; k <= i; ++k) pen += advanceOf(shaped.glyphs[k]);
        }
        // Added for an empty paragraph too, so a blank line keeps its height.
        lines.push_back({lineStart, paragraphEnd, measure(lineStart, paragraphEnd)});
        paragraphStart = paragraphEnd;
    }
}

float LineHeight(const Font& font, const TextSettings& settings, float size) {
    return (font.GetAscender() - font.GetDescender()) * size / Font::kBaseSize * settings.lineSpacing;
}

glm::vec2 BlockSize(const std::vector<Line>& lines, float lineHeight) {
    float width = 0;
    for (const Line& line : lines) width = std::max(width, line.width);
    return {width, lines.size() * lineHeight};
}

bool Fits(glm::vec2 block, glm::vec2 box) {
    return (box.x <= 0 || block.x <= box.x + kFitSlack) && (box.y <= 0 || block.y <= box.y + kFitSlack);
}

Shaped& Scratch() {
    static Shaped shaped;
    return shaped;
}

std::vector<Line>& ScratchLines() {
    static std::vector<Line> lines;
    return lines;
}

}  // namespace

// Uses the same tag reader as `Parse`, so the tags that vanish from rich text are the ones that
// vanish here. The stack only serves the reader, which needs one entry to look at.
std::string TextLayout::StripTags(std::string_view utf8) {
    std::string out;
    std::vector<Style> stack{{}};
    for (std::size_t i = 0; i < utf8.size();) {
        if (utf8[i] == '<')
            if (const std::size_t length = ReadTag(utf8.substr(i), stack)) {
                i += length;
                continue;
            }
        out.push_back(utf8[i++]);
    }
    return out;
}

void TextLayout::Layout(const TextSettings& settings, std::string_view utf8, glm::vec2 boxSize, TextLayoutResult& out) {
    out.glyphs.clear();
    out.size = {0, 0};
    out.lineCount = 0;
    out.characterCount = 0;
    out.overflows = false;
    const Font* font = settings.font ? settings.font : Fonts::Default();
    out.fontSize = settings.autoSize ? settings.maxSize : settings.size;
    if (!font) return;

    Shaped& shaped = Scratch();
    Shape(*font, settings, utf8, shaped);
    out.characterCount = static_cast<int>(shaped.plain.size());
    std::vector<Line>& lines = ScratchLines();
    const float wrapWidth = settings.wrap ? boxSize.x : 0;

    const auto tryLayout = [&](float size) {
        Wrap(shaped, settings, size, wrapWidth, lines);
        return Fits(BlockSize(lines, LineHeight(*font, settings, size)), boxSize);
    };
    float size = out.fontSize;
    bool fits = tryLayout(size);
    if (settings.autoSize && !fits) {
        float lo = std::min(settings.minSize, settings.maxSize), hi = settings.maxSize;
        fits = tryLayout(lo);
        // Bisection in which `lo` fits and `hi` does not. Ten halvings shrink a range of 32
        // pixels, say 12 to 44, to about 0.03.
        if (fits) {
            for (int step = 0; step < kFitSteps; ++step) {
                const float mid = (lo + hi) / 2;
                (tryLayout(mid) ? lo : hi) = mid;
            }
            // The last size tried may have been too large, and `lines` still holds its breaks.
            // Wrapping again at `lo` makes them match the size that is used.
            fits = tryLayout(lo);
        }
        size = lo;
    }
    out.fontSize = size;
    out.overflows = !fits;

    const float scale = size / Font::kBaseSize;
    const float lineHeight = LineHeight(*font, settings, size);
    const glm::vec2 block = BlockSize(lines, lineHeight);
    out.size = block;
    out.lineCount = static_cast<int>(lines.size());
    const glm::vec2 box(boxSize.x > 0 ? boxSize.x : block.x, boxSize.y > 0 ? boxSize.y : block.y);

    const int column = static_cast<int>(settings.align) % 3;  // left, centre, right
    const int row = static_cast<int>(settings.align) / 3;     // top, middle, bottom
    // Heights count up from the box's bottom: with a box of 100 and a block of 40, the block's top
    // lies at 100, 70 or 40. An `align` value of 5 is row 1, column 2, so middle right.
    const float blockTop = row == 0 ? box.y : row == 1 ? (box.y + block.y) / 2 : block.y;
    const float spacing = settings.letterSpacing * size;
    const float ascender = font->GetAscender() * scale;
    // Lines are centred on the font's full height, whatever the line spacing.
    const float extra = lineHeight - (font->GetAscender() - font->GetDescender()) * scale;

    GlyphAtlas& atlas = GlyphAtlas::Get();
    for (std::size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        // Half of `extra` goes above the text. A line height of 60 for a font 50 high leaves 10: 5
        // above the ascender and 5 below the descender. Tight spacing makes it negative, and lines
        // overlap.
        const float baseline = blockTop - extra / 2 - ascender - static_cast<float>(l) * lineHeight;
        float pen = column == 0 ? 0 : column == 1 ? (box.x - line.width) / 2 : box.x - line.width;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const ShapedGlyph& g = shaped.glyphs[i];
            const Style& style = shaped.styles[shaped.styleOf[g.cluster]];
            const float grow = style.bold ? kBoldGrowth * size : 0;
            const Glyph& field = atlas.Find(*g.font, g.glyph);
            if (field.page) {
                // `grow` moves a bold glyph right by half of its extra advance, so that it
                // thickens evenly to both sides. The quad keeps its size, as the thickening comes
                // from the lower edge in `EmitText`.
                const glm::vec2 topLeft = glm::vec2(pen + grow, baseline) + (g.offset + field.offset) * scale;
                const glm::vec2 bottomRight = topLeft + glm::vec2(field.size.x, -field.size.y) * scale;
                GlyphQuad quad;
                // Bottom left, bottom right, top right, top left: `EmitText` lists its texture
                // coordinates in this same order.
                quad.corners[0] = {topLeft.x, bottomRight.y};
                quad.corners[1] = bottomRight;
                quad.corners[2] = {bottomRight.x, topLeft.y};
                quad.corners[3] = topLeft;
                std::fill(std::begin(quad.colors), std::end(quad.colors), style.color);
                quad.uvMin = field.uvMin;
                quad.uvMax = field.uvMax;
                quad.page = field.page;
                quad.index = static_cast<int>(g.cluster);
                quad.line = static_cast<int>(l);
                quad.bold = style.bold;
                out.glyphs.push_back(quad);
            }
            // Outside the test for a page, since glyphs with nothing to draw, such as spaces,
            // still move the pen.
            pen += g.advance * scale + spacing + 2 * grow;
        }
    }
}

// Measures at `settings.size` even when the settings ask for auto sizing. The box height of 0 sets
// no limit, and a width of zero or less turns wrapping off.
glm::vec2 TextLayout::Measure(const TextSettings& settings, std::string_view utf8, float width) {
    TextSettings unboxed = settings;
    unboxed.autoSize = false;
    unboxed.wrap = width > 0;
    static TextLayoutResult result;
    Layout(unboxed, utf8, {width, 0}, result);
    return result.size;
}

void EmitText(const TextLayoutResult& layout, const TextSettings& settings, const glm::mat4& boxToWorld, DrawList& list,
              const DrawKey& key, std::vector<Vertex>& scratch, const GlyphModifier* modifier) {
    std::span<const GlyphQuad> glyphs = layout.glyphs;
    static std::vector<GlyphQuad> modified;
    if (modifier && *modifier) {
        modified.assign(glyphs.begin(), glyphs.end());
        (*modifier)(modified);
        glyphs = modified;
    }
    if (glyphs.empty()) return;

    // Edges in the field's units: distances are held at the base size.
    const float perEm = GlyphAtlas::kPerPixel * Font::kBaseSize;
    // One base-size pixel is 12.8 steps of the edge byte, so bold lowers the edge by 0.025 * 48 *
    // 12.8 = 15.36: from 128 to 113 after rounding.
    const float bold = kBoldGrowth * perEm;
    // Half the width goes outward from the glyph's edge, and the fill pass covers what lies
    // inside. A width of 0.1 em lowers the edge by 30.72, to 97.
    const float outline = settings.outlineWidth / 2 * perEm;
    const float minEdge = GlyphAtlas::kPerPixel;  // the field holds no more than its spread
    const Color32 outlineColor = ToColor32(settings.outlineColor), shadowColor = ToColor32(settings.shadowColor);
    const bool hasOutline = settings.outlineWidth > 0 && outlineColor.a > 0;
    const bool hasShadow = shadowColor.a > 0;
    const glm::vec2 shadowShift = settings.shadowOffset * layout.fontSize;

    // Each pass runs over the whole text before the next begins, so shadows and outlines are all
    // handed over before the first fill. The shadow takes on the outline's growth, to match the
    // outlined shape.
    struct Pass {
        bool on;
        float grow;
        glm::vec2 shift;
        const Color32* color;  // null: the glyph's own colours
    } const passes[] = {
        {hasShadow, hasOutline ? outline : 0, shadowShift, &shadowColor},
        {hasOutline, outline, {0, 0}, &outlineColor},
        {true, 0, {0, 0}, nullptr},
    };

    scratch.clear();
    const Texture* page = glyphs.front().page;
    const auto flush = [&] {
        list.AddQuads(key, page, Material::DistanceField, scratch);
        scratch.clear();
    };
    for (const Pass& pass : passes) {
        if (!pass.on) continue;
        for (const GlyphQuad& g : glyphs) {
            if (g.page != page) {
                flush();
                page = g.page;
            }
            const float edge = std::max(GlyphAtlas::kEdge - pass.grow - (g.bold ? bold : 0), minEdge);
            const auto edgeByte = static_cast<std::uint8_t>(std::lround(edge * 255));
            const glm::vec2 uvs[4] = {{g.uvMin.x, g.uvMax.y}, g.uvMax, {g.uvMax.x, g.uvMin.y}, g.uvMin};
            for (int c = 0; c < 4; ++c) {
                Color32 color = g.colors[c];
                if (pass.color) {
                    color = *pass.color;
                    // A glyph faded through its own colours fades its shadow and outline with it:
                    // 200 * 128 / 255 gives 100.
                    color.a = static_cast<std::uint8_t>(color.a * g.colors[c].a / 255);
                }
                Vertex v{glm::vec2(boxToWorld * glm::vec4(g.corners[c] + pass.shift, 0, 1)), uvs[c], color};
                v.param[0] = edgeByte;
                scratch.push_back(v);
            }
        }
    }
    flush();
}

}  // namespace torv
