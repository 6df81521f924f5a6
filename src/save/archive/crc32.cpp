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
/// Bodies from this length are summed as three stretches at once, which keeps the processor busy
/// while each stretch waits on its table look-ups.
constexpr std::ptrdiff_t kSplitFrom = 4096;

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

/// Eight bytes hi:lo at once: the register takes reg * x^64 + hi * x^32 + lo, each product reduced
/// through its tables.
inline std::uint32_t Step(std::uint32_t reg, const std::uint8_t* p) {
    const std::uint32_t hi = BigEndianAt(p), lo = BigEndianAt(p + 4);
    return kSliced[7][reg >> 24] ^ kSliced[6][(reg >> 16) & 0xFF] ^ kSliced[5][(reg >> 8) & 0xFF] ^
           kSliced[4][reg & 0xFF] ^ kSliced[3][hi >> 24] ^ kSliced[2][(hi >> 16) & 0xFF] ^
           kSliced[1][(hi >> 8) & 0xFF] ^ kSliced[0][hi & 0xFF] ^ lo;
}

/// The bytes from `p` to `end` after `reg`: eight at a step, the rest one by one (reg * x^8 + b).
std::uint32_t Steps(std::uint32_t reg, const std::uint8_t* p, const std::uint8_t* end) {
    for (; end - p >= 8; p += 8) reg = Step(reg, p);
    for (; p < end; ++p) reg = kTable[reg >> 24] ^ ((reg << 8) | *p);
    return reg;
}

/// a * b modulo the polynomial, highest bit first.
std::uint32_t MultiplyMod(std::uint32_t a, std::uint32_t b) {
    std::uint32_t r = 0;
    for (int bit = 31; bit >= 0; --bit) {
        r = (r & 0x80000000u) ? (r << 1) ^ Crc32::kPolynomial : r << 1;
        if ((a >> bit) & 1u) r ^= b;
    }
    return r;
}

/// x^n modulo the polynomial.
std::uint32_t PowerOfX(std::size_t n) {
    std::uint32_t result = 1, square = 2;  // x^0, x^1
    for (; n != 0; n >>= 1) {
        if (n & 1u) result = MultiplyMod(result, square);
        square = MultiplyMod(square, square);
    }
    return result;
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
    const std::uint8_t* p = buffer.data() + pos;
    const std::uint8_t* const end = buffer.data() + (start + length);
    if (end - p < kSplitFrom) return ~Steps(reg, p, end);
    // Three stretches summed side by side, the second and third from a zero register, then joined:
    // a stretch of n bytes after a register r sums to r * x^(8n) + its own sum.
    const auto third = static_cast<std::size_t>(end - p) / 3 / 8 * 8;
    const std::uint8_t* const second = p + third;
    const std::uint8_t* const last = second + third;
    std::uint32_t a = reg, b = 0, c = 0;
    for (std::size_t i = 0; i < third; i += 8) {
        a = Step(a, p + i);
        b = Step(b, second + i);
        c = Step(c, last + i);
    }
    c = Steps(c, last + third, end);
    const std::uint32_t shift = PowerOfX(8 * third);
    reg = MultiplyMod(MultiplyMod(a, shift) ^ b, PowerOfX(8 * static_cast<std::size_t>(end - last))) ^ c;
    return ~reg;
}

std::uint32_t Crc32::Calculate(std::span<const std::uint8_t> buffer, std::int64_t start, std::int64_t length) {
    return TryCalculate(buffer, start, length).value_or(0u);
}

}  // namespace torv::save
