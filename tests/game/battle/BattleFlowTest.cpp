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
#include "game/battle/CombatState.h"
#include "game/battle/GameController.h"
#include "game/battle/GameTimer.h"
#include "game/battle/InitState.h"
#include "game/battle/OptionsState.h"
#include "game/battle/PauseState.h"
#include "game/battle/RunOverState.h"
#include "game/core/NotificationExtensions.h"
#include "game/core/PauseController.h"
#include "game/pickups/ChestPickup.h"
#include "game/player/Health.h"
#include "game/player/PlayerXP.h"
#include "game/ui/AudioManager.h"
#include "game/ui/Panel.h"
#include "game/ui/SoundEffectSO.h"
#include "tests/engine/ui/UiFixture.h"

namespace corvid {
namespace {

using Core::PauseController;

/// The battle scene's controller and what it refers to: panels with their buttons, the player, the pause switch,
/// the timer, the audio manager with its low-pass filter, the tween library and a "Pause" action.
class BattleFixture : public rs::uitest::UiFixture {
protected:
    BattleFixture() {
        world.runtime().AddSystem(tweens);
        PauseController::isPaused = true;  // left over from the battle before
        RunOverState::lastEnding = RunOverState::Ending::Survived;

        rs::Entity* audioEntity = world.Create("AudioManager");
        audioEntity->AddComponent<rs::AudioSource>();
        filter = audioEntity->AddComponent<rs::AudioLowPassFilter>();
        filter->SetEnabled(false);
        auto* audio = audioEntity->AddComponent<Audio::AudioManager>();
        audio->musicSource = audioEntity->GetComponent<rs::AudioSource>();
        audio->musicLowPassFilter = filter;

        pauseSwitch = world.Create("PauseSwitch")->AddComponent<PauseController>();
        timer = world.Create("Timer")->AddComponent<GameTimer>();
        timer->timeLimit = 600;

        rs::Entity* playerEntity = world.Create("Player");
        playerEntity->SetTag("Player");
        health = playerEntity->AddComponent<Health>();
        health->_maxHP = 10;
        health->HP = 10;
        xp = playerEntity->AddComponent<Player::PlayerXP>();
        fog = world.Create("PlayerVision", playerEntity);
        fog->transform().SetLocalScale({0, 0, 1});

        actions = std::make_shared<rs::InputActionAsset>();
        pauseAction = &actions->AddMap("PlayerMap").AddAction("Pause", rs::InputActionType::Button);
        rs::Entity* inputEntity = world.Create("PlayerInput");
        auto* input = inputEntity->AddComponent<rs::PlayerInput>();
        input->actions = actions;

        hud = MakePanel("HUD");
        mouseAmmo = MakePanel("MouseAmmo");
        powerupList = MakePanel("PowerupList");
        pauseMenu = MakePanel("PauseMenu");
        resume = MakeButton("Resume", 10, 10, 50, 20, nullptr, &pauseMenu->entity());
        options = MakeButton("Options", 10, 40, 50, 20, nullptr, &pauseMenu->entity());
        giveUp = MakeButton("GiveUp", 10, 70, 50, 20, nullptr, &pauseMenu->entity());
        optionsMenu = MakePanel("OptionsMenu");
        back = MakeButton("Back", 10, 10, 50, 20, nullptr, &optionsMenu->entity());

        controllerEntity = world.Create("GameController");
        controller = controllerEntity->AddComponent<GameController>();
        controller->playerInput = input;
        controller->pauseController = pauseSwitch;
        controller->player = playerEntity;
        controller->playerHealth = health;
        controller->playerXP = xp;
        controller->playerFogRevealer = fog;
        controller->battleMusic = rs::AudioClip::FromSamples("music/battle", std::vector<float>(400, 0.25f), 1, 100);
        controller->hud = hud;
        controller->mouseAmmoUI = mouseAmmo;
        controller->powerupListUI = powerupList;
        controller->pauseMenu = pauseMenu;
        controller->pauseResumeButton = resume;
        controller->optionsButton = options;
        controller->giveupButton = giveUp;
        controller->optionsMenu = optionsMenu;
        controller->optionsBackButton = back;
    }
    ~BattleFixture() override {
        world.runtime().RemoveSystem(tweens);
        rs::Time::setTimeScale(1);
    }

    UI::Panel* MakePanel(const char* name) {
        rs::Entity* e = Rect(name, 0, 0, 1280, 720);
        e->AddComponent<rs::CanvasGroup>();
        return e->AddComponent<UI::Panel>();
    }
    /// Runs the start-up routine to its end: combat.
    void StartCombat() {
        world.StepSeconds(1.7f);
        ASSERT_EQ(current(), controller->GetState<CombatState>());
    }
    State* current() const { return controller->CurrentState(); }
    void PressPause() {
        rs::InputAction::CallbackContext context;
        context.action = pauseAction;
        context.phase = rs::InputActionPhase::Started;
        pauseAction->started.Invoke(context);
    }
    float fogScale() const { return fog->transform().localScale().x; }

