/*
 * Extends a stat powerup with a one-time change to the shooting summons found under the target.
 * The base's stat changes go first, then the summons are collected and those with a matching ID
 * are altered in place.
 */
#include "game/powerups/ShooterSummonBuffPowerup.h"

#include <vector>

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "game/elements/ShootingSummon.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<ShooterSummonBuffPowerup> kShooterSummonBuffPowerup =
    rs::Reflect<ShooterSummonBuffPowerup>("ShooterSummonBuffPowerup")
        .Base<StatPowerup>()
        .Field("SummonTypeID", &ShooterSummonBuffPowerup::SummonTypeID)
        .Field("targetMouse", &ShooterSummonBuffPowerup::targetMouse)
        .Field("projectileMod", &ShooterSummonBuffPowerup::projectileMod);
}  // namespace

void ShooterSummonBuffPowerup::Apply(rs::Entity& target) {
    StatPowerup::Apply(target);
    std::vector<ShootingSummon*> summons;
    target.GetComponentsInChildren(summons);
    for (ShootingSummon* s : summons) {
        if (s->SummonTypeID != SummonTypeID) continue;
        // Only ever switches aiming on; a powerup without the flag leaves a summon taught earlier
        // as it is.
        if (targetMouse) s->targetMouse = true;
        // Adds up over repeated pickups: a modifier of 1 taken twice gives 2 more projectiles.
        s->numProjectiles += projectileMod;
    }
}

}  // namespace corvid::PowerupSystem
