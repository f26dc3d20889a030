// Random: integers uniform in [a, b), floats uniform in [a, b]; the same seed gives the same sequence.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace rs {
namespace {

// Seeds whose first draw is the lowest and the highest possible (found by searching the seeds).
constexpr std::uint64_t kSeedDrawingZero = 15115159;
// Both seeds hold only for the generator as it is now. If the way a draw is made changes, they
// have to be searched again; the checks of Value() at the end of the float test show whether they
// still fit.
constexpr std::uint64_t kSeedDrawingOne = 8280086;

TEST(RandomTest, IntegerRangeExcludesTheTopAndHitsBothEnds) {
    Random::Seed(1);
    struct Case {
        int a, b;
    };
    // The widest case spans 4000000000, more than an int can hold, so a width computed as b - a in
    // int would overflow.
    for (const Case& c : {Case{0, 3}, Case{-5, 5}, Case{7, 8}, Case{-2000000000, 2000000000}, Case{0, 100}}) {
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            const int v = Random::Range(c.a, c.b);
            ASSERT_GE(v, c.a) << c.a << ".." << c.b;
            ASSERT_LT(v, c.b) << c.a << ".." << c.b;
            seen.insert(v);
        }
        // Widened before subtracting for the same reason. Only narrow ranges are checked for
        // completeness: 5000 draws are plenty for 100 values but hopeless for billions.
        if (static_cast<long long>(c.b) - c.a <= 100) {
            EXPECT_EQ(seen.count(c.a), 1u) << c.a << ".." << c.b;
            EXPECT_EQ(seen.count(c.b - 1), 1u) << c.a << ".." << c.b;
            EXPECT_EQ(static_cast<long long>(seen.size()), static_cast<long long>(c.b) - c.a)
                << "every value comes out";
        }
    }
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives a";
    // A reversed range is treated like an empty one and gives its first argument.
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, FloatRangeStaysInsideBothEndsIncluded) {
    Random::Seed(2);
    struct Case {
        float a, b;
    };
    // The last case has equal ends, so each draw must give exactly 4.
    const Case cases[] = {{0, 1}, {-3.5f, 2.25f}, {-82.9911575f, 65.9206696f}, {-53.796917f, 39.9516754f}, {4, 4}};
    for (const Case& c : cases) {
        for (int i = 0; i < 5000; ++i) {
            const float v = Random::Range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LE(v, c.b);
        }
        // The extreme draws: exactly a and never above b, even where a + (b - a) rounds past b.
        Random::Seed(kSeedDrawingZero);
        EXPECT_EQ(Random::Range(c.a, c.b), c.a);
        Random::Seed(kSeedDrawingOne);
        const float top = Random::Range(c.a, c.b);
        // At most b rather than equal to b, since rounding may leave the highest draw slightly
        // short of it.
        EXPECT_LE(top, c.b) << c.a << ".." << c.b;
        EXPECT_GE(top, c.a);
    }
    // Value() is checked against exactly 1 and 0, which confirms that the two seeds give the
    // extremes the loop above relies on.
    Random::Seed(kSeedDrawingOne);
    EXPECT_EQ(Random::Value(), 1.0f);
    Random::Seed(kSeedDrawingZero);
    EXPECT_EQ(Random::Value(), 0.0f);
}

TEST(RandomTest, SameSeedSameSequence) {
    auto draw = [](std::uint64_t seed) {
        Random::Seed(seed);
        std::vector<float> out;
        // Integer, float and circle draws are mixed, so the comparison covers all three kinds
        // taking turns on one sequence.
        for (int i = 0; i < 32; ++i) {
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Range(-1.0f, 1.0f));
            out.push_back(Random::InsideUnitCircle().x);
        }
        return out;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
    Random::Seed(42);
    EXPECT_EQ(Random::CurrentSeed(), 42u);
    Random::SeedFromClock();
    EXPECT_NE(Random::CurrentSeed(), 42u);
}

TEST(RandomTest, InsideUnitCircle) {
    Random::Seed(3);
    // A squared length of at most 1 means a length of at most 1, so no root is needed.
    for (int i = 0; i < 2000; ++i) EXPECT_LE(Random::InsideUnitCircle().SqrLength(), 1.0f);
}

}  // namespace
}  // namespace rs
