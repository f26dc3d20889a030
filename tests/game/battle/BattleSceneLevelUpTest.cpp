// The real Battle scene through a level-up, as a player meets it: experience is gained, the menu opens over the
// paused battle, a finger taps a choice and the confirm button, the powerup is taken and the battle goes on,
// with no error or warning in the log.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/battle/CombatState.h"
#include "game/battle/GameController.h"
#include "game/battle/PowerupMenuState.h"
#include "game/player/PlayerXP.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupGenerator.h"
#include "game/ui/Panel.h"
#include "game/ui/PowerupMenu.h"
#include "tests/support/LogProblems.h"
#include "tests/support/RealGame.h"

namespace corvid {
namespace {

/// Counts how often it is taken.
class TakenPowerup : public PowerupSystem::Powerup {
public:
    int applied = 0;
    void Apply(rs::Entity&) override { ++applied; }
};

TEST(BattleSceneLevelUp, ALevelGainedOpensTheMenuAndATappedChoiceIsTaken) {
    rs::Random::Seed(11);
    rs::testing::RealGame game;
    ASSERT_TRUE(game.Load("Battle"));
    game.Play(2.0f);

    std::vector<GameController*> found;
    for (rs::Entity* root : game.scene().GetRootEntities()) root->GetComponentsInChildren(found);
    ASSERT_EQ(found.size(), 1u);
    GameController* controller = found.front();
    ASSERT_EQ(controller->CurrentState(), controller->GetState<CombatState>());
    ASSERT_TRUE(controller->powerupGenerator && controller->powerupMenu && controller->powerupMenuPanel);
    std::vector<std::unique_ptr<TakenPowerup>> offer;
    std::vector<PowerupSystem::Powerup*> pool;
    for (int i = 0; i < 6; ++i) {
        offer.push_back(std::make_unique<TakenPowerup>());
        pool.push_back(offer.back().get());
    }
    controller->powerupGenerator->powerupPool = pool;

    Player::PlayerXP* xp = controller->playerXP.get();
    ASSERT_NE(xp, nullptr);
    xp->GainXP(Player::PlayerXP::XPToReach(xp->level() + 1) + 1);
    ASSERT_EQ(controller->CurrentState(), controller->GetState<PowerupMenuState>());
    game.Play(1.3f);  // the opening, then the screen's guard against taps meant for the battle
    EXPECT_EQ(rs::Time::timeScale(), 0);
    ASSERT_TRUE(controller->powerupMenuPanel->interactable());

    rs::EventSystem* events = rs::EventSystem::current();
    ASSERT_NE(events, nullptr);
    const auto tap = [&](rs::Entity& widget) {
        const rs::Vec2 at = widget.GetComponent<rs::RectTransform>()->screenRect().center();
        events->PointerDown(4, at);
        events->PointerUp(4, at);
        game.host.runtime().Tick(1.0f / 60);
    };
    rs::Toggle* third = controller->powerupMenu->toggles[2].get();
    tap(third->entity());
    EXPECT_TRUE(third->isOn);
    PowerupSystem::Powerup* chosen = controller->powerupMenu->toggledData();
    ASSERT_NE(chosen, nullptr);
    rs::Entity* confirm = controller->powerupMenuPanel->entity().Find("Confirm");
    ASSERT_NE(confirm, nullptr);
    tap(*confirm);
    EXPECT_EQ(static_cast<TakenPowerup*>(chosen)->applied, 1);
    int taken = 0;
    for (const auto& p : offer) taken += p->applied;
    EXPECT_EQ(taken, 1);

    game.Play(0.6f);
    EXPECT_EQ(controller->CurrentState(), controller->GetState<CombatState>());
    EXPECT_EQ(rs::Time::timeScale(), 1);
    EXPECT_EQ(rs::testing::LogProblems(game.log), "");
}

}  // namespace
}  // namespace corvid
