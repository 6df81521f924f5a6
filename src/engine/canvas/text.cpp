/*
 * Lays out a label's text, caches the result and draws it as glyph quads. GetSettings merges the
 * named style with the label's own fields, and GetLayout runs the layout again only when something
 * it depends on has changed. Drawing, caret placement and line height all read that cached layout,
 * whose glyph corners are measured from the rectangle's minimum corner. Emit also lets vertex
 * modifiers on the same node reshape the glyphs before they are drawn.
 */
#include "engine/canvas/text.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/fault.h"
#include "engine/scene/field_values.h"
#include "engine/scene/node.h"
#include "engine/text/text_styles.h"

namespace torv {

namespace {
constexpr float kLineHeightPerSize = 1.2f;  // for an empty label's caret

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A function-local static is built on first use, so a lookup can be installed whatever the order
// of static initialisation.
Text::KeyLookup& TheKeyLookup() {
    static Text::KeyLookup lookup;
    return lookup;
}
}  // namespace

void Text::SetKeyLookup(KeyLookup lookup) {
    TheKeyLookup() = std::move(lookup);
}

void Text::Describe(ComponentFields<Text>& f) {
    DescribeGraphic(f);
    f.Field("text", &Text::_text)
        .Field("textKey", &Text::_textKey)
        .Field("style", &Text::_style)
        .Field("size", &Text::_size)
        .Field("alignment", &Text::_alignment)
        .Field("wrap", &Text::_wrap)
        .Field("richText", &Text::_richText)
        .Field("shrinkToFit", &Text::_shrinkToFit)
        .Field("minSize", &Text::_minSize)
        .Field("maxSize", &Text::_maxSize);
}

// Drops the cached layout and also marks the node for a layout rebuild, because the label's
// preferred size may differ now.
void Text::Changed() {
    _layoutValid = false;
    LayoutRebuilder::MarkDirty(GetNode());
}

void Text::SetText(std::string text) {
    // Setting the same words again keeps the cached layout and triggers no rebuild.
    if (text == _text) return;
    _text = std::move(text);
    Changed();
}

// An empty key leaves the present text in place. With no lookup installed the key itself is shown;
// a lookup that finds nothing shows the key too, but reports a fault.
void Text::SetTextKey(std::string key) {
    _textKey = std::move(key);
    if (_textKey.empty()) return;
    const auto& lookup = TheKeyLookup();
    std::optional<std::string> words = lookup ? lookup(_textKey) : std::optional<std::string>(_textKey);
    if (!words) {
        Faults::Report("Text", "no text for the key '" + _textKey + "'");
        words = _textKey;
    }
    SetText(std::move(*words));
}

void Text::Awake() {
    Graphic::Awake();
    // A key filled in through the described fields has not been looked up yet; its words replace
    // the described text.
    if (!_textKey.empty()) SetTextKey(_textKey);
}

void Text::SetStyle(std::string style) {
    _style = std::move(style);
    Changed();
}

float Text::GetFontSize() const {
    return GetSettings().size;
}

void Text::SetFontSize(float size) {
    _size = size;
    Changed();
}

void Text::SetAlignment(Alignment alignment) {
    _alignment = alignment;
    // Alignment moves glyphs within the box without altering the preferred size, so no rebuild is
    // requested.
    _layoutValid = false;
}

void Text::SetWrapping(bool on) {
    _wrap = on;
    Changed();
}

void Text::SetRichText(bool on) {
    _richText = on;
    Changed();
}

void Text::SetShrinkToFit(bool on, float minSize, float maxSize) {
    _shrinkToFit = on;
    _minSize = minSize;
    _maxSize = maxSize;
    Changed();
}

// Order matters: the style is applied first and the label's own fields go over it. A size of 0 or
// less keeps the size already there, and the colour multiplies the style's instead of replacing
// it.
TextSettings Text::GetSettings() const {
    TextSettings s;
    if (!_style.empty()) TextStyles::Get(_style).ApplyTo(s);
    if (_size > 0) s.size = _size;
    if (_shrinkToFit) {
        s.autoSize = true;
        s.minSize = _minSize;
        s.maxSize = _maxSize;
    }
    // The nine alignments are listed in the same order in both enumerations.
    s.align = static_cast<TextAlign>(static_cast<int>(_alignment));
    s.wrap = _wrap;
    s.richText = _richText;
    s.color = Multiply(s.color, _color);
    return s;
}

const TextLayoutResult& Text::GetLayout() {
    const glm::vec2 box = GetRectTransform().GetSize();
    // Box and colour are compared here because they can change without a call to Changed. The
    // returned reference is to the cache, so a later layout overwrites what it shows.
    if (!_layoutValid || box != _layoutBox || !(_color == _layoutColor)) {
        TextLayout::Layout(GetSettings(), _text, box, _layout);
        _layoutBox = box;
        _layoutColor = _color;
        _layoutValid = true;
    }
    return _layout;
}

float Text::GetLineHeight() {
    const TextLayoutResult& layout = GetLayout();
    // An average over the lines. Without any, a font size of 20 gives 24.
    if (layout.lineCount > 0 && layout.size.y > 0) return layout.size.y / layout.lineCount;
    return GetFontSize() * kLineHeightPerSize;
}

glm::vec2 Text::GetCaretPosition(int sourceByte) {
    const Rect r = GetRectTransform().GetRect();
    const TextLayoutResult& layout = GetLayout();
    const std::string before = _text.substr(0, static_cast<std::size_t>(std::clamp<int>(sourceByte, 0, _text.size())));
    const std::string visible = _richText ? TextLayout::StripTags(before) : before;
    // Counts characters by skipping UTF-8 continuation bytes (10xxxxxx): "né" is three bytes but
    // two characters. Tags were stripped first, as glyph indices count visible characters only.
    const int index = static_cast<int>(std::count_if(
        visible.begin(), visible.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    // Before the first glyph at or after the index; past the end, after the last glyph.
    const GlyphQuad* next = nullptr;
    for (const GlyphQuad& g : layout.glyphs)
        if (g.index >= index && (!next || g.index < next->index)) next = &g;
    // Corner 0 is the bottom left and corner 1 the bottom right, in the order Populate pairs them
    // with texture coordinates.
    if (next) return r.min + glm::vec2(next->corners[0].x, next->corners[0].y);
    if (!layout.glyphs.empty()) {
        const GlyphQuad& last = layout.glyphs.back();
        return r.min + glm::vec2(last.corners[1].x, last.corners[1].y);
    }
    const float x = r.min.x + r.size.x * AlignmentOnAxis(_alignment, 0);
    const float y = r.Max().y - r.size.y * AlignmentOnAxis(_alignment, 1) - GetLineHeight() * 0.5f;
    return {x, y};
}

float Text::GetPreferredSize(int axis) const {
    const TextSettings s = GetSettings();
    if (axis == 0) return TextLayout::Measure(s, _text).x;
    // Wrapped height depends on the current width, so the width has to be settled before the
    // height is asked for.
    return TextLayout::Measure(s, _text, _wrap ? GetRectTransform().GetSize().x : 0).y;
}

void Text::Populate(std::vector<Vertex>& quads) {
    const Rect r = GetRectTransform().GetRect();
    for (const GlyphQuad& g : GetLayout().glyphs) {
        // uvMin is the glyph's top left on its page.
        const glm::vec2 uv[4] = {
            {g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}, {g.uvMin.x, g.uvMin.y}};
        for (int i = 0; i < 4; ++i) quads.push_back({r.min + g.corners[i], uv[i], g.colors[i]});
    }
}

// Reads the cache without refreshing it, so quad numbers match the glyph order of the latest
// layout.
const Texture* Text::GetQuadTexture(std::size_t quad) const {
    return quad < _layout.glyphs.size() ? _layout.glyphs[quad].page : nullptr;
}

void Text::Emit(DrawList& list, const DrawKey& key) {
    const TextLayoutResult& layout = GetLayout();
    if (layout.glyphs.empty()) return;
    const float groupAlpha = CanvasGroup::AlphaOf(GetNode());
    if (groupAlpha <= 0) return;
    TextSettings s = GetSettings();
    // Fades this local copy of the settings; the cached layout stays free of the group's alpha.
    s.color.a *= groupAlpha;
    s.outlineColor.a *= groupAlpha;
    s.shadowColor.a *= groupAlpha;
    const Rect r = GetRectTransform().GetRect();
    // Shifts the origin to the rectangle's minimum corner, where glyph corners are measured from.
    const glm::mat4 boxToWorld = glm::translate(GetNode().GetWorldMatrix(), glm::vec3(r.min, 0));

    std::vector<VertexModifier*> modifiers;
    // Modifiers run in component order, each working on the result of the one before.
    for (const auto& c : GetNode().Components())
        if (auto* m = dynamic_cast<VertexModifier*>(c.get()); m && m->IsEnabled()) modifiers.push_back(m);
    if (modifiers.empty()) return EmitText(layout, s, boxToWorld, list, key, _emitScratch);

    // The same hook as other graphics: glyph corners as quads in the label's local space.
    const GlyphModifier modify = [this, &modifiers, origin = r.min](std::span<GlyphQuad> glyphs) {
        auto& quads = _modifierScratch;
        quads.clear();
        for (const GlyphQuad& g : glyphs)
            for (int i = 0; i < 4; ++i) quads.push_back({origin + g.corners[i], {0, 0}, g.colors[i]});
        for (VertexModifier* m : modifiers) m->ModifyQuads(quads, *this);
        // Quads added by a modifier are ignored, and glyphs left without a full quad keep their
        // shape. Only positions and colours are copied back, not texture coordinates.
        for (std::size_t q = 0; q < glyphs.size() && q * 4 + 3 < quads.size(); ++q)
            for (int i = 0; i < 4; ++i) {
                glyphs[q].corners[i] = quads[q * 4 + i].position - origin;
                glyphs[q].colors[i] = quads[q * 4 + i].color;
            }
    };
    EmitText(layout, s, boxToWorld, list, key, _emitScratch, &modify);
}

}  // namespace torv
