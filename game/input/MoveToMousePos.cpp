/*
 * Moves a body toward the last ground point held under the left mouse button. Each Update
 * refreshes the goal, turns the body, switches canMove by distance, steps along the body's own up
 * direction and then adjusts speed for the next frame.
 */
#include "game/input/MoveToMousePos.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/data/Reflect.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"

namespace corvid {
namespace {
const rs::Reflect<MoveToMousePos> kMoveToMousePos = rs::Reflect<MoveToMousePos>("MoveToMousePos")
                                                        .Field("canMove", &MoveToMousePos::canMove)
                                                        .Field("spriteTransform", &MoveToMousePos::spriteTransform)
                                                        .Field("speed", &MoveToMousePos::speed);

/// Stops closer than this, sets off again farther than kStartDistance (world units).
constexpr float kStopDistance = 1;
// The gap between the two limits prevents flicker: at 2 units a moving body keeps going and a
// stopped one stays put.
constexpr float kStartDistance = 3;
}  // namespace

void MoveToMousePos::Start() { newPosition = transform().position(); }

void MoveToMousePos::Update() {
    const rs::InputSystem* input = rs::InputSystem::Current();
    const rs::Camera* camera = rs::Camera::main();
    if (input && camera && input->state().mouseButtons[0]) {
        // The input layer measures from the bottom-left; the camera's screen points from the top-left. The 2D
        // camera's ray through the pointer meets the ground where ScreenToWorld puts it.
        const rs::Vec2 mouse = input->state().mousePosition;
        const rs::Vec2 ground = camera->ScreenToWorld({mouse.x, input->screenSize().y - mouse.y});
        newPosition = {ground.x, ground.y, 0};
    }
    const float dt = rs::Time::deltaTime();
    const rs::Vec3 at = transform().position();
    const rs::Vec2 toGoal{newPosition.x - at.x, newPosition.y - at.y};
    // In the body's own frame straight ahead is +y, so atan2(x, y) is the angle off course,
    // positive to the right. A goal 90 degrees to the right with dt 0.01 turns the body by half of
    // that, 45 degrees clockwise.
    const rs::Vec2 local = rs::Rotate(toGoal, -transform().rotation());
    if (local.SqrLength() > 0) {
        transform().SetRotation(transform().rotation() - std::atan2(local.x, local.y) * rs::kRadToDeg * dt * 50);
    }
    if (rs::Entity* sprite = spriteTransform.get()) sprite->transform().SetRotation(0);

    const float distance = toGoal.Length();
    if (canMove && distance < kStopDistance) {
        canMove = false;
    } else if (!canMove && distance > kStartDistance) {
        canMove = true;
    }
    const rs::Vec2 step = transform().up() * (speed * dt * 50 * 0.1f);
    transform().SetPosition({at.x + step.x, at.y + step.y, at.z});
    // Speed gains 2.5 a second and loses 5, so a full start takes 0.4 seconds and a full stop 0.2.
    // The body therefore coasts about half a unit after canMove turns false.
    speed = rs::Clamp01(speed + dt * 50 * (canMove ? 0.05f : -0.1f));
}

}  // namespace corvid
