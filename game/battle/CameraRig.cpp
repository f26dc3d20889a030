/*
 * Each frame turns the cursor's screen position into a world point and sets this entity's local
 * position a fraction of the way toward it from the parent; a frame with no cursor, main camera or
 * parent leaves the rig where it was.
 */
#include "game/battle/CameraRig.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/render/Camera.h"
#include "game/core/PauseController.h"
#include "game/input/ShootingCursor.h"

namespace corvid {
namespace {
const rs::Reflect<CameraRig> kCameraRig =
    rs::Reflect<CameraRig>("CameraRig").Field("maxLookDistance", &CameraRig::maxLookDistance);
}  // namespace

void CameraRig::Awake() { parent = entity().parent(); }

void CameraRig::Start() { SC = ShootingCursor::Instance.get(); }

void CameraRig::Update() {
    if (Core::PauseController::isPaused) return;
    const ShootingCursor* cursor = SC.get();
    const rs::Camera* camera = rs::Camera::main();
    const rs::Entity* p = parent.get();
    if (!cursor || !camera || !p) return;
    const rs::Vec2 world = camera->ScreenToWorld(cursor->cursorPosition);
    // Measured from the parent, not the rig, whose own offset would otherwise feed into the next
    // frame's.
    const rs::Vec3 origin = p->transform().position();
    // With a limit of 2, a cursor 12 units away gives an offset of 1, and one 24 or more units
    // away gives 2.
    const rs::Vec2 offset =
        rs::Vec2::ClampMagnitude((world - rs::Vec2{origin.x, origin.y}) * (1 / kLookDivisor), maxLookDistance);
    transform().SetLocalPosition({offset.x, offset.y, 0});
}

}  // namespace corvid
