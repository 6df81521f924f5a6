#pragma once
/// Behaviour trees loaded from an asset.
#include <string_view>
#include <vector>

#include "engine/core/content_error.h"

namespace torv {

/// The packer's check of a behaviour tree file.
std::vector<ContentError> CheckBehaviourTree(std::string_view xmlText, std::string_view fileName);

}  // namespace torv
