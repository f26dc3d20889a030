#pragma once
// Turns its entity about the axis out of the screen by `speed` degrees per second, every fixed step (so it
// stops while the game is paused and keeps pace with the physics).
#include "engine/core/Component.h"

namespace corvid {

class Rotate : public rs::Component {
public:
    /// Degrees per second, counter-clockwise.
    float speed = 100;

private:
    void FixedUpdate() override;
};

}  // namespace corvid
