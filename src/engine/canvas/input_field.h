#pragma once
/// A text box: tapped to focus, then fed by the typed text and the editing keys of each frame,
/// with a blinking caret. One field has the focus at a time; a press elsewhere ends the edit.
#include <string>

#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"

namespace torv {

class Image;

TORV_ENUM(ContentType, std::uint8_t, Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3)

class InputField : public Selectable {
public:
    static constexpr float kCaretBlinkSeconds = 1.0f;
    static constexpr float kCaretWidth = 3;

    static void Describe(ComponentFields<InputField>& fields);

    const std::string& GetText() const { return _text; }
    /// Sets the text (cut to the limit and the content type); `notify` false skips `onValueChanged`.
    void SetText(std::string text, bool notify = true);
    void SetTextComponent(Ref<Text> text);
    void SetPlaceholder(Ref<Graphic> placeholder);
    /// Characters allowed at most, 0 for no limit.
    void SetCharacterLimit(int limit);
    void SetContentType(ContentType type);
    void SetMultiLine(bool on) { _multiLine = on; }

    bool IsFocused() const;
    void Focus();
    /// Ends the edit: `onEndEdit` runs with the text.
    void Unfocus();
    /// The caret, as a byte offset into the text.
    int GetCaret() const { return _caret; }

    Signal<const std::string&> onValueChanged;
    Signal<const std::string&> onEndEdit;
    /// Enter in a single-line field.
    Signal<const std::string&> onSubmit;

    bool Handles(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, const PointerEvent& event) override;
    void Update(float dt) override;
    void OnDisable() override;

private:
    /// Whether a character (one UTF-8 sequence) may go in at this point of the text.
    bool Accepts(std::string_view character, std::size_t at, const std::string& text) const;
    void Insert(std::string_view utf8);
    void Changed();
    void ShowText();
    void PlaceCaret(bool visible);

    std::string _text;
    Ref<Text> _textComponent;
    Ref<Graphic> _placeholder;
    int _characterLimit = 0;
    ContentType _contentType = ContentType::Standard;
    bool _multiLine = false;

    int _caret = 0;
    float _blink = 0;
    bool _pressedThisFrame = false;
    Ref<Node> _caretNode;
};

}  // namespace torv
