#pragma once
// Teaches the shooting summons of one kind: after its stat changes, every active shooting summon of
// `SummonTypeID` under the player fires `projectileMod` more projectiles and, with `targetMouse`, aims at the
// cursor from then on. Summons that come later are not taught.
#include <string>

#include "game/powerups/StatPowerup.h"

namespace corvid::PowerupSystem {

class ShooterSummonBuffPowerup : public StatPowerup {
public:
    std::string SummonTypeID;
    bool targetMouse = false;
    int projectileMod = 0;

    void Apply(rs::Entity& target) override;
};

}  // namespace corvid::PowerupSystem
