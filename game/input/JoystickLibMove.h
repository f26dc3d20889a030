#pragma once
// The move joystick: every fixed step its value steers the player (any deflection walks at full speed).
#include "game/input/TouchJoystick.h"

class JoystickLibMove : public TouchJoystick {
protected:
    void ValueChanged(rs::Vec2 value) override;
};
