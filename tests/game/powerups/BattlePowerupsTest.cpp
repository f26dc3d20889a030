// Every powerup of the game taken in the real Battle scene by its real player: the generator holds the game's
// pools, each powerup applies with its templates, element systems and shield in place, and the battle plays on
// with no error or warning in the log.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/elements/BurnSystem.h"
#include "game/elements/ThunderGenerator.h"
#include "game/player/PlayerController.h"
#include "game/player/PreventDamage.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupGenerator.h"
#include "game/shared/Health.h"
#include "tests/support/RealGame.h"

namespace corvid::PowerupSystem {
namespace {

TEST(BattlePowerups, EveryPowerupOfBothPoolsTakesCleanlyInTheRealBattle) {
    rs::Random::Seed(5);
    rs::testing::RealGame game;
    ASSERT_TRUE(game.Load("Battle"));
    game.Play(2.0f);

    auto* generator = game.FindInScene<PowerupGenerator>();
    auto* player = Player::PlayerController::Instance.get();
    ASSERT_NE(generator, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_GE(generator->powerupPool.size(), 30u);
    ASSERT_GE(generator->devilPool.size(), 5u);
    Health* health = player->playerHealth.get();
    ASSERT_NE(health, nullptr);
    health->isInvincible = true;  // the enemies of the scene must not end the run while it is being tested
    const float thunderSize = ThunderGenerator::SharedInstance->sizeMultiplier;
    const float burnBonus = BurnSystem::SharedInstance->burnDamageMultiplier.bonus;

    std::vector<Powerup*> all = generator->powerupPool;
    all.insert(all.end(), generator->devilPool.begin(), generator->devilPool.end());
    for (Powerup* p : all) p->ApplyAndNotify(player->entity());
    game.Play(3.0f);

    EXPECT_NE(player->GetComponentInChildren<Player::PreventDamage>(), nullptr);
    EXPECT_GT(ThunderGenerator::SharedInstance->sizeMultiplier, thunderSize);
    EXPECT_GT(BurnSystem::SharedInstance->burnDamageMultiplier.bonus, burnBonus);
    EXPECT_GE(health->maxHP(), 1);
    for (const auto& line : game.log.lines()) {
        if (line.level == rs::LogLevel::Error) ADD_FAILURE() << line.text;
        if (line.level == rs::LogLevel::Warning && line.text.find("sound is switched off") == std::string::npos) {
            ADD_FAILURE() << line.text;
        }
    }
}

}  // namespace
}  // namespace corvid::PowerupSystem
