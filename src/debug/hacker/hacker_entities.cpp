/*
 * Draws the panel's rows anew each frame and parses what is typed into them. A row owns its text:
 * it hands it to a text area, keeps what comes back cut to a limit, and calls `Submit` when its
 * button reports a press. Text stays as typed until then, so half-written numbers do no harm.
 * Styles come from the window passed to `Draw`.
 */
#include "debug/hacker/hacker_entities.h"

#include <algorithm>

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <charconv>
#include <chrono>

#include "core/host/server_time_manager.h"
#include "engine/core/random.h"

namespace torv::debug::hacker {
namespace {

constexpr float kHeaderSpace = 10;
constexpr float kIndent = 30;
constexpr float kPackageGap = 5;

// Compares characters directly instead of calling `std::isspace`, which depends on the locale and
// is undefined for negative `char` values such as UTF-8 bytes.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

/// A text area that keeps to its limit.
std::string Area(BasePanelWindow& window, const std::string& value, std::size_t maxChars) {
    return LimitChars(gui::TextArea(value, &window.TextFieldStyle()), maxChars);
}

}  // namespace

// The whole text must be one number: " +42 " gives 42, while "4 2", "12x" and blank text give
// none.
std::optional<int> ParseHackerInt(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    // `std::from_chars` takes no leading plus, so it is removed by hand. The check for a minus
    // after it keeps "+-5" from being read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The first test catches text that is no number or is out of range, such as 2147483648; the
    // second catches anything left over behind the digits.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string LimitChars(std::string_view text, std::size_t maxChars) {
    // Counts code points, so a character is never cut in half. For "a查b" and a limit of 2, the
    // count reaches 2 at "b", which starts at byte 4, and the first four bytes are returned.
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A code point starts at every byte that is not a continuation byte.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && chars++ == maxChars)
            return std::string(text.substr(0, i));
    }
    return std::string(text);
}

const std::string& IHackerEntity::Title() const {
    // Static because a reference is returned, which must stay valid after the call.
    static const std::string none;
    return none;
}

LineHackerEntity::LineHackerEntity(std::string_view title) : _title(fmt::format("---------- {} ----------", title)) {}

void LineHackerEntity::Draw(BasePanelWindow& window) {
    gui::BeginVertical();
    gui::Space(kHeaderSpace);
    gui::Label(_title, &window.LabelStyle());
    gui::Space(kHeaderSpace);
    gui::EndVertical();
}

void ButtonHackerEntity::Draw(BasePanelWindow& window) {
    if (gui::Button(_title, &window.BtnStyle())) Submit();
}

std::vector<std::string> InformationEntity::Lines() const {
    // Declared first so that it is in place for the whole call below, which `Draw` repeats every
    // frame.
    const RandomAside aside;
    return _getInformation ? _getInformation() : std::vector<std::string>{};
}

void InformationEntity::Draw(BasePanelWindow& window) {
    for (const std::string& line : Lines()) gui::Label(line, &window.LabelStyle());
}

template <int N>
void InputHackerEntity<N>::Draw(BasePanelWindow& window) {
    gui::BeginHorizontal();
    gui::Label(_title, &window.LabelStyle());
    // The fields are drawn and updated in array order, before the button, so a press submits this
    // frame's text.
    for (Field& field : _fields) field.value = Area(window, field.value, field.maxChars);
    if (gui::Button("Ok", &window.BtnStyle())) Submit();
    gui::EndHorizontal();
}
// The body of `Draw` is visible only in this source file, so a row with another number of fields
// needs its own instantiation here to link.
template class InputHackerEntity<1>;
template class InputHackerEntity<2>;
template class InputHackerEntity<4>;

InputHacker1Entity::InputHacker1Entity(std::string title, std::function<void(int)> callback, std::string value)
    : InputHackerEntity<1>(std::move(title), {Field{kMaxChars, std::move(value)}},
                           [callback = std::move(callback)](const Values& v) {
                               // A row made without a callback ignores the press; calling an empty
                               // `std::function` would throw.
                               if (callback) callback(v[0]);
                           }) {}

void InputStringHacker1Entity::Draw(BasePanelWindow& window) {
    gui::BeginHorizontal();
    gui::Label(_title, &window.LabelStyle());
    _value = Area(window, _value, kMaxChars);
    if (gui::Button("Ok", &window.BtnStyle())) Submit();
    gui::EndHorizontal();
}

void InputStringHackerEntityList::Draw(BasePanelWindow& window) {
    gui::BeginHorizontal();
    gui::Label(_title, &window.LabelStyle());
    // The button stands above the text area, so a press is handled before this frame's text is
    // stored.
    if (gui::Button("Ok", &window.BtnStyle())) Submit();
    gui::EndHorizontal();
    _default = Area(window, _default, kMaxChars);
}

void InputElementPackageEntity::Draw(BasePanelWindow& window) {
    gui::Label("ElementPackage", &window.LabelStyle());
    gui::BeginHorizontal();
    gui::Space(kIndent);
    gui::Label(_title, &window.LabelStyle());
    _valueId = Area(window, _valueId, kIdChars);
    gui::EndHorizontal();
    gui::BeginHorizontal();
    gui::Space(kIndent);
    gui::Label(_titleRewards, &window.LabelStyle());
    _defaultRewards = Area(window, _defaultRewards, kRewardChars);
    gui::EndHorizontal();
    if (gui::Button("Ok", &window.BtnStyle())) Submit();
    gui::Space(kPackageGap);
}

void InputElementPackageEntity::Submit() {
    // An id that doesn't parse makes the press do nothing. The rewards are passed on as typed,
    // unchecked.
    const auto id = ParseHackerInt(_valueId);
    if (id && _callback) _callback(*id, _defaultRewards);
}

std::string ServerTimeHackerEntity::CurrentTimeLine() {
    // The stamp counts seconds since 1970 and is printed in UTC, not local time: 0 reads
    // 1970-01-01 00:00:00.
    const std::chrono::sys_seconds time{std::chrono::seconds(core::ServerTimeManager::TimeStamp())};
    return fmt::format("当前服务器时间:{:%Y-%m-%d %H:%M:%S}", time);
}

void ServerTimeHackerEntity::Draw(BasePanelWindow& window) {
    gui::BeginVertical();
    // On a narrow screen the date wraps: the label grows with it rather than run into the next one.
    const std::string now = CurrentTimeLine();
    const gui::Style& label = window.LabelStyle();
    // The style's fixed height is the minimum: with 40 fixed and 75 needed for the wrapped text,
    // the label gets 75.
    gui::Label(now, &label, {gui::Height(std::max(label.fixedHeight, label.CalcHeight(now, gui::RoomLeft())))});
    gui::Label(kChangeLabel, &label);
    _value = Area(window, _value, kMaxChars);
    if (gui::Button("Ok", &window.BtnStyle())) Submit();
    gui::EndVertical();
}

}  // namespace torv::debug::hacker
