#include "debug/hacker/custom_archive_selector.h"

namespace torv::debug::hacker {

// TODO(debug): the window; this neutral body draws nothing.
CustomArchiveSelector::~CustomArchiveSelector() = default;
void CustomArchiveSelector::OnCreate() {}
void CustomArchiveSelector::OnDraw() {}

}  // namespace torv::debug::hacker
