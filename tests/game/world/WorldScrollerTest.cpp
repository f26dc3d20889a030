/*
 * Checks that four square ground tiles of 32 units stay around a moving player. Each move sets the
 * player's position and runs one step of 0.02 seconds, in which the scroller settles which tile
 * the player is on and which quarter of it, and lays the other three tiles on that side. State
 * carries over from one move to the next, so the order of the moves within a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/testing/TestWorld.h"
#include "game/world/WorldScroller.h"

namespace corvid {
namespace {

using Q = WorldScroller::Quadrant;

/// Four tiles of 32 laid out for a player in the top-left quarter of the tile at the origin.
class WorldScrollerTest : public ::testing::Test {
protected:
    rs::testing::TestWorld world;
    rs::Entity* player = nullptr;
    std::vector<rs::Entity*> tiles;
    WorldScroller* scroller = nullptr;

    WorldScrollerTest() {
        player = world.Create("Player");
        player->transform().SetPosition({-1, 1, 0});
        // The index gives each tile its role at the start: 0 lies under the player, 1 beside it, 2
        // above it and 3 on the diagonal. The tests refer to the tiles by these indexes.
        const rs::Vec3 block[] = {{0, 0, 0}, {-32, 0, 0}, {0, 32, 0}, {-32, 32, 0}};
        for (rs::Vec3 p : block) {
            rs::Entity* t = world.Create("Tile");
            t->transform().SetPosition(p);
            tiles.push_back(t);
        }
        scroller = world.Create("Ground")->AddComponent<WorldScroller>();
        scroller->player = player;
        for (rs::Entity* t : tiles) scroller->tiles.emplace_back(t);
        // Player and tiles are filled in before this first step, so every test body starts from a
        // scroller that has already run once.
        FixedStep();
    }
    void FixedStep() { world.Step(1, 0.02f); }
    void MoveTo(rs::Vec2 p) {
        player->transform().SetPosition({p, 0});
        FixedStep();
    }
    rs::Vec3 At(int i) const { return tiles[static_cast<std::size_t>(i)]->transform().position(); }
};

TEST_F(WorldScrollerTest, QuarterChangesMoveTheOtherThreeTilesByTheTable) {
    struct Case {
        const char* name;
        rs::Vec2 player;
        Q quadrant;
        rs::Vec3 a, b, c;  // tiles 1, 2, 3 around the current tile 0 at the origin
    };
    // Each case starts where the one before left off, which is what makes the fourth and fifth
    // diagonal. While tile 0 is current, the signs of the player's position give the offsets: at
    // (1, -1) tile 1 goes to (32, 0), tile 2 to (0, -32) and tile 3 to (32, -32).
    const Case cases[] = {
        {"right across the centre line", {1, 1}, Q::TopRight, {32, 0}, {0, 32}, {32, 32}},
        {"down", {1, -1}, Q::BotRight, {32, 0}, {0, -32}, {32, -32}},
        {"left", {-1, -1}, Q::BotLeft, {-32, 0}, {0, -32}, {-32, -32}},
        {"diagonal up-right", {1, 1}, Q::TopRight, {32, 0}, {0, 32}, {32, 32}},
        {"diagonal down-left", {-1, -1}, Q::BotLeft, {-32, 0}, {0, -32}, {-32, -32}},
        {"up", {-1, 1}, Q::TopLeft, {-32, 0}, {0, 32}, {-32, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveTo(c.player);
        EXPECT_EQ(scroller->currentTile(), tiles[0]);
        EXPECT_EQ(scroller->currentQuadrant(), c.quadrant);
        EXPECT_EQ(At(0), (rs::Vec3{0, 0, 0}));
        EXPECT_EQ(At(1), c.a);
        EXPECT_EQ(At(2), c.b);
        EXPECT_EQ(At(3), c.c);
    }
}

TEST_F(WorldScrollerTest, StandingStillMovesNothing) {
    MoveTo({1, 1});
    const std::vector<rs::Vec3> before{At(0), At(1), At(2), At(3)};
    for (int i = 0; i < 10; ++i) FixedStep();
    EXPECT_EQ((std::vector<rs::Vec3>{At(0), At(1), At(2), At(3)}), before);
}

TEST_F(WorldScrollerTest, WalkingFarInEveryDirectionAlwaysKeepsGroundAroundThePlayer) {
    const rs::Vec2 directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    rs::Vec2 p{-1, 1};
    for (rs::Vec2 d : directions) {
        SCOPED_TRACE(testing::Message() << "direction " << d.x << "," << d.y);
        for (int step = 0; step < 300; ++step) {
            // The walk is never reset: 300 steps of 0.37 cover 111 units, about three and a half
            // tiles, and the next direction goes on from there. No step may land exactly on a
            // border, where the player is on no tile.
            p += d * 0.37f;
            MoveTo(p);
            // The block of four covers the player with at least a quarter tile of ground on every side.
            float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
            for (int i = 0; i < 4; ++i) {
                minX = std::min(minX, At(i).x - 16);
                maxX = std::max(maxX, At(i).x + 16);
                minY = std::min(minY, At(i).y - 16);
                maxY = std::max(maxY, At(i).y + 16);
            }
            ASSERT_EQ(maxX - minX, 64.0f);
            ASSERT_EQ(maxY - minY, 64.0f);
            // The neighbours lie on the player's side of the current tile. With that tile at 0 and
            // the player at x = 1, the block spans -16 to 48, leaving 17 and 47; at the tile's
            // centre the near side shrinks to 16.
            ASSERT_GE(p.x - minX, 16.0f);
            ASSERT_GE(maxX - p.x, 16.0f);
            ASSERT_GE(p.y - minY, 16.0f);
            ASSERT_GE(maxY - p.y, 16.0f);
            ASSERT_TRUE(scroller->IsPlayerOnTile(*scroller->currentTile()));
        }
    }
    EXPECT_EQ(world.log().Count(rs::LogLevel::Error), 0u);
}

TEST_F(WorldScrollerTest, PlayerOnABorderIsOnNoTileAndTheFirstTileIsTakenUntilInsideAgain) {
    MoveTo({1, 1});
    // Onto tile 1 (now at x = 32), then exactly onto the border between tiles 0 and 1.
    MoveTo({17, 1});
    EXPECT_EQ(scroller->currentTile(), tiles[1]);
    // Tile edges are exclusive: x = 16 belongs neither to the tile centred on 0 nor to the one
    // centred on 32. The scroller then logs an error and falls back to the first tile in its list.
    MoveTo({16, 1});
    EXPECT_FALSE(scroller->IsPlayerOnTile(*tiles[0]));
    EXPECT_FALSE(scroller->IsPlayerOnTile(*tiles[1]));
    EXPECT_TRUE(world.log().Contains(rs::LogLevel::Error, "Player is not on any current tile"));
    EXPECT_EQ(scroller->currentTile(), tiles[0]);
    MoveTo({20, 1});
    EXPECT_EQ(scroller->currentTile(), tiles[1]);
}

}  // namespace
}  // namespace corvid
