// Controls outside the battle's aiming, in the shipped scenes: the gamepad's pointer on the title menu, the
// control-scheme detector that lives across scene loads, and the sandbox's creature that follows clicks.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/input/GamepadCursor.h"
#include "game/input/InputDetector.h"
#include "game/input/MoveToMousePos.h"
#include "game/input/ScreenPlacement.h"
#include "game/localization/LocalizationSystem.h"
#include "game/title/TitleScreenController.h"
#include "game/title/TitleStates.h"
#include "tests/support/RealGame.h"

namespace {

using Language = corvid::UI::LocalizationSystem::Language;

// Plays shipped scenes with injected gamepad, mouse and key input and checks how the controls
// answer. A test loads a scene, feeds events into the host's input layer, then ticks the runtime,
// because the effects are looked for only after frames have run. The first test hands one pointer
// back and forth between gamepad and mouse, the second carries a detector over a scene change, and
// the third sends a creature to a clicked point.
class MenuControls : public ::testing::Test, protected rs::testing::RealGame {
protected:
    // Ticks are a fixed 1/60 s, so Frames(60) is one simulated second whatever the machine's
    // speed.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) host.runtime().Tick(1.0f / 60);
    }
    // Press and release are each followed by two ticks, so frames run with the button down and
    // again with it up; injecting both at once could hide the press from code that looks once a
    // frame.
    void TapGamepad(int button) {
        host.input().InjectGamepadButton(button, true);
        Frames(2);
        host.input().InjectGamepadButton(button, false);
        Frames(2);
    }
    rs::Entity* Pointer() { return scene().Find("GamepadCursor/Pointer"); }
};

TEST_F(MenuControls, GamepadSteersAPointerThatClicksTheLoadoutScreen) {
    ASSERT_TRUE(Load("TitleScreen"));
    corvid::UI::LocalizationSystem::language = Language::English;
    Frames(60);  // the main menu's buttons arm
    // Held by reference and read again after later frames, so the checks below depend on it
    // showing the current input.
    const rs::InputState& state = host.input().state();
    EXPECT_FALSE(state.virtualMouseExists) << "the main menu is worked by navigation; the pointer is the loadout's";
    auto* title = FindInScene<corvid::TitleScreen::TitleScreenController>();
    ASSERT_NE(title, nullptr);
    title->startButton->Press();
    Frames(30);
    ASSERT_TRUE(state.virtualMouseExists);
    EXPECT_EQ(state.virtualMousePosition, (rs::Vec2{640, 360})) << "starts at the centre";
    EXPECT_FALSE(Pointer()->activeSelf()) << "hidden until the gamepad is used";

    host.input().InjectGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 1.0f);
    Frames(30);  // half a second at full stick
    // The pointer starts at 640 and covers 500 in half a second, about 1000 per second; the
    // tolerance of 17 is roughly one frame's travel (1000 / 60 = 16.7).
    EXPECT_NEAR(state.virtualMousePosition.x, 640 + 500, 17);
    EXPECT_TRUE(Pointer()->activeSelf());
    EXPECT_FALSE(host.input().systemPointerVisible());
    const rs::Vec2 graphic = corvid::ScreenPlacement::ScreenPosition(*Pointer());
    EXPECT_NEAR(graphic.x, state.virtualMousePosition.x, 1);
    // The graphic's y is measured from the top and the virtual mouse's from the bottom, hence the
    // flip by the screen height of 720.
    EXPECT_NEAR(graphic.y, 720 - state.virtualMousePosition.y, 1);
    Frames(60);
    // One more second at that speed would carry it from about 1140 to 2140, so exactly 1280 proves
    // the clamp.
    EXPECT_FLOAT_EQ(state.virtualMousePosition.x, 1280) << "never past the screen's edge";
    host.input().InjectGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);

    // Back to the mouse: the real pointer takes over where the gamepad's was.
    const rs::Vec2 handedOver = state.virtualMousePosition;
    // The mouse reports (100, 100), yet the position expected below is the one the gamepad left:
    // changing device must not make the pointer jump.
    host.MoveMouse({100, 100});
    Frames(2);
    EXPECT_FALSE(Pointer()->activeSelf());
    EXPECT_TRUE(host.input().systemPointerVisible());
    EXPECT_EQ(state.mousePosition, handedOver);

    // The south button clicks what lies under the pointer: the loadout's back button leads to the main menu,
    // where the pointer goes away.
    host.input().InjectGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, -0.5f);  // the gamepad in hand again
    Frames(5);
    // Centre the stick before the pointer is placed on the button, or it would keep drifting away
    // from it.
    host.input().InjectGamepadAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.0f);
    Frames(2);
    ASSERT_TRUE(Pointer()->activeSelf());
    const rs::Vec2 back =
        scene().Find("Canvas/SelectPanel/Back")->GetComponent<rs::RectTransform>()->screenRect().center();
    host.input().SetVirtualMousePosition({back.x, 720 - back.y});  // the input layer measures from the bottom
    Frames(2);
    TapGamepad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_NE(dynamic_cast<corvid::TitleScreen::TitleMainMenuState*>(title->CurrentState()), nullptr) << log.Text();
    EXPECT_FALSE(scene().Find("GamepadCursor")->activeSelf());
}

