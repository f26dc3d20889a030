/*
 * Adds a thunder effect to a projectile's contact. Start caches the shared generator; on contact,
 * an entity whose tag matches hitTag has thunder generated at it, and Projectile's own handling
 * follows whether or not it matched.
 */
#include "game/weapons/ElectroProjectile.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "engine/physics/Collision2D.h"
#include "game/elements/ThunderGenerator.h"

namespace corvid {
namespace {
const rs::Reflect<ElectroProjectile> kElectroProjectile =
    rs::Reflect<ElectroProjectile>("ElectroProjectile").Base<Projectile>();
}  // namespace

// Rounds down to whole damage: 7.9 becomes 7, and anything from 0 to below 1 becomes 0.
void ElectroProjectile::SetDamage(float value) { _damage = static_cast<std::int32_t>(std::floor(value)); }

void ElectroProjectile::Start() {
    Projectile::Start();
    TGen = PowerupSystem::ThunderGenerator::SharedInstance;
}

void ElectroProjectile::OnContact(const rs::Collision2D& collision) {
    rs::Entity* hit = collision.otherEntity;
    if (hit && hit->TagContains(hitTag) && TGen) TGen->GenerateAt(hit, _damage);
    Projectile::OnContact(collision);
}

}  // namespace corvid
