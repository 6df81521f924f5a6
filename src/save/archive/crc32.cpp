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
    for (std::int64_t i = pos; i < start + length; ++i)
        reg = kTable[reg >> 24] ^ ((reg << 8) | buffer[static_cast<std::size_t>(i)]);
    return ~reg;
}

std::uint32_t Crc32::Calculate(std::span<const std::uint8_t> buffer, std::int64_t start, std::int64_t length) {
    return TryCalculate(buffer, start, length).value_or(0u);
}

}  // namespace torv::save
