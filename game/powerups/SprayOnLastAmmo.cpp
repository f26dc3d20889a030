/*
 * Listens to the ammo count and answers a count of 0 with a timed ring of shots. Prepare finds the
 * player and takes the gun and ammo from it; without a player both stay unset and TriggerEvent
 * offers no event. Trigger starts SprayCR, which keeps its own start direction, so several sprays
 * can run side by side.
 */
#include "game/powerups/SprayOnLastAmmo.h"

#include "engine/data/Reflect.h"
#include "game/elements/BehaviourSupport.h"
#include "game/player/PlayerController.h"
#include "game/weapons/Ammo.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunData.h"
#include "game/weapons/ProjectileFactory.h"

namespace corvid::PowerupSystem {
namespace {
const rs::Reflect<SprayOnLastAmmo> kSprayOnLastAmmo =
    rs::Reflect<SprayOnLastAmmo>("SprayOnLastAmmo")
        .Field("numOfBullets", &SprayOnLastAmmo::numOfBullets)
        .Field("damageMultiplier", &SprayOnLastAmmo::damageMultiplier)
        .Field("delayBetweenShots", &SprayOnLastAmmo::delayBetweenShots);
}  // namespace

void SprayOnLastAmmo::Prepare() {
    PF = ProjectileFactory::SharedInstance;
    player = Behaviour::FindPlayer(*this);
    if (player) {
        myGun = player->gun;
        ammo = player->ammo;
    }
}

rs::Event<int>* SprayOnLastAmmo::TriggerEvent() {
    Ammo* a = ammo.get();
    return a ? &a->OnAmmoChanged : nullptr;
}

void SprayOnLastAmmo::Trigger(int amount) {
    if (amount == 0 && entity().activeInHierarchy()) StartCoroutine(SprayCR());
}

rs::Coroutine SprayOnLastAmmo::SprayCR() {
    const rs::Vec2 start = Behaviour::RandomDirection();
    // Waits one shot's cooldown, read at the moment the magazine empties.
    if (Gun* gun = myGun.get()) co_await rs::WaitForSeconds{gun->shotCooldown()};
    for (int i = 0; i < numOfBullets; ++i) {
        // Fetched again for every shot because the gun can disappear during the waits; the spray
        // then ends early.
        Gun* gun = myGun.get();
        if (!PF || !gun) co_return;
        const rs::Vec2 direction = rs::Rotate(start, static_cast<float>(i) / static_cast<float>(numOfBullets) * 360.0f);
        // Recipe and position are read per shot, so the ring follows a moving player. With 8
        // bullets each shot is 45 degrees on from the last.
        PF->SpawnProjectile(gun->GetProjectileRecipe(), direction, transform().position(), damageMultiplier, false);
        if (const GunData* data = gun->gunData()) Behaviour::Play(data->gunshotSFX);
        co_await rs::WaitForSeconds{delayBetweenShots};
    }
}

}  // namespace corvid::PowerupSystem
