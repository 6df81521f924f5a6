/*
 * Draws immediate-mode windows and overlays with Dear ImGui, keeping its working data in the one
 * State that S() returns. FilterPointer queues pointer events as they arrive; GuiPass::Run feeds
 * them to ImGui, calls OnGUI on the scene's components and finishes the draw data, which
 * GuiPass::Render hands to GuiRenderer. Controls need an open Window body, and windows and
 * overlays need a running pass; outside those the calls draw nothing. Callers give sizes in GUI
 * units, which are multiplied by the current scale on the way into ImGui and divided by it on the
 * way out. Hit tests and control lookups use the rectangles recorded by the last finished pass.
 */
#include "engine/gui/gui.h"

#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <SDL.h>
#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <deque>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/gui/gui_pass.h"
#include "engine/gui/gui_render.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene.h"

namespace torv::gui {
namespace {

// The atlas is rasterised once at this size; other sizes scale it.
constexpr float kAtlasPixels = 40;
// Size in GUI units for a style that sets none of its own; at scale 2 it comes out as 32 pixels.
constexpr int kBaseFontSize = 16;
/// The smallest a sized toggle draws its label, against the style's size.
constexpr float kSmallestToggleFit = 0.6f;
constexpr const char* kFontPath = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// One pointer change, queued by FilterPointer and used up by FeedInput, possibly some passes
// later.
struct PointerEvent {
    glm::vec2 pos;    // GUI coordinates: from the top left
    int button = -1;  // -1 a move, else 0 with `down`
    bool down = false;
    float wheel = 0;
};

// An open layout group; the innermost stands at the back of State::groups. Window puts a root
// group at index 0, which EndGroup and EndScrollView refuse to pop.
struct Group {
    bool horizontal = false;
    // True until BeforeItem has placed an item, so that the first one is not pulled onto the line
    // of whatever came before the group.
    bool first = true;
    float width = 0;  // fixed width in pixels, 0 for none
    float height = 0;
    const Style* style = nullptr;
    // Borrowed from State::splitters; null for a group without a style, which gets no background.
    ImDrawListSplitter* splitter = nullptr;
};

// What is remembered about a window from pass to pass, found by the id its caller gave.
struct WindowState {
    Rect rect;   // as the caller last gave it
    Rect moved;  // after dragging
    bool dragged = false;
    int depth = 0;
    // State::frame when Window last ran for this id; Run reads it to choose which windows to stack
    // and which to forget.
    int lastFrame = -1;
};

// A drawn control as FindControl and ListControls report it, with its text stripped of rich text
// tags.
struct Control {
    std::string text;
    Rect screen;  // pixels from the top left
};

// Shared by all the functions here without any lock, so calls have to come from one thread.
struct State {
    ImGuiContext* context = nullptr;
    ImFont* font = nullptr;
    glm::vec2 screen{720, 1280};
    // Pixels for one GUI unit. Run puts it back to 1 before each component.
    float scale = 1;
    int depth = 0;
    bool enabled = true;
    bool inWindow = false;
    bool inPass = false;
    // Tells Render whether the last pass left anything to draw, and Run whether one more pass is
    // needed to clear the screen.
    bool drewSomething = false;
    int frame = 0;
    // Starts at 0 in each window and goes up with each control, so ImGui ids follow the order of
    // the calls. A control that appears or vanishes shifts the ids of those after it.
    int controlId = 0;
    std::vector<Group> groups;
    // One for each nesting depth, made when first needed and then reused. They are held by pointer
    // so that growing the vector does not move a splitter that an open Group points to.
    std::vector<std::unique_ptr<ImDrawListSplitter>> splitters;
    std::map<int, WindowState> windows;
    int currentWindow = 0;
    std::deque<PointerEvent> pointer;
    // Whether the press of this pointer id began over a window; FilterPointer answers the moves
    // and the release that follow from it.
    std::map<int, bool> captured;
    // The first list is being filled during a pass while the second still answers hit tests; Run
    // copies one to the other at the end.
    std::vector<Rect> windowRects, lastWindowRects;  // pixels from the top left
    std::vector<Control> controls, lastControls;
    std::vector<std::pair<int, std::string>> scrollIds;
    Skin skin;
    bool skinMade = false;
    // Characters drawn that the first atlas lacked; the font is built anew with them before the
    // next pass. Each is asked for once, so one the font file lacks costs no more builds.
    std::vector<ImWchar> addedGlyphs;
    bool rebuildFont = false;
};

// Built on the first call, so callers do not depend on the order in which static objects are set
// up.
State& S() {
    static State state;
    return state;
}

// --- Fonts and the context ----------------------------------------------------------------------

void MakeSkin(Skin& skin) {
    const Color light{0.93f, 0.93f, 0.95f, 1};
    for (Style* s : {&skin.window, &skin.label, &skin.button, &skin.textField, &skin.textArea, &skin.box, &skin.toggle,
                     &skin.verticalScrollbar, &skin.verticalScrollbarThumb, &skin.horizontalScrollbar,
                     &skin.horizontalScrollbarThumb})
        s->textColor = light;
    skin.window.alignment = TextAnchor::UpperCenter;
    skin.label.wordWrap = true;
    skin.button.alignment = TextAnchor::MiddleCenter;
    skin.textArea.wordWrap = true;
    skin.box.alignment = TextAnchor::UpperCenter;
}

// Sets only what stays the same at all scales; Window pushes paddings and spacing itself.
// StyleColorsDark comes first because it writes the whole colour table and would undo the entries
// below.
void ApplyLook() {
    ImGuiStyle& style = ImGui::GetStyle();
    ImGui::StyleColorsDark(&style);
    style.WindowRounding = 6;
    style.FrameRounding = 4;
    style.GrabRounding = 4;
    style.ScrollbarRounding = 4;
    style.WindowBorderSize = 1;
    style.FrameBorderSize = 0;
    ImVec4* c = style.Colors;
    c[ImGuiCol_WindowBg] = {0.09f, 0.07f, 0.13f, 0.92f};
    c[ImGuiCol_ChildBg] = {0, 0, 0, 0};
    c[ImGuiCol_Border] = {0.55f, 0.45f, 0.75f, 0.6f};
    c[ImGuiCol_Button] = {0.32f, 0.24f, 0.48f, 1};
    c[ImGuiCol_ButtonHovered] = {0.42f, 0.32f, 0.62f, 1};
    c[ImGuiCol_ButtonActive] = {0.55f, 0.42f, 0.80f, 1};
    c[ImGuiCol_FrameBg] = {0.18f, 0.14f, 0.26f, 1};
    c[ImGuiCol_FrameBgHovered] = {0.24f, 0.19f, 0.34f, 1};
    c[ImGuiCol_FrameBgActive] = {0.28f, 0.22f, 0.40f, 1};
    c[ImGuiCol_CheckMark] = {0.98f, 0.82f, 0.35f, 1};
    c[ImGuiCol_SliderGrab] = {0.98f, 0.82f, 0.35f, 1};
    c[ImGuiCol_SliderGrabActive] = {1, 0.9f, 0.5f, 1};
    c[ImGuiCol_ScrollbarGrab] = {0.45f, 0.36f, 0.62f, 1};
}

/// The common Chinese set, punctuation and arrows, and every character added since.
const ImWchar* GlyphRanges() {
    // The atlas keeps a pointer to the ranges until it is built anew.
    static ImVector<ImWchar> ranges;
    // BuildRanges appends and ends with a zero. Without the clear, the old zero would come first
    // and the atlas would never read as far as the new ranges.
    ranges.clear();
    ImFontGlyphRangesBuilder builder;
    ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
    builder.AddRanges(atlas.GetGlyphRangesDefault());
    builder.AddRanges(atlas.GetGlyphRangesChineseSimplifiedCommon());
    // Pairs of first and last character, both included, ended by a zero.
    static const ImWchar extra[] = {0x2000, 0x206F, 0x2190, 0x21FF, 0x25A0, 0x25FF, 0x3000, 0x303F, 0xFF00, 0xFFEF, 0};
    builder.AddRanges(extra);
    for (ImWchar c : S().addedGlyphs) builder.AddChar(c);
    builder.BuildRanges(&ranges);
    return ranges.Data;
}

/// Asks for the characters of `text` that the font has no glyph for.
void NoteGlyphs(std::string_view text) {
    State& s = S();
    if (!s.font) return;
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end) {
        unsigned int c = 0;
        const int bytes = ImTextCharFromUtf8(&c, at, end);
        // A decoder that makes no progress would otherwise keep this loop running for good.
        if (bytes <= 0) break;
        at += bytes;
        // Skipping ASCII also skips newlines, which have no glyph and would ask for a needless
        // build. The upper limit is tested before the cast, which could cut a larger code point
        // down to a different character.
        if (c < 0x80 || c > IM_UNICODE_CODEPOINT_MAX || s.font->FindGlyphNoFallback(ImWchar(c))) continue;
        // The list stays sorted, so one binary search both finds a character already asked for and
        // gives the place for a new one.
        const auto place = std::lower_bound(s.addedGlyphs.begin(), s.addedGlyphs.end(), ImWchar(c));
        if (place != s.addedGlyphs.end() && *place == ImWchar(c)) continue;
        s.addedGlyphs.insert(place, ImWchar(c));
        s.rebuildFont = true;
    }
}

// ImGui's hook for copying, also used by SetClipboard. Without SDL video the text is dropped.
void Clipboard(void*, const char* text) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetClipboardText(text);
}
// ImGui's hook for pasting. The result points into a static string and holds until the next call;
// SDL's own copy is freed here. It is empty when SDL video is not running or SDL returns null.
const char* ClipboardText(void*) {
    static std::string held;
    held.clear();
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        if (char* text = SDL_GetClipboardText()) {
            held = text;
            SDL_free(text);
        }
    }
    return held.c_str();
}

