/*
 * Turns each enemy death into a ring of weakened gun bullets, one frame later. Prepare stores the
 * factory and gun and states how many bullets a death needs; RegisterPools makes the same request
 * ahead of time, from the global player instance because it cannot count on Prepare having run.
 * Trigger filters the death notification and hands the body to ShootCR, which does the spawning.
 */
#include "game/powerups/ShootBulletsOnDeath.h"

#include <algorithm>

#include "engine/data/Reflect.h"
#include "game/elements/BehaviourSupport.h"
#include "game/player/PlayerController.h"
#include "game/shared/Health.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunData.h"
#include "game/weapons/ProjectileFactory.h"

namespace corvid {
namespace {
const rs::Reflect<ShootBulletsOnDeath> kShootBulletsOnDeath =
    rs::Reflect<ShootBulletsOnDeath>("ShootBulletsOnDeath")
        .Field("numOfBullets", &ShootBulletsOnDeath::numOfBullets)
        .Field("damageMultiplier", &ShootBulletsOnDeath::damageMultiplier);
// The pool of the gun's bullets holds a ring for every enemy that can fall while a bullet flies (a bullet
// without a lifetime is counted as living this long).
constexpr float kBulletSeconds = 2;

// Null when there is no gun, no gun data or no bullet set; both pool requests pass the result on
// unchecked.
const rs::Entity* BulletOf(const Gun* gun) {
    const GunData* data = gun ? gun->gunData() : nullptr;
    return data ? data->bullet.get() : nullptr;
}
}  // namespace

void ShootBulletsOnDeath::Prepare() {
    PF = ProjectileFactory::SharedInstance;
    if (Player::PlayerController* player = PowerupSystem::Behaviour::FindPlayer(*this)) myGun = player->gun;
    // A negative count from data is clamped to 0 so that the pool is never asked for a negative
    // number of bullets.
    PowerupSystem::Behaviour::NeedPerDeath(BulletOf(myGun.get()), static_cast<float>(std::max(numOfBullets, 0)),
                                           kBulletSeconds);
}

void ShootBulletsOnDeath::RegisterPools() const {
    const Player::PlayerController* player = Player::PlayerController::Instance.get();
    const Gun* gun = player ? player->gun.get() : nullptr;
    PowerupSystem::Behaviour::NeedPerDeathAhead(BulletOf(gun), static_cast<float>(std::max(numOfBullets, 0)),
                                                kBulletSeconds);
}

std::string_view ShootBulletsOnDeath::Notification() const { return Health::DeathEvent; }

void ShootBulletsOnDeath::Trigger(const NotificationArg& sender, const NotificationArg&) {
    const Health* dead = sender.As<Health>();
    // The coroutine belongs to this entity, so nothing is started while it is inactive in the
    // hierarchy.
    if (dead && entity().activeInHierarchy()) StartCoroutine(ShootCR(&dead->entity()));
}

rs::Coroutine ShootBulletsOnDeath::ShootCR(rs::Ref<rs::Entity> dead) {
    co_await rs::NextFrame{};
    rs::Entity* body = dead.get();
    Gun* gun = myGun.get();
    // Body and gun are looked up only after the wait, since either may have gone during that
    // frame. The tag test also drops deaths of anything that is not an enemy.
    if (!body || !body->CompareTag("Enemy") || !PF || !gun) co_return;
    const rs::Vec2 start = PowerupSystem::Behaviour::RandomDirection();
    const rs::Vec3 at = body->transform().position();
    for (int i = 0; i < numOfBullets; ++i) {
        // The random start is turned by equal steps: 6 bullets leave at 0, 60, 120, 180, 240 and
        // 300 degrees from it. With a count of 0 the loop body, and so the division, is never
        // reached.
        const rs::Vec2 direction = rs::Rotate(start, static_cast<float>(i) / static_cast<float>(numOfBullets) * 360.0f);
        // A fresh local copy for each bullet, so the scaling below neither changes the gun's own
        // recipe nor builds up from bullet to bullet.
        ProjectileRecipe recipe = gun->GetProjectileRecipe();
        recipe.size *= 0.5f;
        recipe.knockback *= 0.1f;
        PF->SpawnProjectile(recipe, direction, at, damageMultiplier, true);
    }
}

}  // namespace corvid
