#pragma once
/// Skeletons: cut-out pieces on bones, with named clips.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/content_error.h"

namespace torv {

/// The packer's check of a rig or skin file. A skin file's rig must be among `knownRigs`' names.
std::vector<ContentError> CheckRig(std::string_view xmlText, std::string_view fileName,
                                   const std::function<bool(std::string_view)>& spriteExists = {},
                                   const std::function<bool(std::string_view)>& knownRig = {});

}  // namespace torv