/// Rasterises the atlas; the renderer uploads it anew at its next draw.
void BuildFont() {
    State& s = S();
    ImGuiIO& io = ImGui::GetIO();
    // Clear destroys the fonts, so the pointer to the old one is dropped along with them.
    io.Fonts->Clear();
    s.font = nullptr;
    ImFontConfig config;
    // One sample for each pixel: oversampling would multiply a texture that already holds
    // thousands of Chinese glyphs.
    config.OversampleH = 1;
    config.OversampleV = 1;
    config.PixelSnapH = true;
    std::error_code ec;
    static bool warned = false;
    // ImGui asserts when it cannot open a font file, so the path is tested first. With an error
    // code passed, a failed test reads as a missing file instead of throwing.
    if (std::filesystem::exists(kFontPath, ec))
        s.font = io.Fonts->AddFontFromFileTTF(kFontPath, kAtlasPixels, &config, GlyphRanges());
    if (!s.font) {
        // Warns once, since this function runs again each time new characters are asked for.
        if (!warned) Log::Warning("gui: {} is missing; the developer windows show Latin letters only", kFontPath);
        warned = true;
        // The built-in font is made at the atlas size as well, because FontScope works out its
        // scale from kAtlasPixels whichever font is loaded.
        config.SizePixels = kAtlasPixels;
        s.font = io.Fonts->AddFontDefault(&config);
    }
    // Lets the texture end near the last row in use instead of growing to the next power of two.
    // It has to be set before the next call, which lays the atlas out.
    io.Fonts->Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // Asked for its effect: this call builds the atlas. The pixels themselves are fetched again in
    // Render.
    io.Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    io.Fonts->SetTexID(static_cast<ImTextureID>(GuiRenderer::FontTexture()));
    s.rebuildFont = false;
    GuiRenderer::InvalidateAtlas();
}

// Makes the context, font and look on the first call and returns at once after that. The measuring
// functions call it too, so they work before the first pass.
void EnsureContext() {
    State& s = S();
    if (s.context) return;
    s.context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendPlatformName = "torv";
    io.BackendRendererName = "torv";
    // Allows ImGui to give draw commands a vertex offset, so that a list can outgrow what 16-bit
    // indices reach. The renderer must add that offset when it draws.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    io.ConfigInputTextCursorBlink = true;
    io.SetClipboardTextFn = Clipboard;
    io.GetClipboardTextFn = ClipboardText;
    // ImGui finds its named keys in KeysDown through this table. The entries are Key values
    // because FeedInput fills KeysDown by the same numbers.
    io.KeyMap[ImGuiKey_Tab] = int(Key::Tab);
    io.KeyMap[ImGuiKey_LeftArrow] = int(Key::Left);
    io.KeyMap[ImGuiKey_RightArrow] = int(Key::Right);
    io.KeyMap[ImGuiKey_UpArrow] = int(Key::Up);
    io.KeyMap[ImGuiKey_DownArrow] = int(Key::Down);
    io.KeyMap[ImGuiKey_PageUp] = int(Key::PageUp);
    io.KeyMap[ImGuiKey_PageDown] = int(Key::PageDown);
    io.KeyMap[ImGuiKey_Home] = int(Key::Home);
    io.KeyMap[ImGuiKey_End] = int(Key::End);
    io.KeyMap[ImGuiKey_Delete] = int(Key::Delete);
    io.KeyMap[ImGuiKey_Backspace] = int(Key::Backspace);
    io.KeyMap[ImGuiKey_Space] = int(Key::Space);
    io.KeyMap[ImGuiKey_Enter] = int(Key::Enter);
    io.KeyMap[ImGuiKey_Escape] = int(Key::Escape);
    io.KeyMap[ImGuiKey_A] = int(Key::A);
    io.KeyMap[ImGuiKey_C] = int(Key::C);
    io.KeyMap[ImGuiKey_V] = int(Key::V);
    io.KeyMap[ImGuiKey_X] = int(Key::X);
    io.KeyMap[ImGuiKey_Y] = int(Key::Y);
    io.KeyMap[ImGuiKey_Z] = int(Key::Z);

    BuildFont();
    ApplyLook();
    if (!s.skinMade) {
        MakeSkin(s.skin);
        s.skinMade = true;
    }
}

float PixelsOf(const Style* style) {
    const int size = style && style->fontSize > 0 ? style->fontSize : kBaseFontSize;
    return float(size) * S().scale;
}

/// Pushes the font at a style's size; pops in the destructor.
struct FontScope {
    /// `fit` below 1 draws the style's text that much smaller.
    explicit FontScope(const Style* style, float fit = 1) {
        ImFont* font = S().font;
        // All sizes share one ImFont, so a scope keeps the scale it found and puts it back at the
        // end.
        saved = font->Scale;
        // Size 16 at scale 2 wants 32 pixels from an atlas made at 40, hence a scale of 0.8. It
        // has to be set before PushFont, which works out the current font size from it.
        font->Scale = PixelsOf(style) * fit / kAtlasPixels;
        ImGui::PushFont(font);
    }
    ~FontScope() {
        ImGui::PopFont();
        S().font->Scale = saved;
    }
    float saved;
};

// Halves the alpha while the GUI is disabled, so 0.8 becomes 0.4 and the things painted by hand
// fade too.
ImU32 ToU32(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a * (S().enabled ? 1.f : 0.5f)});
}

// --- Rich text ----------------------------------------------------------------------------------

struct Run {
    std::string text;
    bool bold = false;
    // Left unset outside a color tag, which lets DrawText fall back to the style's colour.
    std::optional<Color> color;
};

