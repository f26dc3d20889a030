#pragma once
// Strengthens the player's burning light (the area AttachVisionDamage put under the vision): after its stat
// changes, the area's damage grows by visionDamageMultiplierBonus (floored), its ticks come
// 1 + visionTickSpeedMultiplierBonus times as often, and with setOnHitTrigger each tick counts as a hit for the
// on-hit powerups. Offered only behind the powerup that lights the area.
#include "game/powerups/StatPowerup.h"

namespace corvid::PowerupSystem {

class VisionPowerup : public StatPowerup {
public:
    float visionDamageMultiplierBonus = 0;
    float visionTickSpeedMultiplierBonus = 0;
    bool setOnHitTrigger = false;

    void Apply(rs::Entity& target) override;
};

}  // namespace corvid::PowerupSystem
