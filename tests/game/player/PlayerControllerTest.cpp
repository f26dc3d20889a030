/*
 * Drives the player controller through idle, shooting, reloading and disabled and checks which
 * state it lands in. Input arrives in two ways: direct calls of handlers such as OnMove and
 * OnFire, and device events injected into the input system, which are followed by a step before
 * the result is read. The frame counts rest on the fixture's numbers: a magazine of 3, 0.5 s (30
 * frames) between shots and a reload of 1 s (60 frames).
 */
#include <gtest/gtest.h>

#include "game/player/DisabledState.h"
#include "game/player/IdleState.h"
#include "game/player/ManualReloadState.h"
#include "game/player/ReloadState.h"
#include "game/player/ShootingState.h"
#include "tests/game/player/PlayerFixture.h"

namespace corvid::Player {
namespace {

class PlayerControllerTest : public corvid::testing::PlayerFixture {};

TEST_F(PlayerControllerTest, SpeedComesFromTheStatsAndNotFromTheDeflection) {
    struct Case {
        const char* name;
        float moveSpeedBonus;
        float walkSpeedBonus;
        bool shooting;
        rs::Vec2 stick;
        float unitsPerSecond;
        const char* animation;
    };
    // The base speed is 8. Shooting gives 8 x 0.35 = 2.8; with +200 % the factor is 0.35 x 3 =
    // 1.05, capped at 1, so the speed is 8 again; +50 % gives 8 x 1.5 = 12.
    const Case cases[] = {
        {"idle, full deflection", 0, 0, false, {1, 0}, 8, "Run"},
        {"idle, half deflection", 0, 0, false, {0.5f, 0}, 8, "Run"},
        {"shooting walks at 35 %", 0, 0, true, {1, 0}, 2.8f, "Walk"},
        {"WalkSpeed +200 % caps the walk at full speed", 0, 2, true, {1, 0}, 8, "Run"},
        {"MoveSpeed +50 %", 0.5f, 0, false, {1, 0}, 12, "Run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one player, so bonuses left from the previous case would add up.
        player->stats = StatsHolder{};
        player->stats[StatType::MoveSpeed].AddMultiplierBonus(c.moveSpeedBonus);
        player->stats[StatType::WalkSpeed].AddMultiplierBonus(c.walkSpeedBonus);
        player->ChangeState<IdleState>();
        if (c.shooting) player->ChangeState<ShootingState>();
        player->OnMove(c.stick);
        // The player is not moved back between cases; the distance covered in 60 frames, one
        // second, equals the speed.
        const float start = X();
        world.Step(60, 1.0f / 60);
        EXPECT_NEAR(X() - start, c.unitsPerSecond, 1e-3f);
        EXPECT_EQ(std::string(animator->currentState()), c.animation);
        player->OnMove({0, 0});
        world.Step(2);
        EXPECT_EQ(std::string(animator->currentState()), "Idle");
    }
}

TEST_F(PlayerControllerTest, FacesTheMotionWhileIdleAndTheCursorWhileShooting) {
    player->OnMove({-1, 0});
    world.Step();
    EXPECT_TRUE(sprite->flipX);
    player->OnMove({1, 0});
    world.Step();
    EXPECT_FALSE(sprite->flipX);
    // The cursor far to the left of the player (screen x 0) while walking right.
    cursor->cursorPosition = {0, 360};
    player->OnFire();
    world.Step();
    EXPECT_TRUE(player->faceMouse);
    EXPECT_TRUE(sprite->flipX);
}

TEST_F(PlayerControllerTest, ReleasingFireKeepsShootingUntilTheCooldownEnds) {
    player->OnFire();
    EXPECT_TRUE(In<ShootingState>());
    world.Step();  // the first shot: 0.5 s of cooldown begins
    EXPECT_EQ(ammo->amount(), 2);
    player->OnFireStop();
    // 20 frames are 0.33 s, inside the cooldown; the next 20 bring it to 0.67 s, past its end.
    world.Step(20, 1.0f / 60);
    EXPECT_TRUE(In<ShootingState>());
    EXPECT_FLOAT_EQ(player->moveSpeedMultiplier, 0.35f);
    world.Step(20, 1.0f / 60);
    EXPECT_TRUE(In<IdleState>());
    EXPECT_FLOAT_EQ(player->moveSpeedMultiplier, 1);
    // Still 2: the pending stop takes effect before a second shot is fired.
    EXPECT_EQ(ammo->amount(), 2);
}

TEST_F(PlayerControllerTest, AnEmptyMagazineReloadsThenIdlesWithTouchInput) {
    player->OnFire();
    int frames = 0;
    while (ammo->amount() > 0 && frames < 200) world.Step(1, 1.0f / 60), ++frames;
    ASSERT_EQ(ammo->amount(), 0);  // three shots half a second apart
    // 25 frames are 0.42 s since the last shot; the 6 below make it 0.52 s, and only then does the
    // reload begin.
    world.Step(25, 1.0f / 60);
    EXPECT_TRUE(In<ShootingState>()) << "the last shot's cooldown is not over yet";
    world.Step(6, 1.0f / 60);
    ASSERT_TRUE(In<ReloadState>());
    EXPECT_TRUE(barParent->activeSelf());
    world.Step(30, 1.0f / 60);
    EXPECT_NEAR(bar->value, 0.5f, 0.05f);
    player->OnFire();  // pressing fire with an empty magazine does nothing
    EXPECT_TRUE(In<ReloadState>());
    world.Step(32, 1.0f / 60);
    // Fire was pressed twice and never released, yet the finished reload leads to idle and not
    // back to shooting.
    EXPECT_TRUE(In<IdleState>());
    EXPECT_EQ(ammo->amount(), 3);
    EXPECT_FALSE(barParent->activeSelf());
}

TEST_F(PlayerControllerTest, ReloadKeyReloadsOnlyAMagazineThatIsNotFull) {
    input.InjectKey(kScancodeR, true);
    world.Step();
    input.InjectKey(kScancodeR, false);
    EXPECT_TRUE(In<IdleState>());
    ammo->UseAmmo(1);
    input.InjectKey(kScancodeR, true);
    world.Step();
    input.InjectKey(kScancodeR, false);
    EXPECT_TRUE(In<ReloadState>());
    world.StepSeconds(1.1f);
    EXPECT_TRUE(In<IdleState>());
    EXPECT_EQ(ammo->amount(), 3);
}

TEST_F(PlayerControllerTest, ReloadKeyWhileShootingReloadsByHand) {
    player->OnFire();
    // The shot leaves 2 of 3 rounds, so the magazine is no longer full and the key has something
    // to reload.
    world.Step();
    input.InjectKey(kScancodeR, true);
    world.Step();
    EXPECT_TRUE(In<ManualReloadState>());
    EXPECT_FALSE(gun->isShooting());
}

TEST_F(PlayerControllerTest, DisablingActionsStopsTheReloadAndReleasingIdles) {
    ammo->UseAmmo(3);
    world.Step();
    ASSERT_TRUE(In<ReloadState>());
    world.Step(10, 1.0f / 60);
    player->disableAction.Flip();
    EXPECT_TRUE(In<DisabledState>());
    EXPECT_FALSE(barParent->activeSelf());
    // Twice the reload time: a reload that went on in the background would have filled the
    // magazine.
    world.StepSeconds(2);
    EXPECT_EQ(ammo->amount(), 0);
    player->disableAction.UnFlip();
    // Checked without a step, because an idle frame with an empty magazine starts the reload
    // again, as it did above.
    EXPECT_TRUE(In<IdleState>());
}

TEST_F(PlayerControllerTest, PauseFreezesMovementAndTheReload) {
    ammo->UseAmmo(3);
    player->OnMove({1, 0});
    world.Step();
    ASSERT_TRUE(In<ReloadState>());
    const float x = X();
    const float progress = bar->value;
    Core::PauseController::isPaused = true;
    rs::Time::setTimeScale(0);
    world.StepSeconds(2);
    EXPECT_FLOAT_EQ(X(), x);
    EXPECT_FLOAT_EQ(bar->value, progress);
    EXPECT_TRUE(In<ReloadState>());
    // Both settings are global, so they are put back for whatever runs next.
    Core::PauseController::isPaused = false;
    rs::Time::setTimeScale(1);
}

TEST_F(PlayerControllerTest, KeyboardMovesWhileTheMoveJoystickRests) {
    input.InjectKey(kScancodeD, true);
    const float start = X();
    world.Step(60, 1.0f / 60);
    player->OnMove({0, 0});  // the joystick reports rest every fixed step
    world.Step(60, 1.0f / 60);
    EXPECT_NEAR(X() - start, 16, 1e-2f);
    player->OnMove({-1, 0});  // the joystick wins while deflected
    world.Step(60, 1.0f / 60);
    EXPECT_NEAR(X() - start, 8, 1e-2f);
    player->OnMove({0, 0});
    input.InjectKey(kScancodeD, false);
    world.Step();
    EXPECT_FLOAT_EQ(player->moveVec.Length(), 0);
}

TEST_F(PlayerControllerTest, HeldTriggerOrMouseButtonFiresFromIdle) {
    struct Case {
        const char* name;
        void (*press)(rs::InputSystem&, bool);
    };
    const Case cases[] = {
        {"left mouse button", [](rs::InputSystem& in, bool down) { in.InjectMouseButton(0, down); }},
        {"right trigger",
         [](rs::InputSystem& in, bool down) { in.InjectGamepadAxis(kRightTriggerAxis, down ? 1.0f : 0.0f); }},
    };
    input.InjectGamepadConnected(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.press(input, true);
        world.Step();
        EXPECT_TRUE(In<ShootingState>());
        c.press(input, false);
        world.StepSeconds(0.6f);
        EXPECT_TRUE(In<IdleState>());
        // The shot has used a round; the next case starts with a full magazine.
        ammo->Reload();
    }
}

TEST_F(PlayerControllerTest, ReleasingTheJoystickAndTheButtonTogetherLeavesOnePendingStop) {
    // The mouse on the aim joystick: press and release reach both the joystick and the "Fire" action.
    input.InjectMouseButton(0, true);
    player->OnFire();
    world.Step();
    input.InjectMouseButton(0, false);
    player->OnFireStop();
    world.Step(5, 1.0f / 60);
    player->OnFire();  // a new press before the cooldown ends keeps shooting for good
    // Shots at about 0, 0.5 and 1 s use up the magazine, but at 1.1 s the last cooldown still
    // runs, so the state is shooting and not reloading. A leftover second stop would have ended in
    // idle.
    world.StepSeconds(1);
    EXPECT_TRUE(In<ShootingState>());
}

}  // namespace
}  // namespace corvid::Player
