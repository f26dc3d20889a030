/*
 * Fires a fan of extra bullets away from the aim point each time the gun's shot event arrives.
 * Prepare stores the factory and the player's gun, and it has to run before TriggerEvent, which
 * picks the event from that stored gun. Trigger then works out the back direction once and turns
 * it by FanAngle for each bullet.
 */
#include "game/powerups/ShootBulletsBehind.h"

#include "engine/data/Reflect.h"
#include "game/elements/BehaviourSupport.h"
#include "game/player/PlayerController.h"
#include "game/weapons/Gun.h"
#include "game/weapons/IAimCursor.h"
#include "game/weapons/ProjectileFactory.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<ShootBulletsBehind> kShootBulletsBehind =
    rs::Reflect<ShootBulletsBehind>("ShootBulletsBehind")
        .Field("numOfBullets", &ShootBulletsBehind::numOfBullets)
        .Field("spread", &ShootBulletsBehind::spread)
        .Field("damageMultiplier", &ShootBulletsBehind::damageMultiplier);
}  // namespace

// Dividing by n rather than n - 1 leaves the far edge empty: 3 bullets over 30 degrees fly at -15,
// -5 and 5. n must not be 0, which Trigger's early return ensures.
float ShootBulletsBehind::FanAngle(int i, int n, float spread) {
    return static_cast<float>(i) / static_cast<float>(n) * spread - spread / 2;
}

void ShootBulletsBehind::Prepare() {
    PF = ProjectileFactory::SharedInstance;
    SC = IAimCursor::Instance;
    if (Player::PlayerController* player = Behaviour::FindPlayer(*this)) myGun = player->gun;
}

rs::Event<>* ShootBulletsBehind::TriggerEvent() {
    Gun* gun = myGun.get();
    return gun ? &gun->OnShoot : nullptr;
}

void ShootBulletsBehind::Trigger() {
    Gun* gun = myGun.get();
    if (!PF || !gun || numOfBullets <= 0) return;
    const rs::Vec3 from = transform().position();
    rs::Vec2 back = from.xy() - Behaviour::AimPoint(from.xy() + rs::Vec2{1, 0});
    // An aim point on top of the player gives no direction to turn, so the fan falls back to
    // pointing left.
    if (back.SqrLength() < 1e-12f) back = {-1, 0};
    for (int i = 0; i < numOfBullets; ++i) {
        const rs::Vec2 direction = rs::Rotate(back, FanAngle(i, numOfBullets, spread));
        PF->SpawnProjectile(gun->GetProjectileRecipe(), direction, from, damageMultiplier, false);
    }
}

}  // namespace corvid::PowerupSystem