// Splits text into runs at the b and color tags. Characters gather in `current`, and each known
// tag flushes them before it changes the state, so a run carries the look that held when it was
// read. Text without rich markup comes back as a single run, tags and all.
std::vector<Run> ParseRich(std::string_view text, bool rich) {
    std::vector<Run> runs;
    if (!rich) {
        runs.push_back({std::string(text)});
        return runs;
    }
    // A depth, not a flag: nested b tags need as many closing ones, and a stray closing tag stops
    // at 0. Colours work alike as a stack, where closing one brings back the colour around it.
    int bold = 0;
    std::vector<Color> colors;
    std::string current;
    auto flush = [&] {
        if (current.empty()) return;
        Run r{current, bold > 0};
        if (!colors.empty()) r.color = colors.back();
        runs.push_back(std::move(r));
        current.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                if (tag == "b") {
                    flush();
                    ++bold;
                } else if (tag == "/b") {
                    flush();
                    bold = std::max(0, bold - 1);
                } else if (tag.starts_with("color=")) {
                    flush();
                    std::string_view value = tag.substr(6);
                    // Either quote is cut if it is there. The emptiness is tested again for the
                    // second cut because a value made of one lone quote is used up by the first.
                    if (!value.empty() && (value.front() == '"' || value.front() == '\'')) value = value.substr(1);
                    if (!value.empty() && (value.back() == '"' || value.back() == '\'')) value.remove_suffix(1);
                    colors.push_back(ColorFromHex(value));
                } else if (tag == "/color") {
                    flush();
                    if (!colors.empty()) colors.pop_back();
                } else {
                    // An unknown tag stays as text. Only its opening bracket is added below and
                    // the scan goes on with the next character, so a known tag that starts further
                    // inside is still found.
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        current += text[i++];
    }
    flush();
    return runs;
}

// --- Layout -------------------------------------------------------------------------------------

struct Sizes {
    // Pixels, with 0 for a size that was not asked for.
    float width = 0, height = 0, minWidth = 0, minHeight = 0;
    // -1 when no option was given, else 0 or 1, so that a plain refusal can be told from silence.
    int expandWidth = -1, expandHeight = -1;
};

// Starts from the style's fixed size and then applies the options in order, so an option beats the
// style and a later one beats an earlier one of the same kind. A width of 100 at scale 1.5 becomes
// 150.
Sizes Read(const Style* style, Options options) {
    Sizes z;
    const float k = S().scale;
    if (style) {
        z.width = style->fixedWidth * k;
        z.height = style->fixedHeight * k;
    }
    for (const Option& o : options) {
        switch (o.kind) {
            case Option::Kind::Width:
                z.width = o.value * k;
                break;
            case Option::Kind::Height:
                z.height = o.value * k;
                break;
            case Option::Kind::MinWidth:
                z.minWidth = o.value * k;
                break;
            case Option::Kind::MinHeight:
                z.minHeight = o.value * k;
                break;
            case Option::Kind::ExpandWidth:
                z.expandWidth = o.value > 0;
                break;
            case Option::Kind::ExpandHeight:
                z.expandHeight = o.value > 0;
                break;
        }
    }
    return z;
}

bool Horizontal() {
    return !S().groups.empty() && S().groups.back().horizontal;
}

/// Places the next item after the previous one in the current group.
void BeforeItem() {
    State& s = S();
    if (s.groups.empty()) return;
    Group& g = s.groups.back();
    // ImGui moves to a new line after each item; SameLine takes that back for all but the first
    // item of a horizontal group.
    if (g.horizontal && !g.first) ImGui::SameLine();
    g.first = false;
}

/// The width a control takes: fixed, or the room left when it expands (the default in a vertical
/// group), or its natural width.
float WidthFor(const Sizes& z, float natural, bool expandsByDefault) {
    // A fixed width is final: not even the minimum width raises it.
    if (z.width > 0) return z.width;
    // An explicit option decides either way. Without one, a control expands only if that is its
    // default and the group is vertical.
    const bool expand = z.expandWidth >= 0 ? z.expandWidth == 1 : (expandsByDefault && !Horizontal());
    // Expanding never shrinks a control below its natural width: with 80 natural and 300 left it
    // takes 300, but with 50 left it stays at 80 and runs past the edge.
    float w = expand ? std::max(ImGui::GetContentRegionAvail().x, natural) : natural;
    return std::max(w, z.minWidth);
}

// Unlike a fixed width, a fixed height still gives way to the minimum: 20 with a minimum of 30
// gives 30.
float HeightFor(const Sizes& z, float natural) {
    return std::max(z.height > 0 ? z.height : natural, z.minHeight);
}

// Takes the rectangle of ImGui's last item, so it must be called before another item follows the
// control. A control with empty text is not recorded.
void Remember(std::string_view text) {
    if (text.empty()) return;
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    S().controls.push_back({std::string(text), {a.x, a.y, b.x - a.x, b.y - a.y}});
}

// Drops the known tags and keeps everything else, which is the form in which rich text is measured
// and recorded.
std::string PlainText(std::string_view text) {
    std::string out;
    for (const Run& r : ParseRich(text, true)) out += r.text;
    return out;
}

/// Draws rich text in a box, aligned; the caller has placed the cursor.
void DrawText(ImDrawList* list, ImVec2 at, ImVec2 box, std::string_view text, const Style* style) {
    NoteGlyphs(text);
    // No style means rich text on, the label skin's colour, and text at the left in the middle of
    // the height.
    const bool rich = !style || style->richText;
    const Color base = style ? style->textColor : S().skin.label.textColor;
    const TextAnchor align = style ? style->alignment : TextAnchor::MiddleLeft;
    const float px = PixelsOf(style);
    ImFont* font = S().font;
    const bool wrap = style && style->wordWrap;
    // The pieces below point into this vector, so it must not change while they are in use.
    std::vector<Run> runs = ParseRich(text, rich);
    // Lay out into lines of runs.
    struct Piece {
        std::string text;
        const Run* run;
        float width;
    };
    // Lines and widths grow together; the last width is how far the current line is filled.
    std::vector<std::vector<Piece>> lines(1);
    std::vector<float> widths(1, 0);
    auto newLine = [&] {
        lines.emplace_back();
        widths.push_back(0);
    };
    for (const Run& run : runs) {
        std::string_view rest = run.text;
        while (!rest.empty()) {
            const size_t nl = rest.find('\n');
            std::string_view part = rest.substr(0, nl);
            while (!part.empty()) {
                // A pixel of slack: the box was measured from the same text, rounding aside.
                const float room = wrap ? box.x - widths.back() + 1 : FLT_MAX;
                const char* end = part.data() + part.size();
                // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): the end goes with it
                const char* cut = wrap ? font->CalcWordWrapPositionA(px / font->FontSize, part.data(), end, room) : end;
                // Nothing more fits after what the line already holds, so the same part is tried
                // again on an empty line.
                if (cut == part.data() && widths.back() > 0) {
                    newLine();
                    continue;
                }
                if (cut == part.data()) ++cut;  // one glyph wider than the box
                const std::string_view piece = part.substr(0, size_t(cut - part.data()));
                // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): the end goes with it
                const float w = font->CalcTextSizeA(px, FLT_MAX, 0, piece.data(), piece.data() + piece.size()).x;
                lines.back().push_back({std::string(piece), &run, w});
                widths.back() += w;
                part.remove_prefix(piece.size());
                // The part was cut by wrapping. Blanks at the break are dropped so that the next
                // line does not start indented.
                if (!part.empty()) {
                    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
                    newLine();
                }
            }
            if (nl == std::string_view::npos) break;
            // A newline opens a line even when nothing follows it: an "a" and a newline make two
            // lines, which is also how TextSize counts them.
            rest.remove_prefix(nl + 1);
            newLine();
        }
    }
    // The same factor as in TextSize, so that lines split by newlines are drawn as far apart as
    // they were measured.
    const float lineHeight = px * 1.15f;
    const float total = lineHeight * float(lines.size());
    float y = at.y;
    // One line at 20 pixels is 23 high, so in a box of 40 it moves down by 8.5. The clamp keeps
    // text taller than its box from starting above it.
    if (align == TextAnchor::MiddleLeft || align == TextAnchor::MiddleCenter) y += std::max(0.f, (box.y - total) / 2);
    for (size_t i = 0; i < lines.size(); ++i) {
        float x = at.x;
        if (align == TextAnchor::UpperCenter || align == TextAnchor::MiddleCenter)
            x += std::max(0.f, (box.x - widths[i]) / 2);
        for (const Piece& p : lines[i]) {
            const ImU32 col = ToU32(p.run->color.value_or(base));
            list->AddText(font, px, {x, y}, col, p.text.c_str());
            // Bold is the same text drawn again a little to the right: 2 pixels at size 48, and
            // never less than 1.
            if (p.run->bold) list->AddText(font, px, {x + std::max(1.f, px / 24), y}, col, p.text.c_str());
            x += p.width;
        }
        y += lineHeight;
    }
}

// Measures in pixels, with tags removed when the style reads them. A wrap width of 0 means no
// wrapping, and a null style stands for the label skin. The reduced size of a FontScope plays no
// part here.
ImVec2 TextSize(std::string_view text, const Style* style, float wrapWidth) {
    Style probe = style ? *style : S().skin.label;
    const float px = PixelsOf(&probe);
    ImFont* font = S().font;
    const std::string plain = probe.richText ? PlainText(text) : std::string(text);
    const float wrap = probe.wordWrap && wrapWidth > 0 ? wrapWidth : 0;
    ImVec2 size = font->CalcTextSizeA(px, FLT_MAX, wrap, plain.c_str(), plain.c_str() + plain.size());
    int lines = 1 + int(std::count(plain.begin(), plain.end(), '\n'));
    // ImGui counts a line as high as the font, while DrawText spaces lines wider. Two lines split
    // by a newline at 20 pixels therefore measure 46, not 40.
    size.y = std::max(size.y, px * 1.15f * float(lines));
    return size;
}

// Has to be paired with PopEnabled, and the enabled flag must not change in between, since both
// look at it to decide whether to act.
void PushEnabled() {
    if (!S().enabled) ImGui::BeginDisabled(true);
}
void PopEnabled() {
    if (!S().enabled) ImGui::EndDisabled();
}

// Serves Button and RepeatButton. ImGui's button supplies the frame and the behaviour under a
// hidden label, and DrawText paints the text over it, which is what allows styles and rich text.
// With `held` it returns true in each pass while pressed, otherwise once on release.
bool ButtonLike(std::string_view text, const Style* style, Options options, bool held) {
    if (!S().inWindow) return false;
    const Style* st = style ? style : &S().skin.button;
    const Sizes z = Read(st, options);
    FontScope font(st);
    const ImVec2 natural = TextSize(text, st, 0);
    const ImVec2 pad = ImGui::GetStyle().FramePadding;
    const float w = WidthFor(z, natural.x + pad.x * 2, true);
    const float h = HeightFor(z, natural.y + pad.y * 2);
    BeforeItem();
    // The hidden label is the same for all these buttons, so the pushed number is what tells them
    // apart.
    ImGui::PushID(++S().controlId);
    PushEnabled();
    // Read before the button is placed, which moves the cursor on; the text is drawn from here.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const bool clicked = ImGui::Button("##b", {w, h});
    const bool active = ImGui::IsItemActive();
    DrawText(ImGui::GetWindowDrawList(), {at.x + pad.x, at.y}, {w - pad.x * 2, h}, text, st);
    PopEnabled();
    ImGui::PopID();
    Remember(PlainText(text));
    return (held ? active : clicked) && S().enabled;
}

}  // namespace

