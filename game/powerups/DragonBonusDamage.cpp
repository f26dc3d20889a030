/*
 * Looks the dragon up in Prepare and keeps the reference; on each bullet impact its baseDamage is
 * read afresh and a share of it is taken from the struck enemy's health.
 */
#include "game/powerups/DragonBonusDamage.h"

#include <cmath>

#include "engine/data/Reflect.h"
#include "game/elements/BehaviourSupport.h"
#include "game/elements/ShootingSummon.h"
#include "game/player/PlayerController.h"
#include "game/shared/Health.h"
#include "game/weapons/Projectile.h"

namespace corvid {
namespace {
const rs::Reflect<DragonBonusDamage> kDragonBonusDamage =
    rs::Reflect<DragonBonusDamage>("DragonBonusDamage")
        .Field("percentOfDragonsDamage", &DragonBonusDamage::percentOfDragonsDamage);
}  // namespace

void DragonBonusDamage::Prepare() {
    if (Player::PlayerController* player = PowerupSystem::Behaviour::FindPlayer(*this)) {
        _dragon = ShootingSummon::FindLast(player->entity(), "Dragon");
    }
}

std::string_view DragonBonusDamage::Notification() const { return Projectile::ImpactEvent; }

void DragonBonusDamage::Trigger(const NotificationArg& sender, const NotificationArg& e) {
    const ShootingSummon* dragon = _dragon.get();
    if (!dragon) return;
    if (Health* target = PowerupSystem::Behaviour::BulletHitOnEnemy(sender, e)) {
        // HPChange takes a signed amount, so the damage is negated, and only after rounding down:
        // 0.5 × 15 = 7.5 becomes 7, a loss of 7. A baseDamage of 1 gives 0.
        target->HPChange(
            -static_cast<int>(std::floor(percentOfDragonsDamage * static_cast<float>(dragon->baseDamage))));
    }
}

}  // namespace corvid
