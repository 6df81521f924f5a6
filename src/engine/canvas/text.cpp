#include "engine/canvas/text.h"

#include "engine/scene/field_values.h"
#include "engine/scene/node.h"

namespace torv {

void Text::Describe(ComponentFields<Text>& f) {
    DescribeGraphic(f);
    f.Field("text", &Text::_text)
        .Field("style", &Text::_style)
        .Field("size", &Text::_size)
        .Field("alignment", &Text::_alignment)
        .Field("wrap", &Text::_wrap)
        .Field("richText", &Text::_richText)
        .Field("shrinkToFit", &Text::_shrinkToFit)
        .Field("minSize", &Text::_minSize)
        .Field("lineSpacing", &Text::_lineSpacing);
}

void Text::Changed() {
    _layoutValid = false;
    LayoutRebuilder::MarkDirty(GetNode());
}

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Changed();
}

void Text::SetStyle(std::string style) {
    _style = std::move(style);
    Changed();
}

void Text::SetFontSize(float size) {
    _size = size;
    Changed();
}

void Text::SetAlignment(Alignment alignment) {
    _alignment = alignment;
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

void Text::SetShrinkToFit(bool on, float minSize) {
    _shrinkToFit = on;
    _minSize = minSize;
    Changed();
}

void Text::SetLineSpacing(float spacing) {
    _lineSpacing = spacing;
    Changed();
}

TextSettings Text::Settings(glm::vec2 box) const {
    TextSettings s;
    s.style = _style;
    s.size = _size;
    s.color = ToColor32(_color);
    const float ax = AlignmentOnAxis(_alignment, 0), ay = AlignmentOnAxis(_alignment, 1);
    s.alignX = ax == 0 ? TextAlignX::Left : ax == 1 ? TextAlignX::Right : TextAlignX::Center;
    s.alignY = ay == 0 ? TextAlignY::Top : ay == 1 ? TextAlignY::Bottom : TextAlignY::Middle;
    s.wrap = _wrap;
    s.richText = _richText;
    s.shrinkToFit = _shrinkToFit;
    s.minSize = _minSize;
    s.lineSpacing = _lineSpacing;
    s.box = box;
    return s;
}

const TextLayout& Text::GetLayout() {
    const glm::vec2 box = GetRectTransform().GetSize();
    if (!_layoutValid || box != _layoutBox || !(_color == _layoutColor)) {
        _layout.Build(_text, Settings(box));
        _layoutBox = box;
        _layoutColor = _color;
        _layoutValid = true;
    }
    return _layout;
}

glm::vec2 Text::GetCaretPosition(int sourceByte) {
    return GetRectTransform().GetRect().min + GetLayout().GetCaretPosition(sourceByte);
}

float Text::GetPreferredSize(int axis) const {
    TextSettings s = Settings(glm::vec2(0));
    if (axis == 0) return TextLayout::Measure(_text, s).x;
    const float width = _wrap ? GetRectTransform().GetSize().x : 0;
    return TextLayout::Measure(_text, s, width).y;
}

void Text::Populate(std::vector<Vertex>& quads) {
    const Rect r = GetRectTransform().GetRect();
    const TextLayout& layout = GetLayout();
    _quadTextures.clear();
    for (const TextGlyph& g : layout.Glyphs()) {
        const Color32 c = g.color;
        const glm::vec2 min = r.min + g.min, max = r.min + g.max;
        quads.push_back({{min.x, min.y}, {g.uvMin.x, g.uvMin.y}, c});
        quads.push_back({{max.x, min.y}, {g.uvMax.x, g.uvMin.y}, c});
        quads.push_back({{max.x, max.y}, {g.uvMax.x, g.uvMax.y}, c});
        quads.push_back({{min.x, max.y}, {g.uvMin.x, g.uvMax.y}, c});
        _quadTextures.push_back(g.texture);
    }
}

const Texture* Text::GetQuadTexture(std::size_t quad) const {
    return quad < _quadTextures.size() ? _quadTextures[quad] : nullptr;
}

}  // namespace torv
