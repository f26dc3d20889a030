#pragma once
// Makes every burn tick hit harder: adds to the burn system's damage multiplier.
#include "game/powerups/Powerup.h"

namespace corvid::PowerupSystem {

class BurnDamageUp : public Powerup {
public:
    /// Added to the burn damage multiplier (a negative amount lowers it).
    float burnDamageMulti = 0;

    void Apply(rs::Entity& target) override;
};

}  // namespace corvid::PowerupSystem
