/*
 * Hands the move joystick's value, unchanged, to the player controller's OnMove, and does nothing
 * when there is no player.
 */
#include "game/input/JoystickLibMove.h"

#include "engine/data/Reflect.h"
#include "game/player/PlayerController.h"

namespace {
const rs::Reflect<JoystickLibMove> kJoystickLibMove =
    rs::Reflect<JoystickLibMove>("JoystickLibMove").Base<TouchJoystick>();
}  // namespace

void JoystickLibMove::ValueChanged(rs::Vec2 value) {
    if (corvid::Player::PlayerController* player = PlayerCtr.get()) player->OnMove(value);
}
