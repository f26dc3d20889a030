/*
 * Presses, drags and releases pointers on two on-screen joysticks and follows the result into the
 * reported values, the player's movement and state, and the cursor's direction. A press or release
 * changes the drag state at once, but values are reported in the fixed step, so a test steps
 * before it reads a log. A value is the drag from the press point divided by a radius of 38
 * pixels, limited to length one. Screen y runs down and value y runs up, so an upward drag has a
 * negative pixel offset and a positive value.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/input/JoystickLibDir.h"
#include "game/input/JoystickLibMove.h"
#include "game/input/ScreenPlacement.h"
#include "game/player/IdleState.h"
#include "game/player/ShootingState.h"
#include "tests/game/player/PlayerFixture.h"

namespace corvid {
namespace {

/// Keeps the last value a joystick reported.
class ValueLog : public rs::Component {
public:
    // Starts outside the -1 to 1 range of a joystick, so one that has never reported cannot pass
    // for one reporting zero.
    rs::Vec2 last{-9, -9};
    int reports = 0;
    void On(rs::Vec2 v) {
        last = v;
        ++reports;
    }
};

/// Two joysticks on the touch-controls canvas, the move one on the left half of the screen and the aim one on
/// the right half, over the player of the player fixture.
class TouchControlsTest : public testing::PlayerFixture {
protected:
    rs::EventSystem* events = nullptr;
    rs::Entity* canvasEntity = nullptr;
    JoystickLibMove* move = nullptr;
    JoystickLibDir* aim = nullptr;
    ValueLog* moveLog = nullptr;
    ValueLog* aimLog = nullptr;

    TouchControlsTest() {
        events = world.Create("EventSystem")->AddComponent<rs::EventSystem>();
        canvasEntity = world.Create("TouchControls");
        canvasEntity->AddComponent<rs::Canvas>()->matchWidthOrHeight = 0;
        move = MakeJoystick<JoystickLibMove>("Move", 0);
        aim = MakeJoystick<JoystickLibDir>("Aim", 640);
        moveLog = world.Create("MoveLog")->AddComponent<ValueLog>();
        aimLog = world.Create("AimLog")->AddComponent<ValueLog>();
        move->OnValueChanged.AddListener(moveLog, &ValueLog::On);
        aim->OnValueChanged.AddListener(aimLog, &ValueLog::On);
        world.Step(1, 0.02f);
    }

    template <class T>
    T* MakeJoystick(const char* name, float left) {
        rs::Entity* zone = world.Create(name, canvasEntity);
        // The zone stays inactive until its rectangle, image, base, knob and joystick component
        // are in place, so the joystick starts with its whole hierarchy there to find.
        zone->SetActive(false);
        auto* rt = zone->AddComponent<rs::RectTransform>();
        // Anchors and pivot sit in the bottom left corner, so left is the zone's left edge: 0
        // covers x from 0 to 640, and 640 covers the other half.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {left, 0};
        rt->sizeDelta = {640, 720};
        // Fully transparent but still a raycast target, so the whole zone catches presses. The
        // base and knob below opt out, so they don't take the press from it.
        zone->AddComponent<rs::Image>()->color = rs::Color::Clear();
        rs::Entity* base = world.Create("BackGround", zone);
        base->AddComponent<rs::RectTransform>()->sizeDelta = {100, 100};
        base->AddComponent<rs::Image>()->raycastTarget = false;
        rs::Entity* knob = world.Create("Handle", base);
        knob->AddComponent<rs::RectTransform>()->sizeDelta = {40, 40};
        knob->AddComponent<rs::Image>()->raycastTarget = false;
        T* joystick = zone->AddComponent<T>();
        zone->SetActive(true);
        return joystick;
    }
    /// One fixed step, after which the logs hold this step's values.
    void FixedStep() { world.Step(1, 0.02f); }
};

TEST_F(TouchControlsTest, ValueIsTheKnobOffsetFromThePressOverTheRadius) {
    struct Case {
        const char* name;
        TouchJoystick::Direction axis;
        rs::Vec2 drag;  // screen pixels, y down
        rs::Vec2 value;
    };
    // With the radius of 38, 19 / 38 gives 0.5, and the diagonal's 26.87 / 38 gives 0.707 on the
    // axis that is kept. The twitch is 5 / 38, about 0.13, and is reported as zero.
    const Case cases[] = {
        {"far right is clamped to the radius", TouchJoystick::Direction::Both, {100, 0}, {1, 0}},
        {"half the radius up", TouchJoystick::Direction::Both, {0, -19}, {0, 0.5f}},
        {"diagonal on the horizontal axis only",
         TouchJoystick::Direction::Horizontal,
         {26.870058f, -26.870058f},
         {0.70710678f, 0}},
        {"diagonal on the vertical axis only",
         TouchJoystick::Direction::Vertical,
         {26.870058f, -26.870058f},
         {0, 0.70710678f}},
        {"a twitch inside the dead zone", TouchJoystick::Direction::Both, {5, 0}, {0, 0}},
    };
    const rs::Vec2 press{200, 400};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        move->activatedAxis = c.axis;
        events->PointerDown(0, press);
        // A move carries the absolute pointer position, so the drag is added to the press point.
        events->PointerMove(0, press + c.drag);
        FixedStep();
        EXPECT_NEAR(moveLog->last.x, c.value.x, 1e-4f);
        EXPECT_NEAR(moveLog->last.y, c.value.y, 1e-4f);
        events->PointerUp(0, press + c.drag);
        FixedStep();
        // The release must report a zero of its own; otherwise a listener would keep acting on the
        // last drag.
        EXPECT_EQ(moveLog->last, (rs::Vec2{0, 0}));
    }
}

TEST_F(TouchControlsTest, EachJoystickFollowsItsOwnFinger) {
    events->PointerDown(0, {200, 400});
    // Finger 0 lands at x = 200 in the move zone and finger 1 at x = 900 in the aim zone, so both
    // drags are open together.
    events->PointerDown(1, {900, 400});
    EXPECT_TRUE(move->ImageBackGround->enabled());
    // The base jumps under the finger.
    EXPECT_NEAR(ScreenPlacement::ScreenPosition(*move->backGround.get()).x, 200, 1e-3f);
    // Both drags are 100 pixels, well past the radius, so the expected values are exact unit
    // vectors: up for the move joystick, left for the aim one.
    events->PointerMove(0, {200, 300});
    events->PointerMove(1, {800, 400});
    // A third finger on the move joystick is ignored, and so is its release.
    events->PointerDown(2, {300, 600});
    events->PointerMove(2, {400, 600});
    events->PointerUp(2, {400, 600});
    FixedStep();
    EXPECT_EQ(moveLog->last, (rs::Vec2{0, 1}));
    EXPECT_EQ(aimLog->last, (rs::Vec2{-1, 0}));
    // The joystick still belongs to the finger that pressed it first, although another finger has
    // come and gone in its zone.
    EXPECT_EQ(move->fingerId, 0);

    events->PointerUp(0, {200, 300});
    FixedStep();
    EXPECT_EQ(moveLog->last, (rs::Vec2{0, 0}));
    EXPECT_FALSE(move->IsDraging());
    EXPECT_FALSE(move->ImageHandle->enabled());
    // The base goes back to its home position on release, after having jumped to the finger.
    EXPECT_EQ(move->backGround.get()->GetComponent<rs::RectTransform>()->anchoredPosition, (rs::Vec2{0, 0}));
    // The aim finger is still down, so ending the move drag must leave its value alone.
    EXPECT_EQ(aimLog->last, (rs::Vec2{-1, 0}));
}

TEST_F(TouchControlsTest, StaticModeMeasuresFromThePressNotFromTheBase) {
    move->SetIsDynamic(false);
    const rs::Vec2 baseCentre = ScreenPlacement::ScreenPosition(*move->backGround.get());
    // Pressing 30 pixels right of the centre and dragging onto it gives -30 / 38; measured from
    // the base it would be 0. The last check shows that the base did not jump to the finger.
    events->PointerDown(0, baseCentre + rs::Vec2{30, 0});
    events->PointerMove(0, baseCentre);
    FixedStep();
    EXPECT_EQ(moveLog->last, (rs::Vec2{-30.0f / 38, 0}));
    EXPECT_EQ(ScreenPlacement::ScreenPosition(*move->backGround.get()), baseCentre);
}

TEST_F(TouchControlsTest, MoveJoystickWalksAtFullSpeedAndAimJoystickFiresWhileHeld) {
    events->PointerDown(0, {200, 400});
    events->PointerMove(0, {200, 381});  // half the radius up
    const float y = playerEntity->transform().position().y;
    world.Step(50, 0.02f);
    // 50 steps of 0.02 s make one second, in which the player covers 8 units. A walk scaled by the
    // half deflection would cover about 4, so the knob gives the direction and not the speed.
    EXPECT_NEAR(playerEntity->transform().position().y - y, 8, 0.2f);

    events->PointerDown(1, {900, 400});
    // No step has run since the press, so the change to shooting comes straight from the pointer
    // event.
    EXPECT_TRUE(In<Player::ShootingState>());
    events->PointerMove(1, {900, 450});
    FixedStep();
    // Dragging down the screen raises pixel y, so the aim points to negative y. The 50 pixels
    // exceed the radius, which makes the vector exactly one long.
    EXPECT_EQ(cursor->Dir, (rs::Vec2{0, -1}));
    events->PointerUp(1, {900, 450});
    FixedStep();
    EXPECT_EQ(cursor->Dir, (rs::Vec2{0, 0}));
    // The direction is zero one step after the release, but the return to idle is given up to 0.6
    // s.
    world.StepSeconds(0.6f);
    EXPECT_TRUE(In<Player::IdleState>());
}

TEST_F(TouchControlsTest, TheMouseStandsInForAFingerOnlyOutsideTheKeyboardAndMouseScheme) {
    // The keyboard-and-mouse scheme (the first one): the mouse passes through the zones to the battle.
    events->PointerDown(rs::kMousePointerId, {200, 400});
    events->PointerMove(rs::kMousePointerId, {260, 400});
    EXPECT_FALSE(move->IsDraging());
    // The zones cover this point, yet the mouse does not count as over the UI here, so a click
    // still reaches the battle.
    EXPECT_FALSE(events->IsPointerOverUI(rs::kMousePointerId));
    events->PointerUp(rs::kMousePointerId, {260, 400});

    // With the gamepad in hand the mouse pointer (the gamepad's virtual mouse) stands in for a finger.
    input.InjectGamepadButton(0, true);
    // The button has to be processed by a step before the press below; until then the scheme is
    // still keyboard and mouse and the zones would ignore the pointer.
    world.Step();
    events->PointerDown(rs::kMousePointerId, {200, 400});
    events->PointerMove(rs::kMousePointerId, {260, 400});
    EXPECT_TRUE(move->IsDraging());
    FixedStep();
    // The drag of 60 pixels is past the radius, so the value should be near its full length.
    EXPECT_GT(moveLog->last.x, 0.9f);
    events->PointerUp(rs::kMousePointerId, {260, 400});
    EXPECT_FALSE(move->IsDraging());
}

}  // namespace
}  // namespace corvid
