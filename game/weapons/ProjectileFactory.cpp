/*
 * Takes a pooled entity, activates it and overwrites its flight and combat settings from a recipe.
 * Everything a recipe governs is written on each spawn, because a pooled copy still holds the
 * values of its last flight. The pool pointer is fetched in Start and again on demand, so a spawn
 * may come before Start.
 */
#include "game/weapons/ProjectileFactory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/data/Reflect.h"
#include "game/shared/ObjectPooler.h"
#include "game/weapons/Projectile.h"

namespace corvid {
namespace {
const rs::Reflect<ProjectileFactory> kProjectileFactory = rs::Reflect<ProjectileFactory>("ProjectileFactory");
}  // namespace

void ProjectileFactory::Awake() { SharedInstance = this; }

void ProjectileFactory::Start() { OP = ObjectPooler::SharedInstance; }

void ProjectileFactory::OnDestroy() {
    // Clears the pointer only if it is still this factory's, so destroying an old factory does not
    // drop a newer one.
    if (SharedInstance == this) SharedInstance = nullptr;
}

Projectile* ProjectileFactory::SpawnProjectile(const ProjectileRecipe& recipe, rs::Vec2 direction, rs::Vec3 position,
                                               float damageMultiplier, bool isSecondary) {
    if (!OP) OP = ObjectPooler::SharedInstance;
    if (!OP) {
        rs::Log::Error("ProjectileFactory: there is no object pool; no projectile of \"" +
                       std::string(recipe.objectPoolTag) + "\" is made.");
        return nullptr;
    }
    rs::Entity* e = OP->GetPooledObject(recipe.objectPoolTag);
    if (!e) return nullptr;
    Projectile* p = e->GetComponent<Projectile>();
    if (!p) {
        rs::Log::Error("ProjectileFactory: the template of pool tag \"" + std::string(recipe.objectPoolTag) +
                       "\" has no Projectile component; it is not fired.");
        return nullptr;
    }
    e->SetActive(true);
    e->transform().SetPosition(position);
    p->isSecondary = isSecondary;
    p->SetVector(direction.Normalized() * recipe.projectileSpeed);
    // atan2 takes the direction unnormalized: (0, 2) gives 90 degrees.
    p->SetAngle(std::atan2(direction.y, direction.x) * rs::kRadToDeg);
    p->SetSize(recipe.size);
    // The floor of 1 matters because the plain projectile rounds down: 5 × 0.1 = 0.5 would
    // otherwise become 0 damage.
    p->SetDamage(std::max(1.0f, recipe.damage * damageMultiplier));
    p->SetKnockback(recipe.knockback);
    // Contacts count these down on the projectile itself, so a reused copy may arrive with them
    // spent.
    p->bounce = recipe.bounce;
    p->piercing = recipe.piercing;
    return p;
}

}  // namespace corvid
