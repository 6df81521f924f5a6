#include "engine/input/input.h"

namespace torv {

// TODO(input): the event system and the key polls. Until they land injected input goes nowhere.
void Input::PointerDown(int, glm::vec2) {}
void Input::PointerMove(int, glm::vec2) {}
void Input::PointerUp(int, glm::vec2) {}
void Input::Wheel(float, glm::vec2) {}
void Input::Key(torv::Key, bool) {}
void Input::TypeText(std::string_view) {}
void Input::BeginFrame() {}
void Input::Reset() {}

}  // namespace torv
