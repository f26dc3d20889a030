// The despawn range of the shipped Battle scene: an ordinary enemy the player leaves far behind goes back to the
// pool without dying (no kill, no drop), one near the player stays, and a champion is never sent back.
#include <gtest/gtest.h>

#include <string>

#include "game/battle/ScoreCalculator.h"
#include "game/shared/ObjectPooler.h"
#include "tests/support/BattleInPlay.h"
#include "tests/support/LogProblems.h"

namespace corvid {
namespace {

class DespawnRangeInBattle : public ::testing::Test, protected rs::testing::RealGame {
protected:
    rs::Entity* player = nullptr;

    void SetUp() override { ASSERT_TRUE(rs::testing::StartBattle(*this, 5, player)); }
    void TearDown() override { EXPECT_EQ(rs::testing::LogProblems(log), ""); }

    rs::Entity* Enemy(const std::string& tag, rs::Vec2 offset) { return rs::testing::PlaceEnemy(tag, *player, offset); }
    static int Drops() {
        int n = 0;
        for (const auto& copy : ObjectPooler::SharedInstance->GetAllPooledObjects("pickups/xp_small")) {
            n += copy && copy->activeInHierarchy();
        }
        return n;
    }
};

TEST_F(DespawnRangeInBattle, AnEnemyLeftFarBehindGoesBackWithoutDyingANearOneAndAChampionStay) {
    rs::Entity* left = Enemy("enemies/chaser", {20, 0});
    rs::Entity* near = Enemy("enemies/chaser", {-12, 0});
    rs::Entity* champion = Enemy("enemies/champion", {0, 20});
    ASSERT_TRUE(left && near && champion);
    Play(0.2f);
    ASSERT_TRUE(left->activeSelf()) << "inside the range";
    const int kills = ScoreCalculator::SharedInstance->enemiesKilled();
    const int drops = Drops();

    // The player walks 15 units to the left: the first chaser is now 35 away, the other 3, the champion 25.
    player->transform().SetPosition({player->transform().position().xy() + rs::Vec2{-15, 0}, 0});
    Play(0.2f);
    EXPECT_FALSE(left->activeSelf()) << "sent back to the pool";
    EXPECT_TRUE(near->activeSelf());
    EXPECT_TRUE(champion->activeSelf()) << "a champion is never despawned by distance";
    EXPECT_EQ(ScoreCalculator::SharedInstance->enemiesKilled(), kills) << "no death";
    EXPECT_EQ(Drops(), drops) << "no experience";
}

}  // namespace
}  // namespace corvid
