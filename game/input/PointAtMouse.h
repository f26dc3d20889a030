#pragma once
// On the weapon pivot: turns the gun toward the aim joystick's direction (a little each frame), never drawing it
// upside down, and puts the aiming point 3 world units in front of it. With the aim joystick at rest the
// crosshair hides and the point stays where it was, unless the mouse (desktop) or the gamepad cursor aims: then
// the crosshair stays and the gun turns toward that point.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace corvid {

class ShootingCursor;

class PointAtMouse : public rs::Component {
public:
    /// World units from the pivot to the aiming point.
    static constexpr float kAimDistance = 3;
    /// Share of the remaining turn made each frame.
    static constexpr float kTurnRate = 0.05f;

    /// The shooting cursor, taken before the first update.
    rs::Ref<ShootingCursor> SC;

protected:
    void Start() override;

private:
    void Update() override;
    /// Faces the pivot along `angle` degrees: turned part-way there, mirrored vertically when facing left.
    void TurnToward(float angle);
    rs::Vec2 AimPointScreen() const;
};

}  // namespace corvid
