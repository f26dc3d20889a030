#pragma once
// A short, sharp camera shake (a hit, a thunder strike): a few swings back and forth, each weaker than the last.
// Templates and powerups call Shake(); the player's camera-shake option switches every shake off.
#include "engine/core/Component.h"

namespace corvid {

class ShortShake2D : public rs::Component {
public:
    /// Swings per second and number of swings of the short preset.
    static constexpr float kFrequency = 25;
    static constexpr int kBounces = 5;

    /// Largest offset (world units) and turn (degrees) of the first swing.
    float positionStrength = 0.2f;
    float rotationStrength = 2;

    /// Starts the short preset with these strengths on the game's camera shaker (nothing without one, or while
    /// shakes are switched off).
    void Shake();
};

}  // namespace corvid
