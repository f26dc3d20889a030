// The despawn range of the shipped Battle scene: an ordinary enemy the player leaves far behind goes back to the
// pool without dying (no kill, no drop), one near the player stays, and a champion is never sent back.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/ScoreCalculator.h"
#include "game/shared/ObjectPooler.h"
#include "game/world/AIComponent.h"
#include "tests/support/LogProblems.h"
#include "tests/support/RealGame.h"

namespace corvid {
namespace {

class DespawnRangeInBattle : public ::testing::Test, protected rs::testing::RealGame {
protected:
    rs::Entity* player = nullptr;

    void SetUp() override {
        rs::Random::Seed(5);
        ASSERT_TRUE(Load("Battle"));
        Play(2);  // into combat
        ASSERT_EQ(rs::Time::timeScale(), 1);
        player = scene().Find("Player");
        ASSERT_NE(player, nullptr);
    }
    void TearDown() override { EXPECT_EQ(rs::testing::LogProblems(log), ""); }

    /// An enemy from the battle's pool at an offset from the player, held still.
    rs::Entity* Enemy(const std::string& tag, rs::Vec2 offset) {
        rs::Entity* e = ObjectPooler::SharedInstance->GetPooledObject(tag);
        EXPECT_NE(e, nullptr) << tag;
        if (!e) return nullptr;
        e->transform().SetPosition({player->transform().position().xy() + offset, 0});
        e->SetActive(true);
        e->GetComponent<AIComponent>()->frozen = true;
        return e;
    }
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
