/*
 * Lowers the cooldown on the shield component found on the player or below it, changing that live
 * instance and not its template.
 */
#include "game/powerups/PreventDamageCDRPowerup.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "game/player/PreventDamage.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<PreventDamageCDRPowerup> kPreventDamageCDRPowerup =
    rs::Reflect<PreventDamageCDRPowerup>("PreventDamageCDRPowerup")
        .Base<Powerup>()
        .Field("cdr", &PreventDamageCDRPowerup::cdr);
}  // namespace

void PreventDamageCDRPowerup::Apply(rs::Entity& target) {
    // Flat and cumulative: with a cdr of 2, a cooldown of 10 becomes 8, then 6 if taken again.
    if (auto* shield = target.GetComponentInChildren<Player::PreventDamage>()) shield->cooldownTime -= cdr;
}

}  // namespace corvid::PowerupSystem
