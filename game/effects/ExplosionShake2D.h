#pragma once
// A camera shake for explosions: a rough tremble that dies out over half a second. Explosive projectiles and
// powerups call Shake(); the player's camera-shake option switches every shake off.
#include "engine/core/Component.h"

namespace corvid {

class ExplosionShake2D : public rs::Component {
public:
    /// Seconds of real time the explosion preset lasts.
    static constexpr float kDuration = 0.5f;

    /// Largest offset (world units) and turn (degrees), at the start of the tremble.
    float positionStrength = 0.3f;
    float rotationStrength = 3;

    /// Starts the explosion preset with these strengths on the game's camera shaker (nothing without one, or
    /// while shakes are switched off).
    void Shake();
};

}  // namespace corvid
