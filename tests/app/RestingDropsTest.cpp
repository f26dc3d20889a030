// Drops left lying in the shipped battle rest out of the physics world's pair search (a long night leaves
// thousands under the crowd); the player walking up to them still gathers each one, and opens a resting chest.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Entity.h"
#include "engine/physics/Physics2D.h"
#include "game/pickups/ChestPickup.h"
#include "game/player/PlayerXP.h"
#include "game/shared/ObjectPooler.h"
#include "tests/support/BattleInPlay.h"
#include "tests/support/RealGame.h"

namespace {

TEST(RestingDrops, ThePlayerWalkingUpGathersDropsAndOpensAChestThatLayAtRest) {
    rs::testing::RealGame game;
    rs::Entity* player = nullptr;
    ASSERT_TRUE(rs::testing::StartBattle(game, 4, player));
    rs::testing::QuietBattle(game);
    corvid::ObjectPooler& pool = *corvid::ObjectPooler::SharedInstance;
    const rs::Vec3 at = player->transform().position();
    std::vector<rs::Entity*> drops;
    for (int i = 0; i < 4; ++i) {
        rs::Entity* drop = pool.GetPooledObject("pickups/xp_small");
        ASSERT_NE(drop, nullptr);
        drop->transform().SetPosition(at + rs::Vec3{5.0f + static_cast<float>(i), 0, 0});
        drop->SetActive(true);
        drops.push_back(drop);
    }
    rs::Entity* chest = pool.GetPooledObject("pickups/chest");
    ASSERT_NE(chest, nullptr);
    chest->transform().SetPosition(at + rs::Vec3{12, 0, 0});
    chest->SetActive(true);
    game.Play(1.5f);
    ASSERT_GE(rs::Physics2D::Current()->restingBodyCount(), 5) << "the drops and the chest lie at rest";
    for (rs::Entity* drop : drops) ASSERT_TRUE(drop->activeInHierarchy()) << "nothing gathered them yet";

    const int xpBefore = player->GetComponent<corvid::Player::PlayerXP>()->xp;
    auto* opening = chest->GetComponent<corvid::Pickups::ChestPickup>();
    // The player walks right at its speed, its place set every frame as its controller sets it.
    for (int frame = 0; frame < 4 * 60 && !opening->isOpening(); ++frame) {
        player->transform().SetPosition(player->transform().position() + rs::Vec3{5.0f / 60, 0, 0});
        game.Play(1.0f / 60.0f);
    }
    EXPECT_GT(player->transform().position().x, at.x + 11) << "walked";
    for (rs::Entity* drop : drops) EXPECT_FALSE(drop->activeInHierarchy()) << "gathered on the way";
    EXPECT_EQ(player->GetComponent<corvid::Player::PlayerXP>()->xp, xpBefore + 4);
    EXPECT_TRUE(opening->isOpening()) << "the player reached the chest";
}

}  // namespace
