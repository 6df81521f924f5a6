#include "save/archive/crc32.h"

#include <array>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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
constexpr std::uint32_t MultiplyMod(std::uint32_t a, std::uint32_t b) {
    std::uint32_t r = 0;
    for (int bit = 31; bit >= 0; --bit) {
        r = (r & 0x80000000u) ? (r << 1) ^ Crc32::kPolynomial : r << 1;
        if ((a >> bit) & 1u) r ^= b;
    }
    return r;
}

/// x^n modulo the polynomial.
constexpr std::uint32_t PowerOfX(std::size_t n) {
    std::uint32_t result = 1, square = 2;  // x^0, x^1
    for (; n != 0; n >>= 1) {
        if (n & 1u) result = MultiplyMod(result, square);
        square = MultiplyMod(square, square);
    }
    return result;
}

#if defined(__x86_64__)
/// Bodies from this length are folded sixteen bytes at a step with the carry-less multiply.
constexpr std::ptrdiff_t kFoldFrom = 256;

/// The processor's carry-less multiply and byte shuffle, looked up once.
bool CanFold() {
    static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("ssse3");
    return can;
}

/// Sixteen bytes as a polynomial of degree below 128, the first byte the highest.
__attribute__((target("pclmul,ssse3"))) inline __m128i Block(const std::uint8_t* p) {
    const __m128i reversed = _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), reversed);
}

/// a * x^distance + b, kept below degree 128: the high half of `a` times x^(distance + 64), the low
/// half times x^distance, both reduced; `k` holds the two powers (low word, then high).
__attribute__((target("pclmul,ssse3"))) inline __m128i Fold(__m128i a, __m128i k, __m128i b) {
    return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(a, k, 0x11), _mm_clmulepi64_si128(a, k, 0x00)), b);
}

__m128i Powers(std::size_t distance) {
    return _mm_set_epi64x(static_cast<long long>(PowerOfX(distance + 64)), static_cast<long long>(PowerOfX(distance)));
}

/// The same sum as `Steps`, four sixteen-byte stretches folded at once: each stays congruent to
/// its share of the body modulo the polynomial, and the four are joined and reduced at the end.
__attribute__((target("pclmul,ssse3"))) std::uint32_t FoldedSteps(std::uint32_t reg, const std::uint8_t* p,
                                                                  const std::uint8_t* end) {
    static const __m128i by512 = Powers(512), by128 = Powers(128);
    // The register stands before the body: the first block takes reg * x^128.
    __m128i a0 = Fold(_mm_cvtsi32_si128(static_cast<int>(reg)), by128, Block(p));
    __m128i a1 = Block(p + 16), a2 = Block(p + 32), a3 = Block(p + 48);
    for (p += 64; end - p >= 64; p += 64) {
        a0 = Fold(a0, by512, Block(p));
        a1 = Fold(a1, by512, Block(p + 16));
        a2 = Fold(a2, by512, Block(p + 32));
        a3 = Fold(a3, by512, Block(p + 48));
    }
    __m128i a = Fold(Fold(Fold(a0, by128, a1), by128, a2), by128, a3);
    for (; end - p >= 16; p += 16) a = Fold(a, by128, Block(p));
    // The 128-bit remainder, as sixteen bytes summed from a zero register, then the last bytes.
    alignas(16) std::uint8_t rest[16];
    const __m128i reversed = _mm_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
    _mm_store_si128(reinterpret_cast<__m128i*>(rest), _mm_shuffle_epi8(a, reversed));
    return Steps(Steps(0, rest, rest + sizeof rest), p, end);
}
#endif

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
#if defined(__x86_64__)
    if (end - p >= kFoldFrom && CanFold()) return ~FoldedSteps(reg, p, end);
#endif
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
