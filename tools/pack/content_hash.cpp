/*
 * Folds bytes, texts and files into one running 64-bit value and prints it as sixteen hex digits.
 * Each step builds on the last, so the order of calls and of inputs changes the result.
 */
#include "pack/content_hash.h"

#include <fmt/format.h>
#include <fstream>

namespace torv::pack {

namespace {
constexpr std::uint64_t kPrime = 0x100000001b3ull;
constexpr std::size_t kChunk = 1 << 16;
}  // namespace

void ContentHash::Add(std::span<const std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) _h = (_h ^ b) * kPrime;
}

// The closing zero byte keeps neighbouring texts apart: "ab" then "c" is fed in differently from
// "a" then "bc".
void ContentHash::Add(std::string_view text) {
    Add(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    Add(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("\0"), 1));
}

void ContentHash::AddFile(const std::filesystem::path& file) {
    // The path counts too, so a renamed file changes the hash even with equal contents.
    Add(file.generic_string());
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Add("<missing>");
        return;
    }
    std::vector<char> buffer(kChunk);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read is usually short; gcount keeps stale buffer bytes out.
        Add(std::span(reinterpret_cast<const std::uint8_t*>(buffer.data()), static_cast<std::size_t>(in.gcount())));
    }
}

std::string ContentHash::Hex() const {
    return fmt::format("{:016x}", _h);
}

std::string HashBytes(std::span<const std::uint8_t> bytes) {
    ContentHash h;
    h.Add(bytes);
    return h.Hex();
}

std::string HashInputs(std::string_view recipe, const std::vector<std::filesystem::path>& inputs) {
    ContentHash h;
    h.Add(recipe);
    for (const auto& file : inputs) h.AddFile(file);
    return h.Hex();
}

}  // namespace torv::pack