// --- Styles -------------------------------------------------------------------------------------

float Style::CalcHeight(std::string_view text, float width) const {
    // Width and result are in GUI units while the measuring is done in pixels. Wrapping is forced
    // on in a copy, so the style itself is left alone.
    EnsureContext();
    const float scale = S().scale;
    Style probe = *this;
    probe.wordWrap = true;
    return TextSize(text, &probe, width * scale).y / scale;
}

glm::vec2 Style::CalcSize(std::string_view text) const {
    EnsureContext();
    const float scale = S().scale;
    // Wrapping is off in the copy, so only newlines in the text add lines.
    Style probe = *this;
    probe.wordWrap = false;
    const ImVec2 size = TextSize(text, &probe, 0);
    return {size.x / scale, size.y / scale};
}

Skin& GetSkin() {
    State& s = S();
    // This may run before there is a context. The flag keeps EnsureContext from later writing the
    // defaults over what a caller has changed.
    if (!s.skinMade) {
        MakeSkin(s.skin);
        s.skinMade = true;
    }
    return s.skin;
}

// --- The pass -----------------------------------------------------------------------------------

glm::vec2 ScreenSize() {
    // In pixels, as last passed to Run, and not divided by the scale.
    return S().screen;
}
void SetScale(float scale) {
    // The floor keeps the many divisions by the scale away from zero and negative numbers.
    S().scale = std::max(0.05f, scale);
}
float GetScale() {
    return S().scale;
}
// Window copies the depth when it is called, so set it first. Windows of lower depth end up on
// top.
void SetDepth(int depth) {
    S().depth = depth;
}
// Holds until it is changed or the next component begins. Disabled controls are drawn faded and
// hand back the value they were given.
void SetEnabled(bool enabled) {
    S().enabled = enabled;
}
bool IsEnabled() {
    return S().enabled;
}

// ImGui updates its own answer only when a new frame starts, so a press held since it began over a
// window is counted as well. The caller's current context is put back.
bool WantsPointer() {
    if (!S().context) return false;
    ImGuiContext* saved = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(S().context);
    const bool wants = ImGui::GetIO().WantCaptureMouse;
    ImGui::SetCurrentContext(saved);
    return wants || std::ranges::any_of(S().captured, [](const auto& c) { return c.second; });
}

bool WantsKeyboard() {
    return S().context && ImGui::GetIO().WantTextInput;
}

// --- Windows ------------------------------------------------------------------------------------

