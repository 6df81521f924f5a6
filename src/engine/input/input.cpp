/*
 * Keeps the polled key, text and pointer state, and passes pointer events on to `EventSystem`.
 * Each pointer call records its position, offers the event to the filter, and forwards it only if
 * the filter declines. Presses, releases and text gather until `BeginFrame` clears them, so it has
 * to run before a frame's input is injected.
 */
#include "engine/input/input.h"

#include <array>
#include <cmath>
#include <map>

#include "engine/input/event_system.h"

namespace torv {

namespace {

/// One wheel step zooms the board by this factor, as a pinch of that size would.
constexpr float kWheelZoomStep = 1.25f;
constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

struct KeyState {
    std::array<bool, kKeyCount> down{}, pressed{}, released{};
    std::string typed;
    bool pointerPressed = false;
    std::map<int, glm::vec2> positions;
};

Input::PointerFilter& Filter() {
    static Input::PointerFilter filter;
    return filter;
}

// An empty filter keeps nothing, so setting one removes the filtering.
bool Filtered(Input::PointerPhase phase, int id, glm::vec2 pos, float wheel = 0) {
    return Filter() && Filter()(phase, id, pos, wheel);
}

KeyState& State() {
    static KeyState state;
    return state;
}

// Out-of-range keys share slot 0, which `Input::Key` never writes, so polling them gives false.
std::size_t IndexOf(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < kKeyCount ? i : 0;
}

}  // namespace

bool Keys::IsDown(Key key) {
    return State().down[IndexOf(key)];
}
bool Keys::WasPressed(Key key) {
    return State().pressed[IndexOf(key)];
}
bool Keys::WasReleased(Key key) {
    return State().released[IndexOf(key)];
}

void Input::PointerDown(int id, glm::vec2 screenPos) {
    State().positions[id] = screenPos;
    if (Filtered(PointerPhase::Down, id, screenPos)) return;
    // Set before delivery, so handlers of the down already see it.
    if (EventSystem::IsEnabled()) State().pointerPressed = true;
    EventSystem::PointerDown(id, screenPos);
}

void Input::PointerMove(int id, glm::vec2 screenPos) {
    State().positions[id] = screenPos;
    if (Filtered(PointerPhase::Move, id, screenPos)) return;
    EventSystem::PointerMove(id, screenPos);
}

void Input::PointerUp(int id, glm::vec2 screenPos) {
    State().positions[id] = screenPos;
    if (Filtered(PointerPhase::Up, id, screenPos)) return;
    EventSystem::PointerUp(id, screenPos);
}

void Input::Wheel(float delta, glm::vec2 screenPos) {
    if (delta == 0) return;
    if (Filtered(PointerPhase::Wheel, 0, screenPos, delta)) return;
    if (!EventSystem::IsEnabled()) return;
    if (EventSystem::Wheel(delta, screenPos)) return;
    // Steps multiply: a delta of 2 gives 1.25 * 1.25 = 1.5625, and -1 gives 0.8.
    OnZoom().Emit(std::pow(kWheelZoomStep, delta), screenPos);
}

void Input::Key(torv::Key key, bool down) {
    const std::size_t i = IndexOf(key);
    if (i == 0) return;
    KeyState& s = State();
    // Only a change counts, so a repeated down is no new press. A tap within one frame leaves both
    // pressed and released set, with down false.
    if (down && !s.down[i]) s.pressed[i] = true;
    if (!down && s.down[i]) s.released[i] = true;
    s.down[i] = down;
}

void Input::SetPointerFilter(PointerFilter filter) {
    Filter() = std::move(filter);
}

void Input::TypeText(std::string_view utf8) {
    State().typed += utf8;
}

void Input::BeginFrame() {
    KeyState& s = State();
    s.pressed.fill(false);
    s.released.fill(false);
    s.typed.clear();
    s.pointerPressed = false;
}

// Key state goes first, so cancel handlers that poll find no key held. The filter and the zoom
// listeners stay.
void Input::Reset() {
    State() = KeyState{};
    EventSystem::Reset();
}

// The reference is to the live buffer; copy the text to keep it past `BeginFrame`.
const std::string& Input::GetTypedText() {
    return State().typed;
}
bool Input::WasPointerPressed() {
    return State().pointerPressed;
}

glm::vec2 Input::GetPointerPosition(int id) {
    // Looked up with find, so asking about an unknown id adds no entry.
    auto it = State().positions.find(id);
    return it == State().positions.end() ? glm::vec2(0) : it->second;
}

Signal<float, glm::vec2>& Input::OnZoom() {
    static Signal<float, glm::vec2> signal;
    return signal;
}

}  // namespace torv
