#pragma once
/// Keyframe clips on node paths.
#include <string_view>
#include <vector>

#include "engine/core/content_error.h"

namespace torv {

/// The packer's check of a clip file.
std::vector<ContentError> CheckClip(std::string_view xmlText, std::string_view fileName);

}  // namespace torv
