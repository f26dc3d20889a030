// The battle's controls in the real Battle scene: the desktop mouse aims and fires anywhere on the screen, the
// on-screen joysticks answer fingers and never a desktop click, the gamepad's aim stick steers the crosshair
// and its trigger fires toward it, Escape (Start, the phone's back button) opens and closes the pause menu, and
// a dead player fires nothing.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/battle/CombatState.h"
#include "game/battle/GameController.h"
#include "game/battle/OptionsState.h"
#include "game/battle/PauseState.h"
#include "game/core/PauseController.h"
#include "game/input/JoystickLibDir.h"
#include "game/input/JoystickLibMove.h"
#include "game/input/ScreenPlacement.h"
#include "game/input/ShootingCursor.h"
#include "game/player/PlayerController.h"
#include "game/shared/Health.h"
#include "game/weapons/Gun.h"
#include "game/weapons/Projectile.h"
#include "game/world/HordeSpawner.h"
#include "tests/support/RealGame.h"

namespace {

using Phase = rs::InputSystem::TouchPhase;

/// Counts the shots a gun fires.
class ShotCounter : public rs::Component {
public:
    int shots = 0;
    void OnShot() { ++shots; }
};

class DesktopControls : public ::testing::Test, protected rs::testing::RealGame {
protected:
    corvid::Gun* gun = nullptr;
    corvid::ShootingCursor* cursor = nullptr;
    corvid::GameController* controller = nullptr;
    ShotCounter* counter = nullptr;

    /// The battle, in combat (the start-up routine takes about 1.5 s).
    void SetUp() override {
        ASSERT_TRUE(Load("Battle"));
        // No horde: an enemy walking into the line of fire would end a bullet before its flight is measured.
        if (auto* horde = FindInScene<corvid::HordeSpawner>()) horde->SetEnabled(false);
        Play(2.0f);
        gun = FindInScene<corvid::Gun>();
        cursor = corvid::ShootingCursor::Instance.get();
        controller = FindInScene<corvid::GameController>();
        ASSERT_TRUE(gun && cursor && controller);
        ASSERT_TRUE(dynamic_cast<corvid::CombatState*>(controller->CurrentState()));
        counter = scene().Find("Player")->AddComponent<ShotCounter>();
        gun->OnShoot.AddListener(counter, &ShotCounter::OnShot);
    }

