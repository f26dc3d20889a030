/*
 * Runs the ordinary stat changes first, then reads the projectile count of the gun the player
 * holds at that moment and adds it to the Projectiles stat as a flat bonus.
 */
#include "game/powerups/DoubleBaseProjectilePowerup.h"

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "game/player/PlayerController.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunData.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<DoubleBaseProjectilePowerup> kDoubleBaseProjectilePowerup =
    rs::Reflect<DoubleBaseProjectilePowerup>("DoubleBaseProjectilePowerup").Base<StatPowerup>();
}  // namespace

void DoubleBaseProjectilePowerup::Apply(rs::Entity& target) {
    StatPowerup::Apply(target);
    auto* player = target.GetComponentInChildren<Player::PlayerController>();
    // Without a player, a gun or gun data the extra projectiles are skipped, but the stat changes
    // made above stay.
    if (!player || !player->gun || !player->gun->gunData()) return;
    player->stats[StatType::Projectiles].AddFlatBonus(player->gun->gunData()->numOfProjectiles);
}

}  // namespace corvid::PowerupSystem
