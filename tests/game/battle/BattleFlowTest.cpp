// The battle controller: the paused start-up, the pause and options menus, give-up, the end of a run, and the
// rule that a change of state asked for while one runs is dropped. Built on a small battle scene made in code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLowPassFilter.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputActionMap.h"
#include "engine/input/PlayerInput.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundEffectSO.h"
#include "game/battle/CombatState.h"
#include "game/battle/GameController.h"
#include "game/battle/GameTimer.h"
#include "game/battle/InitState.h"
#include "game/battle/OptionsState.h"
#include "game/battle/PauseState.h"
#include "game/battle/PlayerDeadState.h"
#include "game/battle/PlayerSurvivedState.h"
#include "game/core/NotificationExtensions.h"
#include "game/core/PauseController.h"
#include "game/pickups/ChestPickup.h"
#include "game/player/PlayerXP.h"
#include "game/shared/Health.h"
#include "game/ui/Panel.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/game/battle/BattleFixture.h"

namespace corvid {
namespace {

using battletest::BattleFixture;
using Core::PauseController;

TEST_F(BattleFixture, StartsPausedOpensTheVisionInRealTimeThenBeginsCombat) {
    world.Step();
    EXPECT_EQ(current(), controller->GetState<InitState>());
    EXPECT_EQ(rs::Time::timeScale(), 0);
    EXPECT_TRUE(PauseController::isPaused);
    EXPECT_TRUE(filter->enabled());

    world.StepSeconds(0.4f);
    EXPECT_FLOAT_EQ(fogScale(), 0);  // the first half second only waits
    world.StepSeconds(0.6f);         // 1.0 s: the pop to half size has ended
    EXPECT_NEAR(fogScale(), 0.5f, 0.02f);
    world.StepSeconds(0.25f);  // 1.25 s: on its way out
    EXPECT_GT(fogScale(), 0.5f);
    EXPECT_LT(fogScale(), 1.0f);
    EXPECT_EQ(current(), controller->GetState<InitState>());
    EXPECT_FALSE(hud->interactable());

    world.StepSeconds(0.35f);  // 1.6 s
    EXPECT_FLOAT_EQ(fogScale(), 1);
    EXPECT_EQ(current(), controller->GetState<CombatState>());
    EXPECT_TRUE(hud->interactable());
    EXPECT_TRUE(mouseAmmo->interactable());
    EXPECT_EQ(rs::Time::timeScale(), 1);
    EXPECT_FALSE(PauseController::isPaused);
    EXPECT_FALSE(filter->enabled());
    EXPECT_EQ(world.log().Count(rs::LogLevel::Error), 0u);
}

TEST_F(BattleFixture, PauseResumeAndTheOptionsMenu) {
    StartCombat();
    PressPause();
    EXPECT_EQ(current(), controller->GetState<PauseState>());
    EXPECT_EQ(rs::Time::timeScale(), 0);
    EXPECT_TRUE(filter->enabled());
    EXPECT_TRUE(pauseMenu->interactable());
    EXPECT_TRUE(powerupList->interactable());
    EXPECT_FALSE(mouseAmmo->interactable());
    PressPause();  // a second press closes the menu as resume does
    EXPECT_EQ(current(), controller->GetState<CombatState>());
    EXPECT_EQ(rs::Time::timeScale(), 1);
    PressPause();

    resume->Press();
    EXPECT_EQ(current(), controller->GetState<CombatState>());
    EXPECT_EQ(rs::Time::timeScale(), 1);
    EXPECT_FALSE(pauseMenu->interactable());
    EXPECT_FALSE(powerupList->interactable());
    EXPECT_FALSE(filter->enabled());
    EXPECT_TRUE(mouseAmmo->interactable());
    giveUp->Press();  // unbound with the menu
    EXPECT_EQ(current(), controller->GetState<CombatState>());
    EXPECT_EQ(health->HP, 10);

    PressPause();
    options->Press();
    EXPECT_EQ(current(), controller->GetState<OptionsState>());
    EXPECT_TRUE(optionsMenu->interactable());
    EXPECT_FALSE(pauseMenu->interactable());
    EXPECT_TRUE(powerupList->interactable());  // stays shown under the options
    EXPECT_EQ(rs::Time::timeScale(), 0);
    const float battleTime = timer->timer;
    world.StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(timer->timer, battleTime) << "no battle time passes in the menus";

    // Back enters the pause menu again in full: here the muffling, switched off meanwhile, comes back on.
    filter->SetEnabled(false);
    back->Press();
    EXPECT_EQ(current(), controller->GetState<PauseState>());
    EXPECT_FALSE(optionsMenu->interactable());
    EXPECT_TRUE(pauseMenu->interactable());
    EXPECT_TRUE(filter->enabled());
    resume->Press();
    EXPECT_EQ(current(), controller->GetState<CombatState>());
    EXPECT_EQ(rs::Time::timeScale(), 1);
    back->Press();  // unbound with the options menu
    EXPECT_EQ(current(), controller->GetState<CombatState>());
}

TEST_F(BattleFixture, GivingUpEndsTheRunAsADeath) {
    struct Case {
        const char* what;
        bool invincible;
    } cases[] = {{"the kill goes through", false}, {"the player cannot be hurt: the run ends anyway", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.invincible) {  // a fresh battle in the same world
            controller->ChangeState<CombatState>();
            health->HP = 10;
            health->isInvincible = true;
        } else {
            StartCombat();
        }
        PressPause();
        giveUp->Press();
        EXPECT_EQ(current(), controller->GetState<PlayerDeadState>());
        EXPECT_EQ(health->HP, c.invincible ? 10 : 0);
        EXPECT_EQ(rs::Time::timeScale(), 1);
        EXPECT_FALSE(powerupList->interactable());
        EXPECT_FALSE(pauseMenu->interactable());
        EXPECT_FALSE(filter->enabled());
        EXPECT_FALSE(timer->isPlaying());
        world.StepSeconds(3.2f);
        EXPECT_EQ(rs::Time::timeScale(), 0) << "the ended run stays paused";
        EXPECT_EQ(current(), controller->GetState<PlayerDeadState>());
    }
}

/// Enters combat at once from its own Enter: the change is dropped.
class HastyState : public GameState {
public:
    void Enter() override {
        GameState::Enter();
        if (GameController* o = owner()) o->ChangeState<CombatState>();
    }
};

TEST_F(BattleFixture, AChangeOfStateFromInsideEnterIsDropped) {
    StartCombat();
    controller->ChangeState<HastyState>();
    EXPECT_EQ(current(), controller->GetState<HastyState>());
    PressPause();  // combat was left and not entered again, so the action is not bound
    EXPECT_EQ(current(), controller->GetState<HastyState>());
    EXPECT_FALSE(mouseAmmo->interactable());
}

}  // namespace
}  // namespace corvid
