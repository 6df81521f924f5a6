#pragma once
/// The archive body's 32-bit checksum: the most-significant-bit-first table of the polynomial
/// 0x04C11DB7, with the register preloaded from the first up to four non-zero bytes.
#include <cstdint>
#include <optional>
#include <span>

namespace torv::save {

class Crc32 {
public:
    static constexpr std::uint32_t kPolynomial = 0x04C11DB7u;

    /// The checksum of `length` bytes from `start`; 0 when the range lies outside the buffer.
    static std::uint32_t Calculate(std::span<const std::uint8_t> buffer, std::int64_t start, std::int64_t length);
    /// The same, or nothing when the preload needs a byte the buffer does not have.
    static std::optional<std::uint32_t> TryCalculate(std::span<const std::uint8_t> buffer, std::int64_t start,
                                                     std::int64_t length);
    static std::uint32_t TableEntry(std::uint8_t index);
};

}  // namespace torv::save
