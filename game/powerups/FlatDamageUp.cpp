/*
 * Answers each bullet impact notification by taking the fixed damage directly from the health of
 * the enemy that was struck.
 */
#include "game/powerups/FlatDamageUp.h"

#include "engine/data/Reflect.h"
#include "game/elements/BehaviourSupport.h"
#include "game/shared/Health.h"
#include "game/weapons/Projectile.h"

namespace corvid {
namespace {
const rs::Reflect<FlatDamageUp> kFlatDamageUp =
    rs::Reflect<FlatDamageUp>("FlatDamageUp").Field("damage", &FlatDamageUp::damage);
}  // namespace

std::string_view FlatDamageUp::Notification() const { return Projectile::ImpactEvent; }

void FlatDamageUp::Trigger(const NotificationArg& sender, const NotificationArg& e) {
    // The field holds a positive amount and HPChange a signed one, hence the minus.
    if (Health* target = PowerupSystem::Behaviour::BulletHitOnEnemy(sender, e)) target->HPChange(-damage);
}

}  // namespace corvid
