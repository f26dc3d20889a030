#pragma once
// The aim joystick: every fixed step its value is the aim direction; pressing and dragging it fire, releasing
// it stops firing.
#include "game/input/TouchJoystick.h"

class JoystickLibDir : public TouchJoystick {
protected:
    void ValueChanged(rs::Vec2 value) override;
    void Pressed() override;
    void Dragged() override;
    void Released() override;
};
