/*
 * Turns typed text and editing keys into edits of a UTF-8 string and shows the result through a
 * label, a placeholder and a caret node. A click gives a field the focus; from then on Update
 * applies the input of each frame until Enter in a single-line field, Escape, a press elsewhere or
 * a disabled state ends the edit. Set text and typed text both pass through Accepts one character
 * at a time. The caret is a byte offset, moved by whole sequences while editing, and the focus is
 * one reference shared by all fields.
 */
#include "engine/canvas/input_field.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/canvas/image.h"
#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/scene/field_values.h"
#include "engine/scene/node.h"

namespace torv {

namespace {

// The one focus slot of the program, made on first use. Focus and Unfocus are its only writers.
Ref<InputField>& Focused() {
    static Ref<InputField> focused;
    return focused;
}

// Continuation bytes have the bit pattern 10xxxxxx, so masking with 0xC0 leaves 0x80.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Reads the length from the lead byte alone: 0xE2 gives 3. A stray continuation byte gives 1, so a
// scan still moves on.
std::size_t SequenceLength(char lead) {
    const auto c = static_cast<unsigned char>(lead);
    return c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
}

/// A whole UTF-8 sequence: a lead byte and exactly its continuation bytes.
bool IsWholeSequence(std::string_view ch) {
    if (ch.empty() || IsContinuation(ch.front()) || SequenceLength(ch.front()) != ch.size()) return false;
    return std::all_of(ch.begin() + 1, ch.end(), IsContinuation);
}

/// The length of the sequence starting at `i`; a broken one counts as its first byte alone, so
/// that the bytes after it are read afresh.
std::size_t SequenceAt(std::string_view s, std::size_t i) {
    // With 0xE2 followed by "ab", the expected three bytes are not a whole sequence, so this
    // returns 1 and "a" is read next as a character of its own.
    const std::size_t n = SequenceLength(s[i]);
    return i + n <= s.size() && IsWholeSequence(s.substr(i, n)) ? n : 1;
}

// Counts the bytes that start a character, so a two-byte letter counts once against the limit.
int CountCharacters(std::string_view s) {
    int n = 0;
    for (char c : s) n += !IsContinuation(c);
    return n;
}

// Steps back over continuation bytes to the lead byte before `at`; stays at 0 when there is
// nothing before it.
int PreviousCharacter(const std::string& s, int at) {
    if (at <= 0) return 0;
    --at;
    while (at > 0 && IsContinuation(s[at])) --at;
    return at;
}

int NextCharacter(const std::string& s, int at) {
    if (at >= static_cast<int>(s.size())) return static_cast<int>(s.size());
    ++at;
    while (at < static_cast<int>(s.size()) && IsContinuation(s[at])) ++at;
    return at;
}

}  // namespace

void InputField::Describe(ComponentFields<InputField>& f) {
    DescribeSelectable(f);
    f.Field("text", &InputField::_text)
        .Field("textComponent", &InputField::_textComponent)
        .Field("placeholder", &InputField::_placeholder)
        .Field("characterLimit", &InputField::_characterLimit)
        .Field("contentType", &InputField::_contentType)
        .Field("multiLine", &InputField::_multiLine);
}

// For numbers the position matters as well as the character. Filtering "-1.5" as an integer keeps
// '-' at the start, then '1', drops '.' and keeps '5', which gives "-15".
bool InputField::Accepts(std::string_view ch, std::size_t at, const std::string& text) const {
    if (!IsWholeSequence(ch)) return false;  // broken input never reaches the text
    const unsigned char c = static_cast<unsigned char>(ch.front());
    if (ch.size() == 1 && c < 0x20 && !(c == '\n' && _multiLine)) return false;
    switch (_contentType) {
        case ContentType::Standard:
            return true;
        case ContentType::Alphanumeric:
            return ch.size() == 1 && std::isalnum(c);
        case ContentType::IntegerNumber:
        case ContentType::DecimalNumber:
            if (ch.size() != 1) return false;
            // Nothing may go in front of a leading minus, or the sign would end up inside the
            // number.
            if (std::isdigit(c)) return !(at == 0 && !text.empty() && text.front() == '-');
            if (c == '-') return at == 0 && (text.empty() || text.front() != '-');
            if (c == '.' && _contentType == ContentType::DecimalNumber)
                return text.find('.') == std::string::npos && !(at == 0 && !text.empty() && text.front() == '-');
            return false;
    }
    return false;
}

void InputField::SetText(std::string text, bool notify) {
    // Through the same filter as typing, so a set text obeys the limit and the content type.
    std::string kept;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = SequenceAt(text, i);
        const std::string_view ch(text.data() + i, n);
        if ((_characterLimit <= 0 || CountCharacters(kept) < _characterLimit) && Accepts(ch, kept.size(), kept))
            kept.append(ch);
        i += n;
    }
    // The label and placeholder are refreshed even when the text is the same, but no change is
    // signalled.
    if (kept == _text) return ShowText();
    _text = std::move(kept);
    _caret = std::min<int>(_caret, static_cast<int>(_text.size()));
    ShowText();
    if (notify) onValueChanged.Emit(_text);
}

void InputField::SetTextComponent(Ref<Text> text) {
    _textComponent = std::move(text);
    ShowText();
}

void InputField::SetPlaceholder(Ref<Graphic> placeholder) {
    _placeholder = std::move(placeholder);
    ShowText();
}

void InputField::SetCharacterLimit(int limit) {
    _characterLimit = limit;
    // Runs the present text through the filter again, so a lower limit cuts it at once and signals
    // the change.
    SetText(_text);
}

