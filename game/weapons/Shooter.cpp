/*
 * Turns one shot into a fan of spawned projectiles, then shows a pooled flash and raises the shot
 * event. The factory makes and arms the projectiles; this code chooses their directions and
 * announces each one that was really made. Flash and event follow even when no projectile could be
 * spawned.
 */
#include "game/weapons/Shooter.h"

#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "game/core/NotificationExtensions.h"
#include "game/shared/ObjectPooler.h"
#include "game/weapons/Projectile.h"
#include "game/weapons/ProjectileFactory.h"

namespace corvid {
namespace {
const rs::Reflect<Shooter> kShooter = rs::Reflect<Shooter>("Shooter")
                                          .Field("onShoot", &Shooter::onShoot)
                                          .Field("muzzleFlashPrefab", &Shooter::muzzleFlashPrefab);
}  // namespace

void Shooter::TakeInstances() {
    // An instance once found is kept; only a missing one is looked up again, so a shot fired
    // before Start still works.
    if (!PF) PF = ProjectileFactory::SharedInstance;
    if (!OP) OP = ObjectPooler::SharedInstance;
}

void Shooter::Start() {
    TakeInstances();
    if (rs::Entity* flash = muzzleFlashPrefab.get(); flash && OP) {
        // The prefab's name serves as the pool tag, and ShowMuzzleFlash asks for copies by that
        // same name.
        OP->AddObject(flash->name(), flash, kMuzzleFlashPoolSize, true);
        // Each flash is parented under the gun while it shows.
        entity().ReserveChildren(entity().children().size() + kMuzzleFlashPoolSize);
    }
}

rs::Vec2 Shooter::RandomizeDirection(rs::Vec2 direction, float degrees) {
    return rs::Rotate(direction, rs::Random::Range(-degrees / 2, degrees / 2));
}

void Shooter::Shoot(const ProjectileRecipe& recipe, rs::Vec2 pointDirection, int numProjectiles, float spread,
                    float inaccuracy) {
    TakeInstances();
    // The random turn is drawn once per shot, so the whole fan swings together and its inner
    // spacing stays exact.
    const rs::Vec2 base = RandomizeDirection(pointDirection, inaccuracy);
    const rs::Vec3 position = transform().position();
    const int n = numProjectiles > 1 ? numProjectiles : 1;
    // With three projectiles and a spread of 90 the offsets are -45, -15 and 15 degrees. The last
    // one stops a step short of +45, so at 360 the first and last do not overlap.
    for (int i = 0; i < n; ++i) {
        // The step is spread / n, so a spread of 360 spaces the fan evenly around the circle.
        const rs::Vec2 direction =
            n > 1 ? rs::Rotate(base, static_cast<float>(i) / static_cast<float>(n) * spread - spread / 2) : base;
        Projectile* p = PF ? PF->SpawnProjectile(recipe, direction, position, 1, false) : nullptr;
        if (p) PostNotification(this, BulletShotEvent, p);
    }
    ShowMuzzleFlash();
    onShoot.Invoke();
}

void Shooter::ShowMuzzleFlash() {
    const rs::Entity* prefab = muzzleFlashPrefab.get();
    if (!prefab || !OP) return;
    rs::Entity* flash = OP->GetPooledObject(prefab->name());
    if (!flash) return;
    flash->SetActive(true);
    // Parenting comes before the local position and rotation, which are measured from the parent;
    // zeros then put the flash exactly on the muzzle.
    flash->SetParent(&entity(), false);
    flash->transform().SetLocalPosition({0, 0, 0});
    flash->transform().SetLocalRotation(0);
}

}  // namespace corvid
