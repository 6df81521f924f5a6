/*
 * Three generators of the same kind stand behind the public classes: the game's, the effects' and
 * the aside one. Random chooses at each draw between the game's and the aside one by the count of
 * open scopes, while EffectRandom has its own. The state is global and has no lock. Replaying a
 * run needs the same seed and the same order of draws, so an added or dropped draw shifts the
 * later ones.
 */
#include "engine/core/random.h"

#include <algorithm>

namespace torv {

namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

std::uint64_t Rotl(std::uint64_t x, int k) {
    // `k` must lie in 1 to 63; 0 would shift by 64, which is undefined.
    return (x << k) | (x >> (64 - k));
}

/// xoshiro-style 256-bit state seeded through splitmix64: fast, and the same on every platform.
struct Stream {
    std::uint64_t state[4] = {0x9e3779b97f4a7c15ull, 0xbf58476d1ce4e5b9ull, 0x94d049bb133111ebull,
                              0x2545f4914f6cdd1dull};

    void Seed(std::uint64_t seed) {
        // SplitMix advances `seed` itself, so the four words come from different inputs. They
        // cannot all be zero, a state from which Next would give only zeros.
        for (auto& s : state) s = SplitMix(seed);
    }
    std::uint64_t Next() {
        // Taken before the state is stirred; the order of the steps below fixes the sequence that
        // a seed replays.
        const std::uint64_t result = Rotl(state[1] * 5, 7) * 9;
        const std::uint64_t t = state[1] << 17;
        state[2] ^= state[0];
        state[3] ^= state[1];
        state[1] ^= state[2];
        state[0] ^= state[3];
        state[2] ^= t;
        state[3] = Rotl(state[3], 45);
        return result;
    }
    int Range(int min, int max) {
        // An empty or reversed range returns without drawing, so the stream does not move.
        if (max <= min) return min;
        // Widened to 64 bits, since the span of two ints can overflow an int. For Range(3, 7) the
        // span is 4, and a draw of 10 gives 3 + 2 = 5.
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
        return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
    }
    // Keeps the top 24 bits, which a float holds exactly; dividing by the largest such number
    // makes 1 reachable.
    float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>((1ull << 24) - 1); }
    float Range(float min, float max) {
        if (min > max) std::swap(min, max);
        return min + (max - min) * Value();
    }
};

constexpr std::uint64_t kEffectsSalt = 0x5eed0f00d5ull, kAsideSalt = 0xa51de0ffull;

Stream Seeded(std::uint64_t seed) {
    Stream s;
    s.Seed(seed);
    return s;
}

Stream gGame;
Stream gEffects = Seeded(kEffectsSalt);
Stream gAside = Seeded(kAsideSalt);
/// How many `RandomAside` scopes are open.
int gAsideDepth = 0;

Stream& Drawn() {
    return gAsideDepth > 0 ? gAside : gGame;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    gGame.Seed(seed);
    // The salts give the three streams different starting states from one seed.
    gEffects.Seed(seed ^ kEffectsSalt);
    gAside.Seed(seed ^ kAsideSalt);
}

std::uint64_t Random::Next() {
    return Drawn().Next();
}
int Random::Range(int min, int max) {
    return Drawn().Range(min, max);
}
float Random::Value() {
    return Drawn().Value();
}
float Random::Range(float min, float max) {
    return Drawn().Range(min, max);
}

RandomAside::RandomAside() {
    // A count and not a flag, so that closing an inner scope leaves the outer one in force.
    ++gAsideDepth;
}
RandomAside::~RandomAside() {
    --gAsideDepth;
}

std::uint64_t EffectRandom::Next() {
    return gEffects.Next();
}
int EffectRandom::Range(int min, int max) {
    return gEffects.Range(min, max);
}
float EffectRandom::Value() {
    return gEffects.Value();
}
float EffectRandom::Range(float min, float max) {
    return gEffects.Range(min, max);
}

}  // namespace torv