Rect Window(int id, Rect rect, const std::function<void(int)>& body, std::string_view title, const Style* style) {
    State& s = S();
    // Windows do not nest, and outside the pass there is no ImGui frame to draw in. The body does
    // not run then, and the caller gets its rectangle back.
    if (!s.inPass || s.inWindow) return rect;
    const Style* st = style ? style : &s.skin.window;
    WindowState& w = s.windows[id];
    if (w.lastFrame != s.frame - 1 && w.lastFrame != s.frame) w.dragged = false;
    // The caller's rectangle counts only when it changes. A caller that passes x 10 in each pass
    // finds the window still at 15 after a drag of 5, and passing the returned rectangle back
    // works equally well.
    if (!(w.rect == rect)) {
        w.rect = rect;
        w.moved = rect;
    }
    w.lastFrame = s.frame;
    w.depth = s.depth;
    const float k = s.scale;
    ImGui::SetNextWindowPos({w.moved.x * k, w.moved.y * k}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({w.moved.width * k, w.moved.height * k}, ImGuiCond_Always);
    // Run looks windows up by this very name to stack them, so the two formats must stay the same.
    const std::string name = fmt::format("##window{}", id);
    // Pushed for each window because the scale may differ between them. Controls in the body read
    // these values back from the style, and the count in PopStyleVar below must match the pushes.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {6 * k, 4 * k});
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {4 * k, 3 * k});
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, {4 * k, 3 * k});
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, 10 * k);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowMinSize, {1, 1});
    // ImGui's title bar and its own moving are off: the title is painted below, and DragWindow
    // changes the place.
    constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                       ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoScrollbar |
                                       ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoFocusOnAppearing;
    const bool open = ImGui::Begin(name.c_str(), nullptr, flags);
    const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    s.windowRects.push_back({pos.x, pos.y, size.x, size.y});
    if (open) {
        s.drewSomething = true;
        s.inWindow = true;
        s.currentWindow = id;
        s.controlId = 0;
        // The root group, vertical and still without items.
        s.groups.assign(1, Group{});
        {
            // The scope closes before the body runs, so the title's size does not carry over to
            // the controls.
            FontScope font(st);
            DrawText(ImGui::GetWindowDrawList(), {pos.x, pos.y + 2 * k}, {size.x, 22 * k}, title, st);
        }
        ImGui::SetCursorPos({0, 0});
        ImGui::Dummy({0, 0});
        // The title was only painted and takes no room in the layout. The body starts at the
        // padding and has to leave space for the title itself.
        ImGui::SetCursorPos(ImGui::GetStyle().WindowPadding);
        ImGui::BeginGroup();
        body(id);
        ImGui::EndGroup();
        s.groups.clear();
        s.inWindow = false;
    }
    // ImGui wants an End for each Begin, even one that returned false, so this stays outside the
    // branch.
    ImGui::End();
    ImGui::PopStyleVar(5);
    // The window may have been closed from its own body; its last rectangle still stands.
    auto it = s.windows.find(id);
    // Includes a drag made in the body just now, although the window itself is drawn there only
    // from the next pass.
    return it == s.windows.end() ? rect : it->second.moved;
}

// Makes an area, given in the window's own units, a handle that moves the window. It must be
// called from that window's body.
void DragWindow(Rect area) {
    State& s = S();
    if (!s.inWindow) return;
    const float k = s.scale;
    // Saved and put back, so the handle takes no room and the next control stands where it would
    // have stood without it.
    const ImVec2 saved = ImGui::GetCursorPos();
    ImGui::SetCursorPos({area.x * k, area.y * k});
    ImGui::PushID("drag");
    const ImVec2 avail = ImGui::GetWindowSize();
    // Cut at the window's right edge, so a caller may pass a very large width: in a window of 300
    // pixels, an area starting at 20 gets at most 280.
    const float width = std::min(area.width * k, avail.x - area.x * k);
    ImGui::SetItemAllowOverlap();
    ImGui::InvisibleButton("##drag", {std::max(1.f, width), std::max(1.f, area.height * k)});
    ImGui::SetItemAllowOverlap();
    // The press itself may jump the pointer: only moves after it drag.
    if (ImGui::IsItemActive() && ImGui::GetIO().MouseDownDuration[0] > 0) {
        const ImVec2 delta = ImGui::GetIO().MouseDelta;
        // Changes only the remembered place, which Window applies at its next call. Mouse movement
        // is in pixels, so 30 of them at scale 2 move the window by 15 units.
        WindowState& w = s.windows[s.currentWindow];
        w.moved.x += delta.x / k;
        w.moved.y += delta.y / k;
        w.dragged = true;
    }
    ImGui::PopID();
    ImGui::SetCursorPos(saved);
}

// Paints on the background list, behind the windows and outside the layout. It needs a running
// pass but no window, and the text is not recorded for FindControl.
void LabelAt(Rect rect, std::string_view text, const Style* style) {
    State& s = S();
    if (!s.inPass) return;
    s.drewSomething = true;
    const float k = s.scale;
    const Style* st = style ? style : &s.skin.label;
    DrawText(ImGui::GetBackgroundDrawList(), {rect.x * k, rect.y * k}, {rect.width * k, rect.height * k}, text, st);
}

// Drawn behind the windows like LabelAt. At scale 2 a rectangle at x 10 with width 20 spans pixels
// 20 to 60, and its line is twice as thick.
void RectOutlineAt(Rect rect, const Color& color, float thickness) {
    State& s = S();
    if (!s.inPass) return;
    s.drewSomething = true;
    const float k = s.scale;
    ImGui::GetBackgroundDrawList()->AddRect({rect.x * k, rect.y * k},
                                            {(rect.x + rect.width) * k, (rect.y + rect.height) * k}, ToU32(color), 0, 0,
                                            thickness * k);
}

void LineAt(glm::vec2 from, glm::vec2 to, const Color& color, float thickness) {
    State& s = S();
    if (!s.inPass) return;
    s.drewSomething = true;
    const float k = s.scale;
    ImGui::GetBackgroundDrawList()->AddLine({from.x * k, from.y * k}, {to.x * k, to.y * k}, ToU32(color),
                                            thickness * k);
}

// --- Layout -------------------------------------------------------------------------------------

namespace {

void BeginGroup(bool horizontal, const Style* style, Options options) {
    State& s = S();
    if (!s.inWindow) return;
    // Runs before the push, because the new group is itself an item of the group around it.
    BeforeItem();
    const Sizes z = Read(style, options);
    Group g{horizontal, true, z.width, z.height, style, nullptr};
    if (style) {
        while (s.splitters.size() <= s.groups.size()) s.splitters.push_back(std::make_unique<ImDrawListSplitter>());
        // Chosen by the depth before the push, so no two open groups share a splitter.
        g.splitter = s.splitters[s.groups.size()].get();
        // The size of the background is known only at the end of the group. The contents therefore
        // go to channel 1, and EndGroup later paints channel 0 beneath them.
        g.splitter->Split(ImGui::GetWindowDrawList(), 2);
        g.splitter->SetCurrentChannel(ImGui::GetWindowDrawList(), 1);
    }
    ImGui::BeginGroup();
    s.groups.push_back(g);
}

void EndGroup() {
    State& s = S();
    // Leaves the window's root group in place if there are more ends than begins.
    if (!s.inWindow || s.groups.size() <= 1) return;
    const Group g = s.groups.back();
    s.groups.pop_back();
    const ImVec2 start = ImGui::GetItemRectMin();
    (void)start;
    ImGui::EndGroup();
    // After ImGui's EndGroup the whole group counts as the last item, so this is the box around
    // all it holds.
    ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    if ((g.width > 0 && b.x - a.x < g.width) || (g.height > 0 && b.y - a.y < g.height)) {
        // Fill the fixed size, then take the group as one item again.
        ImGui::SetCursorScreenPos(a);
        // Contents 150 wide in a group fixed at 200 give an item of 200; contents larger than the
        // fixed size are left as they are.
        ImGui::Dummy({std::max(g.width, b.x - a.x), std::max(g.height, b.y - a.y)});
        b = ImGui::GetItemRectMax();
    }
    if (g.splitter) {
        ImDrawList* list = ImGui::GetWindowDrawList();
        g.splitter->SetCurrentChannel(list, 0);
        const float k = s.scale;
        list->AddRectFilled(a, b, ImGui::GetColorU32(ImGuiCol_FrameBg, 0.6f), 3 * k);
        list->AddRect(a, b, ImGui::GetColorU32(ImGuiCol_Border), 3 * k);
        // Joins the channels in order, which puts the background under the contents.
        g.splitter->Merge(list);
    }
}

}  // namespace

void BeginVertical(const Style* style, Options options) {
    BeginGroup(false, style, options);
}
// Does the same as EndHorizontal: the kind of group is known from the stack, so begins and ends
// only have to nest properly.
void EndVertical() {
    EndGroup();
}
void BeginHorizontal(const Style* style, Options options) {
    BeginGroup(true, style, options);
}
void EndHorizontal() {
    EndGroup();
}

