#include "save/archive/crc32.h"

#include <array>

namespace torv::save {
namespace {

constexpr std::array<std::uint32_t, 256> MakeTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t r = n << 24;
        for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ Crc32::kPolynomial : r << 1;
        table[n] = r;
    }
    return table;
}
constexpr auto kTable = MakeTable();
constexpr int kPreloadBytes = 4;

/// kSliced[k][n] is n * x^(32 + 8k) mod the polynomial: the register's share of the eight bytes
/// that follow it, one table a byte, so that a step takes eight bytes at once.
using SlicedTables = std::array<std::array<std::uint32_t, 256>, 8>;
constexpr SlicedTables MakeSliced() {
    SlicedTables sliced{};
    sliced[0] = kTable;
    for (std::size_t k = 1; k < sliced.size(); ++k)
        for (std::size_t n = 0; n < 256; ++n) {
            const std::uint32_t r = sliced[k - 1][n];
            sliced[k][n] = (r << 8) ^ kTable[r >> 24];
        }
    return sliced;
}
constexpr auto kSliced = MakeSliced();

std::uint32_t BigEndianAt(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | std::uint32_t{p[3]};
}

}  // namespace

std::uint32_t Crc32::TableEntry(std::uint8_t index) {
    return kTable[index];
}

std::optional<std::uint32_t> Crc32::TryCalculate(std::span<const std::uint8_t> buffer, std::int64_t start,
                                                 std::int64_t length) {
    const auto size = static_cast<std::int64_t>(buffer.size());
    if (start < 0 || length < 0 || start + length > size) return 0u;
    if (start >= size) return std::nullopt;
    std::uint32_t reg = std::uint32_t{buffer[static_cast<std::size_t>(start)]} << 24;
    std::int64_t pos = start + 1;
    for (int i = 1; i < kPreloadBytes; ++i) {
        if (pos >= size) return std::nullopt;
        const std::uint8_t b = buffer[static_cast<std::size_t>(pos)];
        if (b == 0) break;
        reg |= std::uint32_t{b} << (8 * (3 - i));
        ++pos;
    }
    reg = ~reg;
    // Byte by byte the register takes reg * x^8 + b; eight bytes hi:lo at once it takes
    // reg * x^64 + hi * x^32 + lo, each product reduced through its tables.
    const std::uint8_t* p = buffer.data() + pos;
    const std::uint8_t* const end = buffer.data() + (start + length);
    for (; end - p >= 8; p += 8) {
        const std::uint32_t hi = BigEndianAt(p), lo = BigEndianAt(p + 4);
        reg = kSliced[7][reg >> 24] ^ kSliced[6][(reg >> 16) & 0xFF] ^ kSliced[5][(reg >> 8) & 0xFF] ^
              kSliced[4][reg & 0xFF] ^ kSliced[3][hi >> 24] ^ kSliced[2][(hi >> 16) & 0xFF] ^
              kSliced[1][(hi >> 8) & 0xFF] ^ kSliced[0][hi & 0xFF] ^ lo;
    }
    for (; p < end; ++p) reg = kTable[reg >> 24] ^ ((reg << 8) | *p);
    return ~reg;
}

std::uint32_t Crc32::Calculate(std::span<const std::uint8_t> buffer, std::int64_t start, std::int64_t length) {
    return TryCalculate(buffer, start, length).value_or(0u);
}

}  // namespace torv::save