    rs::TweenSystem tweens;
    std::shared_ptr<rs::InputActionAsset> actions;
    rs::InputAction* pauseAction = nullptr;
    rs::AudioLowPassFilter* filter = nullptr;
    PauseController* pauseSwitch = nullptr;
    GameTimer* timer = nullptr;
    Health* health = nullptr;
    Player::PlayerXP* xp = nullptr;
    rs::Entity* fog = nullptr;
    UI::Panel* hud = nullptr;
    UI::Panel* mouseAmmo = nullptr;
    UI::Panel* powerupList = nullptr;
    UI::Panel* pauseMenu = nullptr;
    UI::Panel* optionsMenu = nullptr;
    rs::Button* resume = nullptr;
    rs::Button* options = nullptr;
    rs::Button* giveUp = nullptr;
    rs::Button* back = nullptr;
    rs::Entity* controllerEntity = nullptr;
    GameController* controller = nullptr;
};

TEST_F(BattleFixture, StartsPausedOpensTheVisionInRealTimeThenBeginsCombat) {
    world.Step();
    EXPECT_EQ(current(), controller->GetState<InitState>());
    EXPECT_EQ(rs::Time::timeScale(), 0);
    EXPECT_TRUE(PauseController::isPaused);
    EXPECT_TRUE(filter->enabled());
    EXPECT_EQ(RunOverState::lastEnding, RunOverState::Ending::None);  // a new battle has not ended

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
    PressPause();  // the action belongs to combat only
    EXPECT_EQ(current(), controller->GetState<PauseState>());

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
        EXPECT_EQ(current(), controller->GetState<RunOverState>());
        EXPECT_EQ(RunOverState::lastEnding, RunOverState::Ending::Died);
        EXPECT_EQ(health->HP, c.invincible ? 10 : 0);
        EXPECT_EQ(rs::Time::timeScale(), 1);
        EXPECT_FALSE(powerupList->interactable());
        EXPECT_FALSE(pauseMenu->interactable());
        EXPECT_FALSE(filter->enabled());
        EXPECT_FALSE(timer->isPlaying());
        world.Step(2);
        EXPECT_EQ(rs::Time::timeScale(), 0) << "the ended run stays paused";
        EXPECT_EQ(current(), controller->GetState<RunOverState>());
    }
}

/// How a run in combat ends, or goes on.
TEST_F(BattleFixture, CombatEndsOnDeathAndOnTheTimeLimitOnly) {
    auto levelSound = std::make_unique<Audio::SoundEffectSO>();
    levelSound->clips.push_back(rs::AudioClip::FromSamples("effects/level", std::vector<float>(100, 0.25f), 1, 100));
    controller->levelUpSFX = levelSound.get();
    const auto soundEntities = [this] {
        int n = 0;
        for (rs::Entity* e : world.runtime().activeScene()->GetRootEntities()) {
            n += e->name() == "Sound" && e->activeSelf();
        }
        return n;
    };
    StartCombat();

    xp->GainXP(Player::PlayerXP::XPToReach(2) + 1);
    ASSERT_EQ(xp->level(), 2);
    EXPECT_EQ(soundEntities(), 1) << "the level-up sound";
    EXPECT_EQ(current(), controller->GetState<CombatState>());
    PostNotification(health, Pickups::ChestPickup::ChestPickupEvent);
    EXPECT_EQ(current(), controller->GetState<CombatState>()) << "a chest does not end the run";

    struct Case {
        const char* what;
        bool timeLimit;  ///< else the player's hit points reach zero
        RunOverState::Ending ending;
    } cases[] = {
        {"the time limit is reached", true, RunOverState::Ending::Survived},
        {"the player's hit points reach zero", false, RunOverState::Ending::Died},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controller->ChangeState<CombatState>();
        rs::Time::setTimeScale(1);
        health->HP = 10;
        RunOverState::lastEnding = RunOverState::Ending::None;
        if (c.timeLimit) {
            timer->timeLimit = timer->timer + 0.1f;
            world.Step(10);
        } else {
            health->HPChange(-100);
        }
        EXPECT_EQ(current(), controller->GetState<RunOverState>());
        EXPECT_EQ(RunOverState::lastEnding, c.ending);
        world.Step(2);
        EXPECT_EQ(rs::Time::timeScale(), 0);
        EXPECT_FALSE(mouseAmmo->interactable());
        EXPECT_FALSE(hud->interactable());
        PressPause();  // no pause menu over an ended run
        EXPECT_EQ(current(), controller->GetState<RunOverState>());
        controller->GetState<CombatState>()->SetPause();  // nor from the on-screen button
        EXPECT_EQ(current(), controller->GetState<RunOverState>());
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