    rs::Vec2 World(rs::Vec2 screen) const { return rs::Camera::main()->ScreenToWorld(screen); }
    rs::Vec2 GunAt() const { return gun->transform().position().xy(); }
    /// The way each live bullet flies, measured over one frame.
    std::vector<rs::Vec2> BulletHeadings() {
        std::vector<corvid::Projectile*> found;
        for (rs::Entity* root : scene().GetRootEntities()) root->GetComponentsInChildren(found);
        std::vector<rs::Vec2> before;
        for (corvid::Projectile* p : found) before.push_back(p->transform().position().xy());
        Play(2.0f / 60);  // at least one physics step
        std::vector<rs::Vec2> headings;
        for (std::size_t i = 0; i < found.size(); ++i) {
            const rs::Vec2 d = found[i]->transform().position().xy() - before[i];
            if (found[i]->entity().activeInHierarchy() && d.SqrLength() > 0) headings.push_back(d.Normalized());
        }
        return headings;
    }
    /// Degrees between a heading and the way from the gun to `target` (the gun fires from its pivot's place
    /// toward the aim, give or take 5 degrees of inaccuracy).
    float AngleOff(rs::Vec2 heading, rs::Vec2 target) const {
        const rs::Vec2 b = (target - GunAt()).Normalized();
        return std::acos(std::clamp(heading.x * b.x + heading.y * b.y, -1.0f, 1.0f)) * rs::kRadToDeg;
    }
    TouchJoystick* Joystick(const char* path) { return scene().Find(path)->GetComponent<TouchJoystick>(); }
    bool RingShown(const char* path) {
        const std::string base = std::string(path) + "/BackGround";
        return scene().Find(base.c_str())->GetComponent<rs::Image>()->enabled();
    }
    void Key(int scancode) {
        host.input().InjectKey(scancode, true);
        Play(0.05f);
        host.input().InjectKey(scancode, false);
        Play(0.05f);
    }
};

TEST_F(DesktopControls, LeftClickFiresTowardThePointerWherever) {
    struct Case {
        const char* where;
        rs::Vec2 at;  // screen pixels from the top-left; the screen is 1280 x 720
    };
    for (const Case c : {Case{"left half, over the move joystick's zone", {200, 500}},
                         Case{"right half, over the aim joystick's zone", {1100, 200}},
                         Case{"the middle, under the hidden menus", {700, 150}}}) {
        SCOPED_TRACE(c.where);
        host.MoveMouse(c.at);
        Play(0.3f);  // the camera leans toward the pointer and settles: the pointer's world point stays put
        host.SetMouseButton(true);
        Play(0.25f);
        EXPECT_GT(counter->shots, 0);
        const rs::Vec2 target = World(c.at);
        const std::vector<rs::Vec2> bullets = BulletHeadings();
        ASSERT_FALSE(bullets.empty());
        for (rs::Vec2 b : bullets) EXPECT_LT(AngleOff(b, target), 8) << "a bullet flies elsewhere";
        EXPECT_NEAR(cursor->cursorPosition.x, c.at.x, 0.5f);
        EXPECT_NEAR(cursor->cursorPosition.y, c.at.y, 0.5f);
        const rs::Vec2 crosshair = corvid::ScreenPlacement::ScreenPosition(*cursor->cursorTransform.get());
        EXPECT_NEAR(crosshair.x, c.at.x, 1);
        EXPECT_NEAR(crosshair.y, c.at.y, 1);
        // The weapon pivot turns toward the pointer, a little each frame, never upside down.
        Play(1.0f);
        const rs::Vec2 facing = gun->transform().right();
        const rs::Vec2 way = (World(c.at) - GunAt()).Normalized();
        EXPECT_GT(facing.x * way.x + facing.y * way.y, 0.97f);
        EXPECT_EQ(gun->transform().localScale().y < 0, way.x < 0);
        host.SetMouseButton(false);
        Play(1.5f);  // the shot in progress and any reload finish; the bullets fly off
        EXPECT_FALSE(gun->isShooting());
        counter->shots = 0;
    }
    EXPECT_EQ(log.Count(rs::LogLevel::Error), 0u) << log.Text();
}

TEST_F(DesktopControls, JoysticksAnswerTouchesButNeverTheDesktopMouse) {
    struct Case {
        const char* joystick;
        rs::Vec2 at;
    };
    for (const Case c :
         {Case{"TouchControls/MoveJoystick", {200, 500}}, Case{"TouchControls/AimJoystick", {1000, 500}}}) {
        SCOPED_TRACE(c.joystick);
        TouchJoystick* joystick = Joystick(c.joystick);
        host.MoveMouse(c.at);
        host.SetMouseButton(true);
        host.MoveMouse(c.at + rs::Vec2{80, 0});
        Play(0.1f);
        EXPECT_FALSE(joystick->IsDraging()) << "a desktop click is the battle's, not the joystick's";
        EXPECT_FALSE(RingShown(c.joystick));
        EXPECT_EQ(cursor->Dir, rs::Vec2{}) << "the aim follows the pointer, never the drag";
        host.SetMouseButton(false);
        Play(1.5f);

        host.Touch(0, Phase::Began, c.at);
        host.Touch(0, Phase::Moved, c.at + rs::Vec2{80, 0});
        Play(0.1f);
        EXPECT_TRUE(joystick->IsDraging());
        EXPECT_TRUE(RingShown(c.joystick));
        EXPECT_GT(joystick->Value().x, 0.9f);
        host.Touch(0, Phase::Ended, c.at + rs::Vec2{80, 0});
        Play(1.5f);
        EXPECT_FALSE(joystick->IsDraging());
        EXPECT_FALSE(RingShown(c.joystick));
    }
}

TEST_F(DesktopControls, GamepadAimStickSteersTheCrosshairAndTheTriggerFiresTowardIt) {
    const rs::Vec2 centre{640, 360};
    host.input().InjectGamepadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f);
    Play(1.0f);
    EXPECT_NEAR(cursor->cursorPosition.x - centre.x, cursor->fixedDistance, 1) << "held at the edge of its circle";
    EXPECT_NEAR(cursor->cursorPosition.y, centre.y, 1);
    host.input().InjectGamepadAxis(SDL_CONTROLLER_AXIS_RIGHTX, 0.0f);
    Play(1.0f);
    EXPECT_NEAR(cursor->cursorPosition.x - centre.x, cursor->fixedDistance - 50, 3) << "drifts back at 50 px/s";

