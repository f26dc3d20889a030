#pragma once
// Shortens the holy shield's cooldown by `cdr` seconds. Belongs behind the shield itself as a prerequisite:
// without a shield on the player it does nothing.
#include "game/powerups/Powerup.h"

namespace corvid::PowerupSystem {

class PreventDamageCDRPowerup : public Powerup {
public:
    /// Seconds taken off the shield's cooldown.
    float cdr = 0;

    void Apply(rs::Entity& target) override;
};

}  // namespace corvid::PowerupSystem
