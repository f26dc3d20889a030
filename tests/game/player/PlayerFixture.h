/*
 * Assembles a complete player in the constructor, so that a test starts after one step with an
 * idle player and a full magazine. The cursor and the player are created inactive, wired to the
 * other parts through plain members and then activated, the cursor first. Tests reach the parts
 * through the protected pointers, ask for the current state with In and read the horizontal
 * position with X.
 */
#pragma once
// A player as the battle makes it: input actions from the game's action file, a gun with one muzzle whose
// shots use up a magazine of three, a reload bar under its own parent, an animator with the character's
// movement triggers, a camera at the origin and the shooting cursor.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PlayerInput.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestWorld.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"
#include "game/core/PauseController.h"
#include "game/input/InputActionsField.h"
#include "game/input/ShootingCursor.h"
#include "game/player/IdleState.h"
#include "game/player/PlayerController.h"
#include "game/shared/Health.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunData.h"
#include "game/weapons/Shooter.h"

namespace corvid::testing {

class PlayerFixture : public ::testing::Test {
protected:
    static constexpr int kScancodeD = 7;
    static constexpr int kScancodeR = 21;
    static constexpr int kRightTriggerAxis = 5;

    // Declared before the world, so both outlive it: members are destroyed in reverse order. With
    // SDL off, input comes from the Inject calls of the tests.
    rs::InputSystem input{rs::InputSystem::Options{.useSDL = false}};
    rs::UiSystem ui;
    rs::testing::TestWorld world;
    GunData gunData;
    rs::AnimatorController controller;
    rs::Entity* playerEntity = nullptr;
    Player::PlayerController* player = nullptr;
    Gun* gun = nullptr;
    Ammo* ammo = nullptr;
    Health* health = nullptr;
    rs::Animator* animator = nullptr;
    rs::SpriteRenderer* sprite = nullptr;
    rs::Slider* bar = nullptr;
    rs::Entity* barParent = nullptr;
    ShootingCursor* cursor = nullptr;

    PlayerFixture() {
        // Both settings are global and may still hold a pause from an earlier test.
        rs::Time::setTimeScale(1);
        Core::PauseController::isPaused = false;
        world.runtime().AddSystem(input);
        ui.SetScreenSize(1280, 720);
        world.runtime().AddSystem(ui);
        gunData.shotCooldown = 0.5f;
        gunData.maxAmmo = 3;
        gunData.reloadDuration = 1;
        rs::Entity* model = world.runtime().BeginTemplate("Model");
        model->AddComponent<rs::Animator>();
        rs::Entity* muzzle = world.runtime().BeginTemplate("Muzzle", model);
        muzzle->AddComponent<Shooter>();
        gunData.model = model;

        controller.states = {{"Idle", {}, 0.1f, true}, {"Walk", {}, 0.1f, true}, {"Run", {}, 0.1f, true}};
        // Each ordered pair of different states gets a transition whose trigger bears the target's
        // name, such as Idle to Run on "Run": 3 x 2 = 6 in all.
        for (const char* from : {"Idle", "Walk", "Run"}) {
            for (const char* to : {"Idle", "Walk", "Run"}) {
                if (std::string(from) != to) controller.transitions.push_back({from, to, to});
            }
        }

        world.Create("Camera")->AddComponent<rs::Camera>();
        rs::Entity* c = world.Create("Cursor");
        c->SetActive(false);
        cursor = c->AddComponent<ShootingCursor>();

        playerEntity = world.Create("Player");
        playerEntity->SetActive(false);
        auto* pi = playerEntity->AddComponent<rs::PlayerInput>();
        pi->actions = InputActionsField::Load("input/GameInput");
        cursor->playerInput = pi;
        health = playerEntity->AddComponent<Health>();
        health->_maxHP = 3;
        sprite = playerEntity->AddComponent<rs::SpriteRenderer>();
        animator = playerEntity->AddComponent<rs::Animator>();
        // An aliasing shared_ptr with an empty owner: it points at the fixture's member and never
        // deletes it, so the member has to stay alive while the animator uses it.
        animator->controller = std::shared_ptr<const rs::AnimatorController>(std::shared_ptr<void>(), &controller);
        rs::Entity* g = world.Create("Gun", playerEntity);
        gun = g->AddComponent<Gun>();
        gun->player = playerEntity;
        ammo = g->AddComponent<Ammo>();
        ammo->gun = gun;
        // This listener is what takes rounds out of the magazine when the gun fires; without it
        // the test that shoots the magazine empty would fail.
        gun->OnShoot.AddListener(rs::Event<>::Handler::BindLambda(ammo, [a = ammo] { a->UseAmmo(1); }));
        barParent = world.Create("ReloadBar", playerEntity);
        bar = world.Create("Slider", barParent)->AddComponent<rs::Slider>();
        barParent->SetActive(false);

        player = playerEntity->AddComponent<Player::PlayerController>();
        player->playerInput = pi;
        player->playerHealth = health;
        player->playerSprite = sprite;
        player->playerAnimator = animator;
        player->gun = gun;
        player->ammo = ammo;
        player->reloadBar = bar;
        // Activation waits until the references are set; the gun data are loaded once the player
        // is active, and the step completes the start.
        c->SetActive(true);
        playerEntity->SetActive(true);
        gun->LoadGun(&gunData);
        world.Step();
    }
    ~PlayerFixture() override {
        // Leaving a reload hides the bar before the world goes: hiding it from inside the player's own
        // teardown leaves its slider registered with the interface service.
        player->ChangeState<Player::IdleState>();
        // Both systems belong to the fixture and not to the runtime, so they are taken out by hand
        // while the world still exists.
        world.runtime().RemoveSystem(ui);
        world.runtime().RemoveSystem(input);
    }

    template <class T>
    bool In() const {
        // The cast also accepts a state derived from T, and the result is false when there is no
        // current state.
        return dynamic_cast<T*>(player->CurrentState()) != nullptr;
    }
    float X() const { return playerEntity->transform().position().x; }
};

}  // namespace corvid::testing