    host.input().InjectGamepadAxis(SDL_CONTROLLER_AXIS_RIGHTY, 1.0f);  // down on the screen
    Play(1.0f);
    host.input().InjectGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f);
    Play(0.25f);
    EXPECT_GT(counter->shots, 0);
    const rs::Vec2 target = World(cursor->cursorPosition);
    EXPECT_LT(target.y, GunAt().y);
    const std::vector<rs::Vec2> bullets = BulletHeadings();
    ASSERT_FALSE(bullets.empty());
    for (rs::Vec2 b : bullets) EXPECT_LT(AngleOff(b, target), 8);
    host.input().InjectGamepadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0.0f);
    Play(1.0f);
    EXPECT_FALSE(gun->isShooting());
}

TEST_F(DesktopControls, ThePauseKeyClosesThePauseMenuAndLeavesTheOptions) {
    struct Case {
        const char* key;
        bool gamepad;
        int code;  // a scancode, or a gamepad button
    };
    for (const Case c : {Case{"Escape", false, SDL_SCANCODE_ESCAPE}, Case{"back button", false, SDL_SCANCODE_AC_BACK},
                         Case{"Start", true, SDL_CONTROLLER_BUTTON_START}}) {
        SCOPED_TRACE(c.key);
        const auto press = [&] {
            if (!c.gamepad) return Key(c.code);
            host.input().InjectGamepadButton(c.code, true);
            Play(0.05f);
            host.input().InjectGamepadButton(c.code, false);
            Play(0.05f);
        };
        press();
        EXPECT_TRUE(dynamic_cast<corvid::PauseState*>(controller->CurrentState()));
        EXPECT_TRUE(corvid::Core::PauseController::isPaused);
        EXPECT_TRUE(host.input().systemPointerVisible()) << "the menu is worked with the system pointer";
        press();
        EXPECT_TRUE(dynamic_cast<corvid::CombatState*>(controller->CurrentState())) << "closed by the second press";
        EXPECT_FALSE(corvid::Core::PauseController::isPaused);
        EXPECT_FALSE(host.input().systemPointerVisible()) << "in combat the crosshair is the pointer";

        press();
        controller->optionsButton.get()->Press();
        ASSERT_TRUE(dynamic_cast<corvid::OptionsState*>(controller->CurrentState()));
        press();
        EXPECT_TRUE(dynamic_cast<corvid::PauseState*>(controller->CurrentState())) << "the options go back";
        press();
        EXPECT_TRUE(dynamic_cast<corvid::CombatState*>(controller->CurrentState()));
        EXPECT_FALSE(corvid::Core::PauseController::isPaused);
    }
}

TEST_F(DesktopControls, ADeadPlayerFiresNothing) {
    // Firing when death comes, then everything a player may still try before the end screen.
    host.MoveMouse({1000, 300});
    host.SetMouseButton(true);
    Play(0.2f);
    ASSERT_GT(counter->shots, 0);
    controller->playerHealth.get()->AutoKill();
    counter->shots = 0;
    Play(0.3f);
    host.SetMouseButton(false);
    host.Touch(0, Phase::Began, {1000, 500});
    for (int i = 1; i <= 20; ++i) {
        host.Touch(0, Phase::Moved, {1000.0f + static_cast<float>(i % 5) * 20, 500});
        Play(0.05f);
    }
    host.Touch(0, Phase::Ended, {1000, 500});
    host.MoveMouse({200, 500});
    host.SetMouseButton(true);
    Play(0.5f);
    host.SetMouseButton(false);
    EXPECT_EQ(counter->shots, 0) << "no shot leaves a dead player's gun";
}

}  // namespace
