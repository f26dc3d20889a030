#pragma once
// Strengthens all three elements at once: burning and thunder deal more damage, freezing lasts longer. Its stat
// changes are only shown in the description, never applied.
#include "game/powerups/StatPowerup.h"

namespace corvid::PowerupSystem {

class ElementStatPowerup : public StatPowerup {
public:
    /// Added to the burn damage multiplier (a negative amount lowers it).
    float burnDamageMulti = 0;
    /// Bonus added to the thunder damage, as a fraction.
    float thunderDamageMulti = 0;
    /// Bonus added to every freeze's duration, as a fraction.
    float freezeDurationMutli = 0;

    void Apply(rs::Entity& target) override;
};

}  // namespace corvid::PowerupSystem
