#pragma once
/// A label: UTF-8 text shaped into its rectangle in a named style (font, outline, shadow),
/// aligned, wrapped or shrunk to fit, with colour and bold tags. Its preferred size feeds layout
/// groups and size fitters; vertex modifiers on its node edit the glyph quads (a typewriter).
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/canvas/graphic.h"
#include "engine/canvas/layout.h"
#include "engine/text/text_layout.h"

namespace torv {

class Text : public Graphic, public LayoutSource {
public:
    static void Describe(ComponentFields<Text>& fields);

    /// Finds the words of a text key in the current language; empty when the key is unknown.
    using KeyLookup = std::function<std::optional<std::string>(std::string_view key)>;
    /// Installed by whoever loads the language tables; until then a key shows as itself.
    static void SetKeyLookup(KeyLookup lookup);

    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    const std::string& GetTextKey() const { return _textKey; }
    /// Shows the words of a text key; an unknown key is a fault and shows the key itself.
    void SetTextKey(std::string key);
    const std::string& GetStyle() const { return _style; }
    /// A named look from the text styles; "" for the plain one.
    void SetStyle(std::string style);
    /// The size in pixels; 0 takes the style's.
    float GetFontSize() const;
    void SetFontSize(float size);
    Alignment GetAlignment() const { return _alignment; }
    void SetAlignment(Alignment alignment);
    bool IsWrapping() const { return _wrap; }
    void SetWrapping(bool on);
    bool IsRichText() const { return _richText; }
    void SetRichText(bool on);
    /// Shrinks (or grows) the size within [minSize, maxSize] to the largest that fits.
    void SetShrinkToFit(bool on, float minSize, float maxSize);

    /// The settings the text is laid out with: the style, then this label's own size, alignment
    /// and colour.
    TextSettings GetSettings() const;
    /// The text laid out in the current rectangle.
    const TextLayoutResult& GetLayout();
    glm::vec2 GetTextSize() { return GetLayout().size; }
    float GetLineHeight();
    /// A caret position in local coordinates (its bottom), before the character at this byte.
    glm::vec2 GetCaretPosition(int sourceByte);

    float GetPreferredSize(int axis) const override;
    void Awake() override;
    void Emit(DrawList& list, const DrawKey& key) override;

protected:
    void Populate(std::vector<Vertex>& quads) override;
    bool HasMixedTextures() const override { return true; }
    const Texture* GetQuadTexture(std::size_t quad) const override;

private:
    void Changed();

    std::string _text;
    std::string _textKey;  // when set, `_text` comes from the language table on waking
    std::string _style;
    float _size = 0;
    Alignment _alignment = Alignment::MiddleCenter;
    bool _wrap = true;
    bool _richText = true;
    bool _shrinkToFit = false;
    float _minSize = 22, _maxSize = 56;

    TextLayoutResult _layout;
    bool _layoutValid = false;
    glm::vec2 _layoutBox{-1};
    Color _layoutColor{};
    std::vector<Vertex> _emitScratch;
    std::vector<Vertex> _modifierScratch;
};

}  // namespace torv
