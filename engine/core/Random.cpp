/*
 * Keeps one generator state for the process; integer, float and circle draws all take their bits
 * from Next. The same seed followed by the same calls therefore gives the same numbers, and an
 * added or dropped draw shifts those after it.
 */
#include "engine/core/Random.h"

#include <chrono>

namespace rs {
namespace {
// xoshiro256** seeded through splitmix64: fast, small state, good statistics.
struct Generator {
    std::uint64_t s[4]{};
    std::uint64_t seed = 0;
};
// Built on first use, so the static g_autoSeed below can seed it during start-up.
Generator& Gen() {
    static Generator g = [] {
        Generator init;
        return init;
    }();
    return g;
}
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
struct AutoSeed {
    AutoSeed() { Random::SeedFromClock(); }
} g_autoSeed;
}  // namespace

void Random::Seed(std::uint64_t seed) {
    Generator& g = Gen();
    g.seed = seed;
    std::uint64_t x = seed;
    // SplitMix advances x on each call, so the four words differ and even seed 0 cannot leave an
    // all-zero state, from which Next would produce only zeros.
    for (auto& word : g.s) word = SplitMix(x);
}

void Random::SeedFromClock() {
    Seed(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

std::uint64_t Random::CurrentSeed() { return Gen().seed; }

std::uint64_t Random::Next() {
    auto& s = Gen().s;
    const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Random::Range(int a, int b) {
    // An empty range takes no draw, so the sequence does not advance.
    if (b <= a) return a;
    // Widened before subtracting, since b - a can overflow an int. With a = 10, b = 16 and upper
    // bits 0x80000000, the span 6 gives r = 3 and the result 13.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Multiply-shift keeps the draw uniform enough for spans far below 2^32.
    const std::uint64_t r = (Next() >> 32) * span >> 32;
    return static_cast<int>(a + static_cast<std::int64_t>(r));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1, so both 0 and 1 can come out.
    return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float a, float b) {
    // a + (b - a) can round past b; keep the draw inside the closed range.
    const float v = a + (b - a) * Value();
    const float lo = a < b ? a : b, hi = a < b ? b : a;
    return v < lo ? lo : (v > hi ? hi : v);
}

Vec2 Random::InsideUnitCircle() {
    // Points in the square's corners are rejected and drawn again, so the number of draws used
    // varies.
    for (;;) {
        Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.SqrLength() <= 1.0f) return p;
    }
}

Random::State Random::GetState() {
    const Generator& g = Gen();
    return {g.seed, {g.s[0], g.s[1], g.s[2], g.s[3]}};
}

void Random::SetState(const State& state) {
    Generator& g = Gen();
    g.seed = state.seed;
    for (int i = 0; i < 4; ++i) g.s[i] = state.words[static_cast<std::size_t>(i)];
}

std::uint64_t Random::StateDigest() {
    const Generator& g = Gen();
    return g.s[0] ^ Rotl(g.s[1], 17) ^ Rotl(g.s[2], 31) ^ Rotl(g.s[3], 47);
}

}  // namespace rs
