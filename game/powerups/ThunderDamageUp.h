#pragma once
// After its stat changes, makes thunder strikes hit harder (a bonus on the thunder generator's damage) and grow:
// the damaging part of every later strike is 1.75 times larger for each one taken.
#include "game/powerups/StatPowerup.h"

namespace corvid::PowerupSystem {

class ThunderDamageUp : public StatPowerup {
public:
    /// Growth of a strike's size for each one taken.
    static constexpr float kSizeFactor = 1.75f;

    /// Bonus added to the thunder damage, as a fraction (0.5 is +50 %).
    float thunderDamageMulti = 0;

    void Apply(rs::Entity& target) override;
};

}  // namespace corvid::PowerupSystem
