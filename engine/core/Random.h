#pragma once
// The one random generator of the whole game. Integers are uniform in [a, b), floats uniform in [a, b].
// It is seeded from the clock at start-up, or with a fixed seed (--seed) for reproducible runs and tests.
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
};

}  // namespace rs
