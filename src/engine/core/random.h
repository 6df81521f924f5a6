#pragma once
/// The one random generator. Seeded once; every draw in the game comes from here.
#include <cstdint>

namespace torv {

class Random {
public:
    static void Seed(std::uint64_t seed);
    /// A whole number in [min, max); a range [n, n) gives n.
    static int Range(int min, int max);
    /// A number in [min, max], in either order.
    static float Range(float min, float max);
    /// A number in [0, 1].
    static float Value();
    static std::uint64_t Next();
};

}  // namespace torv
