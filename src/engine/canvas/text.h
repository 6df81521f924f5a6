#pragma once
/// A label: UTF-8 text shaped into its rectangle in a named style, aligned, wrapped or shrunk to
/// fit, with colour and bold tags. Its preferred size feeds layout groups and size fitters.
#include <string>

#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/text/text_layout.h"

namespace torv {

class Text : public Graphic, public LayoutSource {
public:
    static void Describe(ComponentFields<Text>& fields);

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    const std::string& GetStyle() const { return _style; }
    void SetStyle(std::string style);
    float GetFontSize() const { return _size; }
    void SetFontSize(float size);
    Alignment GetAlignment() const { return _alignment; }
    void SetAlignment(Alignment alignment);
    bool IsWrapping() const { return _wrap; }
    void SetWrapping(bool on);
    bool IsRichText() const { return _richText; }
    void SetRichText(bool on);
    bool IsShrinkToFit() const { return _shrinkToFit; }
    void SetShrinkToFit(bool on, float minSize = 10);
    void SetLineSpacing(float spacing);

    /// The laid-out text for the current rectangle.
    const TextLayout& GetLayout();
    /// The size of the text as laid out now.
    glm::vec2 GetTextSize() { return GetLayout().GetTextSize(); }
    /// A caret position in local coordinates, before the character at this byte.
    glm::vec2 GetCaretPosition(int sourceByte);

    float GetPreferredSize(int axis) const override;

protected:
    void Populate(std::vector<Vertex>& quads) override;
    bool HasMixedTextures() const override { return true; }
    const Texture* GetQuadTexture(std::size_t quad) const override;

private:
    TextSettings Settings(glm::vec2 box) const;
    void Changed();

    std::string _text;
    std::string _style;
    float _size = 32;
    Alignment _alignment = Alignment::UpperLeft;
    bool _wrap = true;
    bool _richText = true;
    bool _shrinkToFit = false;
    float _minSize = 10;
    float _lineSpacing = 1;

    TextLayout _layout;
    bool _layoutValid = false;
    glm::vec2 _layoutBox{-1};
    Color _layoutColor{};
    std::vector<const Texture*> _quadTextures;
};

}  // namespace torv
