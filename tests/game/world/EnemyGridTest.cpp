#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Random.h"
#include "engine/testing/TestWorld.h"
#include "game/world/EnemyGrid.h"

namespace corvid {
namespace {

struct Fellow {
    rs::Entity* entity;
    rs::Vec2 position, centre;
    float radius;
};

/// The answer of one circle query over every fellow, as the grid must give it.
rs::Entity* BruteForce(const std::vector<Fellow>& crowd, rs::Vec2 at, float reach, const rs::Entity* self) {
    rs::Entity* best = nullptr;
    float bestD = 0;
    for (const Fellow& f : crowd) {
        if (f.entity == self) continue;
        const float gap = rs::Vec2::Distance(at, f.centre) - reach - f.radius;
        if (gap >= 10 * 1.1920929e-7f) continue;
        const float d = (f.position - at).SqrLength();
        if (!best || d < bestD) {
            best = f.entity;
            bestD = d;
        }
    }
    return best;
}

TEST(EnemyGrid, NearestNeighbourIsTheOneACircleQueryFindsHoweverTheCrowdIsSpread) {
    rs::testing::TestWorld world;
    struct Case {
        const char* crowd;
        int count;
        float spread;  ///< half the side of the square the crowd stands in
        float reach;
    };
    // A dense pile, a ring-sized crowd and one spread so thin the grid must take bigger cells than its reach.
    for (const Case& c : {Case{"pile", 300, 3, 0.8f}, Case{"battle", 600, 20, 0.8f}, Case{"thin", 200, 5000, 2}}) {
        SCOPED_TRACE(c.crowd);
        rs::Random::Seed(11);
        std::vector<Fellow> crowd;
        EnemyGrid grid;
        grid.Clear(static_cast<std::size_t>(c.count));
        for (int i = 0; i < c.count; ++i) {
            const rs::Vec2 p{rs::Random::Range(-c.spread, c.spread), rs::Random::Range(-c.spread, c.spread)};
            // Colliders sit above their enemy, as the shipped ones do, some bigger than the reach.
            const Fellow f{world.Create("Enemy"), p, p + rs::Vec2{0, rs::Random::Range(0.0f, 0.7f)},
                           rs::Random::Range(0.1f, 1.2f)};
            crowd.push_back(f);
            grid.Add(*f.entity, f.position, f.centre, f.radius);
        }
        grid.Build(c.reach);
        int found = 0;
        for (const Fellow& f : crowd) {
            rs::Entity* expected = BruteForce(crowd, f.position, c.reach, f.entity);
            ASSERT_EQ(grid.Closest(f.position, f.entity), expected);
            found += expected != nullptr;
        }
        // Asked from places no enemy stands on, beyond the crowd's edge too.
        for (const rs::Vec2 at : {rs::Vec2{c.spread + 0.5f, 0}, rs::Vec2{-c.spread - 1.5f, c.spread}, rs::Vec2{0, 0}}) {
            ASSERT_EQ(grid.Closest(at, nullptr), BruteForce(crowd, at, c.reach, nullptr));
        }
        if (c.spread < 100) {
            EXPECT_GT(found, c.count / 4) << "the crowd is close enough for neighbours";
        }
    }
}

TEST(EnemyGrid, AnEmptyCrowdOrOneNotANumberHasNoNeighbour) {
    rs::testing::TestWorld world;
    rs::Entity* a = world.Create("A");
    rs::Entity* lost = world.Create("Lost");
    EnemyGrid grid;
    grid.Clear(4);
    grid.Build(1);
    EXPECT_EQ(grid.Closest({0, 0}, nullptr), nullptr);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    grid.Clear(4);
    grid.Add(*a, {0, 0}, {0, 0}, 0.3f);
    grid.Add(*lost, {nan, 0}, {nan, 0}, 0.3f);
    grid.Build(1);
    EXPECT_EQ(grid.size(), 1u) << "a place that is not a number is left out";
    EXPECT_EQ(grid.Closest({0.5f, 0}, nullptr), a);
    EXPECT_EQ(grid.Closest({nan, 0}, nullptr), nullptr);
    EXPECT_EQ(grid.Closest({0, 0}, a), nullptr) << "an enemy is not its own neighbour";
}

}  // namespace
}  // namespace corvid
