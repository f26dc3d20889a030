/*
 * Chooses a direction, turns the summon to face it and has its Shooter fire a fan of projectiles.
 * Attack reports false only when the search finds no enemy. The recipe is built anew for each
 * shot, so a change in gun damage or SummonDamage counts from the next one. It names the
 * projectile by pool tag alone, which is why Init registers the prefab.
 */
#include "game/elements/ShootingSummon.h"

#include <vector>

#include "engine/core/Entity.h"
#include "engine/data/Reflect.h"
#include "game/elements/BehaviourSupport.h"
#include "game/shared/ObjectPooler.h"
#include "game/shared/StatMod.h"
#include "game/weapons/IAimCursor.h"
#include "game/weapons/Shooter.h"
#include "game/world/EnemyFinder.h"

namespace corvid {
namespace {
const rs::Reflect<ShootingSummon> kShootingSummon =
    rs::Reflect<ShootingSummon>("ShootingSummon")
        .Base<AttackingSummon>()
        .Field("projectilePrefab", &ShootingSummon::projectilePrefab)
        .Field("shooter", &ShootingSummon::shooter)
        .Field("targetMouse", &ShootingSummon::targetMouse)
        .Field("inheritPlayerDamage", &ShootingSummon::inheritPlayerDamage)
        .Field("baseDamage", &ShootingSummon::baseDamage)
        .Field("numProjectiles", &ShootingSummon::numProjectiles)
        .Field("projectileSpeed", &ShootingSummon::projectileSpeed)
        .Field("knockback", &ShootingSummon::knockback)
        .Field("bounce", &ShootingSummon::bounce)
        .Field("pierce", &ShootingSummon::pierce);
constexpr int kProjectileCopies = 50;
// Half-width and half-height, so the box searched is 18 units wide and 12 high.
constexpr rs::Vec2 kSearchBox{9, 6};
}  // namespace

void ShootingSummon::Init() {
    OP = ObjectPooler::SharedInstance;
    SC = IAimCursor::Instance;
    RegisterPools();
}

bool ShootingSummon::Attack() {
    const rs::Vec2 here = transform().position().xy();
    if (targetMouse) {
        // AimPoint gives a position; taking away the summon's own leaves the direction.
        Shoot(PowerupSystem::Behaviour::AimPoint(here + rs::Vec2{1, 0}) - here);
        return true;
    }
    rs::Entity* enemy = EnemyFinder::GetRandomEnemy(here, kSearchBox);
    if (!enemy) return false;
    Shoot(enemy->transform().position().xy() - here);
    return true;
}

void ShootingSummon::Shoot(rs::Vec2 direction) {
    // A direction straight up or down passes neither test and keeps the last facing. The whole
    // local scale is overwritten, so a size set on this entity's transform does not last.
    if (direction.x < 0) transform().SetLocalScale({-1, 1, 1});
    if (direction.x > 0) transform().SetLocalScale({1, 1, 1});
    if (Shooter* muzzle = shooter.get()) {
        // The fourth argument is the width of the whole fan, one gap of 15 degrees fewer than
        // there are projectiles: 0 for one, 30 for three, 60 for five.
        muzzle->Shoot(GetProjectileRecipe(), direction, numProjectiles, 15.0f * static_cast<float>(numProjectiles - 1),
                      0);
    }
}

ProjectileRecipe ShootingSummon::GetProjectileRecipe() const {
    ProjectileRecipe r;
    if (const rs::Entity* prefab = projectilePrefab.get()) r.objectPoolTag = prefab->name();
    // The gun's damage replaces baseDamage rather than adding to it, and without a gun it is 1,
    // not baseDamage.
    const float base = inheritPlayerDamage ? GunDamage() : static_cast<float>(baseDamage);
    r.damage = summonDamageMod().Modify(base);
    r.projectileSpeed = projectileSpeed;
    r.size = 1;
    r.knockback = knockback;
    r.bounce = bounce;
    r.piercing = pierce;
    return r;
}

ShootingSummon* ShootingSummon::FindLast(const rs::Entity& root, std::string_view summonTypeID) {
    std::vector<ShootingSummon*> found;
    root.GetComponentsInChildren(found, true);
    // Walks the collected list from its end, so among several summons of the type the one
    // collected last is returned.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        if ((*it)->SummonTypeID == summonTypeID) return *it;
    }
    return nullptr;
}

// Needs only the prefab and nothing that Init sets, so it can be called before the summon has
// started.
void ShootingSummon::RegisterPools() const {
    PowerupSystem::Behaviour::RegisterWithPool(projectilePrefab.get(), kProjectileCopies);
}

}  // namespace corvid
