#pragma once
/// Sounds for the packer: a source of notes or a noise recipe, rendered to Ogg.
#include <filesystem>
#include <string>

namespace torv::pack {

/// Returns an error text, empty on success.
std::string RenderSound(const std::filesystem::path& source, const std::filesystem::path& outOgg);

}  // namespace torv::pack
