#pragma once
// Turns a ProjectileRecipe into a live projectile taken from the object pool: placed, aimed, sized and armed
// with the recipe's damage, knock-back, bounces and pierces. One per battle scene, reached through
// ProjectileFactory::SharedInstance (set on creation); the pool must exist before it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/weapons/ProjectileRecipe.h"

namespace corvid {

class ObjectPooler;
class Projectile;

class ProjectileFactory : public rs::Component {
public:
    /// The factory of the scene, or nullptr.
    static inline ProjectileFactory* SharedInstance = nullptr;
    /// The object pool, taken before the first update (or at the first spawn, whichever is first).
    ObjectPooler* OP = nullptr;

    /// Takes a projectile of `recipe.objectPoolTag` from the pool, activates it at `position` and sets it up to
    /// fly along `direction` (need not be normalized). Its damage is max(1, recipe.damage × damageMultiplier).
    /// Returns nullptr when the pool has no free copy, or when the template has no Projectile (logged).
    Projectile* SpawnProjectile(const ProjectileRecipe& recipe, rs::Vec2 direction, rs::Vec3 position,
                                float damageMultiplier = 1, bool isSecondary = false);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace corvid
