#pragma once
// The one random generator of the whole game. Integers are uniform in [a, b), floats uniform in [a, b].
// It is seeded from the clock at start-up, or with a fixed seed (--seed) for reproducible runs and tests.
#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace rs {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static void SeedFromClock();
    /// The seed of the last Seed or SeedFromClock call.
    static std::uint64_t CurrentSeed();

    /// Uniform integer in [a, b); returns a when b <= a.
    static int Range(int a, int b);
    /// Uniform float in [a, b] (both ends included).
    static float Range(float a, float b);
    /// Uniform float in [0, 1].
    static float Value();
    /// A uniform point inside the unit circle.
    static Vec2 InsideUnitCircle();
    /// 64 raw random bits.
    static std::uint64_t Next();
    /// The generator's whole state (its seed and where it is in its sequence), to put it back later: a replayed
    /// run draws the numbers the recorded one drew.
    struct State {
        std::uint64_t seed = 0;
        std::array<std::uint64_t, 4> words{};
    };
    static State GetState();
    static void SetState(const State& state);
    /// A digest of the generator's state, without drawing from it (two runs that drew the same numbers agree).
    static std::uint64_t StateDigest();
};

}  // namespace rs
