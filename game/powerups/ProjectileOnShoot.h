#pragma once
// Every few shots a projectile of its own template flies from the behaviour toward the aim point, turned by a
// random angle within ±inaccuracy/2. Its damage and the rest come from the template, not from the gun.
#include "engine/core/Ref.h"
#include "game/powerups/AttackOnShoot.h"
#include "game/shared/PoolUser.h"

namespace corvid {
class ObjectPooler;
class IAimCursor;
}  // namespace corvid

namespace corvid::PowerupSystem {

class ProjectileOnShoot : public AttackOnShoot, public PoolUser {
public:
    /// Registers the templates it takes from the pool (also asked when the battle loads).
    void RegisterPools() const override;
    /// The projectile fired; registered with the pool under its name (50 copies, growing).
    rs::Ref<rs::Entity> projectilePrefab;
    /// World units per second.
    float speed = 20;
    /// Degrees of random deviation, in total.
    float inaccuracy = 45;
    ObjectPooler* OP = nullptr;
    IAimCursor* SC = nullptr;

protected:
    void Init() override;
    void Attack() override;
};

}  // namespace corvid::PowerupSystem