void InputField::SetContentType(ContentType type) {
    _contentType = type;
    SetText(_text);
}

bool InputField::IsFocused() const {
    return Focused().Get() == this;
}

// The field that had the focus is ended first, so its `onEndEdit` runs before this one takes the
// slot. The caret starts behind the last character.
void InputField::Focus() {
    if (IsFocused() || !IsInteractable()) return;
    if (auto* other = Focused().Get()) other->Unfocus();
    Focused() = Ref<InputField>(this);
    _caret = static_cast<int>(_text.size());
    _blink = 0;
    PlaceCaret(true);
}

// The slot is emptied before the signal, so handlers of `onEndEdit` already see the field without
// focus.
void InputField::Unfocus() {
    if (!IsFocused()) return;
    Focused() = {};
    PlaceCaret(false);
    onEndEdit.Emit(_text);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    Unfocus();
}

bool InputField::Handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Click || Selectable::Handles(kind);
}

void InputField::OnPointerEvent(PointerEventKind kind, const PointerEvent& event) {
    Selectable::OnPointerEvent(kind, event);
    // Remembered until the next Update, which would otherwise take a press on this field for a
    // press elsewhere.
    if (kind == PointerEventKind::Down) _pressedThisFrame = true;
    if (kind == PointerEventKind::Click && IsInteractable()) Focus();
}

// Takes the typed text of a whole frame and signals one change at the end, however many characters
// went in.
void InputField::Insert(std::string_view utf8) {
    bool changed = false;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = SequenceAt(utf8, i);
        const std::string_view ch(utf8.data() + i, n);
        i += n;
        // A full field ends the loop, as no later character could fit; a refused character is only
        // skipped.
        if (_characterLimit > 0 && CountCharacters(_text) >= _characterLimit) break;
        if (!Accepts(ch, static_cast<std::size_t>(_caret), _text)) continue;
        _text.insert(static_cast<std::size_t>(_caret), ch);
        _caret += static_cast<int>(n);
        changed = true;
    }
    if (changed) Changed();
}

void InputField::Changed() {
    _blink = 0;
    ShowText();
    onValueChanged.Emit(_text);
}

void InputField::Update(float) {
    // Taken and cleared before the focus check, so that a press on an unfocused field does not
    // linger into a later frame.
    const bool pressedHere = std::exchange(_pressedThisFrame, false);
    if (!IsFocused()) return;
    if (Input::WasPointerPressed() && !pressedHere) return Unfocus();
    if (!IsInteractable()) return Unfocus();

    Insert(Input::GetTypedText());
    if (Keys::WasPressed(Key::Backspace) && _caret > 0) {
        const int from = PreviousCharacter(_text, _caret);
        _text.erase(from, _caret - from);
        _caret = from;
        Changed();
    }
    if (Keys::WasPressed(Key::Delete) && _caret < static_cast<int>(_text.size())) {
        _text.erase(_caret, NextCharacter(_text, _caret) - _caret);
        Changed();
    }
    if (Keys::WasPressed(Key::Left)) _caret = PreviousCharacter(_text, _caret);
    if (Keys::WasPressed(Key::Right)) _caret = NextCharacter(_text, _caret);
    if (Keys::WasPressed(Key::Home)) _caret = 0;
    if (Keys::WasPressed(Key::End)) _caret = static_cast<int>(_text.size());
    if (Keys::WasPressed(Key::Enter)) {
        if (_multiLine) {
            Insert("\n");
        } else {
            // Copied before the edit ends, because a handler of `onEndEdit` may change the text.
            // `onEndEdit` therefore runs before `onSubmit`, and both concern the text as it was
            // when Enter was pressed.
            const std::string text = _text;
            Unfocus();
            onSubmit.Emit(text);
            return;
        }
    }
    if (Keys::WasPressed(Key::Escape)) return Unfocus();

    _blink += Clock::UnscaledDeltaTime();
    // The caret shows for the first half of each period: with 1 second, at 0.3 but not at 0.7.
    // Changed resets the count, so it is visible right after an edit.
    PlaceCaret(std::fmod(_blink, kCaretBlinkSeconds) < kCaretBlinkSeconds / 2);
}

void InputField::ShowText() {
    if (auto* text = _textComponent.Get()) text->SetText(_text);
    if (auto* placeholder = _placeholder.Get()) placeholder->SetEnabled(_text.empty());
}

// Makes the caret node on the first call with a text component, as a child of the label, and later
// only moves or hides it.
void InputField::PlaceCaret(bool visible) {
    Text* text = _textComponent.Get();
    if (!text) return;
    if (!_caretNode) {
        _caretNode = Node::Create("Caret", text->GetNodeRef());
        auto image = _caretNode->Add<Image>();
        // The caret must not catch pointer events meant for the field under it.
        image->SetRaycastTarget(false);
        image->SetColor(text->GetColor());
        auto rect = _caretNode->Get<RectTransform>();
        // The pivot is the middle of the bottom edge, so the caret grows upwards from its
        // position.
        rect->SetPivot({0.5f, 0});
    }
    _caretNode->SetActive(visible);
    if (!visible) return;
    auto rect = _caretNode->Get<RectTransform>();
    rect->SetSizeDelta({kCaretWidth, text->GetLineHeight()});
    const Rect parent = text->GetRectTransform().GetRect();
    rect->SetAnchoredPosition(text->GetCaretPosition(_caret) - parent.Center());
}

}  // namespace torv
