/*
 * Passes the aim joystick's value and its presses on to the player controller, first bending the
 * direction through AimAssist when the comfort setting is on. Each call looks the player up afresh
 * and does nothing without one.
 */
#include "game/input/JoystickLibDir.h"

#include "engine/data/Reflect.h"
#include "game/input/AimAssist.h"
#include "game/player/PlayerController.h"
#include "game/shared/ComfortSettings.h"

namespace {
const rs::Reflect<JoystickLibDir> kJoystickLibDir = rs::Reflect<JoystickLibDir>("JoystickLibDir")
                                                        .Base<TouchJoystick>()
                                                        .Field("aimAssistDegrees", &JoystickLibDir::aimAssistDegrees)
                                                        .Field("aimAssistRange", &JoystickLibDir::aimAssistRange);
}  // namespace

void JoystickLibDir::ValueChanged(rs::Vec2 value) {
    corvid::Player::PlayerController* player = PlayerCtr.get();
    if (!player) return;
    if (corvid::ComfortSettings::AimAssist()) {
        const rs::Vec3 at = player->entity().transform().position();
        value = corvid::AimAssist::Turn(value, {at.x, at.y}, aimAssistDegrees, aimAssistRange);
    }
    // A centred stick's (0, 0) goes through as well, since the assist leaves it unchanged.
    player->OnDir(value);
}

void JoystickLibDir::Pressed() {
    if (corvid::Player::PlayerController* player = PlayerCtr.get()) player->OnFire();
}

// Calls OnFire again for a drag that follows a press, so OnFire has to accept repeats before
// OnFireStop.
void JoystickLibDir::Dragged() {
    if (corvid::Player::PlayerController* player = PlayerCtr.get()) player->OnFire();
}

void JoystickLibDir::Released() {
    if (corvid::Player::PlayerController* player = PlayerCtr.get()) player->OnFireStop();
}
