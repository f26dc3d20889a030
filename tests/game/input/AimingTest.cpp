/*
 * Checks how aim input becomes a cursor position, a weapon angle, a camera offset and scheme
 * events. Tests of the gamepad cursor and the schemes inject device input and step the world,
 * because a scheme change is seen after a step. Tests of the weapon pivot and the camera rig skip
 * the devices: they write the cursor's direction or position and read the transforms after
 * stepping. Cursor positions are screen pixels around the centre at 640, 360, and the camera
 * converts between these and world units.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/battle/CameraRig.h"
#include "game/input/InputDetector.h"
#include "game/input/PointAtMouse.h"
#include "tests/game/player/PlayerFixture.h"

namespace corvid {
namespace {

constexpr int kRightStickX = 2;
constexpr int kGamepadSouth = 0;
constexpr int kScancodeA = 4;

class AimingTest : public testing::PlayerFixture {
protected:
    rs::Entity* crosshair = nullptr;
    rs::Camera* camera = nullptr;

    // The cursor gets a crosshair entity of its own, so the tests can read whether it is shown
    // from activeSelf. The gamepad is connected here, before a test injects its sticks or buttons.
    AimingTest() {
        crosshair = world.Create("Crosshair");
        cursor->cursorTransform = crosshair;
        camera = rs::Camera::main();
        input.InjectGamepadConnected(true);
    }
    // The axis keeps its value until it is injected again, so the stick stays held through later
    // steps.
    void HoldRightStick(float x) {
        input.InjectGamepadAxis(kRightStickX, x);
        world.Step();
    }
};

TEST_F(AimingTest, GamepadCursorStaysInsideItsCircleAndDriftsBackWhenReleased) {
    HoldRightStick(1);
    ASSERT_TRUE(cursor->usingGamepad());
    world.StepSeconds(2);
    // The circle's radius is 100 pixels, so two seconds at full stick end at 640 + 100 and no
    // further.
    EXPECT_NEAR(cursor->cursorPosition.x, 740, 0.5f);
    EXPECT_NEAR(cursor->cursorPosition.y, 360, 0.5f);
    HoldRightStick(0);
    world.StepSeconds(1, 1.0f / 100);
    // One second after the release, 50 of the 100 pixels have been given back.
    EXPECT_NEAR(cursor->cursorPosition.x, 690, 1.0f);
}

TEST_F(AimingTest, SchemeChangesAreHandledOncePerSwitch) {
    HoldRightStick(1);
    EXPECT_TRUE(cursor->usingGamepad());
    cursor->DisableGamepadCursor();  // combat is over
    EXPECT_FALSE(crosshair->activeSelf());
    // The stick is still held at full, so a cursor that stays put shows that it is switched off,
    // not merely idle.
    const rs::Vec2 held = cursor->cursorPosition;
    world.StepSeconds(0.5f);
    EXPECT_EQ(cursor->cursorPosition, held) << "the gamepad cursor is off outside combat";

    input.InjectKey(kScancodeA, true);
    world.Step();
    EXPECT_FALSE(cursor->usingGamepad());
    EXPECT_TRUE(crosshair->activeSelf()) << "back on the mouse, the crosshair shows again";
    // Hidden by hand: if the next key press were handled as another switch, the crosshair would
    // come back.
    crosshair->SetActive(false);
    input.InjectKey(kScancodeA, false);
    input.InjectKey(kScancodeA, true);
    world.Step();
    EXPECT_FALSE(crosshair->activeSelf()) << "the same scheme again changes nothing";
}

TEST_F(AimingTest, WeaponPivotTurnsTowardTheAimAndPutsThePointInFront) {
    rs::Entity* pivot = world.Create("WeaponPivot");
    pivot->AddComponent<PointAtMouse>();
    world.Step();
    // Before a direction is set the aim points right, which puts the point 3 world units from the
    // centre.
    EXPECT_NEAR(cursor->cursorPosition.x, 640 + 3 * camera->pixelsPerUnit(), 0.01f);

    cursor->Dir = {-1, 0};
    world.Step();
    // The turn is gradual, 9 of the 180 degrees in the first step, but the y flip on the next line
    // is complete as soon as the aim points left.
    EXPECT_NEAR(pivot->transform().rotation(), 9, 1e-3f);
    EXPECT_EQ(pivot->transform().localScale().y, -1);
    EXPECT_TRUE(crosshair->activeSelf());
    world.Step(200);
    EXPECT_NEAR(pivot->transform().rotation(), 180, 0.01f);
    EXPECT_NEAR(cursor->cursorPosition.x, 640 - 3 * camera->pixelsPerUnit(), 0.1f);
    EXPECT_NEAR(cursor->cursorPosition.y, 360, 0.1f);

    // With no direction the crosshair hides and the last position stays exactly as it was, hence
    // the comparison without a tolerance.
    const rs::Vec2 last = cursor->cursorPosition;
    cursor->Dir = {0, 0};
    world.Step();
    EXPECT_FALSE(crosshair->activeSelf());
    EXPECT_EQ(cursor->cursorPosition, last);
}

TEST_F(AimingTest, CameraRigLeansATwelfthOfTheWayUpToItsLimit) {
    struct Case {
        float cursorWorldX;
        float rigX;
    };
    rs::Entity* owner = world.Create("RigOwner");
    rs::Entity* rigEntity = world.Create("CameraRig", owner);
    rigEntity->AddComponent<CameraRig>()->maxLookDistance = 2;
    // The lean is the cursor's world x over 12, held to the limit: 30 / 12 = 2.5 becomes 2, 12
    // gives 1 and -6 gives -0.5. One step is enough to reach it.
    for (const Case c : {Case{30, 2}, Case{12, 1}, Case{-6, -0.5f}}) {
        SCOPED_TRACE(c.cursorWorldX);
        cursor->cursorPosition = camera->WorldToScreen({c.cursorWorldX, 0});
        world.Step();
        EXPECT_NEAR(rigEntity->transform().localPosition().x, c.rigX, 1e-4f);
        EXPECT_NEAR(rigEntity->transform().localPosition().y, 0, 1e-4f);
    }
    // While paused the rig keeps -0.5 from the last case, where x = 12 would have moved it to 1.
    // The flag is static and outlives this test, so it must be reset at the end.
    Core::PauseController::isPaused = true;
    cursor->cursorPosition = camera->WorldToScreen({12, 0});
    world.Step();
    EXPECT_NEAR(rigEntity->transform().localPosition().x, -0.5f, 1e-4f);
    Core::PauseController::isPaused = false;
}

/// Counts the detector's two events.
class SchemeLog : public rs::Component {
public:
    int active = 0, inactive = 0;
    void Active() { ++active; }
    void Inactive() { ++inactive; }
};

TEST_F(AimingTest, DetectorPairsKeyboardWithActiveAndGamepadWithInactive) {
    rs::Entity* e = world.Create("InputDetector");
    // Kept inactive until the inputs and both listeners are set, so the detector starts fully
    // wired.
    e->SetActive(false);
    auto* detector = e->AddComponent<InputDetector>();
    detector->inputs = InputActionsField::Load("input/GameInput");
    auto* log = e->AddComponent<SchemeLog>();
    detector->onControllerActive.AddListener(log, &SchemeLog::Active);
    detector->onControllerInactive.AddListener(log, &SchemeLog::Inactive);
    e->SetActive(true);
    world.Step();

    input.InjectGamepadButton(kGamepadSouth, true);
    world.Step();
    EXPECT_EQ(log->inactive, 1);
    EXPECT_TRUE(detector->usingGamepad());
    input.InjectKey(kScancodeA, true);
    world.Step();
    EXPECT_EQ(log->active, 1);
    EXPECT_FALSE(detector->usingGamepad());

    // A second detector (the title scene loaded again) removes itself.
    rs::Entity* second = world.Create("InputDetector2");
    second->AddComponent<InputDetector>();
    world.Step();
    // Instance must still be the first detector after the second one has had a step to start.
    EXPECT_EQ(InputDetector::Instance.get(), detector);
}

}  // namespace
}  // namespace corvid