void Space(float pixels) {
    if (!S().inWindow) return;
    BeforeItem();
    const float k = S().scale;
    // Runs across in a horizontal group and down otherwise. ImGui's item spacing is added on top
    // of it.
    ImGui::Dummy(Horizontal() ? ImVec2{pixels * k, 0} : ImVec2{0, pixels * k});
}

// Width in GUI units still free for the next control, and 0 when nothing is left or no window is
// open.
float RoomLeft() {
    State& s = S();
    if (!s.inWindow) return 0;
    float room = ImGui::GetContentRegionAvail().x;
    if (Horizontal() && !s.groups.back().first) {
        // The cursor stands on the next line until the next control calls for the same one.
        const float right = ImGui::GetWindowPos().x + ImGui::GetWindowContentRegionMax().x;
        // With the right edge at 300, the last item ending at 180 and a spacing of 4, 116 pixels
        // are left, because SameLine will put in the spacing first.
        room = right - ImGui::GetItemRectMax().x - ImGui::GetStyle().ItemSpacing.x;
    }
    return std::max(0.f, room) / s.scale;
}

// In a window this gives 4 at any scale, since Window pushed 4 times the scale. Elsewhere it is
// the context's own spacing divided by the scale.
float ItemGap() {
    EnsureContext();
    return ImGui::GetStyle().ItemSpacing.x / S().scale;
}

float WindowPadding() {
    EnsureContext();
    return ImGui::GetStyle().WindowPadding.y / S().scale;
}

void FlexibleSpace() {
    if (!S().inWindow) return;
    BeforeItem();
    ImGui::Dummy({0, 0});
}

glm::vec2 BeginScrollView(glm::vec2 scroll, Options options) {
    State& s = S();
    if (!s.inWindow) return scroll;
    BeforeItem();
    const Sizes z = Read(nullptr, options);
    const ImVec2 avail = ImGui::GetContentRegionAvail();
    // Without a fixed size the view takes the room that is left. The height is at least one pixel
    // because ImGui reads zero and negative sizes as measured from the remaining room.
    const ImVec2 size{z.width > 0 ? z.width : avail.x, z.height > 0 ? z.height : std::max(avail.y, 1.f)};
    char key[16];
    // Writes the number without allocating. No terminator is added, so the id is made from both
    // ends of the text.
    const char* keyEnd = std::to_chars(key, key + sizeof key, ++s.controlId).ptr;
    ImGui::BeginChild(ImGui::GetID(key, keyEnd), size, false,
                      ImGuiWindowFlags_HorizontalScrollbar | ImGuiWindowFlags_NoSavedSettings);
    const float k = s.scale;
    // The caller owns the position: take it when it differs from what the view has.
    if (std::abs(ImGui::GetScrollX() - scroll.x * k) > 0.5f) ImGui::SetScrollX(scroll.x * k);
    if (std::abs(ImGui::GetScrollY() - scroll.y * k) > 0.5f) ImGui::SetScrollY(scroll.y * k);
    // Dragging inside the view scrolls it, as a finger would.
    if (ImGui::IsWindowHovered() && ImGui::GetIO().MouseDownDuration[0] > 0 &&
        ImGui::IsMouseDragging(ImGuiMouseButton_Left, 4 * k) && !ImGui::IsAnyItemActive()) {
        const ImVec2 delta = ImGui::GetIO().MouseDelta;
        ImGui::SetScrollY(ImGui::GetScrollY() - delta.y);
        ImGui::SetScrollX(ImGui::GetScrollX() - delta.x);
    }
    if (ImGui::IsWindowHovered() && ImGui::GetIO().MouseWheel != 0)
        ImGui::SetScrollY(ImGui::GetScrollY() - ImGui::GetIO().MouseWheel * 40 * k);
    // The contents get a vertical group of their own, which EndScrollView pops.
    s.groups.push_back(Group{});
    return {ImGui::GetScrollX() / k, ImGui::GetScrollY() / k};
}

void EndScrollView() {
    State& s = S();
    // The stack does not tell a view from a group, so groups opened inside the view must be closed
    // before this call.
    if (!s.inWindow || s.groups.size() <= 1) return;
    s.groups.pop_back();
    ImGui::EndChild();
}

// --- Controls -----------------------------------------------------------------------------------

void Label(std::string_view text, const Style* style, Options options) {
    State& s = S();
    if (!s.inWindow) return;
    const Style* st = style ? style : &s.skin.label;
    const Sizes z = Read(st, options);
    FontScope font(st);
    // The width at which the text is wrapped for measuring; TextSize ignores it for a style that
    // does not wrap.
    const float wrapWidth = z.width > 0 ? z.width : ImGui::GetContentRegionAvail().x;
    const ImVec2 natural = TextSize(text, st, wrapWidth);
    // A label that wraps expands by default, while one that does not takes just the width of its
    // text.
    const float w = WidthFor(z, natural.x, st->wordWrap);
    const float h = HeightFor(z, natural.y);
    BeforeItem();
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // Reserves the box in the layout; the text is painted over it from the position read before.
    ImGui::Dummy({w, h});
    DrawText(ImGui::GetWindowDrawList(), at, {w, h}, text, st);
    Remember(PlainText(text));
}

bool Button(std::string_view text, const Style* style, Options options) {
    return ButtonLike(text, style, options, false);
}

bool ImageButton(const SpriteFrame& image, const Style* style, Options options) {
    if (!S().inWindow) return false;
    const Style* st = style ? style : &S().skin.button;
    const Sizes z = Read(st, options);
    FontScope font(st);
    const ImVec2 pad = ImGui::GetStyle().FramePadding;
    // An image has no text to size the button, so one line of the style's font sets the height, as
    // it does for a text button.
    const float line = TextSize("Ag", st, 0).y;
    // An image without a size counts as square, which also avoids dividing by zero.
    const float aspect = image.size.x > 0 && image.size.y > 0 ? image.size.x / image.size.y : 1;
    const float w = WidthFor(z, line * aspect + pad.x * 2, false);
    const float h = HeightFor(z, line + pad.y * 2);
    BeforeItem();
    ImGui::PushID(++S().controlId);
    PushEnabled();
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const bool clicked = ImGui::Button("##i", {w, h});
    const float roomW = std::max(0.f, w - pad.x * 2), roomH = std::max(0.f, h - pad.y * 2);
    if (image.texture && roomW > 0 && roomH > 0) {
        // The largest height that keeps the proportions: an aspect of 2 in a room of 60 by 40
        // gives 30 high and 60 wide, centred in the button.
        const float fit = std::min(roomW / aspect, roomH);
        const ImVec2 size{fit * aspect, fit};
        const ImVec2 from{at.x + (w - size.x) / 2, at.y + (h - size.y) / 2};
        // The draw list keeps only the texture's address, so the texture must live until Render
        // has drawn this pass.
        ImGui::GetWindowDrawList()->AddImage(reinterpret_cast<ImTextureID>(const_cast<Texture*>(image.texture)), from,
                                             {from.x + size.x, from.y + size.y}, {image.uvMin.x, image.uvMin.y},
                                             {image.uvMax.x, image.uvMax.y}, ToU32({1, 1, 1, 1}));
    }
    PopEnabled();
    ImGui::PopID();
    // There is no text to record, so FindControl knows the button by the name of its image.
    Remember(image.name);
    return clicked && S().enabled;
}

// True in each pass while the button is held down, where Button answers once on release.
bool RepeatButton(std::string_view text, const Style* style, Options options) {
    return ButtonLike(text, style, options, true);
}

