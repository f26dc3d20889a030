#pragma once
// A muzzle point. Shoot fires one fan of projectiles from here through the projectile factory, shows the muzzle
// flash and raises onShoot. The gun model carries one or more; summons and some powerups carry their own.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/weapons/ProjectileRecipe.h"

namespace corvid {

class ObjectPooler;
class ProjectileFactory;

class Shooter : public rs::Component {
public:
    /// Posted once per projectile fired by Shoot; sender: the shooter, argument: the new Projectile.
    static inline const std::string BulletShotEvent = "Shooter.BulletShotEvent";
    /// Copies of a muzzle flash made up front in the pool.
    static constexpr int kMuzzleFlashPoolSize = 100;

    /// Raised at the end of every Shoot.
    rs::Event<> onShoot;
    /// Flash shown at the muzzle on every Shoot; may be none.
    rs::Ref<rs::Entity> muzzleFlashPrefab;
    /// The single instances, taken before the first update (or at the first shot).
    ProjectileFactory* PF = nullptr;
    ObjectPooler* OP = nullptr;

    /// Fires one fan: the base direction is `pointDirection` (need not be normalized) turned by a random angle
    /// within ±inaccuracy/2 degrees; with n > 1 projectiles the i-th flies at (i / n) × spread − spread / 2
    /// degrees from it, else one flies along it.
    void Shoot(const ProjectileRecipe& recipe, rs::Vec2 pointDirection, int numProjectiles, float spread,
               float inaccuracy);
    /// `direction` turned by a uniform random angle in [−degrees/2, +degrees/2].
    static rs::Vec2 RandomizeDirection(rs::Vec2 direction, float degrees);

protected:
    void Start() override;

private:
    void TakeInstances();
    void ShowMuzzleFlash();
};

}  // namespace corvid
