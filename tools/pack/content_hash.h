#pragma once
/// Hashes that decide whether a bundle or a cached picture is made again.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace torv::pack {

/// 64-bit FNV-1a, accumulated.
class ContentHash {
public:
    void Add(std::span<const std::uint8_t> bytes);
    void Add(std::string_view text);
    /// Adds the file's contents; a missing file hashes as a marker, so that its absence counts.
    void AddFile(const std::filesystem::path& file);
    std::string Hex() const;

private:
    std::uint64_t _h = 0xcbf29ce484222325ull;
};

std::string HashBytes(std::span<const std::uint8_t> bytes);
/// The recipe, then each input's name and contents.
std::string HashInputs(std::string_view recipe, const std::vector<std::filesystem::path>& inputs);

}  // namespace torv::pack
