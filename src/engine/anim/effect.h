#pragma once
/// Particle effects: a few lines over a preset.
#include <string_view>
#include <vector>

#include "engine/core/content_error.h"

namespace torv {

/// The packer's check of an effect file.
std::vector<ContentError> CheckEffect(std::string_view xmlText, std::string_view fileName);

}  // namespace torv
