// Who meets whom in the shipped battle: drops meet only the player and its pickup area (a long battle leaves
// thousands of them under the crowd), the despawn range only enemies, the gun's explosion everything but the
// player and the drops.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Physics2D.h"
#include "game/shared/ObjectPooler.h"
#include "tests/support/RealGame.h"

namespace {

class BattleLayers : public ::testing::Test, protected rs::testing::RealGame {
protected:
    void SetUp() override {
        ASSERT_TRUE(Load("Battle"));
        Play(1.0f / 60.0f);
    }

    int LayerOf(std::string_view path) {
        rs::Entity* e = scene().Find(path);
        EXPECT_NE(e, nullptr) << path;
        return e ? e->layer() : -1;
    }
    /// The layer of the first copy the pool holds for `tag`.
    int PooledLayer(std::string_view tag) {
        const auto& copies = corvid::ObjectPooler::SharedInstance->GetAllPooledObjects(tag);
        EXPECT_FALSE(copies.empty()) << tag;
        return copies.empty() || !copies.front() ? -1 : copies.front()->layer();
    }
    bool Meet(int a, int b) { return rs::Physics2D::Current()->collisionMatrix().Collides(a, b); }
};

TEST_F(BattleLayers, DropsRangesAndExplosionsMeetOnlyWhatTheyActOn) {
    const int player = LayerOf("Player"), area = LayerOf("Player/Pickupper"), range = LayerOf("Player/DespawnRange");
    const int enemy = PooledLayer("enemies/chaser"), enemyShot = PooledLayer("enemies/shooter_projectile");
    const int explosion = PooledLayer("Explosion");  // on the player's bullets' layer
    for (const char* drop : {"pickups/xp_small", "pickups/xp_medium", "pickups/xp_large", "pickups/heart",
                             "pickups/chest", "pickups/devil_deal"}) {
        SCOPED_TRACE(drop);
        const int layer = PooledLayer(drop);
        EXPECT_TRUE(Meet(layer, area)) << "gathered by the pickup area";
        EXPECT_TRUE(Meet(layer, player)) << "touched by the player (chest, devil deal)";
        EXPECT_FALSE(Meet(layer, enemy));
        EXPECT_FALSE(Meet(layer, enemyShot));
        EXPECT_FALSE(Meet(layer, explosion)) << "nor by the player's bullets";
        EXPECT_FALSE(Meet(layer, range));
    }
    EXPECT_TRUE(Meet(range, enemy));
    for (int other : {player, area, enemyShot, explosion}) EXPECT_FALSE(Meet(range, other)) << "layer " << other;
    EXPECT_TRUE(Meet(explosion, enemy)) << "the gun's explosion hurts enemies";
    EXPECT_FALSE(Meet(explosion, player)) << "and does not shove the player";
}

}  // namespace
