#pragma once
// After its stat changes, adds the gun's base projectile count to the Projectiles stat once more: a gun that
// fires three pellets fires six.
#include "game/powerups/StatPowerup.h"

namespace corvid::PowerupSystem {

class DoubleBaseProjectilePowerup : public StatPowerup {
public:
    void Apply(rs::Entity& target) override;
};

}  // namespace corvid::PowerupSystem
