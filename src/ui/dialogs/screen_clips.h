#pragma once
/// The keyframe clips of the shared screens (the countdown's jump, the talk's panel, the waiting
/// star) live in the clip bundle; a screen that plays one keeps it open while it lives.
#include <memory>

namespace torv::ui {

/// Holds the clip bundle open for as long as the returned token lives; empty when it cannot open.
std::shared_ptr<const void> HoldScreenClips();

}  // namespace torv::ui
