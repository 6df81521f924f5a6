#include "debug/hacker/custom_level_selector.h"

namespace torv::debug::hacker {

// TODO(debug): the window; this neutral body draws nothing.
CustomLevelSelector::~CustomLevelSelector() = default;
void CustomLevelSelector::OnCreate() {}
void CustomLevelSelector::OnDraw() {}

}  // namespace torv::debug::hacker
