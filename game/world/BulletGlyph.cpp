/*
 * Waits a set time after being enabled, then fires a ring of weakened copies of the player's gun
 * shot and switches itself off. OnEnable starts ActivateCR on each activation, so a reused glyph
 * runs its whole cycle again. ShootBullets takes the recipe from the gun and the damage factor
 * from damageMultiplier.
 */
#include "game/world/BulletGlyph.h"

#include "engine/core/Entity.h"
#include "engine/core/Random.h"
#include "engine/data/Reflect.h"
#include "game/audio/SoundEffectSO.h"
#include "game/player/PlayerController.h"
#include "game/weapons/Gun.h"
#include "game/weapons/ProjectileFactory.h"

namespace corvid {
namespace {
const rs::Reflect<BulletGlyph> kBulletGlyph = rs::Reflect<BulletGlyph>("BulletGlyph")
                                                  .Field("timeToActivate", &BulletGlyph::timeToActivate)
                                                  .Field("numOfBullets", &BulletGlyph::numOfBullets)
                                                  .Field("baseDamageMultiplier", &BulletGlyph::baseDamageMultiplier)
                                                  .Field("knockbackObject", &BulletGlyph::knockbackObject)
                                                  .Field("soundFX", &BulletGlyph::soundFX);
}  // namespace

float BulletGlyph::damageMultiplier() const {
    const Player::PlayerController* p = player.get();
    return p ? p->stats[StatType::SummonDamage].Modify(baseDamageMultiplier) : baseDamageMultiplier;
}

void BulletGlyph::Start() { PF = ProjectileFactory::SharedInstance; }

void BulletGlyph::OnEnable() {
    if (entity().activeInHierarchy()) StartCoroutine(ActivateCR());
}

rs::Coroutine BulletGlyph::ActivateCR() {
    // The push object is on for the last 0.1 s: with timeToActivate 2 it appears at 1.9 s and the
    // bullets at 2 s.
    co_await rs::WaitForSeconds{timeToActivate - 0.1f};
    if (rs::Entity* push = knockbackObject.get()) push->SetActive(true);
    co_await rs::WaitForSeconds{0.1f};
    ShootBullets();
    if (rs::Entity* push = knockbackObject.get()) push->SetActive(false);
    if (soundFX) soundFX->Play();
    // Kept last, since deactivating the entity ends the routines running on it.
    entity().SetActive(false);
}

void BulletGlyph::ShootBullets() {
    if (!PF) PF = ProjectileFactory::SharedInstance;
    Player::PlayerController* p = player.get();
    Gun* gun = p ? p->gun.get() : nullptr;
    if (!PF || !gun || numOfBullets <= 0) return;
    rs::Vec2 start;
    // Draws again when the vector is almost zero, as it would give no direction to rotate.
    do {
        start = {rs::Random::Range(-1.0f, 1.0f), rs::Random::Range(-1.0f, 1.0f)};
    } while (start.SqrLength() < 1e-10f);
    const rs::Vec3 at = transform().position();
    for (int i = 0; i < numOfBullets; ++i) {
        // Fetched anew for each bullet; scaling one shared recipe in the loop would shrink it to
        // 0.5, 0.25 and so on.
        ProjectileRecipe recipe = gun->GetProjectileRecipe();
        recipe.size *= 0.5f;
        recipe.knockback *= 0.1f;
        // The casts keep the fraction, which integer division would make 0 for each bullet. Eight
        // bullets stand at 0, 45, up to 315 degrees from the random start, and none repeats the
        // first at 360.
        const rs::Vec2 direction = rs::Rotate(start, static_cast<float>(i) / static_cast<float>(numOfBullets) * 360.0f);
        PF->SpawnProjectile(recipe, direction, at, damageMultiplier(), true);
    }
}

}  // namespace corvid
