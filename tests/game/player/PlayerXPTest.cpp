/*
 * Checks the level cost curve and how GainXP spends experience: a level is gained when the total
 * exceeds the cost, the cost is deducted and the rest is kept. A recorder component copies the
 * raised events into vectors of the fixture, so the tests compare whole sequences and notice an
 * extra or missing raise.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/TestWorld.h"
#include "game/player/PlayerXP.h"

namespace corvid::Player {
namespace {

TEST(PlayerXPCurve, CostOfEachLevel) {
    struct Case {
        int level, cost;
    };
    // Steps of 10 fit up to level 19 (15 + 17 x 10 = 185) and steps of 13 from 21 to 39 (267 + 18
    // x 13 = 501); levels 20 and 40 jump out of that line, and 21 is cheaper than 20.
    for (const Case& c : {Case{2, 15}, Case{3, 25}, Case{19, 185}, Case{20, 312}, Case{21, 267}, Case{22, 280},
                          Case{39, 501}, Case{40, 632}, Case{41, 648}}) {
        EXPECT_EQ(PlayerXP::XPToReach(c.level), c.cost) << "level " << c.level;
    }
}

/// A PlayerXP whose events are recorded.
class PlayerXPTest : public ::testing::Test {
protected:
    rs::testing::TestWorld world;
    PlayerXP* xp = nullptr;
    std::vector<int> levels, xpChanges, costs;

    /// Records the events; bound before creation so that the first cost is seen.
    class Recorder : public rs::Component {
    public:
        PlayerXPTest* test = nullptr;
        void Level(int v) { test->levels.push_back(v); }
        void XP(int v) { test->xpChanges.push_back(v); }
        void Cost(int v) { test->costs.push_back(v); }
    };

    PlayerXPTest() {
        rs::Entity* player = world.Create("Player");
        player->SetActive(false);
        auto* rec = player->AddComponent<Recorder>();
        // Set before activation, which already raises the first cost event and so uses the
        // pointer.
        rec->test = this;
        xp = player->AddComponent<PlayerXP>();
        xp->OnLevelChanged.AddListener(rec, &Recorder::Level);
        xp->OnXPChanged.AddListener(rec, &Recorder::XP);
        xp->OnXPToLevelChanged.AddListener(rec, &Recorder::Cost);
        player->SetActive(true);
    }
};

TEST_F(PlayerXPTest, StartsAtLevelOneAndAnnouncesTheFirstCost) {
    EXPECT_EQ(xp->level(), 1);
    EXPECT_EQ(xp->xp, 0);
    EXPECT_EQ(costs, (std::vector<int>{15}));
}

TEST_F(PlayerXPTest, ReachingTheCostExactlyIsNotEnough) {
    xp->GainXP(15);
    EXPECT_EQ(xp->level(), 1);
    EXPECT_EQ(xp->xp, 15);
    xp->GainXP(1);
    EXPECT_EQ(xp->level(), 2);
    EXPECT_EQ(xp->xp, 1);
    EXPECT_EQ(levels, (std::vector<int>{2}));
    EXPECT_EQ(costs, (std::vector<int>{15, 25}));
    // One raise per gain, with the amount left after the deduction: 16 - 15 = 1.
    EXPECT_EQ(xpChanges, (std::vector<int>{15, 1}));
}

TEST_F(PlayerXPTest, ABigGainGivesOneLevelPerGainAndTheSurplusWaits) {
    xp->GainXP(100);
    EXPECT_EQ(xp->level(), 2);
    // 100 - 15 = 85; one gain pays for one level, though 85 would cover level 3 as well. The next
    // gain gives 86 - 25 = 61.
    EXPECT_EQ(xp->xp, 85);
    xp->GainXP(1);
    EXPECT_EQ(xp->level(), 3);
    EXPECT_EQ(xp->xp, 61);
    // 61 more than the 35 of level 4: the next gain converts it, then 26 is below level 5's 45.
    xp->GainXP(0);
    xp->GainXP(0);
    EXPECT_EQ(levels, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(xp->xp, 26);
    EXPECT_EQ(costs, (std::vector<int>{15, 25, 35, 45}));
}

TEST_F(PlayerXPTest, LevelTwentyIsAWall) {
    while (xp->level() < 19) xp->GainXP(1000);
    // Drops the surplus of the big gains so that the sums below start from zero.
    xp->xp = 0;
    xp->GainXP(312);
    EXPECT_EQ(xp->level(), 19) << "more than 312 is needed for level 20";
    xp->GainXP(1);
    EXPECT_EQ(xp->level(), 20);
    // One point is left over from 313 - 312, so 266 more makes exactly 267, which is not enough.
    xp->GainXP(267 - 1);
    EXPECT_EQ(xp->level(), 20) << "more than 267 is needed for level 21";
    xp->GainXP(1);
    EXPECT_EQ(xp->level(), 21);
}

}  // namespace
}  // namespace corvid::Player