bool Toggle(bool value, std::string_view text, const Style* style, Options options) {
    State& s = S();
    if (!s.inWindow) return value;
    const Style* st = style ? style : &s.skin.toggle;
    const Sizes z = Read(st, options);
    const std::string label = PlainText(text);
    // A toggle given a width keeps to it: a label that would run past is drawn smaller, and a
    // short one leaves the rest of the width empty.
    float fit = 1;
    if (z.width > 0) {
        // The box is as high as a frame and so depends on the font. It is measured in a scope of
        // its own, which ends before the fitted one begins.
        const FontScope natural(st);
        const float box = ImGui::GetFrameHeight() + ImGui::GetStyle().ItemInnerSpacing.x;
        const float words = TextSize(label, st, 0).x;
        // A width of 120 with a box of 20 leaves 100; a label of 125 is then drawn at 0.8. Below
        // the smallest fit it shrinks no further and runs past the width.
        if (words > 0 && box + words > z.width) fit = std::clamp((z.width - box) / words, kSmallestToggleFit, 1.f);
    }
    FontScope font(st, fit);
    BeforeItem();
    ImGui::PushID(++s.controlId);
    PushEnabled();
    bool v = value;
    ImGui::Checkbox(label.c_str(), &v);
    // Must come before the filler below, which would become the last item and be recorded in the
    // checkbox's place.
    Remember(label);
    // If 90 of 120 pixels are used, an empty item of 30 follows without a gap, so that the next
    // control in a row starts after the full width.
    if (const ImVec2 used = ImGui::GetItemRectSize(); z.width > used.x) {
        ImGui::SameLine(0, 0);
        ImGui::Dummy({z.width - used.x, used.y});
    }
    PopEnabled();
    ImGui::PopID();
    return s.enabled ? v : value;
}

// Returns the index clicked in this pass, or else `selected`. An index outside the list simply
// lights no cell.
int SelectionGrid(int selected, std::span<const std::string> texts, int columns, const Style* style, Options options) {
    State& s = S();
    if (!s.inWindow || texts.empty()) return selected;
    columns = std::max(1, columns);
    const Style* st = style ? style : &s.skin.button;
    const Sizes z = Read(st, options);
    FontScope font(st);
    BeforeItem();
    // Makes the whole grid one item of the layout around it.
    ImGui::BeginGroup();
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    const float total = z.width > 0 ? z.width : ImGui::GetContentRegionAvail().x;
    // A total of 308 with a spacing of 4 in three columns gives cells of 100. The floor of 8
    // pixels keeps cells usable, even if many columns then run past the total.
    const float cell = std::max(8.f, (total - spacing * float(columns - 1)) / float(columns));
    const ImVec2 pad = ImGui::GetStyle().FramePadding;
    const float h = HeightFor(z, TextSize("Ag", st, 0).y + pad.y * 2);
    int result = selected;
    PushEnabled();
    for (int i = 0; i < int(texts.size()); ++i) {
        if (i % columns != 0) ImGui::SameLine();
        ImGui::PushID(++s.controlId);
        const bool on = i == selected;
        // `on` is fixed for the cell, so this push and the pop below agree even when a click
        // changes the result in between.
        if (on) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
        const ImVec2 at = ImGui::GetCursorScreenPos();
        if (ImGui::Button("##cell", {cell, h}) && s.enabled) result = i;
        DrawText(ImGui::GetWindowDrawList(), {at.x + pad.x, at.y}, {cell - pad.x * 2, h}, texts[size_t(i)], st);
        if (on) ImGui::PopStyleColor();
        ImGui::PopID();
        Remember(PlainText(texts[size_t(i)]));
    }
    PopEnabled();
    ImGui::EndGroup();
    return result;
}

int Toolbar(int selected, std::span<const std::string> texts, const Style* style, Options options) {
    // As many columns as texts make a single row; an empty list gives back `selected`.
    return SelectionGrid(selected, texts, std::max<int>(1, int(texts.size())), style, options);
}

float HorizontalSlider(float value, float min, float max, Options options) {
    State& s = S();
    if (!s.inWindow) return value;
    const Sizes z = Read(nullptr, options);
    FontScope font(nullptr);
    BeforeItem();
    ImGui::PushID(++s.controlId);
    PushEnabled();
    ImGui::SetNextItemWidth(WidthFor(z, 120 * s.scale, true));
    float v = value;
    // Reversed bounds are put in order, so the smaller one is at the left whichever way they come.
    // The empty format hides the number.
    ImGui::SliderFloat("##slider", &v, std::min(min, max), std::max(min, max), "");
    PopEnabled();
    ImGui::PopID();
    return s.enabled ? v : value;
}

namespace {

// Edits a copy and returns it; the caller keeps the text and passes it back in the next pass.
// Outside a window, or when disabled, the text comes back as it was.
std::string EditText(std::string_view text, const Style* style, Options options, bool multiline) {
    State& s = S();
    if (!s.inWindow) return std::string(text);
    const Style* st = style ? style : (multiline ? &s.skin.textArea : &s.skin.textField);
    const Sizes z = Read(st, options);
    FontScope font(st);
    BeforeItem();
    ImGui::PushID(++s.controlId);
    PushEnabled();
    std::string value(text);
    const ImVec2 pad = ImGui::GetStyle().FramePadding;
    const float w = WidthFor(z, 160 * s.scale, true);
    // An empty text is measured as if it held letters, so that the field keeps the height of a
    // line.
    const ImVec2 textSize = TextSize(text.empty() ? std::string_view("Ag") : text, st, w);
    const float h = HeightFor(z, textSize.y + pad.y * 2);
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::ColorConvertU32ToFloat4(ToU32(st->textColor)));
    if (multiline) {
        ImGui::InputTextMultiline("##text", &value, {w, h});
    } else {
        ImGui::SetNextItemWidth(w);
        ImGui::InputText("##text", &value);
    }
    ImGui::PopStyleColor();
    PopEnabled();
    ImGui::PopID();
    // Typed or pasted characters may have no glyph yet; noting them here brings them in with the
    // next build.
    NoteGlyphs(value);
    return s.enabled ? value : std::string(text);
}

}  // namespace

std::string TextField(std::string_view text, const Style* style, Options options) {
    return EditText(text, style, options, false);
}

std::string TextArea(std::string_view text, const Style* style, Options options) {
    return EditText(text, style, options, true);
}

// --- The system ---------------------------------------------------------------------------------

bool CanShow(std::string_view text) {
    // Without a font any visible character gives false, while an empty text gives true. Unlike
    // NoteGlyphs, this does not ask for the characters it misses.
    const ImFont* font = S().font;
    const char* at = text.data();
    const char* end = at + text.size();
    while (at < end) {
        unsigned int c = 0;
        const int bytes = ImTextCharFromUtf8(&c, at, end);
        if (bytes <= 0) return false;
        at += bytes;
        // Newlines and tabs lay text out and need no glyph.
        if (c == '\n' || c == '\t') continue;
        if (!font || c > IM_UNICODE_CODEPOINT_MAX || !font->FindGlyphNoFallback(ImWchar(c))) return false;
    }
    return true;
}

std::string GetClipboard() {
    return ClipboardText(nullptr);
}

void SetClipboard(std::string_view text) {
    // The copy adds the terminating zero that a string view need not have.
    Clipboard(nullptr, std::string(text).c_str());
}

// Gives the centre of a control from the last finished pass. The y axis is turned to count from
// the bottom, as FilterPointer takes it: on a screen 1280 high, a centre 100 below the top is at
// 1180. If several share a text, the one drawn last wins.
std::optional<glm::vec2> FindControl(std::string_view text) {
    const State& s = S();
    for (auto it = s.lastControls.rbegin(); it != s.lastControls.rend(); ++it)
        if (it->text == text) {
            const Rect& r = it->screen;
            return glm::vec2(r.x + r.width / 2, s.screen.y - (r.y + r.height / 2));
        }
    return std::nullopt;
}

