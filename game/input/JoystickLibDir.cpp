#include "game/input/JoystickLibDir.h"

#include "engine/data/Reflect.h"
#include "game/player/PlayerController.h"

namespace {
const rs::Reflect<JoystickLibDir> kJoystickLibDir = rs::Reflect<JoystickLibDir>("JoystickLibDir").Base<TouchJoystick>();
}  // namespace

void JoystickLibDir::ValueChanged(rs::Vec2 value) {
    if (corvid::Player::PlayerController* player = PlayerCtr.get()) player->OnDir(value);
}

void JoystickLibDir::Pressed() {
    if (corvid::Player::PlayerController* player = PlayerCtr.get()) player->OnFire();
}

void JoystickLibDir::Dragged() {
    if (corvid::Player::PlayerController* player = PlayerCtr.get()) player->OnFire();
}

void JoystickLibDir::Released() {
    if (corvid::Player::PlayerController* player = PlayerCtr.get()) player->OnFireStop();
}
