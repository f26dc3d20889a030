#pragma once
// After its stat changes, adds twice the gun's base magazine to the MaxAmmo stat: a magazine of 6 holds 18.
#include "game/powerups/StatPowerup.h"

namespace corvid::PowerupSystem {

class TripleBaseAmmoPowerup : public StatPowerup {
public:
    void Apply(rs::Entity& target) override;
};

}  // namespace corvid::PowerupSystem
