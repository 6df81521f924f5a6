#include "debug/hacker/dialog_debug.h"

namespace torv::debug::hacker {

// TODO(debug): the window; this neutral body draws nothing.
DialogDebug::~DialogDebug() = default;
void DialogDebug::OnCreate() {}
void DialogDebug::OnDraw() {}

}  // namespace torv::debug::hacker
