/*
 * Turns the weapon pivot toward the current aim and keeps the shooting cursor's point in step.
 * Start seeds that point; Update then takes one of three cases: a joystick direction in Dir drives
 * both gun and point, a mouse or gamepad point is only followed, and with neither the crosshair
 * hides.
 */
#include "game/input/PointAtMouse.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "game/core/PauseController.h"
#include "game/input/ScreenPlacement.h"
#include "game/input/ShootingCursor.h"

namespace corvid {
namespace {
const rs::Reflect<PointAtMouse> kPointAtMouse = rs::Reflect<PointAtMouse>("PointAtMouse");

/// The signed shortest turn from `from` to `to`, degrees in (-180, 180].
float DeltaAngle(float from, float to) {
    // The remainder keeps its sign and stays within 360 either way, so one correction is enough:
    // from 170 to -170 gives -340, then 20.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d <= -180) d += 360;
    return d;
}
}  // namespace

rs::Vec2 PointAtMouse::AimPointScreen() const {
    const rs::Camera* camera = rs::Camera::main();
    if (!camera) return {};
    const rs::Vec3 p = transform().position();
    const rs::Vec2 point = rs::Vec2{p.x, p.y} + transform().right() * kAimDistance;
    return camera->WorldToScreen(point);
}

// ShootingCursor::Awake sets Instance, so it must have run by now; otherwise SC stays empty and
// Update does nothing.
void PointAtMouse::Start() {
    SC = ShootingCursor::Instance.get();
    ShootingCursor* cursor = SC.get();
    if (!cursor) return;
    const rs::Vec2 screen = AimPointScreen();
    if (rs::Entity* graphic = cursor->cursorTransform.get()) ScreenPlacement::MoveTo(*graphic, screen);
    cursor->cursorPosition = screen;
}

void PointAtMouse::TurnToward(float angle) {
    // The mirror follows the wanted angle, not the current one, so the gun flips at once while its
    // turn still catches up.
    transform().SetLocalScale(angle > -90 && angle <= 90 ? rs::Vec3{1, 1, 1} : rs::Vec3{1, -1, 1});
    const float current = transform().rotation();
    // With 90 degrees left the first frame turns 4.5, the next 4.275.
    transform().SetRotation(current + DeltaAngle(current, angle) * kTurnRate);
}

void PointAtMouse::Update() {
    if (Core::PauseController::isPaused) return;
    ShootingCursor* cursor = SC.get();
    if (!cursor) return;
    rs::Entity* graphic = cursor->cursorTransform.get();
    const rs::Vec2 dir = cursor->Dir;
    if (dir.x != 0 || dir.y != 0) {
        if (graphic && !graphic->activeSelf()) graphic->SetActive(true);
        TurnToward(std::atan2(dir.y, dir.x) * rs::kRadToDeg);
        // Read after the turn, so the point lies on the gun's new heading and trails the joystick
        // as the gun does.
        cursor->cursorPosition = AimPointScreen();
        if (graphic) ScreenPlacement::MoveTo(*graphic, cursor->cursorPosition);
        return;
    }
    if (cursor->mouseAiming() || cursor->usingGamepad()) {
        // The mouse or the gamepad cursor keeps the point (and the crosshair); the gun only turns toward it.
        if (const rs::Camera* camera = rs::Camera::main()) {
            const rs::Vec2 target = camera->ScreenToWorld(cursor->cursorPosition);
            const rs::Vec3 p = transform().position();
            const rs::Vec2 d = target - rs::Vec2{p.x, p.y};
            if (d.SqrLength() > 0) TurnToward(std::atan2(d.y, d.x) * rs::kRadToDeg);
        }
        return;
    }
    if (graphic && graphic->activeSelf()) graphic->SetActive(false);
}

}  // namespace corvid