TEST_F(MenuControls, OneSchemeDetectorLivesOnAndServesEachSceneItsBindings) {
    ASSERT_TRUE(Load("TitleScreen"));
    Frames(2);
    // Kept across the scene load to compare with the later instance, and asked again afterwards.
    corvid::InputDetector* first = corvid::InputDetector::Instance.get();
    ASSERT_NE(first, nullptr);
    // The gamepad is in use before the load, so the battle has to hide its pause button without
    // further input there.
    TapGamepad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(first->usingGamepad());

    ASSERT_TRUE(host.runtime().LoadSceneNow("Battle")) << log.Text();
    Frames(3);
    EXPECT_EQ(corvid::InputDetector::Instance.get(), first) << "the title's detector lives on";
    EXPECT_EQ(scene().Find("InputDetector"), nullptr) << "the battle's own copy removed itself";
    rs::Entity* pauseButton = scene().Find("TouchControls/PauseButton");
    ASSERT_NE(pauseButton, nullptr);
    EXPECT_FALSE(pauseButton->activeSelf()) << "the gamepad in hand pauses with Start; the on-screen button goes";

    // One key press is enough to leave the gamepad scheme; the tap on X further down switches
    // back, which covers both directions.
    host.input().InjectKey(SDL_SCANCODE_W, true);
    Frames(2);
    host.input().InjectKey(SDL_SCANCODE_W, false);
    EXPECT_TRUE(pauseButton->activeSelf());
    EXPECT_FALSE(first->usingGamepad());
    TapGamepad(SDL_CONTROLLER_BUTTON_X);
    EXPECT_FALSE(pauseButton->activeSelf());
}

TEST_F(MenuControls, SandboxCreatureFollowsTheClick) {
    ASSERT_TRUE(Load("Sandbox"));
    Frames(2);
    auto* mover = FindInScene<corvid::MoveToMousePos>();
    ASSERT_NE(mover, nullptr);
    rs::Entity& critter = mover->entity();
    // A copy taken before the click, to measure the distance travelled at the end.
    const rs::Vec2 start = critter.transform().position().xy();
    const rs::Vec2 goal{-4, 4};
    // The goal is in world units while the mouse moves in screen units, so the camera converts it.
    host.MoveMouse(rs::Camera::main()->WorldToScreen(goal));
    host.SetMouseButton(true);
    Frames(3);
    host.SetMouseButton(false);
    EXPECT_NEAR(mover->newPosition.x, goal.x, 0.1f);
    EXPECT_NEAR(mover->newPosition.y, goal.y, 0.1f);

    Frames(240);
    const rs::Vec2 at = critter.transform().position().xy();
    EXPECT_LT(rs::Vec2::Distance(at, goal), 3) << "arrived (it stops within 1 unit and starts again beyond 3)";
    // Guards against a creature that was near the goal from the start and passed without walking.
    EXPECT_GT(rs::Vec2::Distance(at, start), 8);
    EXPECT_FALSE(mover->canMove);
    EXPECT_FLOAT_EQ(mover->speed, 0);
    EXPECT_NEAR(scene().Find("Critter/Sprite")->transform().rotation(), 0, 1e-3f) << "the sprite stays upright";
}

}  // namespace
