#pragma once
// The aim joystick: every fixed step its value is the aim direction; pressing and dragging it fire, releasing
// it stops firing. With the player's aim-assist option on, the direction turns onto the nearest enemy within
// aimAssistDegrees of it.
#include "game/input/TouchJoystick.h"

class JoystickLibDir : public TouchJoystick {
public:
    /// The aim assist's reach: the largest turn, degrees, and the farthest enemy, world units (data-set).
    float aimAssistDegrees = 12;
    float aimAssistRange = 9;

protected:
    void ValueChanged(rs::Vec2 value) override;
    void Pressed() override;
    void Dragged() override;
    void Released() override;
};
