/*
 * Hurts enemies on contact by an amount taken from the player's gun. Collisions and triggers both
 * lead to Touch, which works out the damage at that moment, so changes to the gun or to
 * SummonDamage count from the next contact. The summon is not used up and can hurt the same enemy
 * again.
 */
#include "game/elements/WeaponSummon.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/shared/Health.h"
#include "game/shared/StatMod.h"

namespace corvid {
namespace {
const rs::Reflect<WeaponSummon> kWeaponSummon = rs::Reflect<WeaponSummon>("WeaponSummon")
                                                    .Base<Summon>()
                                                    .Field("baseDamageMultiplier", &WeaponSummon::baseDamageMultiplier);
}  // namespace

int WeaponSummon::ContactDamage() const {
    // Negating before and after the floor rounds up: a product of 4.5 becomes -4.5, then -5, and
    // is returned as 5.
    return -static_cast<int>(std::floor(-baseDamageMultiplier * summonDamageMod().Modify(GunDamage())));
}

void WeaponSummon::OnCollisionEnter2D(const rs::Collision2D& collision) { Touch(collision.otherEntity); }
void WeaponSummon::OnTriggerEnter2D(rs::Collider2D& other) { Touch(&other.entity()); }

void WeaponSummon::Touch(rs::Entity* other) {
    if (!other || !other->CompareTag("Enemy")) return;
    if (Health* health = other->GetComponent<Health>()) health->HPChange(-ContactDamage());
}

}  // namespace corvid
