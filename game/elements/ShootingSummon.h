#pragma once
// A summon that shoots: at a random enemy within 9 × 6 units of itself (no enemy: no shot), or at the aiming
// cursor when `targetMouse` is set. It turns to face its target and fires a fan of `numProjectiles` from its own
// muzzle, 15 degrees apart, with a recipe of its own: its base damage (or the gun's, with
// `inheritPlayerDamage`) raised by the owner's SummonDamage. Its projectiles are pooled (50, growing).
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/elements/AttackingSummon.h"
#include "game/shared/PoolUser.h"
#include "game/weapons/ProjectileRecipe.h"

namespace corvid {

class IAimCursor;
class ObjectPooler;
class Shooter;

class ShootingSummon : public AttackingSummon, public PoolUser {
public:
    /// Registers the templates it takes from the pool (also asked when the battle loads).
    void RegisterPools() const override;
    /// Its name is its pool tag.
    rs::Ref<rs::Entity> projectilePrefab;
    rs::Ref<Shooter> shooter;
    bool targetMouse = false;
    bool inheritPlayerDamage = false;
    int baseDamage = 1;
    int numProjectiles = 1;
    float projectileSpeed = 12;
    float knockback = 0;
    int bounce = 0;
    int pierce = 0;
    ObjectPooler* OP = nullptr;
    IAimCursor* SC = nullptr;

    /// Faces `direction` and fires the fan along it.
    void Shoot(rs::Vec2 direction);
    ProjectileRecipe GetProjectileRecipe() const;

    /// The last shooting summon of the type under `root`, active or not, or nullptr.
    static ShootingSummon* FindLast(const rs::Entity& root, std::string_view summonTypeID);

protected:
    void Init() override;
    bool Attack() override;
};

}  // namespace corvid
