#pragma once
/// The random generators. `Random` is the game's one stream: every roll of the rules comes from
/// it, so a seed replays a run. `EffectRandom` is a second stream for what only looks random
/// (particles), so that drawing more or fewer effects never changes a roll. Seeding `Random`
/// seeds both, and the stream `RandomAside` lends.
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

/// While one lives, `Random`'s draws come from a stream of their own, so that a view which only
/// looks (a developer row that reads a rule which rolls) leaves the game's next rolls as they
/// were. Scopes nest; only the main thread draws.
class RandomAside {
public:
    RandomAside();
    ~RandomAside();
    RandomAside(const RandomAside&) = delete;
    RandomAside& operator=(const RandomAside&) = delete;
};

/// The same draws as `Random`, from the effects' own stream.
class EffectRandom {
public:
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float Value();
    static std::uint64_t Next();
};

}  // namespace torv
