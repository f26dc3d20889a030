/*
 * Holds EnemyGrid to answers found without a grid: BruteForce and ShovesByBruteForce go over the
 * whole crowd, and random crowds from fixed seeds must give the same result both ways. A grid is
 * used in a fixed order: Clear with the expected count, Add for the enemies, Build with the reach,
 * and only then Closest or Separate. Smaller cases with numbers worked out by hand cover an empty
 * crowd, places that are not numbers, mass, movement within the step, the limit and a pile on one
 * spot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/Random.h"
#include "engine/testing/TestWorld.h"
#include "game/world/EnemyGrid.h"

namespace corvid {
namespace {

// One enemy as it was filed in the grid, kept so that the slow check can read it back. The
// collider (centre and radius) decides whether it is in reach, the position how near it counts.
struct Fellow {
    rs::Entity* entity;
    rs::Vec2 position, centre;
    float radius;
    bool fellow = true;  ///< counts for flocking (the others are only shoved)
};

/// The answer of one circle query over every fellow, as the grid must give it.
rs::Entity* BruteForce(const std::vector<Fellow>& crowd, rs::Vec2 at, float reach, const rs::Entity* self) {
    rs::Entity* best = nullptr;
    float bestD = 0;
    for (const Fellow& f : crowd) {
        if (!f.fellow || f.entity == self) continue;
        const float gap = rs::Vec2::Distance(at, f.centre) - reach - f.radius;
        // The small tolerance lets a collider that just touches the query circle, with a gap of 0,
        // still count.
        if (gap >= 10 * 1.1920929e-7f) continue;
        // Ranking goes by the enemy's own position, not by its collider, so of two in reach the
        // one whose collider is closer can lose. On a tie the first in the crowd stays, since only
        // a strictly smaller distance replaces it.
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
            // Every seventh is a champion or a passive one: filed, but nobody's flocking neighbour.
            const Fellow f{world.Create("Enemy"), p, p + rs::Vec2{0, rs::Random::Range(0.0f, 0.7f)},
                           rs::Random::Range(0.1f, 1.2f), i % 7 != 0};
            crowd.push_back(f);
            grid.Add(*f.entity, f.position, f.centre, f.radius, {.fellow = f.fellow});
        }
        grid.Build(c.reach);
        int found = 0;
        for (const Fellow& f : crowd) {
            rs::Entity* expected = BruteForce(crowd, f.position, c.reach, f.entity);
            ASSERT_EQ(grid.Closest(f.position, f.entity), expected);
            // Counted so that a grid and a check that both find nobody cannot pass unnoticed in
            // the dense crowds. The thin crowd, 200 in a square 10000 wide, may well have no
            // neighbours and is left out of that demand below.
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
    // Clearing again starts a new crowd in the same grid. The count is only an expectation: four
    // are announced and two added.
    grid.Clear(4);
    grid.Add(*a, {0, 0}, {0, 0}, 0.3f);
    grid.Add(*lost, {nan, 0}, {nan, 0}, 0.3f);
    grid.Build(1);
    EXPECT_EQ(grid.size(), 1u) << "a place that is not a number is left out";
    EXPECT_EQ(grid.Closest({0.5f, 0}, nullptr), a);
    EXPECT_EQ(grid.Closest({nan, 0}, nullptr), nullptr);
    EXPECT_EQ(grid.Closest({0, 0}, a), nullptr) << "an enemy is not its own neighbour";
}

/// The shoves of a whole crowd worked out pair by pair, as the grid must give them (before the limit): no pair
/// overlaps more after the step than before, and a share of what it has is undone.
std::vector<rs::Vec2> ShovesByBruteForce(const std::vector<Fellow>& crowd, const std::vector<CrowdBody>& bodies,
                                         const ShoveRule& rule) {
    // Crowd, bodies and pushes share one index. Whether a body is a fellow plays no part here, as
    // every overlapping pair is shoved.
    std::vector<rs::Vec2> push(crowd.size());
    for (std::size_t i = 0; i < crowd.size(); ++i) {
        for (std::size_t j = i + 1; j < crowd.size(); ++j) {
            const float reach = crowd[i].radius + crowd[j].radius;
            const rs::Vec2 d = (crowd[j].centre + bodies[j].heading) - (crowd[i].centre + bodies[i].heading);
            // The overlap before the step; negative when the two stand apart.
            const float now = reach - rs::Vec2::Distance(crowd[i].centre, crowd[j].centre);
            // The overlap that may remain after the step. With a share of 0.4, a slop of 0.005 and
            // an overlap of 0.105, it is 0.005 + 0.6 * 0.1 = 0.065, so two that stand still have
            // 0.04 undone.
            const float kept = rule.slop + (1 - rule.share) * std::max(now - rule.slop, 0.0f);
            const float weight = bodies[i].inverseMass + bodies[j].inverseMass;
            // The weight is also the divisor below, so a pair in which neither can be moved has to
            // be skipped here.
            if (reach - d.Length() <= kept || weight <= 0) continue;
            const rs::Vec2 n = d.Normalized();
            const float amount = (reach - d.Length() - kept) / weight;
            // Each side takes its inverse mass times the amount, so the two moves together add up
            // to exactly the excess, and a side with inverse mass 0 stays put.
            push[i] -= n * (amount * bodies[i].inverseMass);
            push[j] += n * (amount * bodies[j].inverseMass);
        }
    }
    return push;
}

TEST(EnemyGrid, EveryOverlappingPairIsShovedApartAsIfEachPairWereWorkedOutAlone) {
    rs::testing::TestWorld world;
    const ShoveRule rule{.share = 0.4f, .slop = 0.005f, .limit = 100};  // no limit: the sums are compared
    for (const float spread : {2.0f, 12.0f}) {
        SCOPED_TRACE(spread);
        rs::Random::Seed(5);
        std::vector<Fellow> crowd;
        std::vector<CrowdBody> bodies;
        EnemyGrid grid;
        grid.Clear(400);
        for (std::uint32_t i = 0; i < 400; ++i) {
            const rs::Vec2 p{rs::Random::Range(-spread, spread), rs::Random::Range(-spread, spread)};
            // Some bosses among them, bigger than the reach, a few that are never moved, and some on the move,
            // knocked back hard.
            const float radius = i % 50 == 0 ? 1.0f : rs::Random::Range(0.2f, 0.62f);
            crowd.push_back({world.Create("Enemy"), p, p + rs::Vec2{0, 0.4f}, radius});
            const float speed = i % 4 == 0 ? 0.3f : 0.04f;
            bodies.push_back({.fellow = i % 3 != 0,
                              .inverseMass = i % 37 == 0 ? 0.0f : 1 / rs::Random::Range(0.5f, 6.0f),
                              .heading = {rs::Random::Range(-speed, speed), rs::Random::Range(-speed, speed)},
                              .key = 1000 + i});
            grid.Add(*crowd.back().entity, p, crowd.back().centre, radius, bodies.back());
        }
        // Two colliders here can touch with their centres up to 2 apart, far beyond this reach, so
        // Separate must find such pairs as well.
        grid.Build(0.8f);
        std::vector<Shove> shoves;
        grid.Separate(rule, shoves);
        const std::vector<rs::Vec2> expected = ShovesByBruteForce(crowd, bodies, rule);
        std::vector<rs::Vec2> got(crowd.size());
        // Keys start at 1000, so the shoves are matched by the key they carry and not by their
        // place in the list. An enemy without a shove keeps its zero vector.
        for (const Shove& s : shoves) got[s.key - 1000] = s.by;
        int moved = 0;
        for (std::size_t i = 0; i < crowd.size(); ++i) {
            EXPECT_NEAR(got[i].x, expected[i].x, 1e-4) << i;
            EXPECT_NEAR(got[i].y, expected[i].y, 1e-4) << i;
            if (bodies[i].inverseMass == 0) EXPECT_EQ(got[i].SqrLength(), 0) << "never moved";
            moved += expected[i].SqrLength() > 0;
        }
        EXPECT_GT(moved, 40) << "the crowd is close enough to overlap";
    }
}

TEST(EnemyGrid, APairIsShovedByItsOverlapSplitByMassAndCutToTheLimit) {
    rs::testing::TestWorld world;
    rs::Entity* a = world.Create("A");
    rs::Entity* b = world.Create("B");
    struct Case {
        const char* name;
        rs::Vec2 b;          ///< where b stands, a at the origin; both of radius 0.5
        float massA, massB;  ///< 0: never moved
        rs::Vec2 byA, byB;
        rs::Vec2 heading{};  ///< b's move in the step
    };
    // Both radii are 0.5, so the two touch at a distance of 1, and with no slop half of the
    // present overlap may remain.
    const ShoveRule rule{.share = 0.5f, .slop = 0.0f, .limit = 0.2f};
    for (const Case& c : {
             // At a distance of 0.6 the overlap is 0.4, of which 0.2 is undone: 0.1 each for equal
             // masses. With masses 3 and 1 the weight is 1/3 + 1, the amount 0.15, and the moves
             // 0.05 and 0.15. At 0.1 each side would get 0.225 and is cut to 0.2.
             Case{"equal masses share it", {0.6f, 0}, 1, 1, {-0.1f, 0}, {0.1f, 0}},
             Case{"the lighter moves more", {0, 0.6f}, 3, 1, {0, -0.05f}, {0, 0.15f}},
             Case{"one that is never moved", {0.6f, 0}, 0, 1, {0, 0}, {0.2f, 0}},
             Case{"cut to the limit", {0.1f, 0}, 1, 1, {-0.2f, 0}, {0.2f, 0}},
             Case{"just touching", {1.0f, 0}, 1, 1, {0, 0}, {0, 0}},
             Case{"neither moves", {0.6f, 0}, 0, 0, {0, 0}, {0, 0}},
             Case{"apart now, stopped at the touch", {1.1f, 0}, 1, 1, {-0.1f, 0}, {0.1f, 0}, {-0.3f, 0}},
             Case{"overlapping and closing in", {0.8f, 0}, 1, 1, {-0.1f, 0}, {0.1f, 0}, {-0.1f, 0}},
             Case{"overlapping now, parting in the step", {0.9f, 0}, 1, 1, {0, 0}, {0, 0}, {0.2f, 0}},
         }) {
        SCOPED_TRACE(c.name);
        EnemyGrid grid;
        grid.Clear(2);
        grid.Add(*a, {0, 0}, {0, 0}, 0.5f, {.inverseMass = c.massA > 0 ? 1 / c.massA : 0, .key = 0});
        // The heading counts before the overlap is judged. From 1.1 a move of -0.3 ends at 0.8;
        // nothing overlapped before, so the whole 0.2 is undone. From 0.8 a move of -0.1 ends in
        // an overlap of 0.3, of which 0.1 may remain.
        grid.Add(*b, c.b, c.b, 0.5f, {.inverseMass = c.massB > 0 ? 1 / c.massB : 0, .heading = c.heading, .key = 1});
        grid.Build(0.8f);
        std::vector<Shove> shoves;
        grid.Separate(rule, shoves);
        rs::Vec2 by[2]{};
        for (const Shove& s : shoves) by[s.key] = s.by;
        EXPECT_NEAR(by[0].x, c.byA.x, 1e-5);
        EXPECT_NEAR(by[0].y, c.byA.y, 1e-5);
        EXPECT_NEAR(by[1].x, c.byB.x, 1e-5);
        EXPECT_NEAR(by[1].y, c.byB.y, 1e-5);
    }
}

TEST(EnemyGrid, APileOnOneSpotOpensOutInEveryDirection) {
    rs::testing::TestWorld world;
    EnemyGrid grid;
    grid.Clear(12);
    // All twelve share one centre, so no pair has a direction between its centres and the grid has
    // to choose one.
    for (std::uint32_t i = 0; i < 12; ++i) grid.Add(*world.Create("Enemy"), {3, 3}, {3, 3}, 0.3f, {.key = i});
    grid.Build(0.8f);
    std::vector<Shove> shoves;
    grid.Separate({}, shoves);
    ASSERT_EQ(shoves.size(), 12u);
    int left = 0, right = 0, down = 0, up = 0;
    for (const Shove& s : shoves) {
        EXPECT_GT(s.by.Length(), 0.01f);
        left += s.by.x<0, right += s.by.x> 0, down += s.by.y<0, up += s.by.y> 0;
    }
    EXPECT_TRUE(left && right && down && up) << left << " " << right << " " << down << " " << up;
    std::vector<Shove> again;
    // Compared for exact equality, so the directions chosen for the pile may not change from one
    // call to the next.
    grid.Separate({}, again);
    for (std::size_t i = 0; i < shoves.size(); ++i) {
        EXPECT_EQ(again[i].by.x, shoves[i].by.x) << "the same crowd gets the same shoves";
        EXPECT_EQ(again[i].by.y, shoves[i].by.y);
    }
}

}  // namespace
}  // namespace corvid