// In drawing order and with duplicates, from the last finished pass.
std::vector<std::string> ListControls() {
    std::vector<std::string> out;
    for (const Control& c : S().lastControls) out.push_back(c.text);
    return out;
}

// --- The pass -----------------------------------------------------------------------------------

namespace {

// The left and top edges belong to a window, the right and bottom ones do not: x 10 with width 20
// covers 10 up to just below 30.
bool OverWindow(glm::vec2 guiPos) {
    for (const Rect& r : S().lastWindowRects)
        if (guiPos.x >= r.x && guiPos.x < r.x + r.width && guiPos.y >= r.y && guiPos.y < r.y + r.height) return true;
    return false;
}

// The filter that Run hands to Input. It queues what ImGui has to see and returns true for events
// that fall to the GUI. Pointers other than 0 are ignored.
bool FilterPointer(Input::PointerPhase phase, int id, glm::vec2 screenPos, float wheel) {
    State& s = S();
    if (!s.context || id != 0) return false;
    if (!Scene::Get().HasGui()) {
        // Nothing draws any more (the last window went, or the scene was cleared).
        s.lastWindowRects.clear();
        s.captured.clear();
        return false;
    }
    // Incoming y counts from the bottom, GUI coordinates from the top.
    const glm::vec2 pos{screenPos.x, s.screen.y - screenPos.y};
    switch (phase) {
        case Input::PointerPhase::Down: {
            const bool over = OverWindow(pos);
            // Queued even when no window is hit, so that ImGui sees a press elsewhere and can take
            // the focus from a text field.
            s.pointer.push_back({pos, 0, true});
            // Who owns a press is settled here once. A drag that leaves its window stays with the
            // GUI, and one that began outside is not taken over when it crosses a window.
            s.captured[id] = over;
            return over;
        }
        case Input::PointerPhase::Move:
            s.pointer.push_back({pos});
            return s.captured[id];
        case Input::PointerPhase::Up: {
            s.pointer.push_back({pos, 0, false});
            const bool was = s.captured[id];
            s.captured[id] = false;
            return was;
        }
        case Input::PointerPhase::Wheel:
            // The wheel has no press to follow, so each turn is judged by where the pointer is.
            if (!OverWindow(pos)) return false;
            s.pointer.push_back({pos, -1, false, wheel});
            return true;
    }
    return false;
}

void FeedInput(float dt) {
    State& s = S();
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {s.screen.x, s.screen.y};
    io.DisplayFramebufferScale = {1, 1};
    // ImGui asserts a time step above zero, so a pass with no time gone by still reports a
    // millisecond.
    io.DeltaTime = std::max(dt, 1.f / 1000);
    // One press or release a frame, so that a tap between two frames is seen down, then up.
    while (!s.pointer.empty()) {
        const PointerEvent e = s.pointer.front();
        // A press and release queued together take two passes: this one sees the press, and the
        // release waits for the next. Moves ahead of the press are folded into the last position.
        if (e.button == 0 && io.MouseDown[0] != e.down) {
            io.MousePos = {e.pos.x, e.pos.y};
            io.MouseDown[0] = e.down;
            s.pointer.pop_front();
            break;
        }
        io.MousePos = {e.pos.x, e.pos.y};
        // Adds up all the wheel turns taken in this pass; ImGui sets the sum back to zero at the
        // end of its frame.
        io.MouseWheel += e.wheel;
        s.pointer.pop_front();
    }
    // Starts at 1, passing over the key with value 0. The Key values serve as indices, so they
    // must stay within the length of KeysDown.
    for (int k = 1; k < int(Key::Count); ++k) io.KeysDown[k] = Keys::IsDown(static_cast<Key>(k));
    io.KeyCtrl = Keys::IsDown(Key::Control);
    io.KeyShift = Keys::IsDown(Key::Shift);
    io.KeyAlt = Keys::IsDown(Key::Alt);
    if (const std::string& typed = Input::GetTypedText(); !typed.empty()) io.AddInputCharactersUTF8(typed.c_str());
}

}  // namespace

// One whole pass. The font and the input have to be ready before NewFrame, the components draw
// after it, and the stacking is settled before ImGui::Render gathers the windows into draw data.
void GuiPass::Run(float, glm::vec2 size) {
    State& s = S();
    const bool any = Scene::Get().HasGui();
    // The context is not created until some component has a GUI.
    if (!any && !s.context) return;
    // When the last GUI goes, the flag from the pass before lets one more pass through. That one
    // finds nothing to draw and clears the flag, and later calls end here.
    if (!any && !s.drewSomething) {
        s.pointer.clear();
        s.lastWindowRects.clear();
        s.lastControls.clear();
        return;
    }
    EnsureContext();
    ImGui::SetCurrentContext(s.context);
    // ImGui locks the atlas while a frame is open, so a new build has to come before NewFrame.
    if (s.rebuildFont) BuildFont();
    static bool filterSet = false;
    // Set once, in the first pass that gets this far; until then the queue receives no pointer
    // events.
    if (!filterSet) {
        Input::SetPointerFilter(FilterPointer);
        filterSet = true;
    }
    s.screen = size;
    FeedInput(Clock::UnscaledDeltaTime());
    ImGui::NewFrame();
    s.inPass = true;
    s.drewSomething = false;
    s.windowRects.clear();
    s.controls.clear();
    // Each component starts with the same settings, so a scale, depth or disabled state set by one
    // does not reach the next.
    Scene::Get().DrawGui([&](Component& c) {
        s.scale = 1;
        s.depth = 0;
        s.enabled = true;
        c.OnGUI();
        s.inWindow = false;
        s.groups.clear();
    });
    s.inPass = false;
    // Lower depths over higher ones.
    std::vector<std::pair<int, int>> order;
    for (const auto& [id, w] : s.windows)
        if (w.lastFrame == s.frame) order.emplace_back(w.depth, id);
    // Windows are brought to the front one after the other, so the last ends on top. With depths 5
    // and 0, the 5 goes first and the 0 then covers it; at equal depth the higher id wins. This is
    // repeated in each pass because ImGui raises a window that is clicked.
    std::ranges::sort(order, [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    for (const auto& [depth, id] : order)
        if (ImGuiWindow* window = ImGui::FindWindowByName(fmt::format("##window{}", id).c_str()))
            ImGui::BringWindowToDisplayFront(window);
    // A window last drawn in frame 5 survives frame 6 and is forgotten in frame 7. If it comes
    // back later, it starts at the caller's rectangle and not where it was dragged.
    std::erase_if(s.windows, [&](const auto& w) { return w.second.lastFrame < s.frame - 1; });
    ImGui::Render();
    // From here on the finished pass answers hit tests and lookups, while the next one fills its
    // own lists.
    s.lastWindowRects = s.windowRects;
    s.lastControls = s.controls;
    ++s.frame;
}

void GuiPass::Render(const Viewport& viewport, glm::vec2 size) {
    State& s = S();
    if (!s.context || !s.drewSomething) return;
    ImGui::SetCurrentContext(s.context);
    // Belongs to ImGui and holds until the next NewFrame, so it reflects the last pass that Run
    // completed.
    ImDrawData* data = ImGui::GetDrawData();
    if (!data || data->CmdListsCount == 0) return;
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    // The atlas is already built, so this only fetches its pixels for the renderer.
    ImGui::GetIO().Fonts->GetTexDataAsAlpha8(&pixels, &w, &h);
    GuiRenderer::Draw(*data, pixels, {w, h}, viewport, size);
}

// Only the renderer lets go of its things here; the ImGui context and State stay as they are.
void GuiPass::Shutdown() {
    GuiRenderer::Release();
}

}  // namespace torv::gui
